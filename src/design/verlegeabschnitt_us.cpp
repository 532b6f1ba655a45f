/*
 * Works out where shear rails start on the faces of a column or wall when rails stand square to
 * each face. The list turns the support into up to four sides, each with its own lateral axis. A
 * side keeps the openings in its own frame and a set of free stretches, from which longer rails
 * cut more and more. Data flows from InitAbschnitte through InitGapLists and ResetRailCounts to
 * UpdateRailCounts, which gives each side a least and a greatest count. VerlegeSchienen then
 * shares a total among the sides, spreads each share over the stretches and turns lateral
 * positions into start points; it relies on counts and stretches left by the last update.
 */
#include "design/verlegeabschnitt_us.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "design/verlegeabschnitt.h"
#include "geometry/tolerance.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/stuetze.h"
#include "units/quantities.h"

namespace pzw {

namespace {

// As an edge distance this means that no slab edge lies on that side: tests such as b > FRandStart
// fail and the rail limits stay where the face puts them.
constexpr double kInf = std::numeric_limits<double>::infinity();

// No face holds more rails; keeps the counts, their sums and the sharing loops finite for any
// spacing (a zero spacing would otherwise count without end).
constexpr double kMaxRailCount = 100000.0;

// A whole count of rails, saturated at the bound above; NaN gives 0.
int RailCount(double aValue) {
    return RoundEven(std::clamp(aValue, -kMaxRailCount, kMaxRailCount));
}

// Rails at spacing s over a span between first and last centre: floor(span / s) + 1, a span of
// exactly k spacings holding k + 1 rails.
int RailsOverSpan(double aSpan, double s) {
    return RailCount(FloorRatio(aSpan / s) + 1.0);
}

// The four main directions are returned as exact values, so that rails on these sides get no
// rounding noise from cos and sin. The double modulo brings negative angles into 0 to 359, so -90
// is treated as 270.
TPointF DirectionOf(int aAngleDeg) {
    switch (((aAngleDeg % 360) + 360) % 360) {
        case 0:
            return {1.0f, 0.0f};
        case 90:
            return {0.0f, 1.0f};
        case 180:
            return {-1.0f, 0.0f};
        case 270:
            return {0.0f, -1.0f};
        default: {
            const double a = aAngleDeg * (3.14159265358979323846 / 180.0);
            return {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
        }
    }
}

// The point at distance x outward and y laterally in the frame of direction d.
TPointF InFrame(const TPointF& d, double x, double y) {
    // Positive y lies 90 degrees counterclockwise from d. For the side at 90 degrees, d = (0, 1),
    // a lateral 10 therefore gives X = -10, which is why that side starts at the right and ends at
    // the left.
    return {static_cast<float>(x * d.X - y * d.Y), static_cast<float>(x * d.Y + y * d.X)};
}

}  // namespace

int TGapComparer::Compare(const TGap& aLeft, const TGap& aRight) const {
    if (aLeft.FDistLimit < aRight.FDistLimit) return -1;
    if (aLeft.FDistLimit > aRight.FDistLimit) return 1;
    return 0;
}

// ---- one stretch ----

double TVerlegeStrecke::Grenzen(int k, bool aFirst, bool aLast, double& d, double& e) const {
    // Returns the number of spacings between d and e. An unpinned end keeps half a spacing between
    // the limit and the outer rail; a pinned end has its rail exactly on the limit, so each pinned
    // end takes half a spacing off. Three rails over 0 to 300 give c = 3, spacing 100 and rails at
    // 50, 150 and 250.
    double c = k;
    d = FStartMitRand;
    e = FEndeMitRand;
    if (aFirst) {
        d = FFirstRailsPos;
        c -= 0.5;
    }
    if (aLast) {
        e = FLastRailPos;
        c -= 0.5;
    }
    return c;
}

// The flags are input and output: an end already pinned stays pinned, and an end is pinned here
// when even spacing would put its outer rail beyond the permitted centre. With limits 0 to 300, a
// first centre of 60 and k = 3, the spacing of 100 wants a rail at 50, so the start is pinned and
// the spacing becomes 240 / 2.5 = 96. A count of 0 or above the stretch's maximum answers 0 and
// leaves the flags alone.
double TVerlegeStrecke::CalcRailDist(int k, bool& aFirst, bool& aLast) const {
    if (k > FMaxAnzahlRails || k <= 0) return 0.0;
    double d = 0, e = 0;
    const double c = Grenzen(k, aFirst, aLast, d, e);
    // One rail pinned at both ends sits in the middle; its room is the whole stretch between the
    // limits of even spacing (a stretch of a single possible centre still takes its rail).
    if (c == 0) return FEndeMitRand - FStartMitRand;
    double s = (e - d) / c;
    // Each step pins one more end, so the recursion is at most two deep.
    if (!aFirst && FFirstRailsPos - d >= s / 2) {
        aFirst = true;
        s = CalcRailDist(k, aFirst, aLast);
    }
    if (!aLast && e - FLastRailPos >= s / 2) {
        aLast = true;
        s = CalcRailDist(k, aFirst, aLast);
    }
    return s;
}

void TVerlegeStrecke::SetAnzahlRails(int k) {
    FAnzahlRails = k;
    // Called for its effect on the two flags; GetRailPositions derives the spacing again from
    // them.
    CalcRailDist(k, FFirstGesetzt, FLastGesetzt);
    // The trial with one more rail works on copies, so it cannot pin an end of the present layout.
    // A result of 0 marks a stretch that is full, which VerteileSchienen then passes over.
    bool first = FFirstGesetzt, last = FLastGesetzt;
    FVirtualRailDist = CalcRailDist(k + 1, first, last);
}

void TVerlegeStrecke::GetRailPositions(std::vector<double>& aPositions) const {
    const int k = FAnzahlRails;
    if (k <= 0) return;
    // Both ends pinned with one rail would make the divisor below 0, so this case is answered on
    // its own.
    if (k == 1 && FFirstGesetzt && FLastGesetzt) {
        aPositions.push_back((FFirstRailsPos + FLastRailPos) / 2);
        return;
    }
    double d = 0, e = 0;
    const double c = Grenzen(k, FFirstGesetzt, FLastGesetzt, d, e);
    const double s = (e - d) / c;
    // Grenzen leaves d at the limit when the start is free, and the first rail belongs half a
    // spacing inside it. A pinned start already has d on the rail.
    if (!FFirstGesetzt) d = FStartMitRand + s / 2;
    for (int i = 0; i < k; ++i) aPositions.push_back(d + s * i);
}

// ---- the stretches of a side ----

TVerlegeStrecke& TVerlegeStreckeList::Add(double aStart, double aEnde) {
    FItems.push_back(std::make_unique<TVerlegeStrecke>(aStart, aEnde));
    return *FItems.back();
}

// Expects the stretches in ascending order without overlap and keeps them so. A stretch inside the
// cut goes, one that overlaps an end is trimmed, and one that encloses the cut is split: cutting
// 100 to 150 from 0 to 300 leaves 0 to 100 and 150 to 300. An empty or reversed cut changes
// nothing.
bool TVerlegeStreckeList::Ausschneiden(double aLo, double aHi) {
    if (!(aLo < aHi)) return false;
    bool changed = false;
    std::size_t i = 0;
    // Each turn moves on, removes a stretch or ends the walk.
    while (i < FItems.size() && FItems[i]->FStart < aHi) {
        TVerlegeStrecke& s = *FItems[i];
        if (s.FEnde <= aLo && s.FStart < aLo) {
            ++i;
            continue;
        }
        changed = true;
        if (s.FStart >= aLo) {
            if (s.FEnde <= aHi) {
                FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            // The stretch reaches past the cut, so later ones start beyond it too and the walk can
            // stop.
            s.FStart = aHi;
            break;
        }
        if (s.FEnde <= aHi) {
            s.FEnde = aLo;
            ++i;
            continue;
        }
        const double ende = s.FEnde;
        s.FEnde = aLo;
        FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      std::make_unique<TVerlegeStrecke>(aHi, ende));
        break;
    }
    return changed;
}

// Stretch ends are limits for rail edges, so the centres lie b / 2 further in. Stretches narrower
// than one rail are erased for good and return only when the side is rebuilt; the backward walk
// keeps the remaining indices valid.
int TVerlegeStreckeList::CalcMaxAnzahlRails(double b, double s) {
    for (std::size_t i = FItems.size(); i-- > 0;) {
        TVerlegeStrecke& st = *FItems[i];
        st.FFirstRailsPos = st.FStart + b / 2;
        st.FLastRailPos = st.FEnde - b / 2;
        if (st.FFirstRailsPos > st.FLastRailPos)
            FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (FItems.empty()) return 0;
    for (auto& st : FItems)
        st->FMaxAnzahlRails = RailsOverSpan(std::max(st->FLastRailPos - st->FFirstRailsPos, 0.0), s);
    std::int64_t sum = FItems[0]->FMaxAnzahlRails;
    // Example with s = 100 and centres 0 to 100, 150 to 250 and 300 to 400: each stretch alone
    // holds 2, but each neighbouring pair spans 250 and holds 3. The middle stretch loses one and
    // the last does not, giving 2 + 1 + 2 = 5, for instance at 0, 100, 200, 300 and 400.
    bool lose = false;
    for (std::size_t i = 1; i < FItems.size(); ++i) {
        const TVerlegeStrecke& prev = *FItems[i - 1];
        const TVerlegeStrecke& cur = *FItems[i];
        // Both together hold fewer than each alone: every second such pair of a chain loses one.
        const int m = RailsOverSpan(cur.FLastRailPos - prev.FFirstRailsPos, s);
        lose = m < prev.FMaxAnzahlRails + cur.FMaxAnzahlRails ? !lose : false;
        sum += cur.FMaxAnzahlRails - (lose ? 1 : 0);
    }
    return RailCount(static_cast<double>(sum));
}

// Needs the centres and maxima set by CalcMaxAnzahlRails. Each stretch first gets a cautious share
// by the mean spacing, then rails are taken back or added until n is met or no stretch can take
// another. For n below 1 the stretches keep their previous layout.
void TVerlegeStreckeList::VerteileSchienen(int n) {
    if (n < 1 || FItems.empty()) return;
    const double mittel = (FItems.back()->FEnde - FItems.front()->FStart) / n;
    const std::size_t last = FItems.size() - 1;
    std::int64_t rest = n;
    for (std::size_t i = 0; i <= last; ++i) {
        TVerlegeStrecke& st = *FItems[i];
        int k = 0;
        st.FFirstGesetzt = i == 0;
        // Between two stretches the limit of even spacing is the middle of the gap. Half a spacing
        // is kept on either side of it, so the spacing carries on across the opening. Only the
        // outer ends of the side begin pinned.
        st.FStartMitRand = i == 0 ? st.FStart : (st.FStart + FItems[i - 1]->FEnde) / 2;
        if (i == 0) k = 1;
        const int byMean = RailCount(FloorRatio((st.FLastRailPos - st.FFirstRailsPos) / mittel));
        st.FLastGesetzt = i == last;
        if (i == last) {
            st.FEndeMitRand = st.FEnde;
            // A single stretch comes here with k = 1 and gets at least two rails when n allows it,
            // one for each end. With n = 1 it keeps one rail, which lands in the middle because
            // both ends are pinned.
            if (n > k) k = std::max(k + 1, byMean);
        } else {
            st.FEndeMitRand = (FItems[i + 1]->FStart + st.FEnde) / 2;
            k = std::max(k, byMean);
        }
        // No stretch takes more rails than fit at the least spacing.
        k = std::min(k, st.FMaxAnzahlRails);
        st.SetAnzahlRails(k);
        rest -= k;
    }
    // The first and the last stretch take a rail each even where the mean spacing leaves them
    // none, which can exceed n: take rails back from the stretch that holds most rails for its
    // width (the later one on a tie), each time laying that stretch out afresh.
    while (rest < 0) {
        // A negative rest means that the stretches hold more than n rails, and n is at least 1, so
        // a stretch with rails is found on every turn.
        std::size_t pick = FItems.size();
        for (std::size_t i = 0; i <= last; ++i) {
            const TVerlegeStrecke& st = *FItems[i];
            if (st.FAnzahlRails <= 0) continue;
            if (pick == FItems.size()) {
                pick = i;
                continue;
            }
            const TVerlegeStrecke& p = *FItems[pick];
            // Rails per width compared by cross multiplication, which needs no division by a
            // stretch's width.
            if (st.FAnzahlRails * (p.FEnde - p.FStart) >= p.FAnzahlRails * (st.FEnde - st.FStart)) pick = i;
        }
        TVerlegeStrecke& st = *FItems[pick];
        // Fewer rails mean wider spacing, so an inner end pinned for the old count may no longer
        // need it. The flags go back to the outer ends before the layout is worked out again.
        st.FFirstGesetzt = pick == 0;
        st.FLastGesetzt = pick == last;
        st.SetAnzahlRails(st.FAnzahlRails - 1);
        ++rest;
    }
    // The rails still to place go one by one to the stretch whose spacing stays widest.
    while (rest > 0) {
        TVerlegeStrecke* pick = nullptr;
        for (auto& st : FItems)
            if (st->FVirtualRailDist > 0 && (!pick || st->FVirtualRailDist > pick->FVirtualRailDist))
                pick = st.get();
        if (!pick) break;
        pick->SetAnzahlRails(pick->FAnzahlRails + 1);
        --rest;
    }
}

void TVerlegeStreckeList::GetRailPositions(std::vector<double>& aPositions) const {
    for (const auto& st : FItems) st->GetRailPositions(aPositions);
}

// ---- a side ----

TVerlegeAbschnittUS::TVerlegeAbschnittUS(int aAngleDeg, double aRadius, double aRandStart, double aRandEnde)
    : FDirection(DirectionOf(aAngleDeg)),
      FAngleDeg(aAngleDeg),
      FRadius(aRadius),
      FRandStart(aRandStart),
      FRandEnde(aRandEnde) {}

// The stretches come first because the least count is capped by the greatest count they yield. A
// length of 1000 with a greatest spacing of 300 asks for ceil(3.33) + 1 = 5 rails, or fewer if
// openings leave less room.
void TVerlegeAbschnittUS::UpdateRailCount(double aSchienenLaenge) {
    UpdateVerlegeBereiche(aSchienenLaenge);
    const int least = RailCount(CeilRatio(VerlegeLaenge() / FMaxSchienenAbstand) + 1.0);
    FMinAnzahlRails = std::max(0, std::min(FMaxAnzahlRails, least));
}

void TVerlegeAbschnittUS::UpdateVerlegeBereiche(double aSchienenLaenge) {
    const double b = FSchienenBreite;
    // Cuts only take room away, so growing lengths can build on the stretches already cut. A
    // shorter length needs the room back and starts from the whole face; length 0 does the same
    // and so also picks up new widths and distances.
    const bool rebuild = aSchienenLaenge == 0 || aSchienenLaenge < FSchienenLaenge;
    if (rebuild) {
        FVerlegeBereiche.Clear();
        FVerlegeBereiche.Add(FFirstRailPos - b / 2, FLastRailPos + b / 2);
        FSchienenLaenge = 0;
    }
    bool changed = false;
    for (const auto& gap : FAllGaps) {
        double lo = 0, hi = 0;
        if (GetGapBereich(*gap, lo, hi, aSchienenLaenge, FSchienenLaenge))
            changed = FVerlegeBereiche.Ausschneiden(lo, hi) || changed;
    }
    FSchienenLaenge = aSchienenLaenge;
    // Without a rebuild or a cut the stretches are the same, so the earlier maximum still holds.
    if (rebuild || changed) FMaxAnzahlRails = FVerlegeBereiche.CalcMaxAnzahlRails(b, FMinSchienenAbstand);
}

// Turns each opening into the side's frame, where x points outward and y runs along the face, and
// converts it to millimetres. For the side at 90 degrees an opening at (0, 800), 200 wide and 100
// high, becomes the lateral range -100 to 100 with its near edge at 750.
void TVerlegeAbschnittUS::InitGapList(const TAussparungList& aAussparungen) {
    FAllGaps.clear();
    const TPoint3D axis{0.0, 0.0, 1.0};
    const double perMm = TLengthValue::ConvertedValue(1.0, lu_mm);
    for (int i = 0; i < aAussparungen.Count(); ++i) {
        const TAussparung& a = aAussparungen[i];
        if (a.Border().Count() == 0) continue;  // no outline, no opening
        const TPoint3D c = a.MittelPunkt().Rotate(ZeroPoint3D, axis, -FAngleDeg);
        const TPoint3D w = TPoint3D{a.Width(), a.Height(), 0.0}.Rotate(ZeroPoint3D, axis, -FAngleDeg);
        const double xc = c.x / perMm, yc = c.y / perMm;
        const double wx = std::fabs(w.x / perMm), wy = std::fabs(w.y / perMm);
        // Openings wholly behind the support's centre cannot meet rails of this side. One that
        // reaches across the centre line counts from distance 0.
        if (xc + wx / 2 > 0)
            FAllGaps.push_back(std::make_unique<TGap>(yc - wy / 2, yc + wy / 2, std::max(xc - wx / 2, 0.0)));
    }
    // AbstandMassgebendesGap depends on this order, nearest opening first.
    std::stable_sort(FAllGaps.begin(), FAllGaps.end(),
                     [](const auto& l, const auto& r) { return TGapComparer().Compare(*l, *r) < 0; });
}

void TVerlegeAbschnittUS::GetRailPositions(std::vector<double>& aPositions) const {
    aPositions.clear();
    FVerlegeBereiche.GetRailPositions(aPositions);
    // VerteileSchienen leaves the stretches untouched for a count of 0, so they may still hold
    // rails from an earlier layout. The cap to the side's own count drops these.
    if (aPositions.size() > static_cast<std::size_t>(std::max(FAnzahlRails, 0)))
        aPositions.resize(static_cast<std::size_t>(std::max(FAnzahlRails, 0)));
}

void TVerlegeAbschnittUS::VerlegeSchienen(TSchienenStartList& aList) const {
    std::vector<double> positions;
    GetRailPositions(positions);
    for (const double y : positions) aList.push_back(TSchienenStart{GetRailStart(y), FAngleDeg});
}

// Removes the openings from a fresh copy of the face, nearest first and regardless of rail length,
// until no rail fits. The result is the distance from the face to the opening that took the last
// room, converted from millimetres to the internal unit. If rails still fit after all openings,
// the largest double is returned; if none fitted to begin with, 0. The side's own stretches stay
// as they are.
double TVerlegeAbschnittUS::AbstandMassgebendesGap() const {
    const double b = FSchienenBreite, g = FMinAbstandGap;
    TVerlegeStreckeList frei;
    frei.Add(FFirstRailPos - b / 2, FLastRailPos + b / 2);
    int n = frei.CalcMaxAnzahlRails(b, FMinSchienenAbstand);
    double D = 0;
    for (const auto& gap : FAllGaps) {
        if (n <= 0) break;
        if (frei.Ausschneiden(gap->FStart - g, gap->FEnde + g))
            n = frei.CalcMaxAnzahlRails(b, FMinSchienenAbstand);
        D = std::max(gap->FDistLimit - FRadius, 0.0);
    }
    if (n > 0) return std::numeric_limits<double>::max();
    return TLengthValue::ConvertedValue(D, lu_mm);
}

// ---- a straight face ----

TVerlegeAbschnittUSLinie::TVerlegeAbschnittUSLinie(int aAngleDeg, double aBreite, double aHoehe,
                                                   double aRandStart, double aRandEnde)
    : TVerlegeAbschnittUS(aAngleDeg, aHoehe / 2, aRandStart, aRandEnde),
      FSchienenStart(aHoehe / 2),
      FBreite(aBreite) {}

void TVerlegeAbschnittUSLinie::SetSchienenBreite(double aSchienenBreite) {
    const double b = FSchienenBreite = aSchienenBreite;
    FFirstRailPos = -(FBreite - b) / 2;
    // Near a slab edge the outer rail moves inward until its centre is 1.5 b from that edge. With
    // a face of 400, b = 50 and an edge distance of 20, the centre moves from -175 to -145, which
    // is 75 from the edge at -220.
    if (b > FRandStart) FFirstRailPos += b - FRandStart;
    FLastRailPos = (FBreite - b) / 2;
    if (b > FRandEnde) FLastRailPos -= b - FRandEnde;
}

bool TVerlegeAbschnittUSLinie::GetGapBereich(const TGap& aGap, double& aLo, double& aHi, double aLnew,
                                             double aLold) const {
    const double g = FMinAbstandGap, b = FSchienenBreite;
    // The longest rail that still keeps the clear distance g from the opening. With the face at
    // 150, the opening at 500 and g = 50 this is 300: a rail of 300 passes and a longer one is
    // blocked.
    const double e = std::max(aGap.FDistLimit - FSchienenStart - g, 0.0);
    // The range from old to new length is half open, so while the length grows in steps each
    // opening is cut once, at the step that first exceeds e. Length 0 cuts nothing.
    if (!(aLold <= e && e < aLnew)) return false;
    // Limited to the face's rail positions, rail edges included: a rail at the last position
    // keeps its clear distance from an opening that starts just beyond its centre.
    aLo = std::max(FFirstRailPos - b / 2, aGap.FStart - g);
    aHi = std::min(FLastRailPos + b / 2, aGap.FEnde + g);
    return aLo < aHi;
}

TPointF TVerlegeAbschnittUSLinie::GetRailStart(double y) const {
    return InFrame(FDirection, FSchienenStart, y);
}

// ---- the face of a continuous wall ----

void TVerlegeAbschnittUSWand::SetSchienenBreite(double aSchienenBreite) {
    const double b = FSchienenBreite = aSchienenBreite;
    const double B = FBreite, smax = FMaxSchienenAbstand;
    // An edge distance of 0 is the mark InitAbschnitte sets for a slab edge at that end of the
    // wall; there the outer rail stands half the greatest spacing inside the end.
    FFirstRailPos = FRandStart == 0 ? -(B - smax) / 2 : -(B / 2 - b);
    FLastRailPos = FRandEnde == 0 ? (B - smax) / 2 : B / 2 - b;
}

void TVerlegeAbschnittUSWand::UpdateRailCount(double) {
    // Neither the rail length nor openings play a part here. The stretches stay empty, and the
    // positions come straight from the rail count.
    FMaxAnzahlRails = std::max(0, RailsOverSpan(VerlegeLaenge(), FMinSchienenAbstand));
    FMinAnzahlRails = RailCount(CeilRatio(FBreite / FMaxSchienenAbstand));
}

bool TVerlegeAbschnittUSWand::GetGapBereich(const TGap&, double&, double&, double, double) const {
    return false;
}

void TVerlegeAbschnittUSWand::GetRailPositions(std::vector<double>& aPositions) const {
    aPositions.clear();
    const int n = FAnzahlRails;
    if (n <= 0) return;
    const double B = FBreite, smax = FMaxSchienenAbstand;
    const bool start = FRandStart == 0, ende = FRandEnde == 0;
    // A rail stands smax / 2 from an end at a slab edge and half a spacing from any other end.
    // With B = 1000, smax = 200, n = 6 and only the start at an edge, a = 900 / 5.5 = 163.6: the
    // first rail is at -400 and the last at 418.2, which is a / 2 from the end.
    double a = B / n;
    if (n <= 1)
        a = B;
    else if (start && ende)
        a = (B - smax) / (n - 1);
    else if (start || ende)
        a = (B - smax / 2) / (n - 0.5);
    const double first = start ? FFirstRailPos : -(B - a) / 2;
    for (int i = 0; i < n; ++i) aPositions.push_back(first + a * i);
}

// ---- a quarter of a round column ----

TVerlegeAbschnittUSRund::TVerlegeAbschnittUSRund(int aAngleDeg, double aRadius, double aRandStart,
                                                 double aRandEnde)
    : TVerlegeAbschnittUS(aAngleDeg, aRadius, aRandStart, aRandEnde) {}

void TVerlegeAbschnittUSRund::SetSchienenBreite(double aSchienenBreite) {
    const double b = FSchienenBreite = aSchienenBreite, r = FRadius;
    // Limits the rails to the side's quarter of the circle, less an allowance for rail width: r =
    // 200 and b = 40 give sqrt(20000 - 400) = 140. The next two lines also keep the outer centres
    // 1.5 b from a slab edge; with an infinite edge distance only a counts.
    const double a = std::sqrt(std::max(r * r / 2 - b * b / 4, 0.0));
    FFirstRailPos = std::max(-a, -(r + FRandStart - 1.5 * b));
    FLastRailPos = std::min(a, r + FRandEnde - 1.5 * b);
}

// Lateral range that rails of length L cannot use because of the opening; aLo = aHi = 0 when none
// is blocked. If even a rail measured from the centre comes too near, the opening's full width
// counts.
void TVerlegeAbschnittUSRund::BlockedInterval(const TGap& aGap, double L, double& aLo, double& aHi) const {
    const double g = FMinAbstandGap, r = FRadius;
    aLo = aHi = 0;
    if (aGap.FDistLimit - g < L) {
        aLo = aGap.FStart - g;
        aHi = aGap.FEnde + g;
        return;
    }
    // A rail at y starts about sqrt(r² - y²) from the centre, so it comes too near only where that
    // exceeds t. With r = 200, L = 300, g = 50 and the opening at 470, t = 120 and the half width
    // is 160 plus half a rail. Nearer the flanks the rails start further back and stay clear.
    const double t = aGap.FDistLimit - L - g;
    if (t < r) {
        const double h = std::sqrt(r * r - t * t) + FSchienenBreite / 2;
        aLo = std::max(aGap.FStart, -h) - g;
        aHi = std::min(aGap.FEnde, h) + g;
    }
}

bool TVerlegeAbschnittUSRund::GetGapBereich(const TGap& aGap, double& aLo, double& aHi, double aLnew,
                                            double aLold) const {
    BlockedInterval(aGap, aLnew, aLo, aHi);
    if (!(aLo < aHi)) return false;
    double lo = 0, hi = 0;
    BlockedInterval(aGap, aLold, lo, hi);
    // The blocked range widens with the length, so a cut is due only when it has grown since the
    // last one. An empty old range of 0 to 0 counts as grown against any non-empty new one.
    return lo > aLo || hi < aHi;
}

TPointF TVerlegeAbschnittUSRund::GetRailStart(double y) const {
    // Off the axis the start follows the circle at the rail edge nearer the axis; within b of the
    // axis it is the full radius. With r = 200, b = 40 and y = 140, c is 120 and the rail starts
    // at x = 160.
    const double b = FSchienenBreite, r = FRadius;
    double c = 0;
    if (y < -b)
        c = y + b / 2;
    else if (y > b)
        c = y - b / 2;
    return InFrame(FDirection, std::sqrt(std::max(r * r - c * c, 0.0)), y);
}

// ---- the list ----

void TVerlegeabschnittUSList::InitAbschnitte(const TCustomStuetze& aStuetze) {
    FObjects.clear();
    double left = kInf, top = kInf, right = kInf, bottom = kInf;
    const double A = aStuetze.FA.GetValueIn(lu_mm), B = aStuetze.FB.GetValueIn(lu_mm),
                 C = aStuetze.FC.GetValueIn(lu_mm);
    // For wall ends and wall corners the edge distances stay infinite, so none of their sides is
    // dropped or shortened. A continuous wall uses 0 purely as a mark for an edge.
    const bool wandartig = aStuetze.IsWandDurchgehend() || aStuetze.IsWandende() || aStuetze.IsWandecke();
    if (aStuetze.IsWandDurchgehend()) {
        if (aStuetze.IsRandOben()) top = 0;
        if (aStuetze.IsRandUnten()) bottom = 0;
    } else if (!wandartig) {
        const double randA = aStuetze.FRandA.GetValueIn(lu_mm), randB = aStuetze.FRandB.GetValueIn(lu_mm);
        if (aStuetze.IsRandLinks()) left = randA;
        if (aStuetze.IsRandRechts()) right = randA;
        if (aStuetze.IsRandOben()) top = randB;
        if (aStuetze.IsRandUnten()) bottom = randB;
    }
    auto linie = [&](int angle, double breite, double hoehe, double start, double ende) {
        FObjects.push_back(std::make_unique<TVerlegeAbschnittUSLinie>(angle, breite, hoehe, start, ende));
    };
    // A side at its slab edge takes no rails.
    const bool frei[4] = {right == kInf, top == kInf, left == kInf, bottom == kInf};
    // Ordered by angle 0, 90, 180, 270. Each side's lateral axis runs counterclockwise, so the
    // right side goes from bottom to top and the top side from right to left.
    const double start[4] = {bottom, right, top, left}, ende[4] = {top, left, bottom, right};
    if (aStuetze.IsWandDurchgehend()) {
        FObjects.push_back(std::make_unique<TVerlegeAbschnittUSWand>(0, B, A, bottom, top));
    } else if (aStuetze.IsRund()) {
        for (int i = 0; i < 4; ++i)
            if (frei[i])
                FObjects.push_back(
                    std::make_unique<TVerlegeAbschnittUSRund>(90 * i, A / 2, start[i], ende[i]));
    } else if (aStuetze.IsWandende()) {
        linie(180, C, B, top, bottom);
        linie(270, B, C, left, right);
        linie(0, C, B, bottom, top);
    } else if (aStuetze.IsWandecke()) {
        linie(180, C, C, top, bottom);
        linie(270, C, C, left, right);
    } else {
        for (int i = 0; i < 4; ++i)
            if (frei[i]) linie(90 * i, i % 2 == 0 ? B : A, i % 2 == 0 ? A : B, start[i], ende[i]);
    }
}

// Call it after InitAbschnitte, which creates sides without openings, and before the rail counts
// are updated; null leaves the sides as they are.
void TVerlegeabschnittUSList::InitGapLists(const TAussparungList* aAussparungen) {
    if (!aAussparungen) return;
    for (auto& s : FObjects) s->InitGapList(*aAussparungen);
}

void TVerlegeabschnittUSList::ResetRailCounts(double aSchienenBreite, double aMinAbstand, double aMaxAbstand,
                                              double aMinAbstandGap) {
    for (auto& s : FObjects) {
        s->FMinSchienenAbstand = aMinAbstand;
        s->FMaxSchienenAbstand = aMaxAbstand;
        s->FMinAbstandGap = aMinAbstandGap;
        // Must follow the spacings, since the wall side derives its outer positions from the
        // greatest spacing. The closing update with length 0 then rebuilds the stretches for the
        // new values.
        s->SetSchienenBreite(aSchienenBreite);
    }
    UpdateRailCounts(0);
}

void TVerlegeabschnittUSList::UpdateRailCounts(double aSchienenlaenge) {
    std::int64_t least = 0, most = 0;
    for (auto& s : FObjects) {
        s->UpdateRailCount(aSchienenlaenge);
        least += s->FMinAnzahlRails;
        most += s->FMaxAnzahlRails;
    }
    FMinAnzahlRails = RailCount(static_cast<double>(least));
    FMaxAnzahlRails = RailCount(static_cast<double>(most));
}

void TVerlegeabschnittUSList::VerlegeSchienenAnzahl(int aAnzahl) {
    for (auto& s : FObjects) s->FAnzahlRails = 0;
    // A total outside the range of the last update leaves every side at 0, so VerlegeSchienen
    // yields an empty list.
    if (aAnzahl < FMinAnzahlRails || aAnzahl > FMaxAnzahlRails) return;
    // Each side starts at the same fraction of its own range. With ranges 2 to 6 and 2 to 3 and a
    // total of 7, q = 0.6 gives 4 and 2 rails; the seventh is handed out below, where 4/6 and 2/3
    // tie and the rails per length decide.
    const double q = FMinAnzahlRails >= FMaxAnzahlRails ? 0.0
                                                        : static_cast<double>(aAnzahl - FMinAnzahlRails) /
                                                              (FMaxAnzahlRails - FMinAnzahlRails);
    std::int64_t assigned = 0;
    for (auto& s : FObjects) {
        s->FAnzahlRails =
            s->FMinAnzahlRails + RailCount(FloorRatio((s->FMaxAnzahlRails - s->FMinAnzahlRails) * q));
        assigned += s->FAnzahlRails;
    }
    // Per turn one rail to the section least filled for its capacity, then for its length.
    const auto perLength = [](const TVerlegeAbschnittUS& s) {
        if (s.FAnzahlRails == 0) return 0.0;
        return s.VerlegeLaenge() > 0 ? s.FAnzahlRails / s.VerlegeLaenge() : kInf;
    };
    while (assigned < aAnzahl) {
        TVerlegeAbschnittUS* pick = nullptr;
        for (auto& s : FObjects) {
            if (s->FAnzahlRails >= s->FMaxAnzahlRails) continue;
            if (!pick) {
                pick = s.get();
                continue;
            }
            // Compares the fill ratios without division. Counts go up to 100000, so the products
            // can exceed 32 bits.
            const std::int64_t lhs = static_cast<std::int64_t>(s->FAnzahlRails) * pick->FMaxAnzahlRails;
            const std::int64_t rhs = static_cast<std::int64_t>(pick->FAnzahlRails) * s->FMaxAnzahlRails;
            if (lhs < rhs || (lhs == rhs && perLength(*s) < perLength(*pick))) pick = s.get();
        }
        if (!pick) break;
        ++pick->FAnzahlRails;
        ++assigned;
    }
}

void TVerlegeabschnittUSList::VerlegeSchienen(int aAnzahl, TSchienenStartList& aList) {
    aList.clear();
    VerlegeSchienenAnzahl(aAnzahl);
    for (auto& s : FObjects) {
        s->FVerlegeBereiche.VerteileSchienen(s->FAnzahlRails);
        s->VerlegeSchienen(aList);
    }
}

int TVerlegeabschnittUSList::SchienenAnzahlByAngle(int aAngle) const {
    int n = 0;
    for (const auto& s : FObjects)
        if (s->FAngleDeg == aAngle) n += s->FAnzahlRails;
    return n;
}

// Answers 0 when no side has this angle, for example one dropped at a slab edge; that differs from
// the largest double, which means that openings leave room for rails.
double TVerlegeabschnittUSList::AbstandMassgebendesGap(int aAngle) const {
    const TVerlegeAbschnittUS* found = nullptr;
    for (const auto& s : FObjects)
        if (s->FAngleDeg == aAngle) found = s.get();
    return found ? found->AbstandMassgebendesGap() : 0.0;
}

double TMassgebendesGapUS::AbstandMassgebendesGap(const TCustomStuetze& aStuetze,
                                                  const TAussparungList& aGaps, double aRailWidth,
                                                  double aMinSpacing, double aMaxSpacing,
                                                  double aMinGapDistance, double aAngle) const {
    // Works on a list of its own, in the order the steps need. The angle is mapped to one of the
    // sides, whose number times 90 is the angle the list knows it by.
    TVerlegeabschnittUSList list;
    list.InitAbschnitte(aStuetze);
    list.InitGapLists(&aGaps);
    list.ResetRailCounts(aRailWidth, aMinSpacing, aMaxSpacing, aMinGapDistance);
    return list.AbstandMassgebendesGap(90 * TRundschnittUS::SeiteOfAngle(aAngle));
}

}  // namespace pzw
