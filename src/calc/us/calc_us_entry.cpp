// The entry point of the North American calculation library. It rebuilds the position and the
// incoming result list from their bytes, runs the calculator of the position's code and writes
// the list back through the caller's writer. No exception leaves it: every failure becomes one of
// the result codes of the interface.
#include <cstdint>
#include <mutex>
#include <span>

#include "calc/pzw_calc_api.h"
#include "calc/us/pzw_calc_us.h"
#include "design/design_registration.h"
#include "parameter/model/position.h"
#include "parameter/results/result_us.h"
#include "persist/persist_exceptions.h"
#include "persist/storage_stream.h"

namespace pzw {
namespace {

void StartUp() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterDesignClasses();
        RegisterPositionInterceptor();
    });
}

// The incoming list; false when its bytes are no US result list.
bool ReadResults(const PzwCalcInput& aInput, TResultListUS& aList) {
    TPersistMemoryStream stream(TBytes(aInput.results, aInput.results + aInput.results_size));
    try {
        aList.Assign(stream);
    } catch (const EPersistenceError&) {
        return false;
    } catch (const EConvertError&) {
        return false;
    } catch (const EPersistReadError&) {
        return false;
    } catch (const EPersistDecompressError&) {
        return false;
    }
    return true;
}

std::int32_t CalcUS(const PzwCalcInput& aInput, PzwCalcWriteFn aWrite, void* aContext) {
    StartUp();
    // One call at a time: a position of a US customary code switches the library's display units
    // while it is read and calculated, and those belong to the whole library.
    static std::mutex callMutex;
    const std::lock_guard<std::mutex> lock(callMutex);
    TPZWPosition position;
    if (!position.LoadFromBytes(std::span<const std::uint8_t>(aInput.position, aInput.position_size)))
        return PZW_CALC_BAD_POSITION;
    std::unique_ptr<TCustomPZWCalcUS> calc = MakeCalcUS(position);
    if (!calc) return PZW_CALC_NO_CALCULATOR;
    TResultListUS list;
    if (!ReadResults(aInput, list)) return PZW_CALC_BAD_RESULTS;
    const std::int32_t result = calc->Calc(position, list);
    TPersistMemoryStream out;
    list.SaveToStream(out);
    const TBytes& bytes = out.Bytes();
    if (aWrite(aContext, bytes.data(), bytes.size()) != 0) return PZW_CALC_WRITE_FAILED;
    return result;
}

}  // namespace
}  // namespace pzw

extern "C" PZW_CALC_EXPORT int32_t Calc(const PzwCalcInput* input, PzwCalcWriteFn write, void* context) {
    if (!input || !write || (!input->position && input->position_size) ||
        (!input->results && input->results_size))
        return PZW_CALC_BAD_ARGUMENT;
    // The border of the library: whatever fails inside is reported, never thrown.
    try {
        return pzw::CalcUS(*input, write, context);
    } catch (...) {
        return PZW_CALC_INTERNAL_ERROR;
    }
}
