/*
 * Holds the geometry and bookkeeping of stud rails: studs sit on rails, rails on a string, and a
 * list holds the strings. Each level owns the one below, and counts, maximum distances and stud
 * lengths are passed down level by level. Positions are one-dimensional until PointAt turns them
 * into points: a stud lies at its rail's FStart plus its own FPosition, measured from the string's
 * centre FM in the direction FAngle. Rails point back to their string through FParentStrang, which
 * must be renewed after rails are copied. The list also orders its strings, shortens some into
 * intermediate ones and reports those whose studs or rails collide.
 */
#include "parameter/model/schienenstrang.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/intersections.h"
#include "geometry/tolerance.h"
#include "parameter/persistence/geometry_persist.h"
#include "parameter/persistence/quantity_persist.h"
#include "units/checked_int.h"

namespace pzw {

PZW_PERSIST_REGISTER(TAnker, TCustomParameter, "Schienenstrang.TAnker") {
    PZW_FIELD(FPosition);
    PZW_FIELD(FHeight);
    PZW_FIELD(FDurchmesserMax);
    PZW_FIELD(FBereich);
}

PZW_PERSIST_REGISTER(TAnkerList, TObjectList<TAnker>, "Schienenstrang.TAnkerList") {
    c.Attributes(PersistObjectList(true, false));
}

// FParentStrang is not among the stored fields; it is a plain back pointer that NewRail and
// UpdateAnkerschienenParentStrang set.
PZW_PERSIST_REGISTER(TAnkerschiene, TCustomParameter, "Schienenstrang.TAnkerschiene") {
    PZW_FIELD(FStart);
    PZW_FIELD(FLength);
    PZW_FIELD(FAnkertyp);
    PZW_FIELD(FAnkerList);
    PZW_FIELD(FWidth);
    PZW_FIELD(FHeight);
}

PZW_PERSIST_REGISTER(TAnkerschienenList, TObjectList<TAnkerschiene>, "Schienenstrang.TAnkerschienenList") {
    c.Attributes(PersistObjectList(true, false));
}

PZW_PERSIST_REGISTER(TSchienenstrang, TCustomParameter, "Schienenstrang.TSchienenstrang") {
    PZW_FIELD(FAnkerschienenList);
    PZW_FIELD(FWidth);
    PZW_FIELD(FValid);
    PZW_FIELD(FAngle);
    PZW_FIELD(FEinVerlegebereich);
    PZW_FIELD(FGroupIndex);
    PZW_FIELD(FIndexVerlegebereich);
    PZW_FIELD(FLeistenanordnung);
    PZW_FIELD(FM);
    PZW_FIELD(FMaxAbstandC);
    PZW_FIELD(FStandardschiene);
}

PZW_PERSIST_REGISTER(TCustomSchienenstrangList, TObjectList<TSchienenstrang>,
                     "Schienenstrang.TCustomSchienenstrangList") {
    c.Attributes(PersistObjectList(true, false));
}

// ---- studs ----

void TAnker::Assign(const TAnker& aSource) {
    FPosition = aSource.FPosition;
    FHeight = aSource.FHeight;
    FDurchmesserMax = aSource.FDurchmesserMax;
    FBereich = aSource.FBereich;
}

// The list owns the new stud; the returned pointer is only for filling it in.
TAnker* TAnkerList::NewAnker() {
    return Add(std::make_unique<TAnker>());
}

// Makes deep copies. The source must be a different list, because Clear would otherwise empty it
// before the loop starts.
void TAnkerList::Assign(const TAnkerList& aSource) {
    Clear();
    for (const auto& a : aSource.FItems) NewAnker()->Assign(*a);
}

// Searches from the back, so the stud in range beC with the highest list index is found, whatever
// its FPosition; nullptr when the rail has none.
TAnker* TAnkerList::GetLastAnkerC() const {
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->FBereich == beC) return it->get();
    return nullptr;
}

// ---- rails ----

TAnkerschiene::TAnkerschiene()
    : FAnkerList(std::make_unique<TAnkerList>()), FWidth(0.0, lu_mm), FHeight(0.0, lu_mm) {}

