/*
 * Supplies the persisted fields, defaults and copying for an element slab with its two lattice
 * girders, for the settings and order data, and for the joint-shear result. The slab owns both
 * girders: its Initialize fills in their dimensions and then derives the inclination of the
 * diagonals from them. The lever arm Fz is stored separately and follows FECMode only when
 * InitializeECMode is called. Results are copied through their value base plus the separately
 * owned list, and are read from JSON into an existing object.
 */
#include "parameter/model/elementdecke.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "parameter/seams/catalogue_access.h"
#include "persist/json_backends.h"

namespace pzw {

PZW_PERSIST_REGISTER(TGittertraeger, TCustomParameter, "Elementdecke.TGittertraeger") {
    PZW_FIELD(FTyp);
    PZW_FIELD(FEnable);
    PZW_FIELD(FDurchmesserUntergurt);
    PZW_FIELD(FDurchmesserObergurt);
    PZW_FIELD(FDurchmesserDiagonalstab);
    PZW_FIELD(FTraegerbreite);
    PZW_FIELD(FTraegerhoehe);
    PZW_FIELD(FAbstandDiagonalen);
    PZW_FIELD(FAbstandGittertraeger);
    PZW_FIELD(FDiagonalstabStreckgrenze);
    PZW_FIELD(FWiderstand);
    PZW_FIELD(FNeigungswinkel);
    PZW_FIELD(FGUID);
}

PZW_PERSIST_REGISTER(TElementdecke, TCustomParameter, "Elementdecke.TElementdecke") {
    PZW_FIELD(FMontagegittertraeger);
    PZW_FIELD(FSchubgittertraeger);
    PZW_FIELD(FAusrichtung);
    PZW_FIELD(FBezeichnung);
    PZW_FIELD(FBetonOberflaeche);
    PZW_FIELD(FBetonReibbeiwert);
    PZW_FIELD(FBetonBeiwert_c);
    PZW_FIELD(FBetonBeiwert_v);
    PZW_FIELD(FAbzugsfaehigeLast);
    PZW_FIELD(FAbzugsfaehigeLastManuell);
    PZW_FIELD(Fz);
    PZW_FIELD(FECMode);
}

PZW_PERSIST_REGISTER(TEinstellung, TCustomParameter, "Einstellung.TEinstellung") {
    PZW_FIELD(FVerlegeart);
    PZW_FIELD(FAnkerdurchmesser);
    PZW_FIELD(FAnkeranzahlC);
    PZW_FIELD(FZwischenelemente);
    PZW_FIELD(FPositionSchienen);
    PZW_FIELD(FIsAeussererRundschnittCRkc);
    PZW_FIELD(FIsInnererRundschnittCRkc);
    PZW_FIELD(FLeistenanordnung);
    PZW_FIELD(FAeussererRundschnittCRkc);
    PZW_FIELD(FInnererRundschnittCRkc);
    PZW_FIELD(FAbstandhalter);
    PZW_FIELD(FAnkerLaengeRundungstype);
}

PZW_PERSIST_REGISTER(TBestelldaten, TCustomParameter, "Bestelldaten.TBestelldaten") {
    PZW_FIELD(FIngenieurbuero);
    PZW_FIELD(FBauunternehmen);
    PZW_FIELD(FListeNummer);
    PZW_FIELD(FPlanNummer);
    PZW_FIELD(FBestelldatum);
    PZW_FIELD(FBestelltDurch);
    PZW_FIELD(FLiefertermin);
    PZW_FIELD(FLieferadresse);
    PZW_FIELD(FTelefonBaustelle);
    PZW_FIELD(FBestelldatumEnabled);
    PZW_FIELD(FLieferdatumEnabled);
}

PZW_PERSIST_REGISTER(TBetawertList, TList<double>, "Elementdecke.TBetawertList") {}

PZW_PERSIST_REGISTER(TElementdeckenResult, TObject, "Elementdecke.TElementdeckenResult") {
    PZW_FIELD(FDeltaVEd_r3);
    PZW_FIELD(Fvrdmax);
    PZW_FIELD(Ffcd);
    PZW_FIELD(FBeta_r1);
    PZW_FIELD(FAist);
    PZW_FIELD(FDeltaVEd_r1);
    PZW_FIELD(Fvrdmt);
    PZW_FIELD(FAiPZW);
    PZW_FIELD(FBeta_r4);
    PZW_FIELD(FDeltaVEd_r4);
    PZW_FIELD(FAsmt);
    PZW_FIELD(Fvrdc);
    PZW_FIELD(Fbetavalues, PersistList(true, false));
    PZW_FIELD(Fci);
    PZW_FIELD(Feta2);
    PZW_FIELD(Fvedr2);
    PZW_FIELD(Feta3);
    PZW_FIELD(Fvedr3);
    PZW_FIELD(Fr2);
    PZW_FIELD(Fr3);
    PZW_FIELD(Feta1);
    PZW_FIELD(FAimt);
    PZW_FIELD(Fvedr1);
    PZW_FIELD(Fr1);
    PZW_FIELD(FRhoPZW);
    PZW_FIELD(Fmue);
    PZW_FIELD(Feta4);
    PZW_FIELD(Fvedr4);
    PZW_FIELD(Ffyd_PZW);
    PZW_FIELD(Fvrdst);
    PZW_FIELD(Fr4);
    PZW_FIELD(Fvrdpzw);
    PZW_FIELD(Fvrdr2);
    PZW_FIELD(Fur_r2);
    PZW_FIELD(Fvrdr3);
    PZW_FIELD(FAsst);
    PZW_FIELD(Fur_r3);
    PZW_FIELD(FAsPZW);
    PZW_FIELD(Fvrdr1);
    PZW_FIELD(Fur_r1);
    PZW_FIELD(Fv);
    PZW_FIELD(Fvrdr4);
    PZW_FIELD(Fur_r4);
    PZW_FIELD(Ffctd);
    PZW_FIELD(FBeta_r2);
    PZW_FIELD(FDeltaVEd_r2);
    PZW_FIELD(FBeta_r3);
    PZW_FIELD(FElementDeckenResultKind);
}

// Fills the object passed in rather than creating one, and hands the loader's success flag
// straight back to the caller.
bool LoadObjectFromJson(const std::string& aJson, TObject& aObject) {
    return TPersist_Json_Dws::Object_LoadFromJsonString(aJson, aObject,
                                                        TPersistInstanceOptions::FromUInt32(0x02000101));
}

// ---- lattice girder ----

void TGittertraeger::Assign(const TGittertraeger& aSource) {
    // The copy is written out field by field, so a new field has to be added here as well or the
    // target keeps its old value. FGUID is copied too, which leaves both girders with the same
    // one.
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

// Sideways offset of a diagonal: the girder width less one bar diameter on each side, halved.
// Width 70 and diagonal 6 give (70 - 12) / 2 = 29.
double TGittertraeger::HalbeBreite() const {
    return (FTraegerbreite - 2.0 * FDurchmesserDiagonalstab) / 2.0;
}

// Length along the girder over which a diagonal rises, shared by both conversions below.
// gttMontage uses half the diagonal spacing and gttSchub all of it: spacing 200 with chords of 5
// gives 100 - 7.5 = 92.5 or 200 - 7.5 = 192.5.
double TGittertraeger::Schenkel() const {
    double leg;
    switch (FTyp) {
        case gttMontage:
            leg = FAbstandDiagonalen / 2.0;
            break;
        case gttSchub:
            leg = FAbstandDiagonalen;
            break;
        default:
            // Any other type gets a plain 1.0, which keeps the division in CalcDiagonalstabNeigung
            // away from zero.
            return 1.0;
    }
    return leg - FDurchmesserUntergurt - FDurchmesserObergurt / 2.0;
}

// Angle in degrees between the diagonal and the girder axis, with the rise taken in the inclined
// side plane. Width 70, height 200 and diagonal 6 give a rise of sqrt(29 * 29 + 200 * 200), about
// 202.1; over a leg of 92.5 that is about 65.4 degrees, over 192.5 about 46.4. Schenkel() has to
// be above zero for an angle between 0 and 90.
double TGittertraeger::CalcDiagonalstabNeigung() const {
    const double w = HalbeBreite();
    return std::atan(std::sqrt(w * w + FTraegerhoehe * FTraegerhoehe) / Schenkel()) * 180.0 / M_PI;
}

// Inverse of CalcDiagonalstabNeigung, starting from the stored FNeigungswinkel: the angle gives
// the rise in the side plane, and removing the sideways offset leaves the vertical height. The
// rise must not be smaller than HalbeBreite(), since the root of a negative number is NaN.
double TGittertraeger::CalcDiagonalstabhoehe() const {
    const double w = HalbeBreite();
    const double h = std::tan(FNeigungswinkel * M_PI / 180.0) * Schenkel();
    return std::sqrt(h * h - w * w);
}

// ---- element slab ----

TElementdecke::TElementdecke()
    : FMontagegittertraeger(std::make_unique<TGittertraeger>()),
      FSchubgittertraeger(std::make_unique<TGittertraeger>()) {}

// FAusrichtung, FBezeichnung and Fz are not set here. Fz comes from InitializeECMode, which
// depends on the FECMode chosen below.
void TElementdecke::Initialize() {
    FAbzugsfaehigeLast = 0.0;
    FAbzugsfaehigeLastManuell = false;
    FBetonOberflaeche = botRau;
    FBetonReibbeiwert = 0.7;
    FBetonBeiwert_c = 0.4;
    FBetonBeiwert_v = 0.5;
    FECMode = ecNAD;
    for (TGittertraeger* g : {FMontagegittertraeger.get(), FSchubgittertraeger.get()}) {
        // The two girders differ only in type and in being enabled; comparing the pointer tells
        // which one the pass is handling.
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
        // Has to come after the type and the dimensions, because the calculation reads them all
        // through HalbeBreite and Schenkel.
        g->FNeigungswinkel = g->CalcDiagonalstabNeigung();
        g->Initialize();
    }
}

void TElementdecke::Assign(const TElementdecke& aSource) {
    // Copies the contents into the girders this slab already owns instead of touching the
    // pointers, so the two slabs stay independent. Both sides need their girders, which the
    // constructor creates.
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

// Fz is a stored value, so this has to be called again whenever the mode, the effective depth or
// the cover changes.
void TElementdecke::InitializeECMode(double aNutzhoehe, double aBetondeckung) {
    const double d = aNutzhoehe, c = aBetondeckung;
    switch (FECMode) {
        case ecPure:
            Fz = 0.9 * d;
            break;
        case ecNAD:
            // The larger of the two cover terms applies, capped at 0.9 d. For d = 200 and c = 20
            // they are 160 and 150, so Fz = 160 below the cap of 180; for c = 40 they are 120 and
            // 130, so Fz = 130. The second term takes over once c exceeds 30.
            Fz = std::min(0.9 * d, std::max(d - 2.0 * c, d - c - 30.0));
            break;
        default:
            // An unknown mode leaves the previous Fz in place.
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
    // FVerlegeart, FPositionSchienen, FLeistenanordnung and FAbstandhalter are not reset, so an
    // object already in use keeps them.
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

void TBestelldaten::Initialize() {
    FIngenieurbuero.clear();
    FBauunternehmen.clear();
    FListeNummer.clear();
    FPlanNummer.clear();
    FBestelltDurch.clear();
    FLieferadresse.clear();
    FTelefonBaustelle.clear();
    FBestelldatum.Value = LocalNow();
    // Copied from the order date rather than read from the clock again, so both dates start out as
    // exactly the same moment. They hold this value even while the two enable flags below are off.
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
    // Assigns only the plain values, which sit in a base class of their own. The list is held by a
    // unique_ptr, which cannot be copied along with them.
    static_cast<TElementdeckenResultValues&>(*this) = aSource;
    // Copies the items and not the pointer, so each result keeps its own list and later changes to
    // one do not reach the other.
    Fbetavalues->FItems = aSource.Fbetavalues->FItems;
}

// Loads into this object in place; its beta list already exists from the constructor.
bool TElementdeckenResult::FromJSON(const std::string& s) {
    return LoadObjectFromJson(s, *this);
}

}  // namespace pzw
