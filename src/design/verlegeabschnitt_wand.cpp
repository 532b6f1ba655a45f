/*
 * Turns the segments of a control perimeter into strips on the faces of a wall or long column and
 * lays stud strings on them. InitializeRundschnitt of either list builds its strips through
 * MakeStrip; each strip then needs its FAnzahlRails, from AddInitRails or AddRail, before its
 * VerlegeSchienen is called. Both VerlegeSchienen forms pick a routine from the laying type and
 * hand over to Verlege, which reads the side's check values from R, settles the stud distances,
 * plans one set of rails and repeats it at every point CalcM gives. Verlege also writes distances
 * and area extents back to R, so strips laid with the same R overwrite each other's values and the
 * last one laid remains.
 */
#include "design/verlegeabschnitt_wand.h"

#include <algorithm>
#include <cmath>

#include "design/schienenplan.h"
#include "geometry/tolerance.h"
#include "parameter/model/beton.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/seams/catalogue_access.h"
#include "persist/persist_types.h"

namespace pzw {

// ---- strip ----

TPoint3D TVerlegeabschnittHalfOrthogonalLineWand::CalcM(int inx, TStuetzeRaenderSet aRaender, double aQ,
                                                        double sQ) const {
    // MakeStrip runs right strips upward, top strips to the left, left strips downward and bottom
    // strips to the right. The edge tested below is the one met at FP1, so swapping FP1 and FP2
    // would measure from the opposite edge.
    const TPoint3D u = (FP2 - FP1).Normalize();
    // The slab edge at the strip's start, by the direction the strip runs in.
    bool randAmStart = false;
    if (u.Equals(TPoint3D{0, 1, 0}))
        randAmStart = aRaender.Contains(srtUnten);
    else if (u.Equals(TPoint3D{0, -1, 0}))
        randAmStart = aRaender.Contains(srtOben);
    else if (u.Equals(TPoint3D{1, 0, 0}))
        randAmStart = aRaender.Contains(srtLinks);
    else if (u.Equals(TPoint3D{-1, 0, 0}))
        randAmStart = aRaender.Contains(srtRechts);
    else
        return FP1 + u * (sQ * inx);
    // With sQ = 200 and aQ = 60, string 2 lies 60 + 400 = 460 from FP1 at a slab edge and 100 +
    // 400 = 500 without one. A strip in a skew direction has returned above with no offset, its
    // string 0 on FP1 itself.
    const double offset = randAmStart ? aQ : sQ / 2.0;
    return FP1 + u * offset + u * (sQ * inx);
}

namespace {

// The routine decides the spacings, area extents, stud limits and rail plan in Verlege. A new
// value has to be sorted into the predicates below too, since Verlege's switch sends whatever it
// does not name to the optimised column case.
enum class TWandRoutine {
    WandGeteilt,
    WandUnGeteilt,
    StuetzeStandard,
    StuetzeGeteiltOptimiert,
    StuetzeUnGeteiltOptimiert,
    StuetzeUnGeteilt,
    StuetzeFundamentGeteilt,
    StuetzeFundamentUnGeteilt
};

TWandRoutine WandRoutine(TVerlegeart aVerlegeart) {
    return aVerlegeart == vaStandard || aVerlegeart == vaGeteiltOptimiert ? TWandRoutine::WandGeteilt
                                                                          : TWandRoutine::WandUnGeteilt;
}

// The footing test comes first because a footing knows just two routines: standard counts as split
// there, and both unsplit types fall together.
TWandRoutine StuetzeRoutine(TVerlegeart aVerlegeart, TBauteilposition aBauteilposition) {
    if (IsFundament(aBauteilposition))
        return aVerlegeart == vaStandard || aVerlegeart == vaGeteiltOptimiert
                   ? TWandRoutine::StuetzeFundamentGeteilt
                   : TWandRoutine::StuetzeFundamentUnGeteilt;
    switch (aVerlegeart) {
        case vaStandard:
            return TWandRoutine::StuetzeStandard;
        case vaGeteiltOptimiert:
            return TWandRoutine::StuetzeGeteiltOptimiert;
        case vaUnGeteiltOptimiert:
            return TWandRoutine::StuetzeUnGeteiltOptimiert;
        case vaUnGeteilt:
            return TWandRoutine::StuetzeUnGeteilt;
    }
    // Reached only by a value outside the four cases, which is then laid as standard.
    return TWandRoutine::StuetzeStandard;
}

bool IsWand(TWandRoutine r) {
    return r == TWandRoutine::WandGeteilt || r == TWandRoutine::WandUnGeteilt;
}
bool IsFundamentRoutine(TWandRoutine r) {
    return r == TWandRoutine::StuetzeFundamentGeteilt || r == TWandRoutine::StuetzeFundamentUnGeteilt;
}
bool IsUnGeteilt(TWandRoutine r) {
    return r == TWandRoutine::WandUnGeteilt || r == TWandRoutine::StuetzeUnGeteiltOptimiert ||
           r == TWandRoutine::StuetzeUnGeteilt || r == TWandRoutine::StuetzeFundamentUnGeteilt;
}
// Three studs in area C (the first rail's second stud at s1 / 2) where the routine allows it.
bool HasPatternB(TWandRoutine r) {
    // For the routines left out, Verlege plans two studs in area C even when the caller asks for
    // three.
    return r == TWandRoutine::StuetzeGeteiltOptimiert || r == TWandRoutine::StuetzeUnGeteiltOptimiert ||
           IsFundamentRoutine(r);
}

// The direction of a side's strings; -1 for a strip without a side.
double SideAngle(TPZWDirection aDirection) {
    // The angle is the key by which Verlege finds a side's earlier strings, so it has to agree
    // with the FAngle the strings receive from CalcAngle. The -1 makes Verlege skip the removal.
    switch (aDirection) {
        case qRight:
            return 0.0;
        case qTop:
            return 90.0;
        case qLeft:
            return 180.0;
        case qBottom:
            return 270.0;
        default:
            return -1.0;
    }
}

// The distance rules of the list base, which the strips always use.
class TBasisRegeln : public TCustomVerlegeabschnittList {
  public:
    // Gives ls alone, whereas the strip lists add 1.5 times the effective depth in their own
    // override.
    double GetBereichAussen(double ls, double) const override { return ls; }