// The constructor leaves width and height at 0 mm. The 30 x 3 mm cross-section comes from this
// call, which NewRail makes for each rail it adds.
void TAnkerschiene::Initialize() {
    FWidth.SetValueAndUnit(30.0, lu_mm, true);
    FHeight.SetValueAndUnit(3.0, lu_mm, true);
}

// FParentStrang stays as it is, since the copy belongs to another string than the source.
void TAnkerschiene::Assign(const TAnkerschiene& aSource) {
    FAnkerList->Assign(*aSource.FAnkerList);
    FAnkertyp = aSource.FAnkertyp;
    FStart = aSource.FStart;
    FLength = aSource.FLength;
    FWidth.Assign(aSource.FWidth);
    FHeight.Assign(aSource.FHeight);
}

int TAnkerschiene::AnchorCountC() const {
    return static_cast<int>(std::count_if(FAnkerList->FItems.begin(), FAnkerList->FItems.end(),
                                          [](const auto& a) { return a->FBereich == beC; }));
}

bool TAnkerschiene::HasAnkerBereichC() const {
    return AnchorCountC() > 0;
}

bool TAnkerschiene::HasAnkerBereichD() const {
    return std::any_of(FAnkerList->FItems.begin(), FAnkerList->FItems.end(),
                       [](const auto& a) { return a->FBereich == beD; });
}

// Distance of the farthest stud from the string's centre, not from the rail's start: a rail
// starting at 100 with studs at 50 and 150 gives 250. Without studs the result is 0, so the minus
// infinity used as a start value never gets out.
double TAnkerschiene::GetMaxAbstandAnker() const {
    if (FAnkerList->FItems.empty()) return 0.0;
    double r = -std::numeric_limits<double>::infinity();
    for (const auto& a : FAnkerList->FItems) r = std::max(r, FStart + a->FPosition);
    return r;
}

// The offset from the string's centre; FM is not added. FParentStrang must be set, because the
// rail itself does not know its angle. With an angle of 90 and a start of 200 the offset is about
// (0, 200).
double TAnkerschiene::GetXStart() const {
    return FStart * std::cos(FParentStrang->FAngle * M_PI / 180.0);
}

double TAnkerschiene::GetYStart() const {
    return FStart * std::sin(FParentStrang->FAngle * M_PI / 180.0);
}

// The length of a stud is kept in its FHeight; the FHeight of the rail is a different value and
// stays unchanged.
void TAnkerschiene::UpdateAnchorLength(double aAnchorLength) {
    for (auto& a : FAnkerList->FItems) a->FHeight = aAnchorLength;
}

// Sets the parent before the rail enters the list, so a rail added with a real string can be asked
// for GetXStart and GetYStart at once. The list keeps ownership.
TAnkerschiene* TAnkerschienenList::NewRail(TSchienenstrang* aParent) {
    auto rail = std::make_unique<TAnkerschiene>();
    rail->FParentStrang = aParent;
    rail->Initialize();
    return Add(std::move(rail));
}

void TAnkerschienenList::Assign(const TAnkerschienenList& aSource) {
    Clear();
    // The rails have no parent after this loop. The owning string has to call
    // UpdateAnkerschienenParentStrang next, as TSchienenstrang::Assign does, before anything asks
    // a rail for its x or y start.
    for (const auto& r : aSource.FItems) NewRail(nullptr)->Assign(*r);
}

int TAnkerschienenList::AnchorCount() const {
    int n = 0;
    for (const auto& r : FItems) n += r->AnchorCount();
    return n;
}

int TAnkerschienenList::AnchorCountC() const {
    int n = 0;
    for (const auto& r : FItems) n += r->AnchorCountC();
    return n;
}

// Still measured from the string's centre; the string's own version takes off the start of the
// first rail.
double TAnkerschienenList::GetMaxAbstandAnker() const {
    if (FItems.empty()) return 0.0;
    double r = -std::numeric_limits<double>::infinity();
    for (const auto& rail : FItems) r = std::max(r, rail->GetMaxAbstandAnker());
    return r;
}

// Goes by list order instead of searching for a maximum: the last stud of the last rail, measured
// from the start of the first rail. With rails starting at 100 and 400 and the last stud at 150 on
// the second, this gives 150 + 400 - 100 = 450.
double TAnkerschienenList::GetLastAnkerPosition() const {
    if (FItems.empty() || FItems.back()->FAnkerList->FItems.empty()) return 0.0;
    const TAnkerschiene& last = *FItems.back();
    return last.FAnkerList->FItems.back()->FPosition + last.FStart - FItems.front()->FStart;
}

