/*
 * Moves a fixed group of quantity classes between two sets of display units by writing their
 * static settings, and can save and put back those settings. The settings are shared by every user
 * of the classes, so a switch changes all later output that relies on them. For a temporary
 * switch, construct a TUnitSystemState first, then call SwitchUnitSystem, and finally call
 * Restore; nothing is restored when the object is destroyed.
 */
#include "units/unit_system.h"

#include "units/position3d.h"
#include "units/quantities.h"

namespace pzw {

void SwitchUnitSystem(bool aUSCustomary) {
    if (aUSCustomary) {
        TLengthValue::GlobalUnit = lu_in;
        TSurfaceValue::GlobalUnit = su_in2;
        TForceValue::GlobalUnit = fu_kipf;
        TMomentValue::GlobalUnit = mu_kipfft;
        TStressValue::GlobalUnit = su_psi;
        TTemperatureValue::GlobalUnit = tu_GradFahrenheit;
        TPosition3DValue::GlobalUnit = lu_in;
        TLineLoadValue::GlobalUnit = llu_kipf_ft;
        TAreaMomentOfInertiaValue::GlobalUnit = amu_in4;
        // Decimals and suffixes belong to a unit, not to the current choice, and the metric branch
        // doesn't undo them: after switching to US and back, a force shown in kipf still reads
        // "kip" with 1 decimal instead of the initial 2.
        TStressValue::SetDecimalPlaces(su_psi, 1);
        TSurfaceValue::SetDecimalPlaces(su_in2, 1);
        TForceValue::SetDecimalPlaces(fu_kipf, 1);
        TForceValue::SetUnitSuffix(fu_kipf, "kip");
        TMomentValue::SetUnitSuffix(mu_kipfft, "kip-ft");
        TLineLoadValue::SetUnitSuffix(llu_kipf_ft, "kip/ft");
    } else {
        // These are the same units the classes name as StartupGlobalUnit.
        TLengthValue::GlobalUnit = lu_mm;
        TSurfaceValue::GlobalUnit = su_mm2;
        TForceValue::GlobalUnit = fu_kN;
        TMomentValue::GlobalUnit = mu_kNm;
        TStressValue::GlobalUnit = su_N_mm2;
        TTemperatureValue::GlobalUnit = tu_GradCelsius;
        TPosition3DValue::GlobalUnit = lu_mm;
        TLineLoadValue::GlobalUnit = llu_kN_m;
        TAreaMomentOfInertiaValue::GlobalUnit = amu_mm4;
    }
}

// Copies every setting the US branch can overwrite, whichever system is active. Anything new that
// SwitchUnitSystem sets needs a member here and a line in Restore, or it will outlast the restore.
TUnitSystemState::TUnitSystemState()
    : fLength(TLengthValue::GlobalUnit),
      fSurface(TSurfaceValue::GlobalUnit),
      fForce(TForceValue::GlobalUnit),
      fMoment(TMomentValue::GlobalUnit),
      fStress(TStressValue::GlobalUnit),
      fTemperature(TTemperatureValue::GlobalUnit),
      fPosition(TPosition3DValue::GlobalUnit),
      fLineLoad(TLineLoadValue::GlobalUnit),
      fInertia(TAreaMomentOfInertiaValue::GlobalUnit),
      fPsiDecimals(TStressValue::GetDecimalPlaces(su_psi)),
      fIn2Decimals(TSurfaceValue::GetDecimalPlaces(su_in2)),
      fKipDecimals(TForceValue::GetDecimalPlaces(fu_kipf)),
      fKipSuffix(TForceValue::GetUnitSuffix(fu_kipf)),
      fKipFtSuffix(TMomentValue::GetUnitSuffix(mu_kipfft)),
      fKipPerFtSuffix(TLineLoadValue::GetUnitSuffix(llu_kipf_ft)) {}

// Writes the saved values back without checking what is current, so it may be called repeatedly
// and also discards changes made to these settings by others since construction.
void TUnitSystemState::Restore() const {
    TLengthValue::GlobalUnit = fLength;
    TSurfaceValue::GlobalUnit = fSurface;
    TForceValue::GlobalUnit = fForce;
    TMomentValue::GlobalUnit = fMoment;
    TStressValue::GlobalUnit = fStress;
    TTemperatureValue::GlobalUnit = fTemperature;
    TPosition3DValue::GlobalUnit = fPosition;
    TLineLoadValue::GlobalUnit = fLineLoad;
    TAreaMomentOfInertiaValue::GlobalUnit = fInertia;
    TStressValue::SetDecimalPlaces(su_psi, fPsiDecimals);
    TSurfaceValue::SetDecimalPlaces(su_in2, fIn2Decimals);
    TForceValue::SetDecimalPlaces(fu_kipf, fKipDecimals);
    TForceValue::SetUnitSuffix(fu_kipf, fKipSuffix);
    TMomentValue::SetUnitSuffix(mu_kipfft, fKipFtSuffix);
    TLineLoadValue::SetUnitSuffix(llu_kipf_ft, fKipPerFtSuffix);
}

}  // namespace pzw
