// The three entry points of the European library as C++: one call's start-up and tear-down, the
// position read from its bytes, the calculator run and the result list written through the
// caller's writer. The exported C functions (entry_points.cpp) only add the library's own share
// folder; tests call these directly with the folder of the build tree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/pzw_calc_api.h"

namespace pzw {

enum class TCalcFunktion {
    Calc,     // the ordinary design
    CalcRho,  // the reinforcement-ratio search
    CalcTFP,  // the flat-plate width search under a steel shear head
};

// The flat-plate widths (mm) CalcTFP tries, in order, until one passes: from the input width in
// 10 mm steps up to the first width of 100 mm or more. An input of 100 mm or more is tried once
// (the list written then belongs to a run at the input width).
std::vector<double> GetTFPBreiten(double aBbl0);

// Runs one entry point. aShareFolder holds the catalogues (data/), the language texts (lang/) and
// the machine-wide settings (pzw.ini). Raises nothing: every failure is a result code of
// pzw_calc_api.h, and nothing is written unless the answer is PZW_CALC_OK (or the calculator's
// own code after a written list).
std::int32_t RunEntryPoint(TCalcFunktion aFunktion, const PzwCalcInput* aInput, PzwCalcWriteFn aWrite,
                           void* aContext, const std::string& aShareFolder) noexcept;

}  // namespace pzw
