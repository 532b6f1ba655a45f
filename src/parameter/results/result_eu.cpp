/*
 * Registers the European and Swiss result classes, copies them level by level, and implements the
 * list that creates, copies and searches them. Each concrete constructor creates the string list
 * of its design code, which must exist before Assign because the base copies strings only into an
 * existing list. NewResult picks the class from the design code and column shape, and the queries
 * later choose among the results by layout, result kind or product. Results hold a product only as
 * GUID text, so queries by diameter resolve it through the catalogue passed in.
 */
#include "parameter/results/result_eu.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/tolerance.h"
#include "parameter/model/stuetze.h"
#include "parameter/persistence/geometry_persist.h"
#include "parameter/results/custom_result_list_impl.h"
#include "parameter/seams/catalogue_access.h"
#include "persist/persist_exceptions.h"

namespace pzw {

PZW_PERSIST_REGISTER(TReportData, TObject, "ResultEU.TReportData") {
    PZW_FIELD(FSchieneAnzahl);
    PZW_FIELD(FSchieneTypKurz);
    PZW_FIELD(FSchieneTyp);
}

PZW_PERSIST_REGISTER(TReportDataList, TObjectList<TReportData>, "ResultEU.TReportDataList") {
    c.Attributes(PersistObjectList(true, false));
}

PZW_PERSIST_REGISTER(TResultEC2_Z90_9_901Item, TObject, "ResultEU.TResultEC2_Z90_9_901Item") {
    PZW_FIELD(Faq);
    PZW_FIELD(Faqmin);
    PZW_FIELD(FAsPZW);
    PZW_FIELD(Fbw);
    PZW_FIELD(FDeltaVed);
    PZW_FIELD(FDeltaVedred);
    PZW_FIELD(FDeltaVrdsy);
    PZW_FIELD(FDirection);
    PZW_FIELD(FFaktorvmin);
    PZW_FIELD(FFirst);
    PZW_FIELD(FKappa);
    PZW_FIELD(Fls);
    PZW_FIELD(Fsl);
    PZW_FIELD(Fslmax);
    PZW_FIELD(Fsq);
    PZW_FIELD(Fsqmax);
    PZW_FIELD(FTheta);
    PZW_FIELD(FThetaPZW);
    PZW_FIELD(FVed);
    PZW_FIELD(FVedred);
    PZW_FIELD(FVmin);
    PZW_FIELD(FVrdc);
    PZW_FIELD(FVrdcc);
    PZW_FIELD(FVrdmax);
    PZW_FIELD(FVrdsy);
}

PZW_PERSIST_REGISTER(TResultEC2_Z90_9_901ItemList, TObjectList<TResultEC2_Z90_9_901Item>,
                     "ResultEU.TResultEC2_Z90_9_901ItemList") {
    c.Attributes(PersistObjectList(true, false));
}

PZW_PERSIST_REGISTER(TCustomResultEU, TCustomResult, "ResultEU.TCustomResultEU") {
    // The null factory marks an intermediate base that is not created while reading; the concrete
    // classes further down leave this line out.
    c.Factory(nullptr);
    PZW_FIELD(FAcrit);
    PZW_FIELD(FAnkeranzahlReduziert);
    PZW_FIELD(FAnzahlKurzeStraenge);
    PZW_FIELD(FAnzahlLangeStraenge);
    PZW_FIELD(FAout);
    PZW_FIELD(FAsc);
    PZW_FIELD(FAsmin);
    PZW_FIELD(Fbeta);
    PZW_FIELD(Fbetared);
    PZW_FIELD(Fbw);
    PZW_FIELD(FChangedGeometrie);
    PZW_FIELD(FCRdcCrit);
    PZW_FIELD(FCRdcCritMitPZW);
    PZW_FIELD(FCRdcout);
    PZW_FIELD(FCRkcCrit);
    PZW_FIELD(FCRkcCritMitPZW);
    PZW_FIELD(Fcv);
    PZW_FIELD(Fdva);
    PZW_FIELD(FEC_ZResult);
    PZW_FIELD(FErhoehungLeistenlaenge);
    PZW_FIELD(FErhoehungLeistenAnzahl);
    PZW_FIELD(FEta);
    PZW_FIELD(FFaktorNachweisMoeglich);
    PZW_FIELD(FFaktorvmin);
    PZW_FIELD(FFsd);
    PZW_FIELD(Ffsd_PZW);
    PZW_FIELD(FIsFlachblech);
    PZW_FIELD(Fkappa);
    PZW_FIELD(Fke);
    PZW_FIELD(Fkg);
    PZW_FIELD(Fkr);
    PZW_FIELD(FkrAussen);
    PZW_FIELD(FkrMitBewehrung);
    PZW_FIELD(FKurzeSchienenMoeglich);
    PZW_FIELD(Fm0d);
    PZW_FIELD(FMaxAnkerabstand);
    PZW_FIELD(FmRd);
    PZW_FIELD(FmRdx);
    PZW_FIELD(FmRdy);
    PZW_FIELD(Fnc);
    PZW_FIELD(Fpsi);
    PZW_FIELD(Fpsix);
    PZW_FIELD(Fpsiy);
    PZW_FIELD(Fr1);
    PZW_FIELD(FrOut);
    PZW_FIELD(Frho1);
    PZW_FIELD(FRhoErdbeben);
    PZW_FIELD(FRhoErdbebenErf);
    PZW_FIELD(Frhoout);
    PZW_FIELD(FRhoX);
    PZW_FIELD(FRhoY);
    PZW_FIELD(Fry);
    PZW_FIELD(FryAussen);
    PZW_FIELD(FryMitBewehrung);
    PZW_FIELD(FStahlpilzResultString);
    PZW_FIELD(Fuint);
    PZW_FIELD(FVd2);
    PZW_FIELD(Fvedbeta);
    PZW_FIELD(Fvedbetaa);
    PZW_FIELD(Fvedred);
    PZW_FIELD(Fvmin);
    PZW_FIELD(FVrdAnker);
    PZW_FIELD(Fvrdc);
    PZW_FIELD(Fvrdca);
    PZW_FIELD(FVrdeffAussen);
    PZW_FIELD(FVrdeffMitBewehrung);
    PZW_FIELD(FVrdeffOhneBewehrung);
    PZW_FIELD(Fvrdmax);
    PZW_FIELD(FVres);
    PZW_FIELD(FW1);
    PZW_FIELD(Fz);
    PZW_FIELD(FZweiterAbstand);
    PZW_FIELD(FReportDataList);
}

PZW_PERSIST_REGISTER(TCustomResultSIA, TCustomResultEU, "ResultEU.TCustomResultSIA") {
    c.Factory(nullptr);
}

PZW_PERSIST_REGISTER(TCustomResultSIA2003, TCustomResultSIA, "ResultEU.TCustomResultSIA2003") {
    c.Factory(nullptr);
    PZW_FIELD(FVdout);
}

// The class registers no fields of its own, but the registration is still needed because list
// items are read back by their stored class name.
PZW_PERSIST_REGISTER(TResultSIA2003, TCustomResultSIA2003, "ResultEU.TResultSIA2003") {}
PZW_PERSIST_REGISTER(TResultSIA2003Gutachten, TCustomResultSIA2003, "ResultEU.TResultSIA2003Gutachten") {}

PZW_PERSIST_REGISTER(TCustomResultSIA2013, TCustomResultSIA, "ResultEU.TCustomResultSIA2013") {
    c.Factory(nullptr);
    PZW_FIELD(FStahlpilzResult);
}

PZW_PERSIST_REGISTER(TResultSIA2013, TCustomResultSIA2013, "ResultEU.TResultSIA2013") {}
PZW_PERSIST_REGISTER(TResultSIA2013Gutachten, TCustomResultSIA2013, "ResultEU.TResultSIA2013Gutachten") {}

PZW_PERSIST_REGISTER(TCustomECResult, TCustomResultEU, "ResultEU.TCustomECResult") {
    c.Factory(nullptr);
    PZW_FIELD(FElementDeckenResult);
    PZW_FIELD(FStahlpilzResult);
}

PZW_PERSIST_REGISTER(TResultEC2, TCustomECResult, "ResultEU.TResultEC2") {
    PZW_FIELD(FVdout);
}

PZW_PERSIST_REGISTER(TResultEC2_Z90_9_901Stuetze, TResultEC2, "ResultEU.TResultEC2_Z90_9_901Stuetze") {
    PZW_FIELD(FItems);
    PZW_FIELD(FStranglistQuerkraft);
}

PZW_PERSIST_REGISTER(TResultEC2_Z90_9_901Wand, TCustomECResult, "ResultEU.TResultEC2_Z90_9_901Wand") {
    PZW_FIELD(FItems);
}

template class TCustomResultList<TCustomResultEU>;

PZW_PERSIST_REGISTER(TResultListEU, TCustomResultList<TCustomResultEU>, "ResultEU.TResultListEU") {
    c.Attributes(PersistObjectList(true, false));
}

// ---- report data ----

TReportData* TReportDataList::AddReportData() {
    return Add(std::make_unique<TReportData>());
}

// Groups rails by their full type name: calls with A, B, A leave two entries, A with count 2 and B
// with count 1. The short name is stored only when the entry is created; later calls with the same
// type do not change it.
TReportData* TReportDataList::AddSchienentyp(const std::string& aSchieneTyp,
                                             const std::string& aSchieneTypKurz) {
    if (TReportData* d = GetObjectByTyp(aSchieneTyp)) {
        ++d->FSchieneAnzahl;
        return d;
    }
    TReportData* d = AddReportData();
    d->FSchieneTyp = aSchieneTyp;
    d->FSchieneTypKurz = aSchieneTypKurz;
    d->FSchieneAnzahl = 1;
    return d;
}

TReportData* TReportDataList::GetObjectByTyp(const std::string& aSchieneTyp) const {
    for (const auto& d : FItems)
        if (d->FSchieneTyp == aSchieneTyp) return d.get();
    return nullptr;
}

void TReportDataList::Assign(const TReportDataList& aSource) {
    Clear();
    // Each entry is copied into a new object, so the two lists share nothing and either can be
    // cleared alone.
    for (const auto& d : aSource.FItems) AddReportData()->Assign(*d);
}

// ---- approval items ----

TResultEC2_Z90_9_901Item* TResultEC2_Z90_9_901ItemList::NewItem(TPZWDirection aDir) {
    auto item = std::make_unique<TResultEC2_Z90_9_901Item>();
    item->FDirection = aDir;
    return Add(std::move(item));
}

TResultEC2_Z90_9_901Item* TResultEC2_Z90_9_901ItemList::GetItemByDirection(TPZWDirection aDir) const {
    for (const auto& i : FItems)
        if (i->FDirection == aDir) return i.get();
    return nullptr;
}

// The list must not be empty, since the first item is read at once. That item stays governing
// unless another has a negative margin smaller than the best so far. With FVrdmax 1000 on each
// side, FVed of 250, 280 and 350 give margins of 50, 20 and -50: the second does not replace the
// first although it is tighter, the third does. So a non-negative aMargin is that of the first
// item, not the smallest one.
const TResultEC2_Z90_9_901Item* TResultEC2_Z90_9_901ItemList::Governing(double& aMargin) const {
    const TResultEC2_Z90_9_901Item* g = FItems.front().get();
    aMargin = 0.3 * g->FVrdmax - g->FVed;
    for (const auto& item : FItems) {
        const double m = 0.3 * item->FVrdmax - item->FVed;
        if (m < 0 && m < aMargin) {
            g = item.get();
            aMargin = m;
        }
    }
    return g;
}

// Ranks by the ratio of reduced force to resistance, unlike Governing, which uses a difference and
// the unreduced force. 200 of 800 gives 0.25 and 150 of 500 gives 0.30, so the second side
// governs. FVrdmax must be filled and non-zero on each item. Ties keep the earlier item, and an
// empty list gives null.
const TResultEC2_Z90_9_901Item* TResultEC2_Z90_9_901ItemList::GoverningSide() const {
    const TResultEC2_Z90_9_901Item* g = nullptr;
    for (const auto& item : FItems)
        if (!g || item->FVedred / item->FVrdmax > g->FVedred / g->FVrdmax) g = item.get();
    return g;
}

void TResultEC2_Z90_9_901ItemList::Assign(const TResultEC2_Z90_9_901ItemList& aSource) {
    Clear();
    for (const auto& i : aSource.FItems) NewItem(i->FDirection)->Assign(*i);
}

bool TResultEC2_Z90_9_901ItemList::FromJSON(const std::string& s) {
    return LoadObjectFromJson(s, *this);
}

// ---- results ----

TCustomResultEU::TCustomResultEU() : FReportDataList(std::make_unique<TReportDataList>()) {}

void TCustomResultEU::Assign(const TCustomResult& aSource) {
    TCustomResult::Assign(aSource);
    const auto* s = dynamic_cast<const TCustomResultEU*>(&aSource);
    if (!s) return;
    // Copies the whole value base in one step, so a value added to TCustomResultEUValues is
    // covered here but still needs its own PZW_FIELD entry to be stored. Owned objects such as the
    // report list are not part of it and are copied separately.
    static_cast<TCustomResultEUValues&>(*this) = *s;
    FReportDataList->Assign(*s->FReportDataList);
}

void TCustomResultSIA2003::Assign(const TCustomResult& aSource) {
    TCustomResultEU::Assign(aSource);
    // Each level copies its own part only when the source has that level too. Assigning a result
    // of another design code therefore transfers the shared values and leaves FVdout as it was.
    if (const auto* s = dynamic_cast<const TCustomResultSIA2003*>(&aSource)) FVdout = s->FVdout;
}

TResultSIA2003::TResultSIA2003() {
    FSchienenstrangList = std::make_unique<TSchienenstrangListSIA2003>();
}

TResultSIA2003Gutachten::TResultSIA2003Gutachten() {
    FSchienenstrangList = std::make_unique<TSchienenstrangListSIA2003Gutachten>();
}

// The nested result is created up front because Assign dereferences it without a test and the
// result stream fills existing nested objects instead of creating them.
TCustomResultSIA2013::TCustomResultSIA2013() : FStahlpilzResult(std::make_unique<TStahlpilzResultSIA>()) {}

void TCustomResultSIA2013::Assign(const TCustomResult& aSource) {
    TCustomResultEU::Assign(aSource);
    if (const auto* s = dynamic_cast<const TCustomResultSIA2013*>(&aSource))
        FStahlpilzResult->Assign(*s->FStahlpilzResult);
}

// The factor drops to seven tenths once Fcv exceeds a sixth of Fdva; at equality the full factor
// applies. With Fdva 180 the limit is 30. For FSigmasd 400, Fke 1 and FAsc 1000, an Fcv of 35
// gives 280 and an Fcv of 25 gives 400. IntegrityStudsMissing compares the value directly with
// FVrdAnker, so both must stay in the same unit.
double TCustomResultSIA2013::GetVrds() const {
    const double f = Fdva / 6.0 < Fcv ? 0.0007 : 0.001;
    return FSigmasd * Fke * FAsc * f;
}

TResultSIA2013::TResultSIA2013() {
    FSchienenstrangList = std::make_unique<TSchienenstrangListSIA2013>();
}

TResultSIA2013Gutachten::TResultSIA2013Gutachten() {
    FSchienenstrangList = std::make_unique<TSchienenstrangListSIA2013Gutachten>();
}

TCustomECResult::TCustomECResult()
    : FElementDeckenResult(std::make_unique<TElementdeckenResult>()),
      FStahlpilzResult(std::make_unique<TStahlpilzResultEC2>()) {}

void TCustomECResult::Assign(const TCustomResult& aSource) {
    TCustomResultEU::Assign(aSource);
    if (const auto* s = dynamic_cast<const TCustomECResult*>(&aSource)) {
        FElementDeckenResult->Assign(*s->FElementDeckenResult);
        FStahlpilzResult->Assign(*s->FStahlpilzResult);
    }
}

TResultEC2::TResultEC2() {
    FSchienenstrangList = std::make_unique<TSchienenstrangListEC2>();
}

void TResultEC2::Assign(const TCustomResult& aSource) {
    TCustomECResult::Assign(aSource);
    if (const auto* s = dynamic_cast<const TResultEC2*>(&aSource)) FVdout = s->FVdout;
}

// This result carries two string lists: the EC2 list created by the base constructor and a second
// one of the wall kind. The inherited methods know only the first, so Assign, UpdateAnchorLength
// and UpdateAnkerschienenParentStrang are overridden to include the second. Stranglist() returns
// the first list alone, and the counts in the list queries rest on it.
TResultEC2_Z90_9_901Stuetze::TResultEC2_Z90_9_901Stuetze()
    : FItems(std::make_unique<TResultEC2_Z90_9_901ItemList>()),
      FStranglistQuerkraft(std::make_unique<TSchienenstrangListECWand>()) {}

void TResultEC2_Z90_9_901Stuetze::Assign(const TCustomResult& aSource) {
    TResultEC2::Assign(aSource);
    if (const auto* s = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(&aSource)) {
        FItems->Assign(*s->FItems);
        FStranglistQuerkraft->Assign(*s->FStranglistQuerkraft);
    }
}

void TResultEC2_Z90_9_901Stuetze::UpdateAnchorLength(double aAnchorLength) {
    TResultEC2::UpdateAnchorLength(aAnchorLength);
    FStranglistQuerkraft->UpdateAnchorLength(aAnchorLength);
}

void TResultEC2_Z90_9_901Stuetze::UpdateAnkerschienenParentStrang() {
    TResultEC2::UpdateAnkerschienenParentStrang();
    for (auto& strang : FStranglistQuerkraft->FItems) strang->UpdateAnkerschienenParentStrang();
}

// Divides the length evenly and rounds to a whole number: 1000 over 3 strings gives 333. The
// number of strings must be positive. In the default rounding mode halves go to the even
// neighbour, so 500.5 becomes 500.
double TResultEC2_Z90_9_901Stuetze::CalcAbstandStraenge(double aWandlaenge, int aAnzahlStraenge) {
    return std::nearbyint(aWandlaenge / aAnzahlStraenge);
}

TResultEC2_Z90_9_901Wand::TResultEC2_Z90_9_901Wand()
    : FItems(std::make_unique<TResultEC2_Z90_9_901ItemList>()) {
    FSchienenstrangList = std::make_unique<TSchienenstrangListECWand>();
}

void TResultEC2_Z90_9_901Wand::Assign(const TCustomResult& aSource) {
    TCustomECResult::Assign(aSource);
    if (const auto* s = dynamic_cast<const TResultEC2_Z90_9_901Wand*>(&aSource)) FItems->Assign(*s->FItems);
}

double TResultEC2_Z90_9_901Wand::CalcAbstandStraenge(double Wandlaenge, double aq,
                                                     TStuetzeRaenderSet aRaender, int n) {
    // The divisor follows from where the strings start. With both edges set, the outer strings sit
    // aq from the ends and n strings leave n - 1 gaps, so n must be at least 2. With one edge set,
    // the far end keeps half a spacing, hence n - 0.5. With none, both ends keep half a spacing,
    // which adds up to n. For length 1000, aq 50 and n 4 the spacings are 300, 271 (rounded from
    // 271.43) and 250.
    const bool oben = aRaender.Contains(srtOben), unten = aRaender.Contains(srtUnten);
    double s;
    if (oben && unten)
        s = (Wandlaenge - 2.0 * aq) / (n - 1);
    else if (oben || unten)
        s = (Wandlaenge - aq) / (n - 0.5);
    else
        s = Wandlaenge / n;
    return std::nearbyint(s);
}

// ---- the list ----

namespace {

// The product named by an anchor-type text; null when the text is no GUID or the catalogue
// does not list it.
const catalogue::TAnchorEUDB* ProductOf(const std::string& aAnkertyp, const ICatalogueAccess* aCatalogue) {
    // Without a catalogue each product counts as unknown: the diameter queries find nothing, and
    // GetBestResult falls back to its first item.
    if (!aCatalogue) return nullptr;
    TGUID guid;
    try {
        guid = StringToGUID(aAnkertyp);
    } catch (const EConvertError&) {
        return nullptr;
    }
    return aCatalogue->GetAnchorEUByGUID(guid);
}

// The product of the first rail of the first standard string; null when there is none.
const catalogue::TAnchorEUDB* LayoutProductOf(const TCustomResultEU& aResult,
                                              const ICatalogueAccess* aCatalogue) {
    // Takes the product from the rails actually laid out, not from the FAnkertyp of the result, so
    // a result without a standard string has no product here.
    const TSchienenstrang* s = aResult.Stranglist()->FirstStandardschiene();
    if (!s || !s->First()) return nullptr;
    return ProductOf(s->First()->FAnkertyp, aCatalogue);
}

double Da(const catalogue::TAnchorEUDB& aAnchor) {
    return aAnchor.da.Value();
}

}  // namespace

void TResultListEU::Assign(const TResultListEU& aSource) {
    Clear();
    // Clear has removed the item this may point to.
    FCurrentResult = nullptr;
    for (const auto& src : aSource.FItems) {
        const TCustomResultEU* s = src.get();
        std::unique_ptr<TCustomResultEU> copy;
        // The column result derives from TResultEC2 and must be tested before it; otherwise it
        // would be copied as a plain EC2 result and lose its items and second string list. A class
        // without a branch here is left out of the copy, so a new concrete result class needs one.
        if (dynamic_cast<const TResultSIA2003*>(s))
            copy = std::make_unique<TResultSIA2003>();
        else if (dynamic_cast<const TResultSIA2003Gutachten*>(s))
            copy = std::make_unique<TResultSIA2003Gutachten>();
        else if (dynamic_cast<const TResultSIA2013*>(s))
            copy = std::make_unique<TResultSIA2013>();
        else if (dynamic_cast<const TResultSIA2013Gutachten*>(s))
            copy = std::make_unique<TResultSIA2013Gutachten>();
        else if (dynamic_cast<const TResultEC2_Z90_9_901Wand*>(s))
            copy = std::make_unique<TResultEC2_Z90_9_901Wand>();
        else if (dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(s))
            copy = std::make_unique<TResultEC2_Z90_9_901Stuetze>();
        else if (dynamic_cast<const TResultEC2*>(s))
            copy = std::make_unique<TResultEC2>();
        else
            continue;
        copy->Assign(*s);
        TCustomResultEU* added = Add(std::move(copy));
        // The current result is carried over as the matching copy, never as a pointer into the
        // source. It stays null when the source has none.
        if (s == aSource.FCurrentResult) FCurrentResult = added;
    }
}

TCustomResultEU* TResultListEU::NewResult(TBemessungsvorschriftPZW aBemessungsvorschrift, double aStuetzeA,
                                          double aStuetzeB, TStuetzentyp aStuetzeTyp, double aNutzhoehe) {
    std::unique_ptr<TCustomResultEU> r;
    switch (aBemessungsvorschrift) {
        case bvSIA:
            r = std::make_unique<TResultSIA2003>();
            break;
        case bvGutachten:
            r = std::make_unique<TResultSIA2003Gutachten>();
            break;
        case bvSIA262_2013:
            r = std::make_unique<TResultSIA2013>();
            break;
        case bvSIA262_2013Gutachten:
            r = std::make_unique<TResultSIA2013Gutachten>();
            break;
        case bvEC2:
            r = std::make_unique<TResultEC2>();
            break;
        case bvEC2_Z_90_9_901:
            if (aStuetzeTyp == stEckig || aStuetzeTyp == stRund || aStuetzeTyp == stOval) {
                const TdblPoint l = TStuetzeEC2::GetEinflussLaengen(aNutzhoehe, aStuetzeA, aStuetzeB);
                // One side beyond its influence length is enough for the approval's column result.
                // SameValue keeps rounding noise from deciding: with a limit of 600, a side of 700
                // exceeds it, while one that differs from 600 only within the tolerance keeps the
                // plain EC2 result.
                const bool exceeds = (aStuetzeA > l.x && !SameValue(aStuetzeA, l.x)) ||
                                     (aStuetzeB > l.y && !SameValue(aStuetzeB, l.y));
                if (exceeds)
                    r = std::make_unique<TResultEC2_Z90_9_901Stuetze>();
                else
                    r = std::make_unique<TResultEC2>();
            } else if (aStuetzeTyp == stWandEinseitig || aStuetzeTyp == stWandZweiseitig) {
                r = std::make_unique<TResultEC2_Z90_9_901Wand>();
            } else {
                // Column types that are neither a listed column shape nor a wall are handled as
                // plain EC2.
                r = std::make_unique<TResultEC2>();
            }
            break;
        default:
            // Nothing is added for other design codes, so callers must expect null. In the
            // remaining cases the list owns the new result and the returned pointer only refers to
            // it.
            return nullptr;
    }
    return Add(std::move(r));
}

// A zero diameter leaves the choice free: among calculated results that reach both list minima,
// the smallest da wins. Any other diameter picks the first result laid out with it, calculated or
// not. If nothing fits, the first item is returned, so null means an empty list and a non-null
// result need not match the request.
TCustomResultEU* TResultListEU::GetBestResult(double aAnkerdurchmesser,
                                              const ICatalogueAccess* aCatalogue) const {
    TCustomResultEU* best = nullptr;
    if (IsZero(aAnkerdurchmesser)) {
        // Results with 6 strings and 30 studs at da 14, the same at da 12, and 8 strings with 32
        // studs at da 10 give m = 6 and n = 30. The first two qualify and da 12 wins; the thinner
        // third one is out because of its counts.
        const int m = GetMinStraenge(), n = GetMinAnker();
        double bestDa = 0.0;
        for (const auto& item : FItems) {
            const TCustomSchienenstrangList& strings = *item->Stranglist();
            if (strings.Count() == 0 || static_cast<int>(strings.Count()) != m ||
                strings.AnchorCount() != n || !item->IsCalculated())
                continue;
            const catalogue::TAnchorEUDB* product = LayoutProductOf(*item, aCatalogue);
            if (!product) continue;
            // The strict comparison keeps the earlier of two results with equal diameter.
            if (!best || Da(*product) < bestDa) {
                best = item.get();
                bestDa = Da(*product);
            }
        }
    } else {
        for (const auto& item : FItems) {
            if (item->Stranglist()->Count() == 0) continue;
            const catalogue::TAnchorEUDB* product = LayoutProductOf(*item, aCatalogue);
            // Compared exactly, without the tolerance used in GetResultByAnkerdurchmesser, so the
            // diameter should be passed as the catalogue holds it.
            if (product && Da(*product) == aAnkerdurchmesser) {
                best = item.get();
                break;
            }
        }
    }
    if (!best && !FItems.empty()) best = FItems.front().get();
    return best;
}

// Goes by the product of the result itself and never looks at the strings, so results that are
// uncalculated or have no layout are found too. Results flagged FAutoresult are passed over, and
// the first match in list order is returned.
TCustomResultEU* TResultListEU::GetResultByAnkerdurchmesser(double aAnkerdurchmesser,
                                                            const ICatalogueAccess* aCatalogue) const {
    for (const auto& item : FItems) {
        if (item->FAutoresult) continue;
        const catalogue::TAnchorEUDB* product = ProductOf(item->FAnkertyp, aCatalogue);
        if (product && SameValue(Da(*product), aAnkerdurchmesser)) return item.get();
    }
    return nullptr;
}

// Gathers the products of the results that manage with aRails long strings, takes the first in the
// order of CompareAnchorEU, and looks its result up again by diameter. For aRails 8, results with
// 10, 8 and 6 long strings leave the products of the last two. The second lookup relies on the
// list holding one unflagged result per diameter.
TCustomResultEU* TResultListEU::GetResultByLeistenanzahl(int aRails,
                                                         const ICatalogueAccess* aCatalogue) const {
    std::vector<const catalogue::TAnchorEUDB*> products;
    for (const auto& item : FItems) {
        if (item->FAutoresult || item->FAnzahlLangeStraenge > aRails) continue;
        if (const catalogue::TAnchorEUDB* p = ProductOf(item->FAnkertyp, aCatalogue)) products.push_back(p);
    }
    if (products.empty()) return nullptr;
    std::stable_sort(products.begin(), products.end(),
                     [](const catalogue::TAnchorEUDB* l, const catalogue::TAnchorEUDB* r) {
                         return CompareAnchorEU(*l, *r) < 0;
                     });
    return GetResultByAnkerdurchmesser(Da(*products.front()), aCatalogue);
}

TCustomResultEU* TResultListEU::GetResultMinRails() const {
    TCustomResultEU* r = nullptr;
    int fewest = 0;
    for (const auto& item : FItems) {
        if (!item->IsCalculated()) continue;
        const int n = item->Stranglist()->CountStandardSchienen();
        // The null test lets the first calculated result in whatever its count, as fewest starts
        // at 0. Counts of 8, 6 and 6 return the second result, because a tie does not replace it.
        if (!r || n < fewest) {
            r = item.get();
            fewest = n;
        }
    }
    return r;
}

// For bvSIA and bvGutachten only a result that needs studs counts as done. The other codes also
// accept that none are needed and the three outcomes in which studs are impossible. This is wider
// than IsCalculated, which rejects the impossible ones: rkPZWNichtMoeglich is true here under
// bvEC2 but false there.
bool TResultListEU::IsBerechnet(TBemessungsvorschriftPZW aBemessungsvorschrift) const {
    if (!FCurrentResult) return false;
    const TResultKind k = FCurrentResult->FResultKind;
    if (aBemessungsvorschrift == bvSIA || aBemessungsvorschrift == bvGutachten) return k == rkPZWErforderlich;
    return k == rkPZWErforderlich || k == rkPZWNichtErforderlich || k == rkPZWNichtMoeglich ||
           k == rkPZWNichtMoeglichStahlpilz || k == rkPZWNichtMoeglichElementdecke;
}

}  // namespace pzw