  protected:
    void GetStrangLagen(const TPointList&, double, const TCustomResultEU&,
                        std::vector<TStrangLage>&) const override {}
    TLeistenanordnung GetLeistenanordnung() const override { return leaHalfOrthogonalWand; }
};

// Lays the strings of one strip by one routine.
void Verlege(const TVerlegeabschnittHalfOrthogonalLineWand& aStrip, TWandRoutine aRoutine,
             const TResultEC2_Z90_9_901ItemList* aItems, const catalogue::TAnchorEUDB& aPZW,
             TCustomSchienenstrangList& aStranglist, const TBetonEU& aBeton, const TCustomStuetze& aStuetze,
             TCustomResultEU& R, TAnkerLaengeRundungstype aAnkerlaengeRundungsType, int aAnkeranzahl,
             int aAnkerAnzahlC) {
    const TResultEC2_Z90_9_901Item* item =
        aItems != nullptr ? aItems->GetItemByDirection(aStrip.FDirection) : nullptr;
    // This has to come before the removal below: a side without check values keeps its earlier
    // strings, and R stays unchanged.
    if (item == nullptr) return;

    // This side's earlier strings go; those of the other sides stay.
    const double angle = SideAngle(aStrip.FDirection);
    // Strings are matched by angle and not by strip, so two strips on the same face laid into one
    // list replace each other's strings. Null entries stay in the list.
    if (angle >= 0.0) {
        auto& items = aStranglist.FItems;
        items.erase(
            std::remove_if(items.begin(), items.end(),
                           [&](const auto& s) { return s != nullptr && SameValue(s->FAngle, angle); }),
            items.end());
    }

    const TBauteilposition pos = aBeton.FBauteilposition;
    const double d = aBeton.Nutzhoehe();
    const double e = aBeton.Einbindetiefe();
    const double j = aBeton.FFugenbreite.Value();
    const double dk = aPZW.dk.Value();
    const double ls = item->Fls;
    const double sl = item->Fsl;
    const double ml = R.FMaxAnkerabstand;
    // A working copy that the footing limits may lower; the caller learns of a reduction only
    // through R.FAnkeranzahlReduziert.
    int n = aAnkeranzahl;
    const int C = aAnkerAnzahlC;
    const TBasisRegeln regeln;

    // Distances along a string: a0 from the face to the first stud, s1 the first spacing, s2 each
    // later one.
    double a0, s1;
    int s2;
    switch (aRoutine) {
        case TWandRoutine::WandGeteilt:
        case TWandRoutine::WandUnGeteilt:
            // Walls derive all three distances from the one radial spacing: sl = 150 gives a0 = 75
            // and s1 = s2 = 150.
            a0 = RoundEven(sl / 2.0);
            s1 = RoundEven(sl);
            s2 = RoundEven(sl);
            break;
        case TWandRoutine::StuetzeStandard:
        case TWandRoutine::StuetzeUnGeteilt:
            a0 = item->FFirst;
            s1 = sl;
            s2 = item->Fsl;
            break;
        default:
            a0 = item->FFirst;
            s1 = sl;
            if (aRoutine == TWandRoutine::StuetzeFundamentGeteilt ||
                aRoutine == TWandRoutine::StuetzeFundamentUnGeteilt) {
                // The laying type passed is the unsplit optimised one for split rails as well, so
                // both forms get the same s2. It is found for the full stud count and is not
                // worked out again when n drops below.
                s2 = pos == btStreifenFundament ? regeln.TCustomVerlegeabschnittList::GetSecondAnkerabstand(
                                                      vaUnGeteiltOptimiert, d, e, ml, a0, aPZW, n, C)
                                                : regeln.GetSecondAnkerabstandFundament(
                                                      vaUnGeteiltOptimiert, d, e, ml, a0, aPZW, n, C);
            } else {
                s2 = regeln.TCustomVerlegeabschnittList::GetSecondAnkerabstand(vaUnGeteiltOptimiert, d, e, ml,
                                                                               a0, aPZW, n, C);
            }
            break;
    }
    if (IsFundamentRoutine(aRoutine)) {
        // With d = 200 and a reach of 150, area C ends at 160 and area D at max(160, 150) = 160,
        // while the outer extent uses the plain reach: 300 + 150 = 450.
        R.FBereichC = 0.8 * d;
        const double reach = aRoutine == TWandRoutine::StuetzeFundamentGeteilt ? ml : ls;
        R.FBereichD = std::max(0.8 * d, reach);
        R.FBereichAussen = 1.5 * d + reach;
    } else {
        // With d = 200 and ls = 300 this gives 200, 300 and 600.
        R.FBereichC = d;
        R.FBereichD = std::max(d, ls);
        R.FBereichAussen = 1.5 * d + ls;
    }
    // Stored before the footing limits are applied, so a later change to s1 has to be written to R
    // again, as the strip footing branch does.
    R.FErsterAbstand.SetValueInGlobalUnit(s1, false);
    R.FErsterAnker.SetValueInGlobalUnit(a0, false);
    R.FZweiterAbstand = s2;

    // Footings: the studs must stay inside the overhang less the bottom cover.
    const double reachMax = aBeton.GetFundamentueberstand().GetValue() - aBeton.BetondeckungUnten();
    // On a strip footing the limit holds for walls and columns alike, on a single footing only for
    // columns.
    const bool streifen = pos == btStreifenFundament && (IsWand(aRoutine) || IsFundamentRoutine(aRoutine));
    const bool einzel = pos == btEinzelfundament && IsFundamentRoutine(aRoutine);
    if (streifen) {
        // Compares the outer edge of the last stud plus 20 with the limit. It captures by
        // reference and so sees each new n. With a0 = 75, s1 = s2 = 150, dk = 60 and a limit of
        // 600, five studs reach 75 + 150 + 450 + 30 + 20 = 725 and four reach 575, so n ends at 4.
        auto tooFar = [&] { return a0 + s1 + (n - 2) * s2 + dk / 2.0 + 20.0 > reachMax; };
        // Bounded by n: each pass drops one stud, never below two.
        while (tooFar() && n > 2) {
            R.FAnkeranzahlReduziert = true;
            --n;
        }
        if (tooFar()) {
            // Two studs are still too long, so the first spacing gives way: with the distances
            // above and a limit of 250 they reach 275, and s1 becomes 250 - 20 - 30 - 75 = 125.
            s1 = std::floor(reachMax - 20.0 - dk / 2.0 - a0);
            R.FErsterAbstand.SetValueInGlobalUnit(s1, false);
        }
    } else if (einzel) {
        // a0 + s1 is the position of the last stud in area C, so n - C spacings follow it: with C
        // = 3 and n = 5 that is two. Unlike on the strip footing, s1 is kept when two studs are
        // still too long.
        while (a0 + s1 + (n - C) * s2 + dk / 2.0 + 20.0 > reachMax && n > 2) {
            R.FAnkeranzahlReduziert = true;
            --n;
        }
    }

    // Any count other than 3 is planned as 2.
    const int cc = HasPatternB(aRoutine) && C == 3 ? 3 : 2;
    const int h = DivTrunc(s2, 2);
    TRailPlans rails;
    // Planned after the reductions, so the rails hold the lowered n and the shortened s1. One plan
    // serves all strings of the strip.
    if (IsUnGeteilt(aRoutine)) {
        rails = PlanUngeteilteSchiene(n, cc, s1, a0, s2, h, j);
    } else {
        TAnchorIntegerList counts;
        if (aRoutine == TWandRoutine::StuetzeStandard)
            TCustomVerlegeabschnittList::SplitAnchorsStandard(n, counts);
        else
            TCustomVerlegeabschnittList::SplitAnchorsOptimized(n, counts, C);
        rails = PlanGeteilt(counts, cc, s1, a0, s2, j);
    }
    const bool capped =
        (aRoutine == TWandRoutine::WandGeteilt || aRoutine == TWandRoutine::WandUnGeteilt)
            ? streifen
            : IsFundamentRoutine(aRoutine) && (pos == btEinzelfundament || pos == btStreifenFundament);
    // reachMax comes from the footing overhang, so it must not limit rails in other positions.
    if (capped) CapLength(rails, reachMax);

    // The empty set for columns makes each edge test in CalcM fail, so the edge distance Faq has
    // no effect there.
    const TStuetzeRaenderSet raender = IsWand(aRoutine) ? aStuetze.FRaender : TStuetzeRaenderSet{};
    const TLeistenanordnung art =
        aRoutine == TWandRoutine::WandUnGeteilt ? leaAngular : leaHalfOrthogonalWand;
    const double height = aBeton.GetAnkerlaenge(aAnkerlaengeRundungsType).GetValue();
    const std::string ankertyp = GUIDToString(aPZW.GUID);
    const double start = aStrip.CalcStart(TPointList{}, j);
    // With FAnzahlRails at 0 the side ends up without strings, as its earlier ones are already
    // gone.
    for (int i = 0; i < aStrip.FAnzahlRails; ++i) {
        TSchienenstrang* strang = aStranglist.NewStrang(art);
        strang->FIndexVerlegebereich = -1;
        strang->FAngle = aStrip.CalcAngle(i);
        strang->FM = aStrip.CalcM(i, raender, item->Faq, item->Fsq);
        strang->FEinVerlegebereich = false;
        strang->FMaxAbstandC = item->Fsqmax;
        LegeSchienen(*strang, rails, start, ankertyp, height, dk);
    }
}

}  // namespace

void TVerlegeabschnittHalfOrthogonalLineWand::VerlegeSchienen(
    const catalogue::TAnchorEUDB& aPZW, TCustomSchienenstrangList& aStranglist, const TBetonEU& aBeton,
    const TCustomStuetze& aStuetze, TResultEC2_Z90_9_901Wand& R,
    TAnkerLaengeRundungstype aAnkerlaengeRundungsType, TVerlegeart aVerlegeart, int aAnkeranzahl,
    int aAnkerAnzahlC) const {
    // The position in the building does not affect the choice of a wall routine; Verlege applies
    // the strip footing limits by itself.
    Verlege(*this, WandRoutine(aVerlegeart), R.FItems.get(), aPZW, aStranglist, aBeton, aStuetze, R,
            aAnkerlaengeRundungsType, aAnkeranzahl, aAnkerAnzahlC);
}

void TVerlegeabschnittHalfOrthogonalLineWand::VerlegeSchienen(
    const catalogue::TAnchorEUDB& aPZW, TCustomSchienenstrangList& aStranglist, const TBetonEU& aBeton,
    const TCustomStuetze& aStuetze, TResultEC2_Z90_9_901Stuetze& R,
    TAnkerLaengeRundungstype aAnkerlaengeRundungsType, TVerlegeart aVerlegeart, int aAnkeranzahl,
    int aAnkerAnzahlC) const {
    Verlege(*this, StuetzeRoutine(aVerlegeart, aBeton.FBauteilposition), R.FItems.get(), aPZW, aStranglist,
            aBeton, aStuetze, R, aAnkerlaengeRundungsType, aAnkeranzahl, aAnkerAnzahlC);
}

int TVerlegeabschnittComparer_Wand::Compare(const TVerlegeabschnittHalfOrthogonalLineWand& aLeft,
                                            const TVerlegeabschnittHalfOrthogonalLineWand& aRight) const {
    // The swapped arguments give the descending order: for x = 150 against -150 the result is
    // negative and the right face comes first. Strips on the same face compare equal and keep
    // their perimeter order.
    return CompareValue(aRight.FP1.x, aLeft.FP1.x);
}

// ---- lists ----

TVerlegeabschnittlistEC2Ex::TComparer TVerlegeabschnittlistEC2Ex::WandComparer() {
    return [](const TVerlegeabschnittHalfOrthogonalLineWand& l,
              const TVerlegeabschnittHalfOrthogonalLineWand& r) {
        return TVerlegeabschnittComparer_Wand().Compare(l, r);
    };
}

THalfOrthogonalTyp TVerlegeabschnittlistEC2Ex::AddInitRails() {
    // Sets the count rather than raising it, so rails added earlier with AddRail are lost.
    for (auto& s : FObjects) s->FAnzahlRails = 1;
    return hotOK;
}

TVerlegeabschnittHalfOrthogonalLineWand* TVerlegeabschnittlistEC2Ex::GetVerlegebereichAtPoint(
    const TPoint3D& P) const {
    // The strip stays owned by FObjects; the pointer is invalid once InitializeRundschnitt
    // rebuilds the list.
    return FirstStripAt(FObjects, P);
}

void TVerlegeabschnittlistEC2Ex::Sort() {
    SortStrips(FObjects, FComparer);
}

std::unique_ptr<TVerlegeabschnittHalfOrthogonalLineWand> TVerlegeabschnittlistEC2Ex::MakeStrip(
    const TPoint3D& P1, const TPoint3D& P2, double hx, double hy, bool aWithTopBottom) {
    auto s = std::make_unique<TVerlegeabschnittHalfOrthogonalLineWand>();
    // The cross product points to the right of the running direction, which is outward when the
    // perimeter runs counter-clockwise. A segment from (400, -500) to (400, 500) has the normal
    // (1, 0, 0); with hx = 150 and hy = 300 it becomes the right strip from (150, -300) to (150,
    // 300).
    const TPoint3D n = (P2 - P1).Cross(TPoint3D{0, 0, 1}).Normalize();
    if (n.Equals(TPoint3D{1, 0, 0})) {
        s->FDirection = qRight;
        s->FP1 = TPoint3D{hx, std::max(-hy, P1.y), 0};
        s->FP2 = TPoint3D{hx, std::min(hy, P2.y), 0};
    } else if (n.Equals(TPoint3D{-1, 0, 0})) {
        s->FDirection = qLeft;
        // Left strips run downward, so the start is clipped at the top and the end at the bottom,
        // the reverse of the right side. Keeping the running direction matters to CalcM and to the
        // joining of strips.
        s->FP1 = TPoint3D{-hx, std::min(hy, P1.y), 0};
        s->FP2 = TPoint3D{-hx, std::max(-hy, P2.y), 0};
    } else if (aWithTopBottom && n.Equals(TPoint3D{0, 1, 0})) {
        s->FDirection = qTop;
        s->FP1 = TPoint3D{std::min(P1.x, hx), hy, 0};
        s->FP2 = TPoint3D{std::max(P2.x, -hx), hy, 0};
    } else if (aWithTopBottom && n.Equals(TPoint3D{0, -1, 0})) {
        s->FDirection = qBottom;
        s->FP1 = TPoint3D{std::max(P1.x, -hx), -hy, 0};
        s->FP2 = TPoint3D{std::min(P2.x, hx), -hy, 0};
    } else {
        // The end points stay as constructed. The callers still add such a strip to the list, so
        // code walking FObjects has to expect qNothing.
        s->FDirection = qNothing;
    }
    return s;
}

std::unique_ptr<TVerlegeabschnittlistEC2Wand> TVerlegeabschnittlistEC2Wand::Make(TBemessungsvorschriftPZW,
                                                                                 TComparer aComparer) {
    return std::make_unique<TVerlegeabschnittlistEC2Wand>(std::move(aComparer));
}

void TVerlegeabschnittlistEC2Wand::InitializeRundschnitt(const TCustomRundschnitt& aRundschnitt,
                                                         const TCustomStuetze& aStuetze) {
    FObjects.clear();
    const double hx = aStuetze.A() / 2.0, hy = aStuetze.B() / 2.0;
    for (const auto& seg : aRundschnitt.List()) {
        if (seg->Typ() != rtRegular && seg->Typ() != rtRegularGap) continue;
        // Without top and bottom faces, a segment along the short side of the wall yields a strip
        // without a side.
        FObjects.push_back(MakeStrip(seg->P1(), seg->P2(), hx, hy, false));
    }
}

std::unique_ptr<TVerlegeabschnittlistEC2Stuetze> TVerlegeabschnittlistEC2Stuetze::Make(
    TBemessungsvorschriftPZW, TComparer aComparer) {
    return std::make_unique<TVerlegeabschnittlistEC2Stuetze>(std::move(aComparer));
}

void TVerlegeabschnittlistEC2Stuetze::InitializeRundschnitt(const TCustomRundschnitt& aRundschnitt,
                                                            const TCustomStuetze& aStuetze,
                                                            const TStahlpilz* aStahlpilz, bool aIsStahlPilz) {
    FObjects.clear();
    double hx = aStuetze.A() / 2.0, hy = aStuetze.B() / 2.0;
    // When the head is flagged but null, the column's own size remains in force.
    if (aIsStahlPilz && aStahlpilz != nullptr) {
        hx = aStahlpilz->x().GetValueIn(lu_mm) / 2.0;
        hy = aStahlpilz->y().GetValueIn(lu_mm) / 2.0;
    }
    for (const auto& seg : aRundschnitt.List()) {
        if (seg->Typ() != rtDivider) continue;
        FObjects.push_back(MakeStrip(seg->P1(), seg->P2(), hx, hy, true));
        // Joining right after each addition lets a chain of segments collapse into one strip: a-b
        // and b-c become a-c before c-d arrives. It relies on perimeter order, so it has to happen
        // before any Sort.
        if (FObjects.size() > 1) MergeNeighbours(FObjects.size() - 2, FObjects.size() - 1);
    }
    // Here the last strip absorbs the first: in A, B, C with C ending where A starts, the result
    // is B, C, and C reaches to the end of A.
    if (FObjects.size() > 1) MergeNeighbours(FObjects.size() - 1, 0);
}

void TVerlegeabschnittlistEC2Stuetze::MergeNeighbours(std::size_t i, std::size_t j) {
    if (FObjects.size() <= 1 || i >= FObjects.size() || j >= FObjects.size() || i == j) return;
    if (!FObjects[i]->FP2.Equals(FObjects[j]->FP1)) return;
    // The end point has to be taken over before the erase, which destroys strip j and, when j lies
    // before i, moves strip i down one place. Strip i keeps its own FDirection.
    FObjects[i]->FP2 = FObjects[j]->FP2;
    FObjects.erase(FObjects.begin() + static_cast<std::ptrdiff_t>(j));
}

}  // namespace pzw
