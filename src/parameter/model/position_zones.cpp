// The reinforcement zones around the support and the bar spacings over them.

#include <algorithm>
#include <cmath>

#include "parameter/model/position.h"

namespace pzw {

namespace {

// Turns a fixed length given in millimetres into the value the zone code calculates with, so
// constants such as the 100 mm margin go through the same length conversion.
double ZonesMm(double aMm) {
    return TLengthValue::ConvertedValue(aMm, lu_mm);
}

// b_s0 of SIA 262:2013: min(1.5 sqrt(rsx rsy), largest span in x, largest span in y).
double Bs0(const TCustomLoad& aLoad) {
    // A SIA 262:2013 load supplies its own value. For other load types the same limit is worked
    // out below from the largest spans.
    if (const auto* sia = dynamic_cast<const TLoadSIA2013*>(&aLoad)) return sia->Getbs0();
    const double lx = aLoad.MaxLx();
    const double ly = aLoad.MaxLy();
    // The smallest of the three governs. With both rs values at 1000 the root term is 1500, and a
    // span lx of 1400 would still cut the result to 1400.
    return std::min({1.5 * std::sqrt(TLoadSIA2013::GetRsxValue(lx) * TLoadSIA2013::GetRsyValue(ly)), lx, ly});
}

// The larger of the two column dimensions, used as the reference size in the round-column limits
// of Getbsx and Getbsy.
double C0(const TCustomStuetze& s) {
    return std::max(s.A(), s.B());
}

}  // namespace

// Widens the interval to multiples of ten, so the rounded zone still covers the given one: -1234
// and 1236 become -1240 and 1240. Floor and ceil work by sign and not by magnitude, so the lower
// bound must be the first argument. Multiples of ten stay as they are.
void RoundOutwardToTens(double& aLow, double& aHigh) {
    aLow = std::floor(aLow / 10) * 10;
    aHigh = std::ceil(aHigh / 10) * 10;
}

// Strip width in x. An edge above or below the column lies parallel to x and limits this width
// through the edge distance RandB; left and right edges are dealt with later by the callers, which
// cut the half widths.
double TPZWPosition::Getbsx() const {
    const TCustomStuetze& s = *FStuetze;
    const double bs0 = Bs0(*FLoad);
    if (s.IsRandOben() || s.IsRandUnten()) {
        // With A = B = 300 and RandB = 100 this gives 2 * 400 + 300 = 1100, so a bs0 of 1500 is
        // reduced to 1100. A column that is neither angular nor round keeps bs0.
        if (s.IsEckig()) return std::min(bs0, 2 * (s.B() + s.RandB()) + s.A());
        if (s.IsRund()) return std::min(bs0, 3 * C0(s) + 2 * s.RandB());
    }
    return bs0;
}

// Counterpart of Getbsx with the axes exchanged: here the left and right edges limit the width,
// through RandA.
double TPZWPosition::Getbsy() const {
    const TCustomStuetze& s = *FStuetze;
    const double bs0 = Bs0(*FLoad);
    if (s.IsRandLinks() || s.IsRandRechts()) {
        if (s.IsEckig()) return std::min(bs0, 2 * (s.A() + s.RandA()) + s.B());
        if (s.IsRund()) return std::min(bs0, 3 * C0(s) + 2 * s.RandA());
    }
    return bs0;
}

// Returns the bar spacing for a number of bars per metre and sets lx1 and lx2, the zone's reach to
// the left and right of the column centre. Under a code that is neither ETA nor SIA 262:2013 the
// reaches are not assigned, only possibly cut at an edge, so callers must initialise them.
double TPZWPosition::GetBewehrungAbstandX_Anzahl_m(double aAnzahl, const TStahlpilzInfo& aStahlPilzInfo,
                                                   double& lx1, double& lx2) const {
    const TCustomStuetze& s = *FStuetze;
    const double d = FBeton->Nutzhoehe();
    if (IsBemessungsvorschriftETA()) {
        double half;
        if (aStahlPilzInfo.IsVorhanden)
            half = (PointListMaxX(aStahlPilzInfo.Points) - PointListMinX(aStahlPilzInfo.Points)) / 2;
        else
            half = (s.IsWandende() ? s.B() : s.IsWandecke() ? s.C() : s.A()) / 2;
        // The zone reaches 3 d beyond the half width of the steel head or column: A = 300 and d =
        // 200 give 150 + 600 = 750 on each side.
        lx1 = lx2 = half + 3 * d;
    } else if (IsBemessungsvorschriftSIA262_2013()) {
        lx1 = lx2 = Getbsx() / 2;
    }
    // Distance from the column centre to the slab edge less the concrete cover. A = 300, RandA =
    // 200 and a cover of 30 give 150 + 200 - 30 = 320, and bars cannot reach further on an edge
    // side.
    const double limit = s.A() / 2 + s.RandA() - FBeton->BetondeckungUnten();
    if (s.IsRandLinks())
        lx1 = std::min(lx1, limit);
    else if (s.IsRandRechts())
        lx2 = std::min(lx2, limit);
    // Eight bars per metre give 125. One bar or fewer counts as one per metre, which also keeps a
    // zero count out of the division.
    return aAnzahl <= 1 ? 1000 : 1000 / aAnzahl;
}

// Works like the x version, with ly1 reaching down and ly2 reaching up from the column centre. The
// reaches must be initialised by the caller for the same reason.
double TPZWPosition::GetBewehrungAbstandY_Anzahl_m(double aAnzahl, const TStahlpilzInfo& aStahlPilzInfo,
                                                   double& ly1, double& ly2) const {
    const TCustomStuetze& s = *FStuetze;
    const double d = FBeton->Nutzhoehe();
    if (IsBemessungsvorschriftETA()) {
        if (aStahlPilzInfo.IsVorhanden)
            ly1 = ly2 =
                (PointListMaxY(aStahlPilzInfo.Points) - PointListMinY(aStahlPilzInfo.Points)) / 2 + 3 * d;
        else if (s.IsWandDurchgehend())
            ly1 = ly2 = s.B() / 2;
        else
            ly1 = ly2 = (s.IsWandende() || s.IsWandecke() ? s.C() : s.B()) / 2 + 3 * d;
    } else if (IsBemessungsvorschriftSIA262_2013()) {
        ly1 = ly2 = Getbsy() / 2;
    }
    const double limit = s.B() / 2 + s.RandB() - FBeton->BetondeckungUnten();
    if (s.IsRandUnten()) ly1 = std::min(ly1, limit);
    if (s.IsRandOben()) ly2 = std::min(ly2, limit);
    return aAnzahl <= 1 ? 1000 : 1000 / aAnzahl;
}

// Here aAnzahl is the total number of bars in the zone. The reaches come from the strip width
// under every design code, and a steel head has no influence, unlike in the per-metre version.
double TPZWPosition::GetBewehrungAbstandX_Anzahl_ges(double aAnzahl, double& lx1, double& lx2) const {
    const TCustomStuetze& s = *FStuetze;
    lx1 = lx2 = Getbsx() / 2;
    const double limit = s.A() / 2 + s.RandA() - FBeton->BetondeckungUnten();
    if (s.IsRandLinks()) lx1 = std::min(lx1, limit);
    if (s.IsRandRechts()) lx2 = std::min(lx2, limit);
    // n bars have n - 1 gaps between them: reaches of 800 and 800 with 9 bars give 1600 / 8 = 200.
    // Rounding down keeps the bars within the zone. A single bar has no spacing, so the result is
    // 0, which also avoids dividing by zero.
    return aAnzahl <= 1 ? 0 : std::floor((std::fabs(lx1) + std::fabs(lx2)) / (aAnzahl - 1));
}

double TPZWPosition::GetBewehrungAbstandY_Anzahl_ges(double aAnzahl, double& ly1, double& ly2) const {
    const TCustomStuetze& s = *FStuetze;
    ly1 = ly2 = Getbsy() / 2;
    const double limit = s.B() / 2 + s.RandB() - FBeton->BetondeckungUnten();
    if (s.IsRandUnten()) ly1 = std::min(ly1, limit);
    if (s.IsRandOben()) ly2 = std::min(ly2, limit);
    return aAnzahl <= 1 ? 0 : std::floor((std::fabs(ly1) + std::fabs(ly2)) / (aAnzahl - 1));
}

double TPZWPosition::GetBewehrungAbstandX_Anzahl_ges(double aAnzahl) const {
    double lx1 = 0;
    double lx2 = 0;
    return GetBewehrungAbstandX_Anzahl_ges(aAnzahl, lx1, lx2);
}

double TPZWPosition::GetBewehrungAbstandY_Anzahl_ges(double aAnzahl) const {
    double ly1 = 0;
    double ly2 = 0;
    return GetBewehrungAbstandY_Anzahl_ges(aAnzahl, ly1, ly2);
}

// Gives the zone as a rectangle around the column centre, with y pointing up: Left and Bottom are
// negated reaches. The input mode of the reinforcement decides which spacing method supplies the
// reaches; the spacings they return are not used here.
TDblRect TPZWPosition::GetGurtbereich(const TStahlpilzInfo& aStahlPilzInfo) const {
    double lx1 = 0;
    double lx2 = 0;
    double ly1 = 0;
    double ly2 = 0;
    const auto* eu = dynamic_cast<const TBewehrungEU*>(FBewehrung.get());
    // Reinforcement that is not TBewehrungEU is always handled as eatAbstand. The other two cases
    // can therefore use eu without a null test.
    const TEingabeAbstandType mode = eu ? eu->FEingabeAbstand2 : eatAbstand;
    switch (mode) {
        case eatAbstand:
            // The count of 2 has no effect on the rectangle, because the reaches do not depend on
            // the number of bars.
            GetBewehrungAbstandX_Anzahl_m(2, aStahlPilzInfo, lx1, lx2);
            GetBewehrungAbstandY_Anzahl_m(2, aStahlPilzInfo, ly1, ly2);
            break;
        case eatAnzahl: {
            const TStahlpilzInfo own = GetStahlPilzInfo();
            GetBewehrungAbstandX_Anzahl_m(eu->FStabbewehrung2_ax.Value(), own, lx1, lx2);
            GetBewehrungAbstandY_Anzahl_m(eu->FStabbewehrung2_ay.Value(), own, ly1, ly2);
            break;
        }
        case eatAnzahlGesamt:
            GetBewehrungAbstandX_Anzahl_ges(eu->FStabbewehrung2_ax.Value(), lx1, lx2);
            GetBewehrungAbstandY_Anzahl_ges(eu->FStabbewehrung2_ay.Value(), ly1, ly2);
            break;
    }
    TDblRect r;
    r.Left = -lx1;
    r.Right = lx2;
    r.Top = ly2;
    r.Bottom = -ly1;
    return r;
}

// Extends the zone by the anchorage length lb, so that bars are anchored outside the area where
// they are needed. Without EU reinforcement and EU concrete the rectangle is returned as
// default-constructed.
TDblRect TPZWPosition::GetGurtbereichPlusLbdnet(double aStabdurchmesser,
                                                const TStahlpilzInfo& aStahlPilzInfo) const {
    TDblRect r;
    if (!dynamic_cast<const TBewehrungEU*>(FBewehrung.get()) || !dynamic_cast<const TBetonEU*>(FBeton.get()))
        return r;
    const TCustomStuetze& s = *FStuetze;
    const TCustomBeton& beton = *FBeton;
    const double cover = beton.BetondeckungUnten();
    r = GetGurtbereich(aStahlPilzInfo);
    // In an isolated footing the bars run across the whole footing, so the zone is its outline
    // less the cover on all four sides and no anchorage length is added.
    if (beton.FBauteilposition == btEinzelfundament) {
        TDblRect limits = GetBetonLimits();
        limits.Left += cover;
        limits.Right -= cover;
        limits.Top -= cover;
        limits.Bottom += cover;
        return limits;
    }
    // This compares enum order: a member type ranked after btStreifenFundament keeps the plain
    // zone without anchorage. Reordering TBauteilposition would change which types get it.
    if (beton.FBauteilposition > btStreifenFundament) return r;
    const double lb = Lbdnet(aStabdurchmesser);
    const bool wall = s.IsWandDurchgehend();
    if (const TCustomResultEU* result = CalculatedResult()) {
        // With a calculated result the extent starts from the outline of the steel head, or of the
        // column if there is none, and replaces the sides found by GetGurtbereich.
        const TPointList p = aStahlPilzInfo.IsVorhanden ? aStahlPilzInfo.Points : s.Points();
        const double minX = PointListMinX(p);
        const double maxX = PointListMaxX(p);
        const double minY = PointListMinY(p);
        const double maxY = PointListMaxY(p);
        if (IsBemessungsvorschriftSIA262_2013()) {
            // The cast is unchecked, so a position designed to SIA 262:2013 must hold a
            // TLoadSIA2013.
            const auto& load = static_cast<const TLoadSIA2013&>(*FLoad);
            const double dv = beton.Nutzhoehe(lu_mm) - beton.FEinbindetiefe.GetValueIn(lu_mm);
            const double sl = result->Fls.GetValueIn(lu_mm) + 0.5 * result->Fdva;
            // minX is negative left of the centre, so subtracting it adds the half width. With dv
            // = 200, minX = -150 and sl = 100 the reach is 500 + 150 + 100 = 750; if FRsx is
            // larger, 750 stays, and lb = 400 puts Left at -1150.
            r.Left = -std::min(2.5 * dv - minX + sl, load.FRsx) - lb;
            r.Right = std::min(2.5 * dv + maxX + sl, load.FRsx) + lb;
            // Along a continuous wall only the x sides are extended; Top and Bottom keep the
            // values from GetGurtbereich. The other branches follow the same rule.
            if (!wall) {
                r.Top = std::min(2.5 * dv + maxY + sl, load.FRsy) + lb;
                r.Bottom = -std::min(2.5 * dv - minY + sl, load.FRsy) - lb;
            }
        } else {
            const double d = beton.Nutzhoehe();
            // The reach from the outline is at least 3 d. For d = 200 and FBereichAussen = 500 it
            // is 700, as 700 exceeds 600.
            const double R = std::max(d + result->FBereichAussen, 3 * d);
            r.Left = minX - R - lb;
            r.Right = maxX + R + lb;
            if (!wall) {
                r.Top = maxY + R + lb;
                r.Bottom = minY - R - lb;
            }
        }
    } else {
        // Without a result there is no calculated extent, so the plain zone is simply lengthened
        // by lb.
        r.Left -= lb;
        r.Right += lb;
        if (!wall) {
            r.Top += lb;
            r.Bottom -= lb;
        }
    }
    // The edge limits must come last: the branches above have overwritten or lengthened the sides,
    // and bars would otherwise run past the slab edge.
    const double limitX = s.A() / 2 + s.RandA() - cover;
    const double limitY = s.B() / 2 + s.RandB() - cover;
    if (s.IsRandLinks()) r.Left = std::max(r.Left, -limitX);
    if (s.IsRandRechts()) r.Right = std::min(r.Right, limitX);
    if (s.IsRandUnten()) r.Bottom = std::max(r.Bottom, -limitY);
    if (s.IsRandOben()) r.Top = std::min(r.Top, limitY);
    return r;
}

// Insets the concrete outline to get the field of the basic reinforcement. The additional and
// shear reinforcement rectangles use it as their outer bound on footings and at slab edges.
TDblRect TPZWPosition::GetRect_Grundbewehrung() const {
    TDblRect r = GetBetonLimits();
    const TCustomStuetze& s = *FStuetze;
    const double cover = FBeton->BetondeckungUnten();
    // A side on a real slab edge keeps only the concrete cover; a side where the slab continues is
    // drawn in by the fixed margin.
    const auto m = [&](bool aEdge) { return aEdge ? cover : ZonesMm(100); };
    switch (FBeton->FBauteilposition) {
        case btEinzelfundament:
            r.Left += cover;
            r.Right -= cover;
            r.Top -= cover;
            r.Bottom += cover;
            break;
        case btStreifenFundament:
            r.Left += cover;
            r.Right -= cover;
            r.Top -= m(s.IsRandOben());
            r.Bottom += m(s.IsRandOben());
            break;
        default:
            r.Top -= m(s.IsRandOben());
            r.Right -= m(s.IsRandRechts());
            r.Bottom += m(s.IsRandUnten());
            r.Left += m(s.IsRandLinks());
            break;
    }
    return r;
}

namespace {
bool IsFooting(TBauteilposition aMember) {
    return aMember == btEinzelfundament || aMember == btStreifenFundament;
}
}  // namespace

// Field of the additional bars running in x: Left and Right are the bar ends, Top and Bottom bound
// the width over which they are spread.
TDblRect TPZWPosition::GetRect_ZulagebewehrungX(double aStabDurchmesser,
                                                const TStahlpilzInfo& aStahlPilzInfo) const {
    const TCustomStuetze& s = *FStuetze;
    if (IsFooting(FBeton->FBauteilposition)) {
        TDblRect r = GetRect_Grundbewehrung();
        // On footings the bars keep the full length of the basic reinforcement, and only the
        // spread is narrowed, symmetrically about the column. An effective width of 1500 cuts a
        // Top of 1200 to 750.
        const double half = GetEffektiveVerlegebreiteY(aStahlPilzInfo) / 2;
        r.Top = std::min(r.Top, half);
        r.Bottom = std::max(r.Bottom, -half);
        return r;
    }
    TDblRect r = GetGurtbereich(aStahlPilzInfo);
    const TDblRect p = GetGurtbereichPlusLbdnet(aStabDurchmesser, aStahlPilzInfo);
    // Only the bar ends get the anchorage length. An end at a slab edge, or the right end at a
    // wall corner, stays at the plain zone limit.
    if (!s.IsRandLinks()) r.Left = p.Left;
    if (!s.IsRandRechts() && !s.IsWandecke()) r.Right = p.Right;
    // Only the length is rounded; the spread keeps its exact values.
    RoundOutwardToTens(r.Left, r.Right);
    return r;
}

// Counterpart for bars running in y, so Top and Bottom are the bar ends. The upper end stays at
// the plain zone limit at wall ends and wall corners as well as at an upper edge.
TDblRect TPZWPosition::GetRect_ZulagebewehrungY(double aStabDurchmesser,
                                                const TStahlpilzInfo& aStahlPilzInfo) const {
    const TCustomStuetze& s = *FStuetze;
    if (IsFooting(FBeton->FBauteilposition)) {
        TDblRect r = GetRect_Grundbewehrung();
        const double half = GetEffektiveVerlegebreiteX(aStahlPilzInfo) / 2;
        r.Right = std::min(r.Right, half);
        r.Left = std::max(r.Left, -half);
        return r;
    }
    TDblRect r = GetGurtbereich(aStahlPilzInfo);
    const TDblRect p = GetGurtbereichPlusLbdnet(aStabDurchmesser, aStahlPilzInfo);
    if (!s.IsRandOben() && !s.IsWandende() && !s.IsWandecke()) r.Top = p.Top;
    if (!s.IsRandUnten()) r.Bottom = p.Bottom;
    RoundOutwardToTens(r.Bottom, r.Top);
    return r;
}

// Width in x over which the bars running in y are spread. It is capped at the outline for an
// isolated footing only: a zone of 1800 on a footing 1500 wide gives 1500.
double TPZWPosition::GetEffektiveVerlegebreiteX(const TStahlpilzInfo& aStahlPilzInfo) const {
    const TDblRect g = GetGurtbereich(aStahlPilzInfo);
    double w = g.Right - g.Left;
    if (FBeton->FBauteilposition == btEinzelfundament) {
        const TDblRect limits = GetBetonLimits();
        w = std::min(w, limits.Right - limits.Left);
    }
    return w;
}

double TPZWPosition::GetEffektiveVerlegebreiteY(const TStahlpilzInfo& aStahlPilzInfo) const {
    const TDblRect g = GetGurtbereich(aStahlPilzInfo);
    double w = g.Top - g.Bottom;
    if (FBeton->FBauteilposition == btEinzelfundament) {
        const TDblRect limits = GetBetonLimits();
        w = std::min(w, limits.Top - limits.Bottom);
    }
    return w;
}

}  // namespace pzw