// ---- strings ----

TSchienenstrang::TSchienenstrang() : FAnkerschienenList(std::make_unique<TAnkerschienenList>()) {}

void TSchienenstrang::Assign(const TSchienenstrang& aSource) {
    FAnkerschienenList->Assign(*aSource.FAnkerschienenList);
    // Must follow the copy of the rails, which arrive with a null parent.
    UpdateAnkerschienenParentStrang();
    FM = aSource.FM;
    FWidth = aSource.FWidth;
    FValid = aSource.FValid;
    FAngle = aSource.FAngle;
    FEinVerlegebereich = aSource.FEinVerlegebereich;
    FGroupIndex = aSource.FGroupIndex;
    FIndexVerlegebereich = aSource.FIndexVerlegebereich;
    FLeistenanordnung = aSource.FLeistenanordnung;
    FMaxAbstandC = aSource.FMaxAbstandC;
    FStandardschiene = aSource.FStandardschiene;
}

TAnkerschiene* TSchienenstrang::First() const {
    return FAnkerschienenList->FItems.empty() ? nullptr : FAnkerschienenList->FItems.front().get();
}

TAnkerschiene* TSchienenstrang::Last() const {
    return FAnkerschienenList->FItems.empty() ? nullptr : FAnkerschienenList->FItems.back().get();
}

// Adds up the rails alone: neither the distance from FM to the first rail nor a space between two
// rails counts. Rails of 300 and 450 give 750.
double TSchienenstrang::Length() const {
    double l = 0.0;
    for (const auto& r : FAnkerschienenList->FItems) l += r->FLength;
    return l;
}

bool TSchienenstrang::HasAnkerBereichC() const {
    return std::any_of(FAnkerschienenList->FItems.begin(), FAnkerschienenList->FItems.end(),
                       [](const auto& r) { return r->HasAnkerBereichC(); });
}

bool TSchienenstrang::HasAnkerBereichD() const {
    return std::any_of(FAnkerschienenList->FItems.begin(), FAnkerschienenList->FItems.end(),
                       [](const auto& r) { return r->HasAnkerBereichD(); });
}

double TSchienenstrang::GetMaxAbstandAnker() const {
    const auto& rails = FAnkerschienenList->FItems;
    if (rails.empty()) return 0.0;
    // The first rail in the list sets the zero point. With rails starting at 100 and 400 and the
    // farthest stud at 150 on the second, the result is 550 - 100 = 450.
    const double start = rails.front()->FStart;
    double r = -std::numeric_limits<double>::infinity();
    for (const auto& rail : rails) r = std::max(r, rail->GetMaxAbstandAnker() - start);
    return r;
}

// Half the angle that the string's width takes up as seen from FM at the start of the first rail:
// a width of 30 at a start of 100 gives atan(0.15), about 8.5 degrees. The string needs at least
// one rail, because First() is used unchecked.
double TSchienenstrang::GetDeltaAngle() const {
    return std::atan((FWidth / 2.0) / First()->FStart) * 180.0 / M_PI;
}

// Distances count from FM, so FStart plus FPosition of a stud can be passed in directly.
TPoint3D TSchienenstrang::PointAt(double aDistance) const {
    return GetPointOnCircle(FM, aDistance, FAngle);
}

TPointList TSchienenstrang::ExtensionAsPointList() const {
    const double w = FWidth, s = First()->FStart, L = Length();
    const double a = FAngle * M_PI / 180.0, c = std::cos(a), sn = std::sin(a);
    TPointList r;
    // The corners are set out with the string along the x axis, then turned by FAngle and moved to
    // FM. The turn has to come first, as it is about the origin.
    for (const TPoint3D& p :
         {TPoint3D{s, w / 2, 0}, TPoint3D{s, -w / 2, 0}, TPoint3D{L, -w / 2, 0}, TPoint3D{L, w / 2, 0}})
        r.push_back(TPoint3D{p.x * c - p.y * sn + FM.x, p.x * sn + p.y * c + FM.y, FM.z});
    return r;
}

