/*
 * Implements the stored data of an element slab with its two lattice girders, the anchor settings,
 * the order data and the joint-shear results. The registrations tell the persistence engine which
 * members are saved, the Initialize methods set defaults, and the Assign methods copy values into
 * an existing object. The girder also converts between its diagonal's angle and its height. In the
 * slab, FECMode decides how InitializeECMode derives Fz, so the mode has to be set first.
 */
#include "parameter/elementdecke.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "parameter/catalogue_access.h"
#include "persist/json_backends.h"

namespace pzw {

// Each string is the name under which the engine knows the member, given separately from the C++
// identifier. FNeigungswinkel is registered beside the dimensions it can be computed from, so an
// angle entered by hand is kept too. A new member has to be added here and in Assign.
PZW_PERSIST_REGISTER(TGittertraeger, TCustomParameter, "Elementdecke.TGittertraeger") {
    c.Field("FTyp", &TGittertraeger::FTyp);
    c.Field("FEnable", &TGittertraeger::FEnable);
    c.Field("FDurchmesserUntergurt", &TGittertraeger::FDurchmesserUntergurt);
    c.Field("FDurchmesserObergurt", &TGittertraeger::FDurchmesserObergurt);
    c.Field("FDurchmesserDiagonalstab", &TGittertraeger::FDurchmesserDiagonalstab);
    c.Field("FTraegerbreite", &TGittertraeger::FTraegerbreite);
    c.Field("FTraegerhoehe", &TGittertraeger::FTraegerhoehe);
    c.Field("FAbstandDiagonalen", &TGittertraeger::FAbstandDiagonalen);
    c.Field("FAbstandGittertraeger", &TGittertraeger::FAbstandGittertraeger);
    c.Field("FDiagonalstabStreckgrenze", &TGittertraeger::FDiagonalstabStreckgrenze);
    c.Field("FWiderstand", &TGittertraeger::FWiderstand);
    c.Field("FNeigungswinkel", &TGittertraeger::FNeigungswinkel);
    c.Field("FGUID", &TGittertraeger::FGUID);
}

// Fz is registered as a value of its own although InitializeECMode can derive it, because
// effective depth and cover, which that needs, are not members registered here.
PZW_PERSIST_REGISTER(TElementdecke, TCustomParameter, "Elementdecke.TElementdecke") {
    c.Field("FMontagegittertraeger", &TElementdecke::FMontagegittertraeger);
    c.Field("FSchubgittertraeger", &TElementdecke::FSchubgittertraeger);
    c.Field("FAusrichtung", &TElementdecke::FAusrichtung);
    c.Field("FBezeichnung", &TElementdecke::FBezeichnung);
    c.Field("FBetonOberflaeche", &TElementdecke::FBetonOberflaeche);
    c.Field("FBetonReibbeiwert", &TElementdecke::FBetonReibbeiwert);
    c.Field("FBetonBeiwert_c", &TElementdecke::FBetonBeiwert_c);
    c.Field("FBetonBeiwert_v", &TElementdecke::FBetonBeiwert_v);
    c.Field("FAbzugsfaehigeLast", &TElementdecke::FAbzugsfaehigeLast);
    c.Field("FAbzugsfaehigeLastManuell", &TElementdecke::FAbzugsfaehigeLastManuell);
    c.Field("Fz", &TElementdecke::Fz);
    c.Field("FECMode", &TElementdecke::FECMode);
}

PZW_PERSIST_REGISTER(TEinstellung, TCustomParameter, "Einstellung.TEinstellung") {
    c.Field("FVerlegeart", &TEinstellung::FVerlegeart);
    c.Field("FAnkerdurchmesser", &TEinstellung::FAnkerdurchmesser);
    c.Field("FAnkeranzahlC", &TEinstellung::FAnkeranzahlC);
    c.Field("FZwischenelemente", &TEinstellung::FZwischenelemente);
    c.Field("FPositionSchienen", &TEinstellung::FPositionSchienen);
    c.Field("FIsAeussererRundschnittCRkc", &TEinstellung::FIsAeussererRundschnittCRkc);
    c.Field("FIsInnererRundschnittCRkc", &TEinstellung::FIsInnererRundschnittCRkc);
    c.Field("FLeistenanordnung", &TEinstellung::FLeistenanordnung);
    c.Field("FAeussererRundschnittCRkc", &TEinstellung::FAeussererRundschnittCRkc);
    c.Field("FInnererRundschnittCRkc", &TEinstellung::FInnererRundschnittCRkc);
    c.Field("FAbstandhalter", &TEinstellung::FAbstandhalter);
    c.Field("FAnkerLaengeRundungstype", &TEinstellung::FAnkerLaengeRundungstype);
}

PZW_PERSIST_REGISTER(TBestelldaten, TCustomParameter, "Bestelldaten.TBestelldaten") {
    c.Field("FIngenieurbuero", &TBestelldaten::FIngenieurbuero);
    c.Field("FBauunternehmen", &TBestelldaten::FBauunternehmen);
    c.Field("FListeNummer", &TBestelldaten::FListeNummer);
    c.Field("FPlanNummer", &TBestelldaten::FPlanNummer);
    c.Field("FBestelldatum", &TBestelldaten::FBestelldatum);
    c.Field("FBestelltDurch", &TBestelldaten::FBestelltDurch);
    c.Field("FLiefertermin", &TBestelldaten::FLiefertermin);
    c.Field("FLieferadresse", &TBestelldaten::FLieferadresse);
    c.Field("FTelefonBaustelle", &TBestelldaten::FTelefonBaustelle);
    c.Field("FBestelldatumEnabled", &TBestelldaten::FBestelldatumEnabled);
    c.Field("FLieferdatumEnabled", &TBestelldaten::FLieferdatumEnabled);
}

// No fields of its own are registered; the type is made known by name so that Fbetavalues below
// can refer to it.
PZW_PERSIST_REGISTER(TBetawertList, TList<double>, "Elementdecke.TBetawertList") {}

// Registered directly under TObject, unlike the parameter classes above. The alias only shortens
// the member pointers.
PZW_PERSIST_REGISTER(TElementdeckenResult, TObject, "Elementdecke.TElementdeckenResult") {
    using R = TElementdeckenResult;
    c.Field("FDeltaVEd_r3", &R::FDeltaVEd_r3);
    c.Field("Fvrdmax", &R::Fvrdmax);
    c.Field("Ffcd", &R::Ffcd);
    c.Field("FBeta_r1", &R::FBeta_r1);
    c.Field("FAist", &R::FAist);
    c.Field("FDeltaVEd_r1", &R::FDeltaVEd_r1);
    c.Field("Fvrdmt", &R::Fvrdmt);
    c.Field("FAiPZW", &R::FAiPZW);
    c.Field("FBeta_r4", &R::FBeta_r4);
    c.Field("FDeltaVEd_r4", &R::FDeltaVEd_r4);
    c.Field("FAsmt", &R::FAsmt);
    c.Field("Fvrdc", &R::Fvrdc);
    // The one list among these fields, held through a pointer, hence the additional list
    // attribute.
    c.Field("Fbetavalues", &R::Fbetavalues, PersistList(true, false));
    c.Field("Fci", &R::Fci);
    c.Field("Feta2", &R::Feta2);
    c.Field("Fvedr2", &R::Fvedr2);
    c.Field("Feta3", &R::Feta3);
    c.Field("Fvedr3", &R::Fvedr3);
    c.Field("Fr2", &R::Fr2);
    c.Field("Fr3", &R::Fr3);
    c.Field("Feta1", &R::Feta1);
    c.Field("FAimt", &R::FAimt);
    c.Field("Fvedr1", &R::Fvedr1);
    c.Field("Fr1", &R::Fr1);
    c.Field("FRhoPZW", &R::FRhoPZW);
    c.Field("Fmue", &R::Fmue);
    c.Field("Feta4", &R::Feta4);
    c.Field("Fvedr4", &R::Fvedr4);
    c.Field("Ffyd_PZW", &R::Ffyd_PZW);
    c.Field("Fvrdst", &R::Fvrdst);
    c.Field("Fr4", &R::Fr4);
    c.Field("Fvrdpzw", &R::Fvrdpzw);
    c.Field("Fvrdr2", &R::Fvrdr2);
    c.Field("Fur_r2", &R::Fur_r2);
    c.Field("Fvrdr3", &R::Fvrdr3);
    c.Field("FAsst", &R::FAsst);
    c.Field("Fur_r3", &R::Fur_r3);
    c.Field("FAsPZW", &R::FAsPZW);
    c.Field("Fvrdr1", &R::Fvrdr1);
    c.Field("Fur_r1", &R::Fur_r1);
    c.Field("Fv", &R::Fv);
    c.Field("Fvrdr4", &R::Fvrdr4);
    c.Field("Fur_r4", &R::Fur_r4);
    c.Field("Ffctd", &R::Ffctd);
    c.Field("FBeta_r2", &R::FBeta_r2);
    c.Field("FDeltaVEd_r2", &R::FDeltaVEd_r2);
    c.Field("FBeta_r3", &R::FBeta_r3);
    c.Field("FElementDeckenResultKind", &R::FElementDeckenResultKind);
}

// Fills the object passed in instead of creating one, so the caller chooses the type and keeps
// ownership. The engine's success flag is returned unchanged and has to be checked by the caller.
bool LoadObjectFromJson(const std::string& aJson, TObject& aObject) {
    return TPersist_Json_Dws::Object_LoadFromJsonString(aJson, aObject,
                                                        TPersistInstanceOptions::FromUInt32(0x02000101));
}

// ---- lattice girder ----

void TGittertraeger::Assign(const TGittertraeger& aSource) {
    // Copies FGUID as well, so the target takes over the identifier of the source and the two
    // cannot be told apart by it afterwards.
    FTyp = aSource.FTyp;
    FEnable = aSource.FEnable;
    FDurchmesserUntergurt = aSource.FDurchmesserUntergurt;
    FDurchmesserObergurt = aSource.FDurchmesserObergurt;
    FDurchmesserDiagonalstab = aSource.FDurchmesserDiagonalstab;
    FTraegerbreite = aSource.FTraegerbreite;
    FTraegerhoehe = aSource.FTraegerhoehe;
    FAbstandDiagonalen = aSource.FAbstandDiagonalen;
    FAbstandGittertraeger = aSource.FAbstandGittertraeger;
    FDiagonalstabStreckgrenze = aSource.FDiagonalstabStreckgrenze;
    FWiderstand = aSource.FWiderstand;
    FNeigungswinkel = aSource.FNeigungswinkel;
    FGUID = aSource.FGUID;
}

// Half the clear width between the two diagonal bars: a width of 70 with bars of 6 gives (70 - 12)
// / 2 = 29.
double TGittertraeger::HalbeBreite() const {
    return (FTraegerbreite - 2.0 * FDurchmesserDiagonalstab) / 2.0;
}

double TGittertraeger::Schenkel() const {
    double leg;
    switch (FTyp) {
        case gttMontage:
            // Here a diagonal covers only half the spacing; for gttSchub it covers the full
            // spacing.
            leg = FAbstandDiagonalen / 2.0;
            break;
        case gttSchub:
            leg = FAbstandDiagonalen;
            break;
        default:
            // Another type has no geometry here; 1.0 keeps the division in CalcDiagonalstabNeigung
            // defined.
            return 1.0;
    }
    return leg - FDurchmesserUntergurt - FDurchmesserObergurt / 2.0;
}

// The rise is the slanted length over half width and height, not the height alone, since the
// diagonal also leans sideways. With the default dimensions it is sqrt(29² + 200²) = 202.1, which
// gives about 65.4 degrees for gttMontage and 46.4 for gttSchub.
double TGittertraeger::CalcDiagonalstabNeigung() const {
    const double w = HalbeBreite();
    return std::atan(std::sqrt(w * w + FTraegerhoehe * FTraegerhoehe) / Schenkel()) * 180.0 / M_PI;
}

// Reverses CalcDiagonalstabNeigung: the angle gives the slanted rise h, and taking out the half
// width w leaves the vertical height. For 65.4 degrees and a leg of 92.5, h is about 202 and the
// result about 200. The angle must be steep enough for h to reach w, or the root has no real
// value.
double TGittertraeger::CalcDiagonalstabhoehe() const {
    const double w = HalbeBreite();
    const double h = std::tan(FNeigungswinkel * M_PI / 180.0) * Schenkel();
    return std::sqrt(h * h - w * w);
}

// ---- element slab ----

TElementdecke::TElementdecke()
    : FMontagegittertraeger(std::make_unique<TGittertraeger>()),
      FSchubgittertraeger(std::make_unique<TGittertraeger>()) {}

// Sets the defaults of the slab and of both girders. FAusrichtung, FBezeichnung and Fz are not
// touched here; Fz gets its value from InitializeECMode.
void TElementdecke::Initialize() {
    FAbzugsfaehigeLast = 0.0;
    FAbzugsfaehigeLastManuell = false;
    FBetonOberflaeche = botRau;
    FBetonReibbeiwert = 0.7;
    FBetonBeiwert_c = 0.4;
    FBetonBeiwert_v = 0.5;
    FECMode = ecNAD;
    // Both girders get the same dimensions and differ only in type, in the angle that follows from
    // it, and in that just the gttMontage one starts enabled.
    for (TGittertraeger* g : {FMontagegittertraeger.get(), FSchubgittertraeger.get()}) {
        const bool montage = g == FMontagegittertraeger.get();
        g->FTyp = montage ? gttMontage : gttSchub;
        g->FEnable = montage;
        g->FDurchmesserUntergurt = 5;
        g->FDurchmesserObergurt = 5;
        g->FDurchmesserDiagonalstab = 6;
        g->FTraegerbreite = 70;
        g->FTraegerhoehe = 200;
        g->FAbstandDiagonalen = 200;
        g->FAbstandGittertraeger = 625;
        g->FDiagonalstabStreckgrenze = 420;
        g->FWiderstand = 0;
        // Has to follow the assignments above, since the angle is computed from the type and the
        // dimensions just set.
        g->FNeigungswinkel = g->CalcDiagonalstabNeigung();
        g->Initialize();
    }
}

void TElementdecke::Assign(const TElementdecke& aSource) {
    // The contents are copied into the girders this slab already owns. The pointers do not change,
    // so references to the girders stay valid and the two slabs share nothing.
    FMontagegittertraeger->Assign(*aSource.FMontagegittertraeger);
    FSchubgittertraeger->Assign(*aSource.FSchubgittertraeger);
    FAusrichtung = aSource.FAusrichtung;
    FBezeichnung = aSource.FBezeichnung;
    FBetonOberflaeche = aSource.FBetonOberflaeche;
    FBetonReibbeiwert = aSource.FBetonReibbeiwert;
    FBetonBeiwert_c = aSource.FBetonBeiwert_c;
    FBetonBeiwert_v = aSource.FBetonBeiwert_v;
    FAbzugsfaehigeLast = aSource.FAbzugsfaehigeLast;
    FAbzugsfaehigeLastManuell = aSource.FAbzugsfaehigeLastManuell;
    Fz = aSource.Fz;
    FECMode = aSource.FECMode;
}

// Sets the lever arm Fz from effective depth d and cover c, both in mm. It has to be called again
// when d, c or FECMode changes, as nothing here recomputes Fz by itself.
void TElementdecke::InitializeECMode(double aNutzhoehe, double aBetondeckung) {
    const double d = aNutzhoehe, c = aBetondeckung;
    switch (FECMode) {
        case ecPure:
            Fz = 0.9 * d;
            break;
        case ecNAD:
            // Up to c = 30 the term d - 2c is the larger one, above that d - c - 30; 0.9d caps
            // both. For d = 200, c = 20 gives 160, c = 40 gives 130, and c = 5 would give 190 but
            // is capped at 180.
            Fz = std::min(0.9 * d, std::max(d - 2.0 * c, d - c - 30.0));
            break;
        // An unknown mode leaves Fz as it was.
        default:
            break;
    }
}

std::string TElementdecke::ECModeToStr() const {
    switch (FECMode) {
        case ecPure:
            return GetRes(400326, "");
        case ecNAD:
            return GetRes(400327, "");
        default:
            return "";
    }
}

// ---- settings ----

void TEinstellung::Initialize() {
    // FVerlegeart, FPositionSchienen, FLeistenanordnung and FAbstandhalter are not reset here and
    // keep their values.
    FAnkerdurchmesser = 0.0;
    FAnkeranzahlC = 2;
    FZwischenelemente = false;
    FIsAeussererRundschnittCRkc = false;
    FAeussererRundschnittCRkc = crknone;
    FIsInnererRundschnittCRkc = false;
    FInnererRundschnittCRkc = crknone;
    FAnkerLaengeRundungstype = alAufrunden;
}

void TEinstellung::Assign(const TEinstellung& aSource) {
    *this = aSource;
}

// ---- order data ----

namespace {

// The local date and time as days since 1899-12-30.
double LocalNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // Adding the zone's offset, summer time included, before the division makes the fraction the
    // local time of day. 25569 is the number of days from 1899-12-30 to 1970-01-01: one hour after
    // the start of 1970, local time, gives 25569.0417.
    return static_cast<double>(t + local.tm_gmtoff) / 86400.0 + 25569.0;
}

}  // namespace

