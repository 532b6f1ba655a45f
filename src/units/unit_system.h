// Switching the display units of the design side between the metric and the US customary set.
#pragma once

#include <string>

#include "units/quantities.h"

namespace pzw {

// US customary: in, in², kipf (shown "kip"), kipf·ft ("kip-ft"), psi, °F, in (3D position),
// kipf/ft ("kip/ft") and in⁴, with one decimal for psi, in² and kipf. Metric: mm, mm², kN, kNm,
// N/mm², °C, mm, kN/m and mm⁴; decimals and suffixes stay as they are.
void SwitchUnitSystem(bool aUSCustomary);

// What SwitchUnitSystem sets (display units, decimals and suffixes), taken when made and put
// back by Restore.
class TUnitSystemState {
  public:
    TUnitSystemState();
    void Restore() const;

  private:
    TLengthUnit fLength;
    TSurfaceUnit fSurface;
    TForceUnit fForce;
    TMomentUnit fMoment;
    TStressUnit fStress;
    TTemperatureUnit fTemperature;
    TLengthUnit fPosition;
    TLineLoadUnit fLineLoad;
    TAreaMomentOfInertiaUnit fInertia;
    int fPsiDecimals;
    int fIn2Decimals;
    int fKipDecimals;
    std::string fKipSuffix;
    std::string fKipFtSuffix;
    std::string fKipPerFtSuffix;
};

}  // namespace pzw