// Checks the string against itself by comparing neighbours in list order only, so rails and studs
// have to be stored in order of distance. Distances of 100, 150 and 250 with a diameter of 60
// collide at the first pair; a spacing equal to the diameter does not.
bool TSchienenstrang::HasIntersectionAnchor() const {
    std::vector<double> v;
    for (const auto& r : FAnkerschienenList->FItems)
        for (const auto& a : r->FAnkerList->FItems) v.push_back(r->FStart + a->FPosition);
    // One diameter, that of the very first stud, serves for the whole string. The first rail must
    // exist and hold a stud: at(0) throws on an empty list.
    const double d = First()->FAnkerList->FItems.at(0)->FDurchmesserMax;
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        if (std::fabs(v[i + 1] - v[i]) < d) return true;
    return false;
}

namespace {

struct TStudPoint {
    TPoint3D P;
    double D;
};

// Takes the studs of a string into the plane of the slab, rail by rail, each with its own head
// diameter.
std::vector<TStudPoint> StudPoints(const TSchienenstrang& aStrang) {
    std::vector<TStudPoint> r;
    for (const auto& rail : aStrang.SchienenList().FItems)
        for (const auto& a : rail->FAnkerList->FItems)
            r.push_back({aStrang.PointAt(rail->FStart + a->FPosition), a->FDurchmesserMax});
    return r;
}

// Compares every stud of one string with every stud of the other and stops at the first hit. Heads
// that just touch, at a distance equal to the larger diameter, do not collide.
bool StudsCollide(const std::vector<TStudPoint>& aLeft, const std::vector<TStudPoint>& aRight) {
    for (const auto& a : aLeft)
        for (const auto& b : aRight)
            if (a.P.Distance(b.P) < std::max(a.D, b.D)) return true;
    return false;
}

// Which pairs of strings have colliding studs (a stud of one closer to a stud of the other than
// the larger of their head diameters). The studs are swept in the order of x, so each is compared
// only with those less than the largest head diameter further along x; with a value that is not
// finite, or no positive diameter, every pair is compared.
class TStudCollisions {
  public:
    explicit TStudCollisions(const std::vector<std::unique_ptr<TSchienenstrang>>& aItems)
        : fCount(aItems.size()) {
        std::vector<std::vector<TStudPoint>> studs;
        studs.reserve(aItems.size());
        // Ends up as the largest head diameter of all strings, which is the reach of the sweep. No
        // pair can collide at a greater distance, and the distance in x is never more than the
        // full distance.
        double cell = 0.0;
        bool finite = true;
        for (const auto& s : aItems) {
            studs.push_back(StudPoints(*s));
            for (const auto& p : studs.back()) {
                cell = std::max(cell, p.D);
                finite = finite && std::isfinite(p.P.x) && std::isfinite(p.P.y) && std::isfinite(p.P.z) &&
                         std::isfinite(p.D);
            }
        }
        fHits.assign(fCount * fCount, false);
        // A NaN would break the ordering that std::sort depends on, and a reach of 0 would end the
        // sweep before any comparison, so both cases take the plain pairwise way.
        if (!finite || !(cell > 0.0)) {
            for (std::size_t i = 0; i < fCount; ++i)
                for (std::size_t j = i + 1; j < fCount; ++j)
                    if (StudsCollide(studs[i], studs[j])) Mark(i, j);
            return;
        }
        struct TEntry {
            std::size_t Strang;
            // Points into studs, which must not change while byX is in use.
            const TStudPoint* Stud;
        };
        std::vector<TEntry> byX;
        for (std::size_t i = 0; i < fCount; ++i)
            for (const auto& p : studs[i]) byX.push_back({i, &p});
        std::sort(byX.begin(), byX.end(),
                  [](const TEntry& a, const TEntry& b) { return a.Stud->P.x < b.Stud->P.x; });
        // Sweep along x: only studs less than the largest diameter apart in x can collide.
        for (std::size_t k = 0; k < byX.size(); ++k)
            for (std::size_t m = k + 1; m < byX.size() && byX[m].Stud->P.x - byX[k].Stud->P.x < cell; ++m) {
                // The inner loop may stop at the first stud out of reach because all later ones
                // lie further along x. With a reach of 30 and studs at x = 0, 20 and 45, the first
                // is compared with the second and the second with the third, but not the first
                // with the third.
                const TEntry &a = byX[k], &b = byX[m];
                // Studs of the same string are left to HasIntersectionAnchor() of that string.
                if (a.Strang == b.Strang) continue;
                if (a.Stud->P.Distance(b.Stud->P) < std::max(a.Stud->D, b.Stud->D))
                    Mark(std::min(a.Strang, b.Strang), std::max(a.Strang, b.Strang));
            }
    }

