/*
 * Ties steel profiles and their contours to the names under which their fields are persisted,
 * copies them in depth, and gives the rest of the program one access point to an installed
 * catalogue and text source. Contours nest in two levels, a collection of lists and each list's
 * points, linked by ids that are handed down when a child is added. The free functions forward to
 * whatever was installed last and answer with false, 0.0 or the fallback text while nothing is, so
 * installation has to come before the first lookup that needs real data.
 */
#include "parameter/catalogue_access.h"

#include <atomic>

namespace pzw {

namespace catalogue {

PZW_PERSIST_REGISTER(TCustomStahlProfil, TObject, "StahlProfile.TCustomStahlProfil") {
    c.Field("FProfilName", &TCustomStahlProfil::FProfilName);
    c.Field("FGUID", &TCustomStahlProfil::FGUID);
    c.Field("FLfn_ID", &TCustomStahlProfil::FLfn_ID);
    c.Field("FProfil_ID", &TCustomStahlProfil::FProfil_ID);
}

// Adds no fields of its own, but stays registered because the next class names it as its parent.
PZW_PERSIST_REGISTER(TCustom_U_Profil, TCustomStahlProfil, "StahlProfile.TCustom_U_Profil") {}

PZW_PERSIST_REGISTER(TStahlProfil_UNP, TCustom_U_Profil, "StahlProfile.TStahlProfil_UNP") {
    c.Field("Fm", &TStahlProfil_UNP::Fm);
    c.Field("Fsw_A", &TStahlProfil_UNP::Fsw_A);
    c.Field("Fsw_Av", &TStahlProfil_UNP::Fsw_Av);
    c.Field("Fsw_Aw", &TStahlProfil_UNP::Fsw_Aw);
    c.Field("Fsw_Iy", &TStahlProfil_UNP::Fsw_Iy);
    c.Field("Fsw_Wely", &TStahlProfil_UNP::Fsw_Wely);
    c.Field("Fsw_Wy", &TStahlProfil_UNP::Fsw_Wy);
    c.Field("Fsw_Wply", &TStahlProfil_UNP::Fsw_Wply);
    c.Field("Fsw_iry", &TStahlProfil_UNP::Fsw_iry);
    c.Field("Fsw_Iz", &TStahlProfil_UNP::Fsw_Iz);
    c.Field("Fsw_Welz", &TStahlProfil_UNP::Fsw_Welz);
    c.Field("Fsw_Wplz", &TStahlProfil_UNP::Fsw_Wplz);
    c.Field("Fsw_irz", &TStahlProfil_UNP::Fsw_irz);
    c.Field("Fsw_K_Ix", &TStahlProfil_UNP::Fsw_K_Ix);
    c.Field("Fgw_e", &TStahlProfil_UNP::Fgw_e);
    c.Field("Fgw_ac", &TStahlProfil_UNP::Fgw_ac);
    c.Field("Fgw_h", &TStahlProfil_UNP::Fgw_h);
    c.Field("Fgw_b", &TStahlProfil_UNP::Fgw_b);
    c.Field("Fgw_tw", &TStahlProfil_UNP::Fgw_tw);
    c.Field("Fgw_r", &TStahlProfil_UNP::Fgw_r);
    c.Field("Fgw_r1", &TStahlProfil_UNP::Fgw_r1);
    c.Field("Fgw_h1", &TStahlProfil_UNP::Fgw_h1);
    c.Field("Fgw_k", &TStahlProfil_UNP::Fgw_k);
    c.Field("Fgw_t1", &TStahlProfil_UNP::Fgw_t1);
    c.Field("Fgw_a", &TStahlProfil_UNP::Fgw_a);
    c.Field("Fgw_w", &TStahlProfil_UNP::Fgw_w);
    c.Field("Fgw_DMmax", &TStahlProfil_UNP::Fgw_DMmax);
    c.Field("Fgw_Um", &TStahlProfil_UNP::Fgw_Um);
    c.Field("Fgw_Ut", &TStahlProfil_UNP::Fgw_Ut);
}

PZW_PERSIST_REGISTER(TStProfil_KonturPunkt, TObject, "StahlProfile.TStProfil_KonturPunkt") {
    c.Field("FLfn_ID", &TStProfil_KonturPunkt::FLfn_ID);
    c.Field("FList_ID", &TStProfil_KonturPunkt::FList_ID);
    c.Field("FX", &TStProfil_KonturPunkt::FX);
    c.Field("FY", &TStProfil_KonturPunkt::FY);
    c.Field("FBulge", &TStProfil_KonturPunkt::FBulge);
}

PZW_PERSIST_REGISTER(TStProfil_KonturList, TObjectList<TStProfil_KonturPunkt>,
                     "StahlProfile.TStProfil_KonturList") {
    c.Attributes(PersistObjectList(true, false));
    c.Field("FList_ID", &TStProfil_KonturList::FList_ID, Persist());
    c.Field("FProfil_ID", &TStProfil_KonturList::FProfil_ID, Persist());
    c.Field("FKonturArt", &TStProfil_KonturList::FKonturArt, Persist());
}

PZW_PERSIST_REGISTER(TStProfil_KonturLists, TObjectList<TStProfil_KonturList>,
                     "StahlProfile.TStProfil_KonturLists") {
    c.Attributes(PersistObjectList(true, false));
    c.Field("FProfil_ID", &TStProfil_KonturLists::FProfil_ID, Persist());
}

// ---- profiles ----

void TCustomStahlProfil::Assign(const TCustomStahlProfil& aSource) {
    FProfilName = aSource.FProfilName;
    FGUID = aSource.FGUID;
    FLfn_ID = aSource.FLfn_ID;
    FProfil_ID = aSource.FProfil_ID;
}

// All or nothing: a source of another profile type leaves this object unchanged, without a report
// to the caller. A matching one is copied whole, base fields included.
void TStahlProfil_UNP::Assign(const TCustomStahlProfil& aSource) {
    const auto* s = dynamic_cast<const TStahlProfil_UNP*>(&aSource);
    if (!s) return;
    *this = *s;
}

void TStProfil_KonturList::Assign(const TStProfil_KonturList& aSource) {
    FList_ID = aSource.FList_ID;
    FProfil_ID = aSource.FProfil_ID;
    FKonturArt = aSource.FKonturArt;
    Clear();
    // Each point is cloned, so the two lists share none and a later change to one does not reach
    // the other.
    for (const auto& p : aSource.FItems) Add(std::make_unique<TStProfil_KonturPunkt>(*p));
}

TStProfil_KonturPunkt* TStProfil_KonturList::AddNewKonturPunkt(double aX, double aY, double aBulge) {
    // The point takes the list's id as it stands now; a later change of FList_ID does not reach
    // points already added.
    return Add(std::make_unique<TStProfil_KonturPunkt>(FList_ID, aX, aY, aBulge));
}

void TStProfil_KonturLists::Assign(const TStProfil_KonturLists& aSource) {
    FProfil_ID = aSource.FProfil_ID;
    Clear();
    for (const auto& l : aSource.FItems) {
        auto copy = std::make_unique<TStProfil_KonturList>();
        // The nested Assign clones the points too, which makes the copy independent at both
        // levels.
        copy->Assign(*l);
        Add(std::move(copy));
    }
}

TStProfil_KonturList* TStProfil_KonturLists::AddNewKonturList(std::int32_t aKonturArt) {
    auto list = std::make_unique<TStProfil_KonturList>();
    // Only the profile id is handed down. FList_ID keeps its constructed value, so a caller that
    // needs another sets it before adding points.
    list->FProfil_ID = FProfil_ID;
    list->FKonturArt = aKonturArt;
    return Add(std::move(list));
}

}  // namespace catalogue

// ---- anchors ----

int CompareAnchorEU(const catalogue::TAnchorEUDB& aLeft, const catalogue::TAnchorEUDB& aRight) {
    // Both diameters are read in mm, so the order does not depend on the unit they were given in.
    // With 10 and 12 the result is -1, swapped it is 1, and equal diameters give 0 even if the
    // anchors differ otherwise.
    const double l = aLeft.da.GetValueIn(lu_mm), r = aRight.da.GetValueIn(lu_mm);
    return l < r ? -1 : (r < l ? 1 : 0);
}

// ---- the installed catalogue ----

namespace {

// The atomics cover the pointers only; an installed catalogue has to outlive every call made
// through it. Ownership stays with the installer.
std::atomic<ICatalogueAccess*> gCatalogue{nullptr};
std::atomic<TGetResHook> gGetRes{nullptr};

}  // namespace

void SetCatalogueAccess(ICatalogueAccess* aCatalogue) {
    gCatalogue.store(aCatalogue);
}

ICatalogueAccess* GetCatalogueAccess() {
    return gCatalogue.load();
}

namespace catalogue {

bool LoadProfilByID(std::int32_t aID, catalogue::TStahlProfil_UNP& aProfil,
                    catalogue::TStProfil_KonturLists* aKonturen) {
    // Read once into a local, so the null test and the call use the same pointer even if another
    // thread installs a different one in between.
    ICatalogueAccess* c = GetCatalogueAccess();
    // False stands both for no catalogue and for a failed load; without a catalogue the output
    // arguments stay untouched.
    return c && c->LoadProfilByID(aID, aProfil, aKonturen);
}

bool LoadProfilhoehen(std::vector<catalogue::TStahlProfilhoehe>& aList) {
    ICatalogueAccess* c = GetCatalogueAccess();
    return c && c->LoadProfilhoehen(aList);
}

double GetStandartpilzGroesseMin(std::int32_t aProfilID, double x) {
    ICatalogueAccess* c = GetCatalogueAccess();
    // Without a catalogue the minimum and the maximum are both 0.0, a range callers should not
    // take for real sizes.
    return c ? c->GetStandartpilzGroesseMin(aProfilID, x) : 0.0;
}

double GetStandartpilzGroesseMax(std::int32_t aProfilID, double x) {
    ICatalogueAccess* c = GetCatalogueAccess();
    return c ? c->GetStandartpilzGroesseMax(aProfilID, x) : 0.0;
}

}  // namespace catalogue

void SetGetResHook(TGetResHook aHook) {
    gGetRes.store(aHook);
}

std::string GetRes(int aId, const std::string& aFallback) {
    const TGetResHook hook = gGetRes.load();
    if (!hook) return aFallback;
    std::string text = hook(aId, aFallback);
    // An empty text or a lone "?" counts as not found: for the fallback "Gap", a hook answering
    // "?" yields "Gap", while "Gap?" would be kept as it is.
    return text.empty() || text == "?" ? aFallback : text;
}

}  // namespace pzw
