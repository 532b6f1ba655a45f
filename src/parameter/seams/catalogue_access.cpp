/*
 * Registers and copies the steel profile and outline types and gives the rest of the program its
 * access to an installed catalogue. Three process-wide pointers hold the catalogue and two hooks;
 * they are set from outside and may be null. The query functions read the pointer at each call and
 * answer with false, zero, an empty value or the fallback text when nothing is installed.
 * Steel-profile queries also require the catalogue to report that it has such profiles.
 */
#include "parameter/seams/catalogue_access.h"

#include <atomic>

namespace pzw {

namespace catalogue {

PZW_PERSIST_REGISTER(TCustomStahlProfil, TObject, "StahlProfile.TCustomStahlProfil") {
    PZW_FIELD(FProfilName);
    PZW_FIELD(FGUID);
    PZW_FIELD(FLfn_ID);
    PZW_FIELD(FProfil_ID);
}

PZW_PERSIST_REGISTER(TCustom_U_Profil, TCustomStahlProfil, "StahlProfile.TCustom_U_Profil") {}

PZW_PERSIST_REGISTER(TStahlProfil_UNP, TCustom_U_Profil, "StahlProfile.TStahlProfil_UNP") {
    PZW_FIELD(Fm);
    PZW_FIELD(Fsw_A);
    PZW_FIELD(Fsw_Av);
    PZW_FIELD(Fsw_Aw);
    PZW_FIELD(Fsw_Iy);
    PZW_FIELD(Fsw_Wely);
    PZW_FIELD(Fsw_Wy);
    PZW_FIELD(Fsw_Wply);
    PZW_FIELD(Fsw_iry);
    PZW_FIELD(Fsw_Iz);
    PZW_FIELD(Fsw_Welz);
    PZW_FIELD(Fsw_Wplz);
    PZW_FIELD(Fsw_irz);
    PZW_FIELD(Fsw_K_Ix);
    PZW_FIELD(Fgw_e);
    PZW_FIELD(Fgw_ac);
    PZW_FIELD(Fgw_h);
    PZW_FIELD(Fgw_b);
    PZW_FIELD(Fgw_tw);
    PZW_FIELD(Fgw_r);
    PZW_FIELD(Fgw_r1);
    PZW_FIELD(Fgw_h1);
    PZW_FIELD(Fgw_k);
    PZW_FIELD(Fgw_t1);
    PZW_FIELD(Fgw_a);
    PZW_FIELD(Fgw_w);
    PZW_FIELD(Fgw_DMmax);
    PZW_FIELD(Fgw_Um);
    PZW_FIELD(Fgw_Ut);
}

PZW_PERSIST_REGISTER(TStProfil_KonturPunkt, TObject, "StahlProfile.TStProfil_KonturPunkt") {
    PZW_FIELD(FLfn_ID);
    PZW_FIELD(FList_ID);
    PZW_FIELD(FX);
    PZW_FIELD(FY);
    PZW_FIELD(FBulge);
}

PZW_PERSIST_REGISTER(TStProfil_KonturList, TObjectList<TStProfil_KonturPunkt>,
                     "StahlProfile.TStProfil_KonturList") {
    c.Attributes(PersistObjectList(true, false));
    PZW_FIELD(FList_ID, Persist());
    PZW_FIELD(FProfil_ID, Persist());
    PZW_FIELD(FKonturArt, Persist());
}

PZW_PERSIST_REGISTER(TStProfil_KonturLists, TObjectList<TStProfil_KonturList>,
                     "StahlProfile.TStProfil_KonturLists") {
    c.Attributes(PersistObjectList(true, false));
    PZW_FIELD(FProfil_ID, Persist());
}

// ---- profiles ----

void TCustomStahlProfil::Assign(const TCustomStahlProfil& aSource) {
    FProfilName = aSource.FProfilName;
    FGUID = aSource.FGUID;
    FLfn_ID = aSource.FLfn_ID;
    FProfil_ID = aSource.FProfil_ID;
}

void TStahlProfil_UNP::Assign(const TCustomStahlProfil& aSource) {
    // A source of another profile type leaves this object entirely unchanged, including its name
    // and IDs.
    const auto* s = dynamic_cast<const TStahlProfil_UNP*>(&aSource);
    if (!s) return;
    *this = *s;
}

void TStProfil_KonturList::Assign(const TStProfil_KonturList& aSource) {
    FList_ID = aSource.FList_ID;
    FProfil_ID = aSource.FProfil_ID;
    FKonturArt = aSource.FKonturArt;
    // The old points go before the copies are added, so aSource must be a different list from this
    // one.
    Clear();
    for (const auto& p : aSource.FItems) Add(std::make_unique<TStProfil_KonturPunkt>(*p));
}

TStProfil_KonturPunkt* TStProfil_KonturList::AddNewKonturPunkt(double aX, double aY, double aBulge) {
    // The point receives the list's current FList_ID, so the ID has to be set before points are
    // added.
    return Add(std::make_unique<TStProfil_KonturPunkt>(FList_ID, aX, aY, aBulge));
}

void TStProfil_KonturLists::Assign(const TStProfil_KonturLists& aSource) {
    FProfil_ID = aSource.FProfil_ID;
    Clear();
    for (const auto& l : aSource.FItems) {
        // Each outline is rebuilt through its own Assign, so the copy owns separate points and
        // later edits do not reach the source.
        auto copy = std::make_unique<TStProfil_KonturList>();
        copy->Assign(*l);
        Add(std::move(copy));
    }
}

TStProfil_KonturList* TStProfil_KonturLists::AddNewKonturList(std::int32_t aKonturArt) {
    auto list = std::make_unique<TStProfil_KonturList>();
    // The new outline inherits the profile ID, but its FList_ID is left for the caller to set. The
    // returned pointer refers to an object that this collection owns.
    list->FProfil_ID = FProfil_ID;
    list->FKonturArt = aKonturArt;
    return Add(std::move(list));
}

}  // namespace catalogue

// ---- anchors ----

int CompareAnchorEU(const catalogue::TAnchorEUDB& aLeft, const catalogue::TAnchorEUDB& aRight) {
    // Both diameters are read in mm, so values entered in different units compare correctly.
    // Diameters of 10 and 12 give -1, equal ones 0.
    const double l = aLeft.da.GetValueIn(lu_mm), r = aRight.da.GetValueIn(lu_mm);
    return l < r ? -1 : (r < l ? 1 : 0);
}

// ---- the installed catalogue ----

namespace {

// The atomics protect only the exchange of the pointers. The catalogue is not owned here, so
// whoever installs it must keep it alive as long as calls may use it.
std::atomic<ICatalogueAccess*> gCatalogue{nullptr};
std::atomic<TGetResHook> gGetRes{nullptr};
std::atomic<TMattenHook> gMatten{nullptr};

}  // namespace

void SetCatalogueAccess(ICatalogueAccess* aCatalogue) {
    gCatalogue.store(aCatalogue);
}

// Returns null until a catalogue is installed, and callers have to test for that.
ICatalogueAccess* GetCatalogueAccess() {
    return gCatalogue.load();
}

namespace catalogue {

namespace {

// The installed catalogue when it can answer steel-profile questions.
ICatalogueAccess* SteelProfiles() {
    // The pointer is read once, so the availability test and the later query address the same
    // catalogue even if another one is installed meanwhile.
    ICatalogueAccess* c = GetCatalogueAccess();
    return c && c->SteelProfilesAvailable() ? c : nullptr;
}

}  // namespace

bool LoadProfilByID(std::int32_t aID, catalogue::TStahlProfil_UNP& aProfil,
                    catalogue::TStProfil_KonturLists* aKonturen) {
    ICatalogueAccess* c = SteelProfiles();
    // Without a usable catalogue the result is false, and aProfil and aKonturen are not touched.
    return c && c->LoadProfilByID(aID, aProfil, aKonturen);
}

bool LoadProfilhoehen(std::vector<catalogue::TStahlProfilhoehe>& aList) {
    ICatalogueAccess* c = SteelProfiles();
    // The list is emptied when no catalogue can answer, so that a caller who ignores the return
    // value does not go on with old entries.
    if (!c) aList.clear();
    return c && c->LoadProfilhoehen(aList);
}

double GetStandartpilzGroesseMin(std::int32_t aProfilID, double x) {
    ICatalogueAccess* c = SteelProfiles();
    // A zero can mean that no steel profiles are available, so it must not be taken as a real
    // minimum size without a check.
    return c ? c->GetStandartpilzGroesseMin(aProfilID, x) : 0.0;
}

double GetStandartpilzGroesseMax(std::int32_t aProfilID, double x) {
    ICatalogueAccess* c = SteelProfiles();
    return c ? c->GetStandartpilzGroesseMax(aProfilID, x) : 0.0;
}

}  // namespace catalogue

void SetMattenHook(TMattenHook aHook) {
    gMatten.store(aHook);
}

catalogue::TMattenStaebe catalogue::LoadMattenStaebe(TMattensorteType aMattentyp,
                                                     TProjektKennungType aProjektKennung) {
    // The local copy keeps the test and the call on the same hook if SetMattenHook runs in
    // between.
    const TMattenHook hook = gMatten.load();
    return hook ? hook(aMattentyp, aProjektKennung) : TMattenStaebe{};
}

void SetGetResHook(TGetResHook aHook) {
    gGetRes.store(aHook);
}

std::string GetRes(int aId, const std::string& aFallback) {
    const TGetResHook hook = gGetRes.load();
    if (!hook) return aFallback;
    std::string text = hook(aId, aFallback);
    // An empty text or a single question mark counts as not found and is replaced by the fallback,
    // so a hook can report a missing text in either way.
    return text.empty() || text == "?" ? aFallback : text;
}

}  // namespace pzw