    // Needs i < j: only that half of the table is ever filled, so the swapped pair would read as
    // no collision.
    bool Collide(std::size_t i, std::size_t j) const { return fHits[i * fCount + j]; }

  private:
    // The table is stored row by row: with 3 strings the pair (1, 2) is entry 1 * 3 + 2 = 5.
    // Callers pass the smaller index first.
    void Mark(std::size_t i, std::size_t j) { fHits[i * fCount + j] = true; }

    std::size_t fCount;
    std::vector<bool> fHits;
};

// Keeps the order in which strings were first found. The pointers do not own the strings.
void AddStrangOnce(std::vector<TSchienenstrang*>& aList, TSchienenstrang* aItem) {
    if (std::find(aList.begin(), aList.end(), aItem) == aList.end()) aList.push_back(aItem);
}

}  // namespace

bool TSchienenstrang::HasIntersectionAnchor(const TSchienenstrang& aItem) const {
    return StudsCollide(StudPoints(*this), StudPoints(aItem));
}

// Treats each string as one straight axis from the start of its first rail to the end of its last,
// so a space between two rails counts as rail. Both strings need at least one rail.
bool TSchienenstrang::HasIntersectionRail(const TSchienenstrang& aItem) const {
    const auto axis = [](const TSchienenstrang& s, TPoint3D& a, TPoint3D& b) {
        a = s.PointAt(s.First()->FStart);
        b = s.PointAt(s.Last()->FStart + s.Last()->FLength);
    };
    TPoint3D p1, p2, q1, q2, x;
    axis(*this, p1, p2);
    axis(aItem, q1, q2);
    if (!IntersectLines(p1, p2, q1, q2, x, true, 1e-10L)) return false;
    // Strings running out from a shared centre meet there by design of their axes, so a crossing
    // at this string's FM does not count.
    return !x.Equals(FM);
}

// Drops the first rail and keeps the rest, so the string now begins at the FStart of the former
// second rail. Each call removes another rail; TryConvert prevents a repeat by accepting standard
// strings only. Pointers to the removed rail become invalid.
void TSchienenstrang::ConvertToZwischenStrang() {
    FStandardschiene = false;
    auto& rails = FAnkerschienenList->FItems;
    if (!rails.empty()) rails.erase(rails.begin());
}

void TSchienenstrang::UpdateAnkerschienenParentStrang() {
    for (auto& r : FAnkerschienenList->FItems) r->FParentStrang = this;
}

void TSchienenstrang::UpdateAnchorLength(double aAnchorLength) {
    for (auto& r : FAnkerschienenList->FItems) r->UpdateAnchorLength(aAnchorLength);
}

// ---- string order ----

namespace {

int Cmp(double a, double b) {
    return CompareValue(a, b);
}

}  // namespace

