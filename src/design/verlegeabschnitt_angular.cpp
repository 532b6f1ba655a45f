/*
 * Splits the space around a column or wall into angular sectors and spreads anchor rail strings
 * over them. InitializeRundschnitt builds the sectors from the control perimeter, optionally cuts
 * away dead zones and marks sectors that take no strings. CalcAnzahlProAbschnitt must then give
 * each sector its string count, because GetStrangLagen turns those counts into directions and
 * start distances. VerlegeSchienen lays the strings from the sectors, and VerlegeZwischenelemente
 * adds strings between the laid ones. Angles are in degrees, and a sector runs from its start
 * angle upwards to its end angle, possibly through 0. Strings refer to sectors by their index in
 * FObjects, so reordering or erasing sectors afterwards breaks that link.
 */
#include "design/verlegeabschnitt_angular.h"

#include <algorithm>
#include <cmath>

#include "geometry/intersections.h"
#include "geometry/tolerance.h"
#include "parameter/core/custom_parameter.h"
#include "parameter/model/beton.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/stahlpilz_result.h"

namespace pzw {

// ---- TVerlegeabschnittAngular ----

void TVerlegeabschnittAngular::Assign(const TCustomVerlegeabschnitt* aSource) {
    TCustomVerlegeabschnitt::Assign(aSource);
    // A source of another section type still hands over its base part above; the angular fields
    // then keep their present values.
    const auto* s = dynamic_cast<const TVerlegeabschnittAngular*>(aSource);
    if (s == nullptr) return;
    FStartAngle = s->FStartAngle;
    FEndangle = s->FEndangle;
    FMittelpunkt = s->FMittelpunkt;
    Fdeltastart = s->Fdeltastart;
    Fdeltaend = s->Fdeltaend;
}

double TVerlegeabschnittAngular::Angle() const {
    if (FStartAngle < FEndangle) return FEndangle - FStartAngle;
    // The end lies past 0 degrees, so a full turn is added: a sector from 270 to 90 gives 90 + 360
    // - 270 = 180.
    return FEndangle + 360.0 - FStartAngle;
}

double TVerlegeabschnittAngular::Flaeche(double aRadius) const {
    // Circular sector area as radius times arc length over two; the bracket is the arc length for
    // the opening angle.
    return aRadius * (Angle() * aRadius * kPi / 180.0) / 2.0;
}

// Only W is normalised here. A range through 0 is unrolled by adding 360 to its end, and W is
// tried both as it is and one turn further: for W = 10 and the range 270 to 90, the end becomes
// 450 and 10 + 360 = 370 lies inside.
bool TVerlegeabschnittAngular::IsWinkelInBereich(double W, double S, double E) {
    const double w = NormalizeAngle(W);
    const double e = E > S ? E : E + 360.0;
    return (S <= w && w <= e) || (S <= w + 360.0 && w + 360.0 <= e);
}

// Both ends are unrolled so that each end angle exceeds its start, then the sector is tested in
// place and one turn further. A sector from 10 to 80 in a zone from 270 to 90 fits as 370 to 440
// within 270 to 450. Both ends must fit with the same shift.
bool TVerlegeabschnittAngular::IsInTotemBereich(double S, double E) const {
    const double c = E > S ? E : E + 360.0;
    const double s = FStartAngle;
    const double e = FEndangle > FStartAngle ? FEndangle : FEndangle + 360.0;
    if (S <= s && s <= c && S <= e && e <= c) return true;
    if (S <= s + 360.0 && s + 360.0 <= c) return S <= e + 360.0 && e + 360.0 <= c;
    return false;
}

double TVerlegeabschnittAngular::Winkelhalbierende() const {
    const double s = NormalizeAngle(FStartAngle);
    const double e = NormalizeAngle(FEndangle);
    if (s < e) return (s + e) / 2.0;
    // For a sector through 0 the plain mean would point to the opposite side, so the end is raised
    // by a turn first: 300 and 100 give (100 + 360 + 300) / 2 = 380, which is 20.
    return NormalizeAngle((e + 360.0 + s) / 2.0);
}

// A set delta flag keeps half a spacing free at that end of the sector; a cleared flag, as Cut
// leaves it, puts a string right on that end.
double TVerlegeabschnittAngular::Position(int aIndex) const {
    const int n = FAnzahlRails;
    // A lone string goes to the end whose flag is cleared if just one is, otherwise to the middle.
    // Handling it here also keeps the n - 1 divisor below from becoming zero.
    if (n <= 1) {
        if (Fdeltastart && !Fdeltaend) return FEndangle;
        if (Fdeltaend && !Fdeltastart) return FStartAngle;
        if (FEndangle > FStartAngle) return (FEndangle + FStartAngle) / 2.0;
        return (FEndangle + FStartAngle + 360.0) / 2.0;
    }
    double t;
    // The spacing depends on how many ends keep half a spacing free. For three strings from 0 to
    // 90, both flags give t = 30 and directions 15, 45, 75; no flag gives t = 45 and 0, 45, 90;
    // with only the end flag t = 90 / 2.5 = 36 and 0, 36, 72.
    if (Fdeltastart && Fdeltaend)
        t = Angle() / n;
    else if (Fdeltastart || Fdeltaend)
        t = Angle() / (n - 0.5);
    else
        t = Angle() / (n - 1);
    return FStartAngle + aIndex * t + (Fdeltastart ? t / 2.0 : 0.0);
}

double TVerlegeabschnittAngular::CalcStart(const TPointList& aPoints, const TPoint3D& aMittelpunkt,
                                           double aDefAngle, double aDelta) {
    const TPoint3D end = GetPointOnCircle(aMittelpunkt, 10000.0, aDefAngle);
    TPoint3DList hits;
    // A miss returns plain 0 without aDelta, so callers cannot tell it from a real distance of 0.
    if (!IntersectLinePolygon(aMittelpunkt, end, aPoints, hits, true) || hits.Count() == 0) return 0.0;
    return aMittelpunkt.Distance(hits[0]) + aDelta;
}

void TVerlegeabschnittAngular::CalcAnzahlRails(int& aAnzahl, double& aPercentage, bool aLastItem,
                                               double aAges) {
    // Leaves the remaining count and share untouched, which matches Ages leaving such sectors out
    // of the total.
    if (FNoRails) {
        FAnzahlRails = 0;
        return;
    }
    // The last sector takes whatever is left, so rounding in the earlier sectors does not change
    // the total. The remainder can be negative because earlier sectors take at least one string
    // each, hence the clamp to 0.
    if (aLastItem) {
        FAnzahlRails = std::max(0, aAnzahl);
        aAnzahl -= FAnzahlRails;
        return;
    }
    const double share = Angle() / aAges;
    // The share is related to the share still open, so earlier rounding is evened out as the pass
    // goes on. With sectors of 90, 90 and 180 degrees and 8 strings, the first gets 0.25 * 8 / 1 =
    // 2, the second 0.25 * 6 / 0.75 = 2, and the last the remaining 4.
    FAnzahlRails = std::max(1, RoundEven(share * aAnzahl / aPercentage));
    aPercentage -= share;
    aAnzahl -= FAnzahlRails;
}

// ---- comparers ----

int DirectionRank(TPZWDirection aDirection) {
    switch (aDirection) {
        case qNothing:
            return 1;
        case q1:
            return 2;
        case q2:
            return 3;
        case q3:
            return 4;
        case q4:
            return 5;
        case qTop:
            return 6;
        case qLeft:
            return 7;
        case qBottom:
            return 8;
        case qRight:
            return 9;
    }
    return 1;
}

// Puts the narrowest sectors first. InitializeRundschnitt withholds strings from the front of the
// list, so with this order the narrowest sectors lose out.
int TVerlegeabschnittComparer_Oeffnungswinkel::Compare(const TVerlegeabschnittAngular& aLeft,
                                                       const TVerlegeabschnittAngular& aRight) const {
    int r = CompareValue(aLeft.Angle(), aRight.Angle());
    if (r == 0) r = CompareValue(aLeft.FStartAngle, aRight.FStartAngle);
    if (r == 0) r = CompareValue(GetVectorAngle(aLeft.FMittelpunkt), GetVectorAngle(aRight.FMittelpunkt));
    return r;
}

int TVerlegeabschnittComparer_Startwinkel::Compare(const TVerlegeabschnittAngular& aLeft,
                                                   const TVerlegeabschnittAngular& aRight) const {
    if (!aLeft.FMittelpunkt.Equals(aRight.FMittelpunkt)) {
        const int l = DirectionRank(TCustomVerlegeabschnittList::GetQuadrant(aLeft.FMittelpunkt));
        const int r = DirectionRank(TCustomVerlegeabschnittList::GetQuadrant(aRight.FMittelpunkt));
        return l < r ? -1 : (l > r ? 1 : 0);
    }
    double a = NormalizeAngle(aLeft.FStartAngle);
    double b = NormalizeAngle(aRight.FStartAngle);
    const TPZWDirection q = TCustomVerlegeabschnittList::GetQuadrant(aLeft.FMittelpunkt);
    // For centres on the right, angles above 180 become negative so that the order does not break
    // at 0. Starts of 270 and 10 compare as -90 and 10, which puts the 270 sector first.
    if (q == q1 || q == q4 || q == qRight) {
        if (a > 180.0) a -= 360.0;
        if (b > 180.0) b -= 360.0;
    }
    return CompareValue(a, b);
}

// ---- TCustomVerlegeabschnittAngularList ----

std::unique_ptr<TCustomVerlegeabschnittAngularList> TCustomVerlegeabschnittAngularList::Make(
    TBemessungsvorschriftPZW aCode, TComparer aComparer) {
    if (aCode == bvEC2 || aCode == bvEC2_Z_90_9_901)
        return std::make_unique<TVerlegeabschnittlistAngularEC2>(std::move(aComparer));
    if (aCode == bvSIA || aCode == bvGutachten || aCode == bvSIA262_2013 || aCode == bvSIA262_2013Gutachten)
        return std::make_unique<TVerlegeabschnittlistAngularSIA>(std::move(aComparer));
    // Any other code yields null, so the result must be checked before use.
    return nullptr;
}

// True for one sector running the full circle, where start and end normalise to the same angle.
// The support itself plays no part.
bool TCustomVerlegeabschnittAngularList::IsEinVerlegebereich(const TCustomStuetze&) const {
    return FObjects.size() == 1 &&
           SameValue(NormalizeAngle(FObjects[0]->FStartAngle), NormalizeAngle(FObjects[0]->FEndangle));
}

double TCustomVerlegeabschnittAngularList::GetBereichC(double aNutzhoehe, double) const {
    return aNutzhoehe;
}

void TCustomVerlegeabschnittAngularList::InitializeRundschnitt(const TCustomRundschnitt& aRundschnitt,
                                                               const TCustomStuetze& aStuetze,
                                                               int aAnzahlSchienenstraenge, bool aMakeCut) {
    FObjects.clear();
    std::unique_ptr<TVerlegeabschnittAngular> open;
    const auto& segments = aRundschnitt.List().FItems;
    for (const auto& seg : segments) {
        if (seg->Typ() != rtRegular) {
            // Moving the pointer out leaves it null, so the next regular segment opens a new
            // sector.
            if (open) FObjects.push_back(std::move(open));
            continue;
        }
        const TPoint3D centre = seg->MittelPunktSchienenAchse();
        if (!open) {
            open = std::make_unique<TVerlegeabschnittAngular>();
            open->FMittelpunkt = centre;
            open->FStartAngle = GetVectorAngle(seg->P1() - centre);
        }
        // The end moves on with each segment of the run, while the start and the stored centre
        // stay those of the run's first segment.
        open->FEndangle = GetVectorAngle(seg->P2() - centre);
    }
    if (open) {
        // The segment list may begin in the middle of a run. If its first segment is regular and
        // an earlier sector exists, the last run continues into the first one, so they merge: a
        // last run starting at 300 and a first sector ending at 60 become one sector from 300 to
        // 60. A perimeter without gaps has no earlier sector and is added as it is.
        if (!FObjects.empty() && !segments.empty() && segments.front()->Typ() == rtRegular)
            FObjects.front()->FStartAngle = open->FStartAngle;
        else
            FObjects.push_back(std::move(open));
    }
    // Without cutting, the sectors also stay unsorted and none is marked as taking no strings.
    if (!aMakeCut) return;

    // The ranges given to Cut are the dead zones, not the parts kept. A free edge at the top
    // removes 0 to 180 and keeps 180 to 360; a top left corner removes 0 to 270 and keeps 270 to
    // 360. Zones such as 270 to 180 run through 0.
    switch (aStuetze.FTyp) {
        case stEckig:
        case stRund:
            if (aStuetze.IsRandObenOnly())
                Cut(0, 180);
            else if (aStuetze.IsRandLinksOnly())
                Cut(90, 270);
            else if (aStuetze.IsRandUntenOnly())
                Cut(180, 360);
            else if (aStuetze.IsRandRechtsOnly())
                Cut(270, 90);
            else if (aStuetze.IsEckeLinksOben())
                Cut(0, 270);
            else if (aStuetze.IsEckeLinksUnten())
                Cut(90, 360);
            else if (aStuetze.IsEckeRechtsUnten())
                Cut(180, 90);
            else if (aStuetze.IsEckeRechtsOben())
                Cut(270, 180);
            else
                FitToQuadrant();
            break;
        case stOval:
            FitToQuadrant();
            break;
        case stWandEnde:
            Cut(0, 180);
            FitToQuadrant();
            break;
        case stWandEcke:
            Cut(270, 180);
            break;
        case stWandEinseitig:
        case stWandZweiseitig:
            break;
    }
    // Must come before the marking below, which goes by position in the list.
    Sort();
    // Average angle per string, fixed before any sector is marked so that the threshold does not
    // shift during the loop. With 180 degrees and 6 strings it is 30, and sectors under 15 degrees
    // take none.
    const double a = Ages() / aAnzahlSchienenstraenge;
    for (std::size_t k = FObjects.size(); k-- > 0;) {
        if (FObjects[k]->Angle() < a / 2.0) FObjects[k]->FNoRails = true;
    }
    // With more sectors than strings, the surplus at the front goes without: 5 sectors and 3
    // strings mark the first 2. The signed type lets the difference go negative when there are
    // fewer sectors, so that nothing is marked.
    const long long withoutRails = static_cast<long long>(FObjects.size()) - aAnzahlSchienenstraenge;
    for (std::size_t k = 0; k < FObjects.size(); ++k) {
        if (static_cast<long long>(k) < withoutRails) FObjects[k]->FNoRails = true;
    }
}

void TCustomVerlegeabschnittAngularList::Cut(double aStart, double aEnd) {
    // Each sector is cut on its own, so one pass from the last to the first does it.
    for (std::size_t k = FObjects.size(); k-- > 0;) Cut(k, aStart, aEnd);
}

// Moves each sector end that lies in the dead zone to the zone's bound. A full circle starting and
// ending at 90, cut by 0 to 180, gets start 180 and end 0, which Angle reads as 180 degrees.
void TCustomVerlegeabschnittAngularList::Cut(std::size_t aIndex, double aStart, double aEnd) {
    if (aIndex >= FObjects.size()) return;
    TVerlegeabschnittAngular& s = *FObjects[aIndex];
    if (s.IsInTotemBereich(aStart, aEnd)) {
        FObjects.erase(FObjects.begin() + static_cast<std::ptrdiff_t>(aIndex));
        // The reference s is no longer valid after the erase, so the method has to leave here.
        return;
    }
    if (TVerlegeabschnittAngular::IsWinkelInBereich(s.FStartAngle, aStart, aEnd)) {
        s.FStartAngle = aEnd;
        // The cut edge may carry a string itself, so Position keeps no half spacing there. Since
        // the bounds count as inside, this also applies to a sector that already started exactly
        // on the zone's edge.
        s.Fdeltastart = false;
    }
    if (TVerlegeabschnittAngular::IsWinkelInBereich(s.FEndangle, aStart, aEnd)) {
        s.FEndangle = aStart;
        s.Fdeltaend = false;
    }
}

void TCustomVerlegeabschnittAngularList::FitToQuadrant() {
    // Runs backwards because Cut may erase the sector at k, which shifts only entries already
    // visited.
    for (std::size_t k = FObjects.size(); k-- > 0;) {
        // The dead zone is whatever lies outside the region of the sector's centre: a q1 centre
        // keeps 0 to 90, a qRight centre keeps 270 to 90 through 0.
        switch (GetQuadrant(FObjects[k]->FMittelpunkt)) {
            case q1:
                Cut(k, 90, 360);
                break;
            case q2:
                Cut(k, 180, 90);
                break;
            case q3:
                Cut(k, 270, 180);
                break;
            case q4:
                Cut(k, 0, 270);
                break;
            case qRight:
                Cut(k, 90, 270);
                break;
            case qTop:
                Cut(k, 180, 360);
                break;
            case qLeft:
                Cut(k, 270, 90);
                break;
            case qBottom:
                Cut(k, 0, 180);
                break;
            case qNothing:
                break;
        }
    }
}

double TCustomVerlegeabschnittAngularList::Ages() const {
    double sum = 0.0;
    for (const auto& s : FObjects)
        if (!s->FNoRails) sum += s->Angle();
    return sum;
}

// Unlike Ages, this includes sectors that take no strings.
double TCustomVerlegeabschnittAngularList::Flaeche(double aRadius) const {
    double sum = 0.0;
    for (const auto& s : FObjects) sum += s->Flaeche(aRadius);
    return sum;
}

// The sectors are served in list order, passing the remaining count and share from one to the
// next. The total angle is taken once up front so that all shares refer to the same base.
void TCustomVerlegeabschnittAngularList::CalcAnzahlProAbschnitt(int aAnzahl) {
    const double ages = Ages();
    double percentage = 1.0;
    int remaining = aAnzahl;
    for (std::size_t k = 0; k < FObjects.size(); ++k) {
        FObjects[k]->CalcAnzahlRails(remaining, percentage, k + 1 == FObjects.size(), ages);
    }
}

bool TCustomVerlegeabschnittAngularList::CheckVerlegeabschnitt(double aAngle) const {
    return std::any_of(FObjects.begin(), FObjects.end(), [&](const auto& s) {
        return TVerlegeabschnittAngular::IsWinkelInBereich(aAngle, s->FStartAngle, s->FEndangle);
    });
}

int TCustomVerlegeabschnittAngularList::GetVerlegeabschnittIndex(double aAngle, const TPoint3D& aMittelpunkt,
                                                                 bool aForceSameMittelpunkt) const {
    if (!CheckVerlegeabschnitt(aAngle)) return -1;
    const auto inRange = [&](const TVerlegeabschnittAngular& s) {
        return TVerlegeabschnittAngular::IsWinkelInBereich(aAngle, s.FStartAngle, s.FEndangle);
    };
    // A sector around the requested centre has priority, since sectors of different centres can
    // cover the same angle. Sectors of other centres are considered afterwards, unless the caller
    // forbids it.
    for (std::size_t k = 0; k < FObjects.size(); ++k) {
        if (FObjects[k]->FMittelpunkt.Equals(aMittelpunkt) && inRange(*FObjects[k]))
            return static_cast<int>(k);
    }
    if (aForceSameMittelpunkt) return -1;
    for (std::size_t k = 0; k < FObjects.size(); ++k) {
        if (inRange(*FObjects[k])) return static_cast<int>(k);
    }
    return -1;
}

// No distance is measured: the first sector whose centre lies in a region covering the angle
// decides. On a shared bound such as 90, list order settles it between q1 and q2. If no sector
// accepts, a default point is returned.
TPoint3D TCustomVerlegeabschnittAngularList::GetClosestMittelpunkt(double aAngle) const {
    const double w = NormalizeAngle(aAngle);
    const auto between = [&](double lo, double hi) {
        // The angle is also tried a turn up and down, so that 10 matches the qRight range 270 to
        // 450 as 370.
        return (lo <= w && w <= hi) || (lo <= w + 360.0 && w + 360.0 <= hi) ||
               (lo <= w - 360.0 && w - 360.0 <= hi);
    };
    for (const auto& s : FObjects) {
        bool accepts = false;
        switch (GetQuadrant(s->FMittelpunkt)) {
            case qNothing:
                accepts = true;
                break;
            case q1:
                accepts = between(0, 90);
                break;
            case q2:
                accepts = between(90, 180);
                break;
            case q3:
                accepts = between(180, 270);
                break;
            case q4:
                accepts = between(270, 360);
                break;
            case qRight:
                accepts = between(270, 450);
                break;
            case qTop:
                accepts = between(0, 180);
                break;
            case qLeft:
                accepts = between(90, 270);
                break;
            case qBottom:
                accepts = between(180, 360);
                break;
        }
        if (accepts) return s->FMittelpunkt;
    }
    return TPoint3D{};
}

void TCustomVerlegeabschnittAngularList::Sort() {
    if (!FComparer) return;
    std::stable_sort(FObjects.begin(), FObjects.end(),
                     [this](const auto& l, const auto& r) { return FComparer(*l, *r) < 0; });
}

void TCustomVerlegeabschnittAngularList::GetStrangLagen(const TPointList& aOutline, double aFugenbreite,
                                                        const TCustomResultEU&,
                                                        std::vector<TStrangLage>& aLagen) const {
    aLagen.clear();
    for (std::size_t k = 0; k < FObjects.size(); ++k) {
        const TVerlegeabschnittAngular& s = *FObjects[k];
        if (s.FNoRails) continue;
        for (int i = 0; i < s.FAnzahlRails; ++i) {
            TStrangLage lage;
            lage.FAngle = s.Position(i);
            lage.FM = s.FMittelpunkt;
            lage.FStart = s.CalcStart(aOutline, lage.FAngle, aFugenbreite);
            // The index counts all sectors, including skipped ones, so it can be used directly on
            // FObjects later.
            lage.FIndexVerlegebereich = static_cast<std::int32_t>(k);
            aLagen.push_back(lage);
        }
    }
}

void TCustomVerlegeabschnittAngularList::VerlegeSchienen(
    const catalogue::TAnchorEUDB& aPZW, TCustomSchienenstrangList& aStranglist, const TCustomBeton& aBeton,
    const TCustomStuetze& aStuetze, const TStahlpilz* aStahlpilz, TCustomResultEU& R,
    TAnkerLaengeRundungstype aAnkerlaengeRundungsType, bool aZwischenschienenMoeglich,
    int aAnzahlLangeStraenge, TVerlegeart aVerlegeart, TBemessungsvorschriftPZW aBemessungsverfahren,
    int aAnkeranzahl, int aAnkerAnzahlC) const {
    VerlegeStraenge(aPZW, aStranglist, aBeton, aStuetze, aStahlpilz, R, aAnkerlaengeRundungsType, aVerlegeart,
                    aBemessungsverfahren, aAnkeranzahl, aAnkerAnzahlC);
    if (!aZwischenschienenMoeglich) return;
    const std::size_t count = aStranglist.Count();
    // Tries each inner string with its two neighbours; writing the bound as k + 1 < count avoids
    // an unsigned underflow for an empty list.
    for (std::size_t k = 1; k + 1 < count; ++k) {
        aStranglist.TryConvert(*aStranglist[k - 1], *aStranglist[k], *aStranglist[k + 1],
                               aAnzahlLangeStraenge);
    }
    // With a single sector, the first and last strings are also treated as neighbours, so the
    // triples across the end of the list are tried too.
    if (FObjects.size() == 1 && count > 3) {
        aStranglist.TryConvert(*aStranglist[count - 1], *aStranglist[0], *aStranglist[1],
                               aAnzahlLangeStraenge);
        aStranglist.TryConvert(*aStranglist[count - 2], *aStranglist[count - 1], *aStranglist[0],
                               aAnzahlLangeStraenge);
    }
    aStranglist.Sort();
}

void TCustomVerlegeabschnittAngularList::VerlegeZwischenelemente(
    TCustomSchienenstrangList& aStranglist, const TCustomBeton& aBeton, const TCustomStuetze& aStuetze,
    const TStahlpilz* aStahlpilz, TVerlegeart aVerlegeart, const TCustomResultEU& R) const {
    if (aVerlegeart != vaStandard && aVerlegeart != vaGeteiltOptimiert) return;
    const TCustomStahlpilzResult* pilzResult = R.GetStahlPilzResult();
    const bool usePilz = aStahlpilz != nullptr && pilzResult != nullptr && pilzResult->FIsVorhanden;
    // The start distance is measured from the steel head's outline if the result reports one as
    // present, otherwise from the support's.
    const TPointList outline = usePilz ? aStahlpilz->Points() : aStuetze.Points();
    const double j = aBeton.FFugenbreite.Value();
    const bool einVerlegebereich = IsEinVerlegebereich(aStuetze);
    const std::size_t count = aStranglist.Count();
    // Visits count - 1 down to 1, so that k - 1 is valid. The count is read before new strings are
    // added, which keeps them from being paired themselves.
    for (std::size_t k = count; k-- > 1;) {
        const TSchienenstrang& item = *aStranglist[k];
        const TSchienenstrang& before = *aStranglist[k - 1];
        // Neighbours in the list from different sectors have no common gap to fill.
        if (item.FIndexVerlegebereich != before.FIndexVerlegebereich) continue;
        const int index = item.FIndexVerlegebereich;
        if (index < 0 || static_cast<std::size_t>(index) >= FObjects.size()) continue;
        TSchienenstrang* neu = aStranglist.NewStrang(leaAngular);
        neu->FIndexVerlegebereich = index;
        neu->FM = item.FM;
        neu->FStandardschiene = false;
        neu->FEinVerlegebereich = einVerlegebereich;
        // Lifts the later angle by a turn when the pair straddles 0: 350 and 10 become 350 and
        // 370, with the middle at 360 instead of 180.
        const double angleK = item.FAngle > before.FAngle ? item.FAngle : item.FAngle + 360.0;
        neu->FAngle = (angleK + before.FAngle) / 2.0;
        const TAnkerschienenList& rails = item.SchienenList();
        if (rails.Count() < 2) continue;
        double start = FObjects[index]->CalcStart(outline, neu->FAngle, j);
        // Leaves the first rail's length free, then places the copies end to end. With an outline
        // distance of 120 and rails of 300, 250 and 250, the copies start at 420 and 670.
        start += rails[0]->FLength;
        for (std::size_t r = 1; r < rails.Count(); ++r) {
            TAnkerschiene* copy = neu->SchienenList().NewRail(neu);
            copy->Assign(*rails[r]);
            // Replaces the start copied by Assign, because the distance to the outline differs in
            // the new direction.
            copy->FStart = start;
            start += rails[r]->FLength;
        }
    }
    aStranglist.Sort();
}

}  // namespace pzw
