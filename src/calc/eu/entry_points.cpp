// The exported entry points of the European calculation library. The library finds its data
// relative to its own file, as the program does relative to the executable: <folder of the
// library>/../share/pzw/ (catalogues, language texts, machine-wide settings).
#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "calc/eu/calc_entry.h"
#include "calc/pzw_calc_api.h"

namespace {

std::string ShareFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ShareFolder), &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::weakly_canonical(info.dli_fname, ec);
    return ((ec ? std::filesystem::path(info.dli_fname) : self).parent_path().parent_path() / "share" / "pzw")
               .string() +
           "/";
}

}  // namespace

extern "C" {

PZW_CALC_EXPORT int32_t Calc(const PzwCalcInput* input, PzwCalcWriteFn write, void* context) {
    return pzw::RunEntryPoint(pzw::TCalcFunktion::Calc, input, write, context, ShareFolder());
}

PZW_CALC_EXPORT int32_t CalcRho(const PzwCalcInput* input, PzwCalcWriteFn write, void* context) {
    return pzw::RunEntryPoint(pzw::TCalcFunktion::CalcRho, input, write, context, ShareFolder());
}

PZW_CALC_EXPORT int32_t CalcTFP(const PzwCalcInput* input, PzwCalcWriteFn write, void* context) {
    return pzw::RunEntryPoint(pzw::TCalcFunktion::CalcTFP, input, write, context, ShareFolder());
}

}  // extern "C"