// The arrangement of the left string alone picks the rule, so the strings compared should share
// one arrangement. A result of 0 leaves two strings in their present order, because Sort is
// stable.
int TStrangComparer::Compare(const TSchienenstrang& aLeft, const TSchienenstrang& aRight) const {
    switch (aLeft.FLeistenanordnung) {
        case leaAngular: {
            if (aLeft.FIndexVerlegebereich != aRight.FIndexVerlegebereich)
                return aLeft.FIndexVerlegebereich < aRight.FIndexVerlegebereich ? -1 : 1;
            if (const int c = Cmp(aLeft.FAngle, aRight.FAngle); c != 0) return c;
            double l = GetVectorAngle(aLeft.FM), r = GetVectorAngle(aRight.FM);
            // Directions on either side of the positive x axis are brought next to each other: 350
            // against 10 becomes -10 against 10, so the string at 350 comes first.
            if (l > 270.0 && r < 90.0)
                l -= 360.0;
            else if (r > 270.0 && l < 90.0)
                r -= 360.0;
            return Cmp(l, r);
        }
        case leaHalfOrthogonal:
            // Compares the direction, seen from the origin, of a point 1000 along each string, so
            // both the centre and the angle of the string have a say.
            return Cmp(GetVectorAngle(aLeft.PointAt(1000.0)), GetVectorAngle(aRight.PointAt(1000.0)));
        case leaHalfOrthogonalWand: {
            if (const int c = Cmp(aLeft.FAngle, aRight.FAngle); c != 0) return c;
            // Parallel strings are ordered across their direction so that the sequence runs
            // counter-clockwise: y rises at 0 degrees, x falls at 90, y falls at 180 and x rises
            // at 270. Other angles give 0.
            const double a = aLeft.FAngle;
            if (SameValue(a, 0.0)) return Cmp(aLeft.FM.y, aRight.FM.y);
            if (SameValue(a, 180.0)) return Cmp(aRight.FM.y, aLeft.FM.y);
            if (SameValue(a, 90.0)) return Cmp(aRight.FM.x, aLeft.FM.x);
            if (SameValue(a, 270.0)) return Cmp(aLeft.FM.x, aRight.FM.x);
            return 0;
        }
        default:
            return 0;
    }
}

// ---- the string list ----

double TCustomSchienenstrangList::GetZulAbstandC(TBauteilposition, double, double) const {
    return 0.0;
}

double TCustomSchienenstrangList::GetZulAbstandD(TBauteilposition, double, double) const {
    return 0.0;
}

int TCustomSchienenstrangList::AbstandhalterCount(double aAnkerdurchmesser) const {
    // For diameters from 10 to 16, each rail counts two spacers, and a string longer than 750 adds
    // one for each started 500 beyond that. A string of 1800 with two rails gives 4 + ceil(1050 /
    // 500) = 4 + 3 = 7.
    if (aAnkerdurchmesser >= 10.0 && aAnkerdurchmesser <= 16.0) {
        int n = 0;
        for (const auto& s : FItems) n += 2 * static_cast<int>(s->SchienenList().Count());
        for (const auto& s : FItems) {
            const double over = s->Length() - 750.0;
            if (over > 0.0) n += TruncToInt(CeilRatio(over / 500.0));
        }
        return n;
    }
    // From 20 to 30 there is one spacer for each stud. Diameters outside both ranges, 18 for
    // example, give 0.
    if (aAnkerdurchmesser >= 20.0 && aAnkerdurchmesser <= 30.0) return AnchorCount();
    return 0;
}

TSchienenstrang* TCustomSchienenstrangList::NewStrang(TLeistenanordnung aLeistenanordnung) {
    auto s = std::make_unique<TSchienenstrang>();
    s->FLeistenanordnung = aLeistenanordnung;
    return Add(std::move(s));
}

// As with the studs, the source must be another list, since Clear comes first.
void TCustomSchienenstrangList::Assign(const TCustomSchienenstrangList& aSource) {
    Clear();
    for (const auto& s : aSource.FItems) NewStrang(s->FLeistenanordnung)->Assign(*s);
}

// Appends the copy to this list. Unlike Assign, it does not carry over FValid, FGroupIndex or the
// string's FWidth, which stay as a new string has them.
TSchienenstrang* TCustomSchienenstrangList::Duplicate(const TSchienenstrang& aValue) {
    TSchienenstrang* s = NewStrang(aValue.FLeistenanordnung);
    s->FIndexVerlegebereich = aValue.FIndexVerlegebereich;
    s->FAngle = aValue.FAngle;
    s->FM = aValue.FM;
    s->FStandardschiene = aValue.FStandardschiene;
    s->FEinVerlegebereich = aValue.FEinVerlegebereich;
    s->FMaxAbstandC = aValue.FMaxAbstandC;
    for (const auto& rail : aValue.SchienenList().FItems) {
        // The rail gets its parent and the 30 x 3 mm cross-section from NewRail; the source rail's
        // width and height are not copied.
        TAnkerschiene* r = s->SchienenList().NewRail(s);
        r->FStart = rail->FStart;
        r->FLength = rail->FLength;
        r->FAnkertyp = rail->FAnkertyp;
        for (const auto& a : rail->FAnkerList->FItems) {
            TAnker* n = r->FAnkerList->NewAnker();
            n->FDurchmesserMax = a->FDurchmesserMax;
            n->FPosition = a->FPosition;
            n->FHeight = a->FHeight;
            n->FBereich = a->FBereich;
        }
    }
    return s;
}

