// The three entry points of the European library as C++: one call's start-up and tear-down, the
// position read from its bytes, the calculator run and the result list written through the
// caller's writer. The exported C functions (entry_points.cpp) only add the library's own share
// folder; tests call these directly with the folder of the build tree.
#pragma once

#include <cstdint>
#include <string>

#include "calc/pzw_calc_api.h"

namespace pzw {

enum class TCalcFunktion {
    Calc,     // the ordinary design
    CalcRho,  // the reinforcement-ratio search
    CalcTFP,  // the flat-plate width search under a steel shear head
};

// Runs one entry point. aShareFolder holds the catalogues (data/), the language texts (lang/) and
// the machine-wide settings (pzw.ini). Raises nothing: every failure is a result code of
// pzw_calc_api.h, and nothing is written unless the answer is PZW_CALC_OK (or the calculator's
// own code after a written list). Safe to call from several threads: the calls of a process run
// one after the other, the design classes are registered by the first.
std::int32_t RunEntryPoint(TCalcFunktion aFunktion, const PzwCalcInput* aInput, PzwCalcWriteFn aWrite,
                           void* aContext, const std::string& aShareFolder) noexcept;

}  // namespace pzw
