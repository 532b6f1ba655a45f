// A stand-in for the European calculation library, for the run tests: built as a library whose
// Calc answers the library's internal-failure code (PZW_STUB_FAIL), as one whose Calc answers 0
// with bytes that are no result list (PZW_STUB_JUNK) and as one whose Calc breaks the C
// interface with an exception (PZW_STUB_THROW). None exports CalcTFP.
#include <stdexcept>

#include "calc/pzw_calc_api.h"

extern "C" PZW_CALC_EXPORT int32_t Calc(const PzwCalcInput* aInput, PzwCalcWriteFn aWrite,
                                        [[maybe_unused]] void* aContext) {
    if (!aInput || !aWrite) return PZW_CALC_BAD_ARGUMENT;
#if defined(PZW_STUB_FAIL)
    // Something written before the failure is not to be read.
    const unsigned char partial[] = {1, 2, 3};
    aWrite(aContext, partial, sizeof partial);
    return PZW_CALC_INTERNAL_ERROR;
#elif defined(PZW_STUB_THROW)
    throw std::runtime_error("stand-in failure");
#else
    const unsigned char junk[] = {'n', 'o', ' ', 'l', 'i', 's', 't'};
    return aWrite(aContext, junk, sizeof junk) == 0 ? PZW_CALC_OK : PZW_CALC_WRITE_FAILED;
#endif
}

extern "C" PZW_CALC_EXPORT int32_t CalcRho(const PzwCalcInput* aInput, PzwCalcWriteFn aWrite,
                                           void* aContext) {
    return Calc(aInput, aWrite, aContext);
}