void TCustomSchienenstrangList::Sort() {
    // Insertion sort: stable, and bounded for any answers of the tolerant comparer.
    const TStrangComparer comparer;
    for (std::size_t i = 1; i < FItems.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && comparer.Compare(*FItems[i], *FItems[j - 1]) < 0) --j;
        // Moves string i to place j and shifts those between up by one: with i = 3 and j = 1 the
        // order 0 1 2 3 becomes 0 3 1 2. Only the owning pointers move, so pointers to strings
        // held elsewhere stay valid.
        std::rotate(FItems.begin() + static_cast<std::ptrdiff_t>(j),
                    FItems.begin() + static_cast<std::ptrdiff_t>(i),
                    FItems.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

int TCustomSchienenstrangList::AnchorCount() const {
    int n = 0;
    for (const auto& s : FItems) n += s->AnchorCount();
    return n;
}

int TCustomSchienenstrangList::AnchorCountC() const {
    int n = 0;
    for (const auto& s : FItems) n += s->AnchorCountC();
    return n;
}

int TCustomSchienenstrangList::CountStandardSchienen() const {
    return static_cast<int>(
        std::count_if(FItems.begin(), FItems.end(), [](const auto& s) { return s->FStandardschiene; }));
}

int TCustomSchienenstrangList::CountZwischenelemente() const {
    // Taken as the remainder, so the two counts add up to the size of the list.
    return static_cast<int>(FItems.size()) - CountStandardSchienen();
}

int TCustomSchienenstrangList::CountValid() const {
    return static_cast<int>(
        std::count_if(FItems.begin(), FItems.end(), [](const auto& s) { return s->FValid; }));
}

namespace {

// Searches in list order, so the result depends on whether Sort has run. The list keeps ownership,
// and nullptr means that no string fits.
template <class List, class Pred>
TSchienenstrang* FirstOf(const List& aItems, Pred aPred) {
    for (const auto& s : aItems)
        if (aPred(*s)) return s.get();
    return nullptr;
}

template <class List, class Pred>
TSchienenstrang* LastOf(const List& aItems, Pred aPred) {
    for (auto it = aItems.rbegin(); it != aItems.rend(); ++it)
        if (aPred(**it)) return it->get();
    return nullptr;
}

}  // namespace

TSchienenstrang* TCustomSchienenstrangList::FirstStandardschiene() const {
    return FirstOf(FItems, [](const TSchienenstrang& s) { return s.FStandardschiene; });
}
TSchienenstrang* TCustomSchienenstrangList::LastStandardschiene() const {
    return LastOf(FItems, [](const TSchienenstrang& s) { return s.FStandardschiene; });
}
TSchienenstrang* TCustomSchienenstrangList::FirstZwischenelement() const {
    return FirstOf(FItems, [](const TSchienenstrang& s) { return !s.FStandardschiene; });
}
TSchienenstrang* TCustomSchienenstrangList::LastZwischenelement() const {
    return LastOf(FItems, [](const TSchienenstrang& s) { return !s.FStandardschiene; });
}
TSchienenstrang* TCustomSchienenstrangList::FirstStandardschieneWandLinks() const {
    // Goes by the angle alone, compared exactly: 180 for this one and 0 for its counterpart.
    // FStandardschiene is not looked at.
    return FirstOf(FItems, [](const TSchienenstrang& s) { return s.FAngle == 180.0; });
}
TSchienenstrang* TCustomSchienenstrangList::FirstStandardschieneWandRechts() const {
    return FirstOf(FItems, [](const TSchienenstrang& s) { return s.FAngle == 0.0; });
}
TSchienenstrang* TCustomSchienenstrangList::GetStrangByAngle(double aAngle) const {
    // Uses a tolerant comparison, so an angle that carries rounding error is still found.
    return FirstOf(FItems, [aAngle](const TSchienenstrang& s) { return SameValue(s.FAngle, aAngle); });
}

int TCustomSchienenstrangList::GetMaxGroupIndex() const {
    // Starting from -1 makes that the lowest possible result, also when no string belongs to a
    // group.
    int r = -1;
    for (const auto& s : FItems) r = std::max(r, static_cast<int>(s->FGroupIndex));
    return FItems.empty() ? -1 : r;
}

int TCustomSchienenstrangList::GetMaxIndexVerlegebereich() const {
    if (FItems.empty()) return -1;
    int r = std::numeric_limits<int>::min();
    for (const auto& s : FItems) r = std::max(r, static_cast<int>(s->FIndexVerlegebereich));
    return r;
}

double TCustomSchienenstrangList::MaxLength() const {
    if (FItems.empty()) return 0.0;
    double r = -std::numeric_limits<double>::infinity();
    for (const auto& s : FItems) r = std::max(r, s->Length());
    return r;
}

double TCustomSchienenstrangList::GetMaxAbstandAnker() const {
    // Tells a list without standard strings, which gives 0, from one with a real maximum. Each
    // string measures from the start of its own first rail.
    bool any = false;
    double r = -std::numeric_limits<double>::infinity();
    for (const auto& s : FItems)
        if (s->FStandardschiene) {
            any = true;
            r = std::max(r, s->GetMaxAbstandAnker());
        }
    return any ? r : 0.0;
}

// Turns the middle one of three strings into an intermediate one. As both neighbours must still be
// standard strings, two adjacent ones cannot both be converted when the caller passes true
// neighbours.
void TCustomSchienenstrangList::TryConvert(const TSchienenstrang& aVorgaenger, TSchienenstrang& aItem,
                                           const TSchienenstrang& aNachfolger, int aAnzahlLangeStraenge) {
    if (!aVorgaenger.FStandardschiene || !aItem.FStandardschiene || !aNachfolger.FStandardschiene) return;
    if (aVorgaenger.FIndexVerlegebereich != aItem.FIndexVerlegebereich ||
        aNachfolger.FIndexVerlegebereich != aItem.FIndexVerlegebereich)
        return;
    // The conversion removes a rail, and at least one has to remain.
    if (aItem.SchienenList().Count() <= 1) return;
    // The count is taken anew on each call and falls with each conversion, so aAnzahlLangeStraenge
    // is the number of standard strings to keep: with 8 strings and a limit of 6, two conversions
    // go through and the third stops here.
    if (aAnzahlLangeStraenge >= CountStandardSchienen()) return;
    aItem.ConvertToZwischenStrang();
}

void TCustomSchienenstrangList::UpdateAnchorLength(double aAnchorLength) {
    for (auto& s : FItems) s->UpdateAnchorLength(aAnchorLength);
}

bool TCustomSchienenstrangList::HasIntersectionsAnchor(std::vector<TSchienenstrang*>& aList) const {
    // All pairs are worked out once, before the loop; studs must not move until it ends. The table
    // is indexed by position in FItems.
    const TStudCollisions collisions(FItems);
    bool found = false;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i]->HasIntersectionAnchor()) {
            aList.push_back(FItems[i].get());
            found = true;
            continue;
        }
        for (std::size_t j = i + 1; j < FItems.size(); ++j) {
            if (!collisions.Collide(i, j)) continue;
            AddStrangOnce(aList, FItems[i].get());
            AddStrangOnce(aList, FItems[j].get());
            found = true;
        }
    }
    return found;
}

// Tests each pair once and enters both partners. aList is not cleared, so earlier entries stay,
// while the return value speaks for this call alone. With two or more strings, each must have a
// rail.
bool TCustomSchienenstrangList::HasIntersectionsRails(std::vector<TSchienenstrang*>& aList) const {
    if (FItems.size() < 2) return false;
    bool found = false;
    for (std::size_t i = 0; i < FItems.size(); ++i)
        for (std::size_t j = i + 1; j < FItems.size(); ++j)
            if (FItems[i]->HasIntersectionRail(*FItems[j])) {
                AddStrangOnce(aList, FItems[i].get());
                AddStrangOnce(aList, FItems[j].get());
                found = true;
            }
    return found;
}

}  // namespace pzw