void TBestelldaten::Initialize() {
    FIngenieurbuero.clear();
    FBauunternehmen.clear();
    FListeNummer.clear();
    FPlanNummer.clear();
    FBestelltDurch.clear();
    FLieferadresse.clear();
    FTelefonBaustelle.clear();
    FBestelldatum.Value = LocalNow();
    // Copied from the order date instead of reading the clock again, so that both dates start out
    // exactly equal.
    FLiefertermin.Value = FBestelldatum.Value;
    FBestelldatumEnabled = false;
    FLieferdatumEnabled = false;
}

void TBestelldaten::Assign(const TBestelldaten& aSource) {
    *this = aSource;
}

// ---- joint-shear result ----

TElementdeckenResult::TElementdeckenResult() : Fbetavalues(std::make_unique<TBetawertList>()) {}

void TElementdeckenResult::Assign(const TElementdeckenResult& aSource) {
    // Only the base part with the plain values is assigned as a whole. The list is held by a
    // unique_ptr, which cannot be copied, so its items are copied into the list this object
    // already owns.
    static_cast<TElementdeckenResultValues&>(*this) = aSource;
    Fbetavalues->FItems = aSource.Fbetavalues->FItems;
}

bool TElementdeckenResult::FromJSON(const std::string& s) {
    return LoadObjectFromJson(s, *this);
}

}  // namespace pzw