namespace pzw {

// Field of the lattice girders used as shear reinforcement. Without a column or a girder the
// rectangle is returned as default-constructed.
TDblRect TPZWPosition::GetRect_Schubbewehrung() const {
    TDblRect r;
    const TGittertraeger* girder = FElementdecke->FSchubgittertraeger.get();
    if (!FStuetze || !girder) return r;
    const TCustomStuetze& s = *FStuetze;
    const double h = girder->FAbstandGittertraeger / 2;
    const double g = girder->FAbstandDiagonalen;
    const auto* ec = dynamic_cast<const TCustomECResult*>(CurrentResult());
    const TElementdeckenResult* result = ec ? ec->FElementDeckenResult.get() : nullptr;
    double hx = 0;
    double hy = 0;
    switch (FElementdecke->FAusrichtung) {
        case stax:
            // Along FAusrichtung the calculated radius is extended by one diagonal spacing g;
            // across it, half a girder spacing is added. Without a result 700 replaces the radius:
            // g is then dropped, while h is still added.
            hx = s.A() / 2 + (result ? result->Fr3 + g : 700);
            hy = s.B() / 2 + (result ? result->Fr3 : 700) + h;
            break;
        case stay:
            hx = s.A() / 2 + (result ? result->Fr3 : 700) + h;
            hy = s.B() / 2 + (result ? result->Fr3 + g : 700);
            break;
    }
    const TDblRect grund = GetRect_Grundbewehrung();
    // On an edge side the field ends where the basic reinforcement ends, whatever the calculated
    // reach; the other sides are symmetrical about the column.
    r.Left = s.IsRandLinks() ? grund.Left : -hx;
    r.Right = s.IsRandRechts() ? grund.Right : hx;
    r.Top = s.IsRandOben() ? grund.Top : hy;
    r.Bottom = s.IsRandUnten() ? grund.Bottom : -hy;
    return r;
}

}  // namespace pzw
