/*
 * Sizes a steel column head built from channel profiles and crossed by one or more webs, names it
 * and supplies the points for drawing it. Load and resistance give a required perimeter
 * (GetuerfSIA, GetuerfEC2); Calcxy turns that into a square head size, stored in Fx and Fy. Web
 * spacings, name and drawing outlines are derived from Fx, Fy and the profile in FUProfil, so
 * sizing has to run before them. Lengths inside the calculations are plain doubles in millimetres,
 * wrapped as TLengthRecord at the interfaces.
 */
#include "parameter/model/stahlpilz.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "geometry/tolerance.h"
#include "parameter/model/beton.h"
#include "parameter/model/stuetze.h"
#include "units/checked_int.h"

namespace pzw {

PZW_PERSIST_REGISTER(TStahlpilz, TCustomParameter, "Stahlpilz.TStahlpilz") {
    PZW_FIELD(FUProfil);
    PZW_FIELD(FKonturLists);
    PZW_FIELD(FIsChecked);
    PZW_FIELD(FProfilID);
    PZW_FIELD(FVSPTyp);
    PZW_FIELD(Fx);
    PZW_FIELD(Fy);
    PZW_FIELD(FStegabstandasx);
    PZW_FIELD(FStegabstandasy);
    PZW_FIELD(Fbbl);
    PZW_FIELD(Ftbl);
    PZW_FIELD(FIsFlachblech);
    PZW_FIELD(FPilzauflagerung);
    PZW_FIELD(FIsUserParameter);
    PZW_FIELD(FPilzbreiteUser);
    PZW_FIELD(FStegdickeUser);
    PZW_FIELD(FForceStahlpilz);
}

namespace {

// The profile that Initialize loads so that dimensions and section contour exist before a profile
// has been chosen. FProfilID still stays 0, which Calcxy reads as a free choice.
constexpr std::int32_t kDefaultProfilID = 3;

TLengthRecord Mm(double aValue) {
    return TLengthRecord(aValue, lu_mm);
}

double InMm(const TLengthRecord& aValue) {
    return aValue.GetValueIn(lu_mm);
}

// A number as "%.0f" writes it (halves to even), without the C locale.
std::string Whole(double aValue) {
    const double r = std::nearbyint(aValue);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, 0);
    return std::string(buf, res.ptr);
}

}  // namespace

// FUProfil exists from construction on, because Assign and the sizing methods dereference it
// without a test. FKonturLists stays empty until Initialize or Assign fills it; SectionOutline
// answers null until then.
TStahlpilz::TStahlpilz() : FUProfil(std::make_unique<catalogue::TStahlProfil_UNP>()) {}

void TStahlpilz::Initialize() {
    FIsChecked = false;
    FIsFlachblech = false;
    FVSPTyp = vspAuto;
    FStegabstandasx = Mm(0.0);
    FStegabstandasy = Mm(0.0);
    // 0 means that no profile is prescribed: Calcxy then tries the catalogue heights in turn
    // instead of keeping the profile loaded below.
    FProfilID = 0;
    Fbbl = Mm(60.0);
    Ftbl = Mm(15.0);
    FPilzauflagerung = paPlatte;
    FIsUserParameter = false;
    FPilzbreiteUser = Mm(0.0);
    FStegdickeUser = Mm(0.0);
    FKonturLists = std::make_unique<catalogue::TStProfil_KonturLists>(kDefaultProfilID);
    catalogue::LoadProfilByID(kDefaultProfilID, *FUProfil, FKonturLists.get());
}

// Copies the profile and contour data into this object's own instances, so the two heads share no
// pointers. A source without contours clears the ones held here.
void TStahlpilz::Assign(const TStahlpilz& aSource) {
    FUProfil->Assign(*aSource.FUProfil);
    if (aSource.FKonturLists) {
        if (!FKonturLists) FKonturLists = std::make_unique<catalogue::TStProfil_KonturLists>();
        FKonturLists->Assign(*aSource.FKonturLists);
    } else {
        FKonturLists.reset();
    }
    FIsChecked = aSource.FIsChecked;
    FProfilID = aSource.FProfilID;
    FVSPTyp = aSource.FVSPTyp;
    Fx = aSource.Fx;
    Fy = aSource.Fy;
    FStegabstandasx = aSource.FStegabstandasx;
    FStegabstandasy = aSource.FStegabstandasy;
    Fbbl = aSource.Fbbl;
    Ftbl = aSource.Ftbl;
    FIsFlachblech = aSource.FIsFlachblech;
    FPilzauflagerung = aSource.FPilzauflagerung;
    FIsUserParameter = aSource.FIsUserParameter;
    FPilzbreiteUser = aSource.FPilzbreiteUser;
    FStegdickeUser = aSource.FStegdickeUser;
}

