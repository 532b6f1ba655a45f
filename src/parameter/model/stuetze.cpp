/*
 * Turns a support's type and dimensions into its outline, area and circumference, and into the
 * values each design code derives from them. The constructor fixes the code: it creates the
 * perimeters and the influence area that the object keeps for life, while Assign moves only plain
 * inputs between supports. Outline, area and circumference each switch on FTyp and have to agree
 * on which dimensions a type uses: wall ends and corners read B and C, so C has to be set before
 * they are asked. The soil-pressure areas build a temporary perimeter of their own code and leave
 * the stored ones untouched.
 */
#include "parameter/model/stuetze.h"

#include <algorithm>
#include <cmath>

#include "geometry/point_utils.h"
#include "geometry/polygon.h"
#include "parameter/core/inits.h"
#include "parameter/model/beton.h"
#include "parameter/model/custom_einflussflaeche.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/seams/code_classes.h"

namespace pzw {

PZW_PERSIST_REGISTER(TCustomStuetze, TCustomParameter, "Stuetze.TCustomStuetze") {
    PZW_FIELD(FTyp);
    PZW_FIELD(FA);
    PZW_FIELD(FB);
    PZW_FIELD(FC);
    PZW_FIELD(FRandA);
    PZW_FIELD(FRandB);
    PZW_FIELD(FRaender);
    PZW_FIELD(FNachweisSchnitt);
    PZW_FIELD(FSchnitt6d);
    PZW_FIELD(FCustomSchnitt);
    PZW_FIELD(FEinflussflaeche);
}

PZW_PERSIST_REGISTER(TStuetzeSIA2003, TCustomStuetze, "Stuetze.TStuetzeSIA2003") {}

PZW_PERSIST_REGISTER(TStuetzeSIA2013, TCustomStuetze, "Stuetze.TStuetzeSIA2013") {}

PZW_PERSIST_REGISTER(TStuetzeEC2, TCustomStuetze, "Stuetze.TStuetzeEC2") {
    PZW_FIELD(FQuerkraftbereicheBemessen);
}

PZW_PERSIST_REGISTER(TStuetzeUS, TCustomStuetze, "Stuetze.TStuetzeUS") {}

namespace {

// Falls back to the base perimeter because the accessors dereference these pointers without a
// check.
std::unique_ptr<TCustomRundschnitt> MakeRundschnitt(TBemessungsvorschriftPZW aCode) {
    auto r = TCustomRundschnitt::Make(aCode);
    if (!r) r = std::make_unique<TCustomRundschnitt>();
    return r;
}

}  // namespace

TCustomStuetze::TCustomStuetze(TBemessungsvorschriftPZW aCode)
    : FEinflussflaeche(TCodeClasses::MakeEinflussflaeche(aCode)) {
    FNachweisSchnitt = MakeRundschnitt(aCode);
    FSchnitt6d = MakeRundschnitt(aCode);
    FCustomSchnitt = MakeRundschnitt(aCode);
    FCustomSchnitt->SetAlwaysFlup(true);
}

// Defined here because the header only forward-declares the owned classes, and unique_ptr needs
// the complete types to delete them.
TCustomStuetze::~TCustomStuetze() {
    FCustomSchnitt.reset();
    FNachweisSchnitt.reset();
    FSchnitt6d.reset();
    FEinflussflaeche.reset();
}

// RandA and RandB get their defaults although no edge is set; they keep them until InitRaender
// zeroes them.
void TCustomStuetze::Initialize() {
    FTyp = stEckig;
    FRaender = TStuetzeRaenderSet{};
    FA.SetValueInGlobalUnit(TInits::Stuetze::A_(), false);
    FB.SetValueInGlobalUnit(TInits::Stuetze::B_(), false);
    FRandA.SetValueInGlobalUnit(TInits::Stuetze::RandA_(), false);
    FRandB.SetValueInGlobalUnit(TInits::Stuetze::RandB_(), false);
}

// Applies to every type and code, unlike CalcC, which for Eurocode 2 and US gives 0 for columns. A
// depth of 200 gives 300.
void TCustomStuetze::InitializeC(double aNutzhoehe) {
    FC.SetValueInGlobalUnit(1.5 * aNutzhoehe, false);
}

// Source and target may belong to different codes, since nothing tied to a code is copied here.
void TCustomStuetze::Assign(const TCustomStuetze& aSource) {
    FTyp = aSource.FTyp;
    FRaender = aSource.FRaender;
    FA.Assign(aSource.FA);
    FB.Assign(aSource.FB);
    FC.Assign(aSource.FC);
    FRandA.Assign(aSource.FRandA);
    FRandB.Assign(aSource.FRandB);
}

void TCustomStuetze::InitRaender() {
    if (!IsRandOben() && !IsRandUnten()) FRandB.SetValueInGlobalUnit(0.0, false);
    if (!IsRandLinks() && !IsRandRechts()) FRandA.SetValueInGlobalUnit(0.0, false);
}

void TCustomStuetze::Points(TPoint3DList* aPoints) const {
    if (!aPoints) return;
    TPoint3DList& l = *aPoints;
    l.Clear();
    const double a = A(), b = B(), c = C();
    switch (FTyp) {
        case stEckig:
        case stWandEinseitig:
        case stWandZweiseitig:
            l.Add(-a / 2, b / 2, 0);
            l.Add(-a / 2, -b / 2, 0);
            l.Add(a / 2, -b / 2, 0);
            l.Add(a / 2, b / 2, 0);
            break;
        case stRund:
            l.AddList(TPointUtils::GetCirclePoints(a / 2, 32));
            break;
        case stOval:
            // Equal sides leave no straight part between the two arcs, so the oval becomes one
            // circle.
            if (TLengthValue::Equal(a, b)) {
                l.AddList(TPointUtils::GetCirclePoints(a / 2, 32));
            } else if (b >= a) {
                // Upper half circle, then the lower one; the straight sides arise from joining the
                // arc ends. With a = 300 and b = 500 the centres lie at y = +-100 and the radius
                // is 150, so the outline ends at +-250, which is b / 2.
                l.AddList(
                    TPointUtils::GetArcPoints(TPoint3D{0.0, (b - a) / 2, 0.0}, a / 2, 0.0, kPi, 32, false));
                l.AddList(TPointUtils::GetArcPoints(TPoint3D{0.0, -(b - a) / 2, 0.0}, a / 2, kPi, kTwoPi, 32,
                                                    false));
            } else {
                // The lying oval starts with the left arc from 90 to 270 degrees; the right one
                // continues from 270 to 450, which keeps the direction counter-clockwise.
                l.AddList(TPointUtils::GetArcPoints(TPoint3D{-(a - b) / 2, 0.0, 0.0}, b / 2, kPi / 2,
                                                    3 * kPi / 2, 32, false));
                l.AddList(TPointUtils::GetArcPoints(TPoint3D{(a - b) / 2, 0.0, 0.0}, b / 2, 3 * kPi / 2,
                                                    5 * kPi / 2, 32, false));
            }
            break;
        case stWandEnde:
            // B is the wall thickness along x and C the length counted along y; A plays no part.
            l.Add(-b / 2, c / 2, 0);
            l.Add(-b / 2, -c / 2, 0);
            l.Add(b / 2, -c / 2, 0);
            l.Add(b / 2, c / 2, 0);
            break;
        case stWandEcke: {
            // The origin is the centre of the C x C square around the corner, not of the L itself.
            // With c = 300 and b = 200, k is 150 and the inner corner lies at (50, 50). With c =
            // 100 and b = 200, k equals b - c / 2 = 150, so the last three points coincide and a
            // square of side b remains.
            const double k = c >= b ? c / 2 : b - c / 2;
            l.Add(-c / 2, k, 0);
            l.Add(-c / 2, -c / 2, 0);
            l.Add(k, -c / 2, 0);
            l.Add(k, b - c / 2, 0);
            l.Add(b - c / 2, b - c / 2, 0);
            l.Add(b - c / 2, k, 0);
            break;
        }
        default:
            break;
    }
}

TPointList TCustomStuetze::Points() const {
    TPoint3DList l;
    Points(&l);
    return l.ToPointList();
}

double TCustomStuetze::Flaeche() const {
    const double a = A(), b = B(), c = C();
    const double m = std::min(a, b), M = std::max(a, b);
    switch (FTyp) {
        case stEckig:
        case stWandEinseitig:
        case stWandZweiseitig:
            return a * b;
        case stRund:
            return kPi / 4 * a * a;
        case stOval:
            // A circle over the shorter side plus the rectangle between its halves: 300 x 500
            // gives 70686 + 60000 = 130686.
            return kPi / 4 * m * m + m * (M - m);
        case stWandEnde:
            return b * c;
        case stWandEcke:
            // The full square, including the part the legs leave open; Aeff of SIA 262:2003 takes
            // that part off.
            return c * c;
        default:
            return 0.0;
    }
}

TLengthRecord TCustomStuetze::Umfang() const {
    switch (FTyp) {
        case stEckig:
        case stWandEinseitig:
        case stWandZweiseitig:
            return FA * 2.0 + FB * 2.0;
        case stRund:
            return FA * kPi;
        case stOval: {
            const TLengthRecord m = MinLengthValue(FA, FB), M = MaxLengthValue(FA, FB);
            return m * kPi + (M - m) * 2.0;
        }
        case stWandEnde:
            return FB * 2.0 + FC * 2.0;
        case stWandEcke:
            // For c >= b the L has the same circumference as its enclosing square, because the two
            // inner faces replace the parts cut from the outer ones.
            return FC * 4.0;
        default:
            return TLengthRecord::Empty();
    }
}

double TCustomStuetze::A_Bodenpressung(const TStahlpilz*, const TCustomBeton&, double, const TLoadEU*) const {
    return 0.0;
}

double TCustomStuetze::CalcC(double) const {
    return 0.0;
}

// ---- SIA 262:2003 ----

TStuetzeSIA2003::TStuetzeSIA2003() : TCustomStuetze(bvSIA) {}

// Holds for every type, so the result also exists for columns that have no use for C.
double TStuetzeSIA2003::CalcC(double aNutzhoehe) const {
    return 1.5 * aNutzhoehe;
}

double TStuetzeSIA2003::Aeff() const {
    // The cross-section, except that a wall corner with legs longer than its thickness counts
    // without the square the legs leave open.
    const double b = B(), c = C();
    // With c = 500 and b = 200 this is 250000 - 90000 = 160000.
    if (FTyp == stWandEcke && c >= b) return c * c - (c - b) * (c - b);
    return Flaeche();
}

double TStuetzeSIA2003::Anom(double Vd, double fcd) const {
    const double aeff = Aeff();
    // kN times 1000 over N/mm2 gives mm2, so the comparison presumes millimetres as the display
    // unit. 800 kN at 20 N/mm2 need 40000, which is below the 90000 of a 300 x 300 column and is
    // returned.
    const double needed = Vd * 1000.0 / fcd;
    // A strength of 0 (needed infinite or undefined) leaves the effective area.
    return needed < aeff ? needed : aeff;
}

double TStuetzeSIA2003::A_Bodenpressung(const TStahlpilz*, const TCustomBeton& aBeton, double Radius,
                                        const TLoadEU* aLoad) const {
    const auto r = TCodeClasses::MakeRundschnitt(bvSIA);
    if (!r || !aLoad) return 0.0;
    const double h = aBeton.Plattendicke();
    r->InitRundschnitt_Bodenpressung(*this, aBeton, *aLoad, h, 1.5 * h, 1.5 * h, Radius, C(), bvSIA);
    // The other codes take the perimeter's own area; here the outline is clipped first.
    return BodenpressungsFlaeche(*r);
}

double TStuetzeSIA2003::BodenpressungsFlaeche(const TCustomRundschnitt& aSchnitt) const {
    TPolygon outline;
    for (const TPoint3D& p : aSchnitt.AsArea()) outline.Add(std::nearbyint(p.x), std::nearbyint(p.y));
    // The y axis points up, so Top is the larger value. Sides without a free edge keep these
    // limits, which caps the area at 100 m2.
    TDblRect box{-5000.0, 5000.0, 5000.0, -5000.0};  // Left, Top, Right, Bottom
    // Rounded like the outline so that both lie on the same millimetre grid. A = 300 and RandA =
    // 200 put the edge at 350.
    const double x = std::nearbyint(A() / 2 + RandA()), y = std::nearbyint(B() / 2 + RandB());
    if (IsRandLinks()) box.Left = -x;
    if (IsRandRechts()) box.Right = x;
    if (IsRandOben()) box.Top = y;
    if (IsRandUnten()) box.Bottom = -y;
    outline.CutOutsideRect(box);
    // The absolute value makes the result independent of the outline's direction; the factor turns
    // mm2 into m2.
    return std::fabs(outline.Flaeche()) * 1e-6;
}

// ---- SIA 262:2013 ----

TStuetzeSIA2013::TStuetzeSIA2013() : TCustomStuetze(bvSIA262_2013) {}

double TStuetzeSIA2013::CalcC(double aNutzhoehe) const {
    return 1.5 * aNutzhoehe;
}

double TStuetzeSIA2013::A_Bodenpressung(const TStahlpilz* aStahlPilz, const TCustomBeton& aBeton,
                                        double Radius, const TLoadEU*) const {
    const auto r = TCodeClasses::MakeRundschnitt(bvSIA262_2013);
    if (!r) return 0.0;
    if (aStahlPilz)
        r->InitRundschnitt_BodenpressungStahlpilz(*aStahlPilz, aBeton, aBeton.Nutzhoehe(), Radius, false);
    else
        r->InitRundschnitt_Bodenpressung(*this, aBeton, aBeton.Nutzhoehe(), Radius, false);
    return r->A() * 1e-6;
}

double TStuetzeSIA2013::Getc0() const {
    return std::max(A(), B());
}

// The side at right angles to the free edge, with Getc2 the side along it. For A = 300, B = 500
// and a top edge c1 is 500 and c2 is 300. A corner counts as a top or bottom edge, and an inner
// column gives A.
double TStuetzeSIA2013::Getc1() const {
    return (IsRandOben() || IsRandUnten()) ? B() : A();
}

double TStuetzeSIA2013::Getc2() const {
    return (IsRandOben() || IsRandUnten()) ? A() : B();
}

// ---- EC2 and US: the default C of wall ends and corners ----

namespace {

double CalcCEC2US(TStuetzentyp aTyp, double B, double d) {
    if (aTyp == stWandEnde) {
        // C equals B up to B = 2 d, then falls to 1.5 d at B = 3 d and stays there. With d = 200,
        // B = 200 gives 200, while B = 800 gives t = 600 and C = 300.
        const double t = std::min(B, 3 * d);
        return std::min(B, (6 * d - t) / 2);
    }
    if (aTyp == stWandEcke) return 1.5 * d;
    return 0.0;
}

}  // namespace

TStuetzeEC2::TStuetzeEC2() : TCustomStuetze(bvEC2) {}

double TStuetzeEC2::A_Bodenpressung(const TStahlpilz*, const TCustomBeton& aBeton, double Radius,
                                    const TLoadEU*) const {
    const auto r = TCodeClasses::MakeRundschnitt(bvEC2);
    if (!r) return 0.0;
    r->InitRundschnitt_Bodenpressung(*this, aBeton, aBeton.Nutzhoehe(), Radius, false);
    return r->A() * 1e-6;
}

void TStuetzeEC2::Initialize() {
    TCustomStuetze::Initialize();
    FQuerkraftbereicheBemessen = false;
}

void TStuetzeEC2::Assign(const TCustomStuetze& aSource) {
    TCustomStuetze::Assign(aSource);
    // A source of another code has no such flag, so the current value stays.
    if (const auto* src = dynamic_cast<const TStuetzeEC2*>(&aSource))
        FQuerkraftbereicheBemessen = src->FQuerkraftbereicheBemessen;
}

double TStuetzeEC2::CalcC(double aNutzhoehe) const {
    return CalcCEC2US(FTyp, B(), aNutzhoehe);
}

TdblPoint TStuetzeEC2::GetEinflussLaengen(double Nutzhoehe, double A, double B) {
    const double small = std::min(A, B), big = std::max(A, B);
    const double l1 = std::min(small, 3 * Nutzhoehe);
    // The longer side is limited by its own length, by twice the full shorter side and by what l1
    // leaves of 6 d. For 300 x 900 at d = 200, l1 is 300 and l2 = min(900, 600, 900) = 600.
    const double l2 = std::min({big, 2 * small, 6 * Nutzhoehe - l1});
    // Puts the lengths back in the caller's order, since l1 belongs to the shorter side, whichever
    // that is.
    return A >= B ? TdblPoint{l2, l1} : TdblPoint{l1, l2};
}

// Linear between the table points and constant outside them: r = 1.5 gives 0.65. An infinite or
// NaN ratio from a zero divisor fails each comparison and ends at 0.8.
double TStuetzeEC2::K(double r) const {
    const auto lerp = [r](double x0, double y0, double x1, double y1) {
        return y0 + (r - x0) * (y1 - y0) / (x1 - x0);
    };
    if (r <= 0.5) return 0.45;
    if (r <= 1.0) return lerp(0.5, 0.45, 1.0, 0.6);
    if (r <= 2.0) return lerp(1.0, 0.6, 2.0, 0.7);
    if (r <= 3.0) return lerp(2.0, 0.7, 3.0, 0.8);
    return 0.8;
}

double TStuetzeEC2::Faktor(const TStahlpilzInfo& aStahlpilzInfo, double r) const {
    // Tested before the type, so a head overrides even the 0 of a continuous wall.
    if (aStahlpilzInfo.IsVorhanden) return 0.6;
    switch (FTyp) {
        case stRund:
            return 0.6;
        case stWandEinseitig:
        case stWandZweiseitig:
            return 0.0;
        case stEckig:
        case stOval:
            return K(r);
        default:
            return 0.8;
    }
}

double TStuetzeEC2::kx(const TStahlpilzInfo& aStahlpilzInfo) const {
    return Faktor(aStahlpilzInfo, A() / B());
}

double TStuetzeEC2::ky(const TStahlpilzInfo& aStahlpilzInfo) const {
    return Faktor(aStahlpilzInfo, B() / A());
}

TQuerkraftBereicheInfo TStuetzeEC2::Querkraftbereiche(const TLengthRecord& Nutzhoehe,
                                                      const TLengthRecord& Einbindetiefe,
                                                      const TdblPoint* aStahlpilzXY) const {
    const double a1 = aStahlpilzXY ? aStahlpilzXY->x : FA.GetValueIn(lu_mm);
    const double a2 = aStahlpilzXY ? aStahlpilzXY->y : FB.GetValueIn(lu_mm);
    TQuerkraftBereicheInfo info;
    // The embedment depth reduces the effective depth before the lengths are limited.
    info.Pair = GetEinflussLaengen(Nutzhoehe.GetValueIn(lu_mm) - Einbindetiefe.GetValueIn(lu_mm), a1, a2);
    // Left and right faces run along y and are compared with Pair.y, top and bottom with Pair.x. A
    // face longer than its influence length needs a zone unless it lies at a free edge. For 300 x
    // 900 at a reduced depth of 200 the pair is (300, 600), so only left and right qualify.
    info.Left = a2 > info.Pair.y && !IsRandLinks();
    info.Right = a2 > info.Pair.y && !IsRandRechts();
    info.Top = a1 > info.Pair.x && !IsRandOben();
    info.Bottom = a1 > info.Pair.x && !IsRandUnten();
    return info;
}

TStuetzeUS::TStuetzeUS() : TCustomStuetze(bvACI318_11_US) {}

// Shares its rule with Eurocode 2; a change in CalcCEC2US moves both codes.
double TStuetzeUS::CalcC(double aNutzhoehe) const {
    return CalcCEC2US(FTyp, B(), aNutzhoehe);
}

}  // namespace pzw
