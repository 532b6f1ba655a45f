/*
 * Registers the fields of the result base for persistence and implements the value handling that
 * concrete results build on: resetting, copying, and walking from the rail strings down to rails
 * and studs. The string list is created by subclass constructors, so the methods here test it for
 * null before using it. The end of the file instantiates the list template for the base class.
 */
#include "parameter/results/custom_result.h"

#include "parameter/persistence/quantity_persist.h"
#include "parameter/results/custom_result_list_impl.h"
#include "parameter/seams/catalogue_access.h"

namespace pzw {

PZW_PERSIST_REGISTER(TCustomResult, TCustomParameter, "CustomResult.TCustomResult") {
    c.Factory(nullptr);
    PZW_FIELD(FApzw);
    PZW_FIELD(FAnkerdurchmesser);
    PZW_FIELD(FAnkertyp);
    PZW_FIELD(FAnzahlStraenge);
    PZW_FIELD(FAuslastung);
    PZW_FIELD(FAutoresult);
    PZW_FIELD(Fls);
    PZW_FIELD(FResultKind);
    PZW_FIELD(FSigmasd);
    PZW_FIELD(Fu1);
    PZW_FIELD(Fu2);
    PZW_FIELD(FVd);
    PZW_FIELD(FVerlegeart);
    PZW_FIELD(FBereichAussen);
    PZW_FIELD(FBereichC);
    PZW_FIELD(FBereichD);
    PZW_FIELD(FErsterAbstand);
    PZW_FIELD(FErsterAnker);
    PZW_FIELD(FSchienenstrangList);
}

// Saving and reading in TCustomResultList both pass these options, so a change here alters both
// directions together.
const TPersistInstanceOptions& ResultStreamInstanceOptions() {
    static const TPersistInstanceOptions options = TPersistInstanceOptions::FromUInt32(0x02000101);
    return options;
}

TCustomResult::TCustomResult()
    : FApzw(0.0, su_mm2),
      FAnkerdurchmesser(0.0, lu_mm),
      Fls(0.0, lu_mm),
      Fu1(0.0, lu_mm),
      Fu2(0.0, lu_mm),
      FErsterAbstand(0.0, lu_mm),
      FErsterAnker(0.0, lu_mm) {
    // Virtual dispatch in a constructor stops at this class; the qualified call states that no
    // subclass override runs here.
    TCustomResult::Initialize();
}

// Resets only the flag and the quantities with units. FResultKind, the plain numbers and the rail
// strings keep what they hold.
void TCustomResult::Initialize() {
    FAutoresult = false;
    FApzw.SetValueAndUnit(0.0, su_mm2, true);
    for (TLengthValue* v : {&FAnkerdurchmesser, &FErsterAbstand, &FErsterAnker, &Fls, &Fu1, &Fu2})
        v->SetValueAndUnit(0.0, lu_mm, true);
}

void TCustomResult::Assign(const TCustomResult& s) {
    // When either side has no list, the target keeps its strings as they are, while the values
    // below are still copied.
    if (s.FSchienenstrangList && FSchienenstrangList) {
        FSchienenstrangList->Assign(*s.FSchienenstrangList);
        UpdateAnkerschienenParentStrang();
    }
    FAnkertyp = s.FAnkertyp;
    FAnzahlStraenge = s.FAnzahlStraenge;
    FAuslastung = s.FAuslastung;
    FAutoresult = s.FAutoresult;
    FResultKind = s.FResultKind;
    FSigmasd = s.FSigmasd;
    FVd = s.FVd;
    FVerlegeart = s.FVerlegeart;
    FBereichAussen = s.FBereichAussen;
    FBereichC = s.FBereichC;
    FBereichD = s.FBereichD;
    FApzw.Assign(s.FApzw);
    FAnkerdurchmesser.Assign(s.FAnkerdurchmesser);
    FErsterAbstand.Assign(s.FErsterAbstand);
    FErsterAnker.Assign(s.FErsterAnker);
    Fls.Assign(s.Fls);
    Fu1.Assign(s.Fu1);
    Fu2.Assign(s.Fu2);
}

void TCustomResult::UpdateAnchorLength(double aAnchorLength) {
    if (FSchienenstrangList) FSchienenstrangList->UpdateAnchorLength(aAnchorLength);
}

void TCustomResult::UpdateAnkerschienenParentStrang() {
    if (!FSchienenstrangList) return;
    for (auto& strang : FSchienenstrangList->FItems) strang->UpdateAnkerschienenParentStrang();
}

void TCustomResult::ReplaceAnkertyp(const catalogue::TAnchorEUDB& aAnchorEUDB) {
    FAnkertyp = GUIDToString(aAnchorEUDB.GUID);
    if (!FSchienenstrangList) return;
    const double dk = aAnchorEUDB.dk.Value();
    // The product id is held by each rail as well as by the result, and the list queries look it
    // up in either place, so both must change together.
    for (auto& strang : FSchienenstrangList->FItems)
        for (auto& rail : strang->SchienenList().FItems) {
            rail->FAnkertyp = FAnkertyp;
            for (auto& anker : rail->AnkerList().FItems) anker->FDurchmesserMax = dk;
        }
}

template class TCustomResultList<TCustomResult>;
// The reference itself is not used; its initialiser runs StaticClass during static initialisation
// and so builds the class description.
[[maybe_unused]] static const TClassInfo& gRegisteredCustomResultList =
    TCustomResultList<TCustomResult>::StaticClass();

}  // namespace pzw