void TStahlpilz::Setxy(const TLengthRecord& ax, const TLengthRecord& ay) {
    Fx = ax;
    Fy = ay;
}

// Puts the size back to its state before sizing: the user's width in both directions if user
// parameters are on, otherwise 0.
void TStahlpilz::ResetDimension() {
    if (FIsUserParameter) {
        Setxy(FPilzbreiteUser, FPilzbreiteUser);
    } else {
        Fx.SetValueInGlobalUnit(0.0, false);
        Fy.SetValueInGlobalUnit(0.0, false);
    }
}

// The larger of the two stored values, so a spacing entered for one direction alone is still
// reported.
TLengthRecord TStahlpilz::GetStegabstand() const {
    return MaxLengthValue(FStegabstandasx, FStegabstandasy);
}

// Setting 0 returns both directions to the automatic spacing, since Calcas takes a zero user value
// as "not given".
void TStahlpilz::SetStegabstand(const TLengthRecord& aValue) {
    FStegabstandasx = aValue;
    FStegabstandasy = aValue;
}

// Together with GetAnzahlStegeY this gives the web grid: vsp1 is 1 by 1, vsp2 is 2 by 1, vsp4 is 2
// by 2. vspAuto has 0 because its layout is not decided yet.
int TStahlpilz::GetAnzahlStegeX(TVSPType aVSPType) {
    switch (aVSPType) {
        case vsp1:
            return 1;
        case vsp2:
        case vsp4:
            return 2;
        default:
            return 0;
    }
}

int TStahlpilz::GetAnzahlStegeY(TVSPType aVSPType) {
    switch (aVSPType) {
        case vsp1:
        case vsp2:
            return 1;
        case vsp4:
            return 2;
        default:
            return 0;
    }
}

// The first corner is repeated at the end to close the outline.
TPointList TStahlpilz::Points() const {
    const double h = InMm(Fx) / 2.0;
    return {{-h, h, 0}, {-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
}

TLengthRecord TStahlpilz::Umfang() const {
    return Fx * 2.0 + Fy * 2.0;
}

// ---- web spacings ----

double TStahlpilz::Calcasxmax(double A, TVSPType aVSPType, double aStegdickex) const {
    const double c = FPilzauflagerung == paPlatte ? 40.0 : 80.0;
    return (A - c - aStegdickex) * std::max(GetAnzahlStegeX(aVSPType) - 1, 0);
}

double TStahlpilz::Calcasymax(double B, TVSPType aVSPType, double aStegdickey) const {
    const double c = FPilzauflagerung == paPlatte ? 40.0 : 80.0;
    return (B - c - aStegdickey) * std::max(GetAnzahlStegeY(aVSPType) - 1, 0);
}

double TStahlpilz::Flanschbreite() const {
    return FUProfil ? FUProfil->Fgw_b : 70.0;
}

// A user spacing wins as it stands, neither rounded nor limited. Otherwise half the width between
// the channels, capped by aMax, is rounded down to a 50 mm step, with 50 as the floor even if aMax
// is smaller or negative. For a size of 500 and flanges of 70, q is 180; with aMax = 240 the
// result is 150.
TLengthRecord TStahlpilz::Calcas(double aSize, const TLengthRecord& aUser, double aMax) const {
    if (!IsZero(aUser.FValue)) return aUser;
    const double q = (aSize - 2.0 * Flanschbreite()) / 2.0;
    const double as = 50.0 * std::floor(std::min(aMax, q) / 50.0);
    return Mm(as < 50.0 ? 50.0 : as);
}

// A direction with fewer than two webs keeps spacing 0: both for vspAuto and vsp1, y for vsp2.
TLengthValuePoint TStahlpilz::Calcasxy(double A, double B, TVSPType aVSPType, double aStegdickeX,
                                       double aStegdickeY) const {
    TLengthValuePoint r{Mm(0.0), Mm(0.0)};
    if (aVSPType != vspAuto && aVSPType != vsp1)
        r.x = Calcas(InMm(Fx), FStegabstandasx, Calcasxmax(A, aVSPType, aStegdickeX));
    if (aVSPType != vspAuto && aVSPType != vsp1 && aVSPType != vsp2)
        r.y = Calcas(InMm(Fy), FStegabstandasy, Calcasymax(B, aVSPType, aStegdickeY));
    // The two-by-two grid is kept square. Taking the smaller value respects the limits of both
    // directions: 200 and 150 become 150 each. A smaller user value in one direction therefore
    // governs the other too.
    if (aVSPType == vsp4) r.x = r.y = MinLengthValue(r.x, r.y);
    return r;
}

// ---- design values ----

TLengthRecord TStahlpilz::Getdp(const TLengthRecord& aNutzhoehe, const TLengthRecord& aEinbindetiefe) {
    return aNutzhoehe - aEinbindetiefe;
}

// Each limit belongs to the next larger step: h0 = 399 gives 16, h0 = 400 gives 18.
double TStahlpilz::getds(double h0) {
    if (h0 < 400.0) return 16.0;
    if (h0 < 450.0) return 18.0;
    if (h0 < 500.0) return 20.0;
    return 22.0;
}

// One eighth of the load in kN, so 1600 kN gives 200. Getry divides this by the result of GetMrd,
// so both have to be in the same unit.
double TStahlpilz::GetM0d(const TForceRecord& aVd) {
    return aVd.GetValueIn(fu_kN) / 8.0;
}

// aRho is a percentage, unlike aRho1 in GetvrdEC2. For aRho = 1, afsd = 435 and afcd = 20 the
// bracket is 1 - 0.005 * 435 / 20 = 0.891.
double TStahlpilz::GetMrd(double aRho, const TLengthRecord& adp, double afsd, double afcd) {
    return adp.GetValue() * (1e-5 * aRho) * afsd * (1.0 - (aRho * 0.01 / 2.0) * afsd / afcd);
}

// The larger span, but at least 25 times aldp: spans of 4000 and 4500 mm with aldp = 200 mm give
// 5000 mm.
TLengthRecord TStahlpilz::GetMaxl(const TLengthRecord& alx, const TLengthRecord& aly,
                                  const TLengthRecord& aldp) {
    return Mm(std::max({InMm(alx), InMm(aly), 25.0 * InMm(aldp)}));
}

// Where the acting moment equals the resistance, the result is 0.15 of almax, for example 900 mm
// for 6000 mm; the exponent 1.5 makes it grow faster than the load. arho must not be 0, as the
// resistance is the divisor.
TLengthRecord TStahlpilz::Getry(const TLengthRecord& adp, const TForceRecord& aVd, const TLengthRecord& almax,
                                double arho, double afcd) {
    const double mRd = GetMrd(arho, adp, 435.0, afcd);
    const double m0d = GetM0d(aVd);
    return almax * (0.15 * std::pow(m0d / mRd, 1.5));
}

// The result is a force per length in N/mm, although it travels in a stress record, because the
// depth is already multiplied in. For bvSIA262_2013 with akr = 1.5, a stress of 1.2 and adp = 200,
// the factor is min(3.0, 3.5) and the result 720. Codes other than the two named get 0.
TStressRecord TStahlpilz::GetvrdSIA(TBemessungsvorschriftPZW aBemessungsvorschrift, double akr,
                                    const TStressRecord& aTaucd, const TLengthRecord& adp) {
    const double k = aBemessungsvorschrift == bvSIA262_2013            ? 2.0
                     : aBemessungsvorschrift == bvSIA262_2013Gutachten ? 3.0
                                                                       : 0.0;
    return TStressRecord(std::min(k * akr, 3.5) * aTaucd.GetValueIn(su_N_mm2) * InMm(adp), su_N_mm2);
}

// Expects avrd from GetvrdSIA, with the depth already included; dividing by the depth again would
// be wrong. 1440000 N over 720 N/mm and ake = 0.9 gives about 2222 mm. avrd and ake must not be 0.
TLengthRecord TStahlpilz::GetuerfSIA(const TForceRecord& aVd, const TStressRecord& avrd, double ake,
                                     const TLengthRecord&) {
    return Mm(aVd.GetValueIn(fu_N) / avrd.FValue / ake);
}

// A true stress, so GetuerfEC2 has to bring in the depth. aRho1 is a ratio, turned into a
// percentage by the factor 100 under the cube root. The effective depth comes from aBeton and must
// not be 0.
TStressRecord TStahlpilz::GetvrdEC2(TBemessungsvorschriftPZW, const TLengthRecord&, const TLengthRecord& au,
                                    double aRho1, const TBetonEU& aBeton) {
    const double fck = aBeton.fck(), kappa = aBeton.Kappa(true), gammaC = aBeton.GammaMc();
    const double d = aBeton.Nutzhoehe(lu_mm), u = InMm(au);
    // Short perimeters lower the coefficient. The reduction meets the full value at u / d = 4,
    // where 0.1 * 4 + 0.6 is 1, so there is no jump; u / d = 3 gives 0.162 / gammaC, and 0.15 /
    // gammaC is the floor.
    const double C = u / d >= 4.0 ? 0.18 / gammaC : std::max(0.18 * (0.1 * u / d + 0.6), 0.15) / gammaC;
    const double vmin = aBeton.GetFaktorvmin() / gammaC * std::sqrt(kappa * kappa * kappa * fck);
    return TStressRecord(1.96 * std::max(C * kappa * std::cbrt(100.0 * aRho1 * fck), vmin), su_N_mm2);
}

// The depth divides here because GetvrdEC2 returns a stress: 1000000 N with abeta = 1.15, adp =
// 200 mm and 1.5 N/mm2 needs about 3833 mm.
TLengthRecord TStahlpilz::GetuerfEC2(const TForceRecord& aVd, const TStressRecord& avrd, double abeta,
                                     const TLengthRecord& adp) {
    return Mm(aVd.GetValueIn(fu_N) * abeta / (InMm(adp) * avrd.GetValueIn(su_N_mm2)));
}

// The catalogue is asked with 3 dp plus both flanges: for adp = 200 and flanges of 70 that is 740.
TLengthRecord TStahlpilz::GetxpMax(const TLengthRecord& adp) const {
    return Mm(
        catalogue::GetStandartpilzGroesseMax(FUProfil->FProfil_ID, 3.0 * InMm(adp) + 2.0 * Flanschbreite()));
}

// ---- sizing ----

TLengthRecord TStahlpilz::SizeFor(const catalogue::TStahlProfil_UNP& aProfil, const TLengthRecord& auerf,
                                  const TLengthRecord& adp, const TCustomStuetze& aStuetze, double aFaktor) {
    const double b = aProfil.Fgw_b;
    const double x0 = (InMm(auerf) - aFaktor * InMm(adp)) / 4.0 + 2.0 * b;
    const double x1 = std::max({x0, aStuetze.A(), aStuetze.B()});
    const double x2 = catalogue::GetStandartpilzGroesseMin(aProfil.FProfil_ID, x1);
    Fx.SetValueInGlobalUnit(x2, false);
    Fy.SetValueInGlobalUnit(x2, false);
    return TLengthRecord(x2, TLengthRecord::GetGlobalUnit());
}

// Order of precedence: the user's width, the profile passed in, the prescribed FProfilID, then a
// search through the catalogue heights. A return of 0 can also mean that the user's width applies,
// so callers have to look at Fx to tell this from a failed search. A profile passed in is used for
// the size but not stored in FUProfil.
TLengthRecord TStahlpilz::Calcxy(const TLengthRecord& auerf, const TLengthRecord& adp,
                                 const TCustomStuetze& aStuetze, catalogue::TStahlProfil_UNP* aProfil,
                                 double aFaktor) {
    const TLengthRecord none(0.0, TLengthRecord::GetGlobalUnit());
    if (FIsUserParameter && !IsZero(FPilzbreiteUser.FValue)) {
        Setxy(FPilzbreiteUser, FPilzbreiteUser);
        return none;
    }
    if (aProfil) return SizeFor(*aProfil, auerf, adp, aStuetze, aFaktor);
    if (FProfilID != 0) return SizeFor(*FUProfil, auerf, adp, aStuetze, aFaktor);
    std::vector<catalogue::TStahlProfilhoehe> heights;
    catalogue::LoadProfilhoehen(heights);
    // The first height in list order that yields a positive size wins, so the order from
    // LoadProfilhoehen decides the choice. The trial profile is kept apart and FUProfil changes on
    // success alone; a profile that cannot be loaded is skipped.
    for (const catalogue::TStahlProfilhoehe& h : heights) {
        catalogue::TStahlProfil_UNP scratch;
        if (!catalogue::LoadProfilByID(h.ProfilID, scratch, nullptr)) continue;
        const TLengthRecord size = SizeFor(scratch, auerf, adp, aStuetze, aFaktor);
        if (size.FValue > 0.0) {
            FUProfil->Assign(scratch);
            return size;
        }
    }
    // Clears what the last rejected trial wrote into Fx and Fy.
    Fx.SetValueInGlobalUnit(0.0, false);
    Fy.SetValueInGlobalUnit(0.0, false);
    return none;
}

// The factor pi stands for the rounded corners of a perimeter at half the depth: 2 pi * d / 2.
TLengthRecord TStahlpilz::CalcxySIA(const TLengthRecord& auerf, const TLengthRecord& adp,
                                    const TCustomStuetze& aStuetze, catalogue::TStahlProfil_UNP* aProfil) {
    return Calcxy(auerf, adp, aStuetze, aProfil, M_PI);
}

// Here the perimeter lies two depths out, so its corners add 2 pi * 2 d, four times the share in
// CalcxySIA.
TLengthRecord TStahlpilz::CalcxyEC2(const TLengthRecord& auerf, const TLengthRecord& adp,
                                    const TCustomStuetze& aStuetze, catalogue::TStahlProfil_UNP* aProfil) {
    return Calcxy(auerf, adp, aStuetze, aProfil, 4.0 * M_PI);
}

// Builds the name from height and sizes in cm, the plate letter, the web layout, the thickness
// letter and the spacing in mm. A 180 mm profile, a 550 mm head, vsp2, 20 mm webs and a spacing of
// 150 give "VSP 18-55-55-a-e-h-150"; with a 60 mm flat plate " t" follows the sizes. vspAuto and
// thicknesses outside the table add nothing.
std::string TStahlpilz::GetVSPName(TVSPType aVSPType, const TLengthValuePoint& aStegabstand,
                                   const TLengthRecord& aStegdickex) const {
    std::string s =
        "VSP " + Whole(FUProfil->Fgw_h / 10.0) + "-" + Whole(InMm(Fx) / 10.0) + "-" + Whole(InMm(Fy) / 10.0);
    if (FIsFlachblech) {
        switch (RoundToInt(InMm(Fbbl))) {
            case 70:
                s += " u";
                break;
            case 80:
                s += " v";
                break;
            case 90:
                s += " w";
                break;
            case 100:
                s += " x";
                break;
            default:
                s += " t";
                break;
        }
    }
    switch (aVSPType) {
        case vsp1:
            s += "-a-d";
            break;
        case vsp2:
            s += "-a-e";
            break;
        case vsp4:
            s += "-b-e";
            break;
        default:
            break;
    }
    switch (RoundToInt(InMm(aStegdickex))) {
        case 10:
            s += "-g";
            break;
        case 15:
            s += "-m";
            break;
        case 20:
            s += "-h";
            break;
        case 25:
            s += "-p";
            break;
        case 30:
            s += "-i";
            break;
        case 35:
            s += "-s";
            break;
        case 40:
            s += "-k";
            break;
        case 50:
            s += "-l";
            break;
        case 60:
            s += "-r";
            break;
        default:
            break;
    }
    if (aVSPType == vsp2 || aVSPType == vsp4)
        s += "-" + Whole(InMm(MaxLengthValue(aStegabstand.x, aStegabstand.y)));
    return s;
}

// ---- drawing geometry ----

const catalogue::TStProfil_KonturList* TStahlpilz::SectionOutline() const {
    if (!FKonturLists || FKonturLists->GetCount() == 0) return nullptr;
    return &FKonturLists->GetItem(0);
}

namespace {

// A web of width w along P-Q: the four corners, starting on the left of P-Q at P.
void AddBand(TPoint3DList& aList, const TPoint3D& P, const TPoint3D& Q, double w) {
    const TPoint3D d = Q - P;
    const double len = std::hypot(d.x, d.y);
    // n is P-Q turned by 90 degrees: P = (0, -100), Q = (0, 100) and w = 20 give (10, -100), (-10,
    // -100), (-10, 100), (10, 100). If P and Q coincide, n stays zero, which avoids a division by
    // 0.
    const TPoint3D n = len > 0.0 ? TPoint3D{d.y / len, -d.x / len, 0.0} : TPoint3D{};
    const TPoint3D o = n * (w / 2.0);
    aList.Add(P + o);
    aList.Add(P - o);
    aList.Add(Q - o);
    aList.Add(Q + o);
}

// The section stands on y = 0. With a plate it is an upside-down T whose total height is still h,
// the web rising from the top of the plate at tbl; without one it is a plain rectangle.
void AddWebSection(TPoint3DList& aList, bool aPlate, double bbl, double tbl, double t, double h) {
    if (aPlate) {
        for (const TPoint3D& p :
             {TPoint3D{-bbl / 2, 0, 0}, TPoint3D{bbl / 2, 0, 0}, TPoint3D{bbl / 2, tbl, 0},
              TPoint3D{t / 2, tbl, 0}, TPoint3D{t / 2, h, 0}, TPoint3D{-t / 2, h, 0},
              TPoint3D{-t / 2, tbl, 0}, TPoint3D{-bbl / 2, tbl, 0}})
            aList.Add(p);
    } else {
        for (const TPoint3D& p :
             {TPoint3D{-t / 2, 0, 0}, TPoint3D{t / 2, 0, 0}, TPoint3D{t / 2, h, 0}, TPoint3D{-t / 2, h, 0}})
            aList.Add(p);
    }
}

}  // namespace

// Coordinates are in mm about the centre of the head. L is cleared first, so a kind not handled
// here, or a section without contour, leaves it empty. A and B serve the spacing of paired webs
// alone.
void TStahlpilz::GetDrawingPoints(TPoint3DList& L, TDrawingPointKind dp, TVSPType aVSPType, double A,
                                  double B, double tx, double ty) const {
    L.Clear();
    const double X = InMm(Fx), Y = InMm(Fy);
    const double b = FUProfil->Fgw_b, tw = FUProfil->Fgw_tw, h = FUProfil->Fgw_h;
    const double bbl = InMm(Fbbl), tbl = InMm(Ftbl);
    const auto add = [&L](std::initializer_list<TPoint3D> aPoints) {
        for (const TPoint3D& p : aPoints) L.Add(p);
    };
    const auto spacings = [&] { return Calcasxy(A, B, aVSPType, tx, ty); };
    switch (dp) {
        // The four channels are laid like a pinwheel: each reaches the outer edge at one end and
        // butts against its neighbour at the other. For X = Y = 500 and b = 70 the left one spans
        // y from -250 to 180 and the top one fills y from 180 to 250.
        case dpLeft:
            add({{-X / 2, Y / 2 - b, 0},
                 {-X / 2, -Y / 2, 0},
                 {-X / 2 + b, -Y / 2, 0},
                 {-X / 2 + b, Y / 2 - b, 0}});
            break;
        case dpTop:
            add({{-X / 2, Y / 2, 0},
                 {-X / 2, Y / 2 - b, 0},
                 {X / 2 - b, Y / 2 - b, 0},
                 {X / 2 - b, Y / 2, 0}});
            break;
        case dpRight:
            add({{X / 2 - b, Y / 2, 0},
                 {X / 2 - b, -Y / 2 + b, 0},
                 {X / 2, -Y / 2 + b, 0},
                 {X / 2, Y / 2, 0}});
            break;
        case dpBottom:
            add({{-X / 2 + b, -Y / 2 + b, 0},
                 {-X / 2 + b, -Y / 2, 0},
                 {X / 2, -Y / 2, 0},
                 {X / 2, -Y / 2 + b, 0}});
            break;
        // These lines mark the outer face of the channel web, which lies on the inner side of the
        // ring: with X = 500, b = 70 and tw = 8 the left web runs from x = -188 to -180.
        case dpProfilDraufsichtInnenLeft:
            add({{-X / 2 + b - tw, -Y / 2, 0}, {-X / 2 + b - tw, Y / 2 - b, 0}});
            break;
        case dpProfilDraufsichtInnenRight:
            add({{X / 2 - b + tw, -Y / 2 + b, 0}, {X / 2 - b + tw, Y / 2, 0}});
            break;
        case dpProfilDraufsichtInnenTop:
            add({{-X / 2, Y / 2 - b + tw, 0}, {X / 2 - b, Y / 2 - b + tw, 0}});
            break;
        case dpProfilDraufsichtInnenBottom:
            add({{-X / 2 + b, -Y / 2 + b - tw, 0}, {X / 2, -Y / 2 + b - tw, 0}});
            break;
        case dpx:
            AddBand(L, {0, -Y / 2 + b, 0}, {0, Y / 2 - b, 0}, tx);
            break;
        case dpx1:
        case dpx2: {
            // The spacing is the clear gap between the web faces, so the axis moves out by half a
            // web more: a gap of 150 and webs of 20 put the axes at -85 and 85 and the inner faces
            // at -75 and 75.
            const double s = (dp == dpx1 ? -1.0 : 1.0) * (InMm(spacings().x) / 2 + tx / 2);
            AddBand(L, {s, -Y / 2 + b, 0}, {s, Y / 2 - b, 0}, tx);
            break;
        }
        case dpy:
            AddBand(L, {-X / 2 + b, 0, 0}, {X / 2 - b, 0, 0}, ty);
            break;
        case dpy1:
        case dpy2: {
            const double s = (dp == dpy1 ? -1.0 : 1.0) * (InMm(spacings().y) / 2 + ty / 2);
            AddBand(L, {-X / 2 + b, s, 0}, {X / 2 - b, s, 0}, ty);
            break;
        }
        case dpSchnittLeft:
        case dpSchnittRight:
            // The left section is the right one mirrored, with the point order unchanged;
            // GetDrawingBulges relies on that order.
            if (const catalogue::TStProfil_KonturList* outline = SectionOutline())
                for (const auto& p : outline->FItems) L.Add(dp == dpSchnittLeft ? -p->FX : p->FX, p->FY, 0.0);
            break;
        case dpStegSchnittX:
            AddWebSection(L, FIsFlachblech, bbl, tbl, tx, h);
            break;
        case dpStegSchnittY:
            AddWebSection(L, FIsFlachblech, bbl, tbl, ty, h);
            break;
        // Plan view of the flat plate under a web, bbl wide and running between the inner faces of
        // the channels.
        case dpStegDraufsichtX:
            add({{-bbl / 2, -Y / 2 + b, 0},
                 {bbl / 2, -Y / 2 + b, 0},
                 {bbl / 2, Y / 2 - b, 0},
                 {-bbl / 2, Y / 2 - b, 0}});
            break;
        case dpStegDraufsichtY:
            add({{-X / 2 + b, -bbl / 2, 0},
                 {X / 2 - b, -bbl / 2, 0},
                 {X / 2 - b, bbl / 2, 0},
                 {-X / 2 + b, bbl / 2, 0}});
            break;
        default:
            break;
    }
}

// Gives one bulge per point of the matching section in GetDrawingPoints, in the same order.
// Mirroring reverses the turning sense of an arc, so the left section negates the bulge as well as
// x. For other kinds the caller's list is left as it was; without a contour it ends up empty.
void TStahlpilz::GetDrawingBulges(TBulgeList& aBulgelist, TDrawingPointKind aDrawingPointKind) const {
    if (aDrawingPointKind != dpSchnittLeft && aDrawingPointKind != dpSchnittRight) return;
    aBulgelist.clear();
    const catalogue::TStProfil_KonturList* outline = SectionOutline();
    if (!outline) return;
    const double sign = aDrawingPointKind == dpSchnittLeft ? -1.0 : 1.0;
    for (const auto& p : outline->FItems) aBulgelist.push_back(sign * p->FBulge);
}

}  // namespace pzw
