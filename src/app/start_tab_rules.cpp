/*
 * Holds the start tab's rules without any user interface: one half changes a position, the other
 * answers what the tab may offer, check or list for it. The changing functions write straight into
 * the position's column, load, slab and settings, keeping edges, spans and types in step, and send
 * no notification; that is left to the caller. ChangeColumnType() and ChangeSlabType() share
 * ResetEdges() for types that start without edges. Several rules compare enum values with < or >=,
 * so they depend on the order in which the enums are declared. The document listing walks the
 * folders recursively with one counter for the whole tree.
 */
#include "app/start_tab_rules.h"
#include "parameter/core/item_ids.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "parameter/core/inits.h"
#include "parameter/model/beton.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"

namespace pzw {

namespace {

// The number is read in the unit set globally, so callers pass values already chosen for that
// unit, as DefaultSpan() does.
void SetSpan(TLengthValue& aSpan, double aValue) {
    aSpan.SetValueInGlobalUnit(aValue, false);
}

// Rechts leaves the switch and is answered after it, so the function returns on every path.
// Opposite() and SpanOf() are built the same way.
TStuetzeRandType RandOf(TEdgeSide aSide) {
    switch (aSide) {
        case TEdgeSide::Oben:
            return srtOben;
        case TEdgeSide::Unten:
            return srtUnten;
        case TEdgeSide::Links:
            return srtLinks;
        case TEdgeSide::Rechts:
            break;
    }
    return srtRechts;
}

TEdgeSide Opposite(TEdgeSide aSide) {
    switch (aSide) {
        case TEdgeSide::Oben:
            return TEdgeSide::Unten;
        case TEdgeSide::Unten:
            return TEdgeSide::Oben;
        case TEdgeSide::Links:
            return TEdgeSide::Rechts;
        case TEdgeSide::Rechts:
            break;
    }
    return TEdgeSide::Links;
}

// Returns a reference into aLoad, so assigning to the result changes the load itself.
TLengthValue& SpanOf(TCustomLoad& aLoad, TEdgeSide aSide) {
    switch (aSide) {
        case TEdgeSide::Oben:
            return aLoad.FLOben;
        case TEdgeSide::Unten:
            return aLoad.FLUnten;
        case TEdgeSide::Links:
            return aLoad.FLLinks;
        case TEdgeSide::Rechts:
            break;
    }
    return aLoad.FLRechts;
}

void InitSpan(TPZWPosition& aPosition, TEdgeSide aSide) {
    switch (aSide) {
        case TEdgeSide::Oben:
            aPosition.InitSpannweiteOben();
            break;
        case TEdgeSide::Unten:
            aPosition.InitSpannweiteUnten();
            break;
        case TEdgeSide::Links:
            aPosition.InitSpannweiteLinks();
            break;
        case TEdgeSide::Rechts:
            aPosition.InitSpannweiteRechts();
            break;
    }
}

// Only these two count as footings here; btFundamentPlatte does not, and keeps its edges and
// openings.
bool IsStartTabFooting(TBauteilposition aType) {
    return aType == btEinzelfundament || aType == btStreifenFundament;
}

void SetLength(TLengthRecord& aValue, double aGlobal) {
    aValue.SetValueInGlobalUnit(aGlobal, false);
}

// aAt is written only on success and counts from the start of aText.
bool ContainsIgnoringCase(std::string_view aText, std::string_view aWord, std::size_t& aAt) {
    // Folds A to Z only. Other bytes, such as those of umlauts in UTF-8, must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const auto it = std::search(aText.begin(), aText.end(), aWord.begin(), aWord.end(),
                                [&](char a, char b) { return lower(a) == lower(b); });
    if (it == aText.end()) return false;
    aAt = static_cast<std::size_t>(it - aText.begin());
    return true;
}

// Replaces every occurrence. With "Dokumente DE" and "Documents", the match at 0 gives "Documents
// DE", the search goes on at 9 and finds nothing in " DE". aWord must not be empty, as an empty
// word matches everywhere.
std::string ReplaceWordIgnoringCase(std::string aText, std::string_view aWord, std::string_view aBy) {
    std::size_t from = 0, at = 0;
    while (from <= aText.size() && ContainsIgnoringCase(std::string_view(aText).substr(from), aWord, at)) {
        aText.replace(from + at, aWord.size(), aBy);
        // The search resumes behind the inserted text, so a replacement that contains the word
        // itself is not replaced again. at counts from the old from, hence the sum.
        from += at + aBy.size();
    }
    return aText;
}

// Passed by reference through the whole recursion, so Entries counts over all folders. The views
// do not own their text; the caller's strings must live until the listing is done.
struct TListing {
    std::string_view Extension;
    TBemessungsvorschriftPZW Code;
    std::string_view DocumentsWord;
    std::size_t Entries = 0;
};

std::vector<TDocumentsEntry> ListFolder(const std::filesystem::path& aFolder, int aDepth,
                                        TListing& aListing) {
    namespace fs = std::filesystem;
    std::vector<fs::path> folders, files;
    std::error_code ec;
    // With an error code instead of exceptions, a missing or unreadable folder simply yields an
    // empty list. An error while advancing ends the loop and keeps what was found so far.
    fs::directory_iterator it(aFolder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Limits what is collected from one folder before sorting; the checks on aListing.Entries
        // below limit the tree as a whole.
        if (folders.size() + files.size() >= kMaxDocumentsEntries) break;
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        // is_directory() follows links, so linked folders are excluded explicitly; otherwise a
        // link to a parent folder would be walked again. They are no regular files either and drop
        // out. A link to a file is listed.
        if (entry.is_directory(typeError) && !entry.is_symlink(typeError)) {
            if (!name.empty() && name.front() != '.') folders.push_back(entry.path());
        } else if (entry.is_regular_file(typeError) &&
                   entry.path().extension() == std::string(".").append(aListing.Extension)) {
            // The extension is compared exactly: for "pdf", a file ending in ".PDF" is passed
            // over.
            files.push_back(entry.path());
        }
    }
    // A directory iterator gives no defined order, so both lists are sorted by path to keep the
    // menu stable.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    std::vector<TDocumentsEntry> result;
    for (const fs::path& folder : folders) {
        if (aListing.Entries >= kMaxDocumentsEntries) break;
        ++aListing.Entries;
        TDocumentsEntry entry;
        const std::string name = folder.filename().string();
        entry.Caption = ReplaceWordIgnoringCase(name, "Dokumente", aListing.DocumentsWord);
        entry.Path = folder;
        entry.IsFolder = true;
        // Decided by the name on disk, not by the translated caption. A hidden folder stays in the
        // list and counts towards the limit, as does its content.
        entry.Visible = DocumentsFolderVisible(name, aListing.Code);
        // The top call has depth 0. If the limit were 3, folders found at depth 2 would still be
        // listed, but without children.
        if (aDepth + 1 < kMaxDocumentsDepth) entry.Children = ListFolder(folder, aDepth + 1, aListing);
        result.push_back(std::move(entry));
    }
    // Files come after all the folders and their content, so when the limit is reached the files
    // of this folder are the first to be missing.
    for (const fs::path& file : files) {
        if (aListing.Entries >= kMaxDocumentsEntries) break;
        ++aListing.Entries;
        result.push_back({file.filename().string(), file, false, true, {}});
    }
    return result;
}

}  // namespace

// A bare number in the global unit: 200 if that is inches, 5000 otherwise.
double DefaultSpan() {
    return TLengthValue::GlobalUnit == lu_in ? 200 : 5000;
}

// stWandEnde and stWandEcke are not counted here; the code below treats them separately.
bool IsWallType(TStuetzentyp aType) {
    return aType == stWandEinseitig || aType == stWandZweiseitig;
}

// Switches an edge on or off and initialises the span of that side in both cases. Each toggle also
// puts the arrangement back to leaHalfOrthogonal.
void ToggleEdge(TPZWPosition& aPosition, TEdgeSide aSide) {
    TCustomStuetze& column = *aPosition.FStuetze;
    TCustomLoad& load = *aPosition.FLoad;
    const TStuetzeRandType rand = RandOf(aSide);
    if (!column.FRaender.Contains(rand)) {
        column.FRaender.Include(rand);
        const TEdgeSide opposite = Opposite(aSide);
        const bool vertical = aSide == TEdgeSide::Oben || aSide == TEdgeSide::Unten;
        // Opposite edges exclude each other, except above and below a wall. With Links set,
        // toggling Rechts adds Rechts, removes Links and gives FLLinks the value of FLRechts; on a
        // wall, Oben and Unten may both stay.
        if (column.FRaender.Contains(RandOf(opposite)) && !(vertical && IsWallType(column.FTyp))) {
            column.FRaender.Exclude(RandOf(opposite));
            // Must come before InitSpan(), which sets the span of aSide anew; the opposite side is
            // to get the value from before.
            SpanOf(load, opposite).Assign(SpanOf(load, aSide));
        }
    } else {
        column.FRaender.Exclude(rand);
    }
    column.InitRaender();
    InitSpan(aPosition, aSide);
    aPosition.FEinstellung->FLeistenanordnung = leaHalfOrthogonal;
}

bool ClearEdges(TPZWPosition& aPosition) {
    TCustomStuetze& column = *aPosition.FStuetze;
    const TStuetzeRaenderSet before = column.FRaender;
    if (before.IsEmpty()) return false;
    // A one-sided wall keeps its left edge, so for it the set is not empty afterwards and a second
    // call returns true again.
    column.FRaender = column.FTyp == stWandEinseitig ? TStuetzeRaenderSet{srtLinks} : TStuetzeRaenderSet{};
    // Only sides that were edges get a new span; the values of the others stay. The copy in before
    // is needed because the set has just been overwritten.
    for (TEdgeSide side : {TEdgeSide::Links, TEdgeSide::Rechts, TEdgeSide::Oben, TEdgeSide::Unten})
        if (before.Contains(RandOf(side))) InitSpan(aPosition, side);
    return true;
}

// Goes further than ClearEdges(): no edge survives, the edge distances become 0 and the spans the
// default. With Links and Oben set and a global unit other than inches, FRandA and FRandB become 0
// and FLLinks and FLOben 5000. Sides that were no edge keep their spans.
void ResetEdges(TPZWPosition& aPosition) {
    TCustomStuetze& column = *aPosition.FStuetze;
    TCustomLoad& load = *aPosition.FLoad;
    const TStuetzeRaenderSet before = column.FRaender;
    column.FRaender = {};
    for (TEdgeSide side : {TEdgeSide::Oben, TEdgeSide::Unten, TEdgeSide::Links, TEdgeSide::Rechts}) {
        if (!before.Contains(RandOf(side))) continue;
        const bool horizontal = side == TEdgeSide::Links || side == TEdgeSide::Rechts;
        SetLength(horizontal ? column.FRandA : column.FRandB, 0);
        SetSpan(SpanOf(load, side), DefaultSpan());
    }
}

// Works in a fixed order: undo what the old type left behind, adapt slab and settings to the new
// one, then set the new type's lengths. The last step must stay last, because it sets spans and
// edges that the earlier steps reset.
void ChangeColumnType(TPZWPosition& aPosition, TStuetzentyp aType) {
    TCustomStuetze* column = aPosition.FStuetze.get();
    TCustomLoad& load = *aPosition.FLoad;
    TCustomBeton& slab = *aPosition.FBeton;
    // Kept because the next line overwrites the type, and the clean-up below depends on the old
    // one.
    const TStuetzentyp old = column->FTyp;
    column->FTyp = aType;
    if (IsWallType(old)) {
        column->FRaender = {};
        SetLength(column->FRandA, 0);
        SetLength(column->FRandB, 0);
        for (TEdgeSide side : {TEdgeSide::Oben, TEdgeSide::Unten, TEdgeSide::Links, TEdgeSide::Rechts})
            SetSpan(SpanOf(load, side), DefaultSpan());
    }
    // Wall ends and corners set these spans to 0 further down, so leaving them brings back the
    // initial values. From stWandEnde to stWandEcke, FLOben is restored here and then set to 0
    // again.
    if (old == stWandEnde || old == stWandEcke) SetSpan(load.FLOben, TInits::Load::Oben_());
    if (old == stWandEcke) SetSpan(load.FLRechts, TInits::Load::Rechts_());
    // Walls accept only a solid slab or a foundation slab. Wall ends and corners merely exclude
    // the two footings, so an element slab stays with them.
    if (IsWallType(aType)) {
        if (slab.FBauteilposition != btMassivDecke && slab.FBauteilposition != btFundamentPlatte)
            slab.FBauteilposition = btMassivDecke;
    } else if ((aType == stWandEnde || aType == stWandEcke) && IsStartTabFooting(slab.FBauteilposition)) {
        slab.FBauteilposition = btMassivDecke;
    }
    aPosition.FEinstellung->FLeistenanordnung = IsWallType(aType) ? leaHalfOrthogonalWand : leaHalfOrthogonal;
    // Relies on the enum order: stOval and the types declared after it begin without edges.
    if (aType >= stOval) ResetEdges(aPosition);
    // The wall marks stay only for stWandEnde and stWandEcke. A one-sided wall gets its own mark
    // back in the switch below, so this loop must run before it.
    if (aType < stWandEnde || IsWallType(aType))
        for (TStuetzeRandType wall : {srtWandOben, srtWandUnten, srtWandLinks, srtWandRechts})
            column->FRaender.Exclude(wall);
    // Derived from the largest spans, so it follows the resets above. For the loads of other codes
    // the cast gives null and nothing happens.
    if (auto* sia2013 = dynamic_cast<TLoadSIA2013*>(&load)) {
        sia2013->FRsx = TLoadSIA2013::GetRsxValue(load.MaxLx());
        sia2013->FRsy = TLoadSIA2013::GetRsyValue(load.MaxLy());
    }
    // Read only now, when the slab type is settled; the cases below that compute FC pass it to
    // CalcC().
    const double d = slab.Nutzhoehe();
    // The option is kept only for rectangular and oval columns. ChangeSlabType() looks at the same
    // flag when deciding on the openings.
    if (aType != stEckig && aType != stOval)
        if (auto* ec2 = dynamic_cast<TStuetzeEC2*>(column)) ec2->FQuerkraftbereicheBemessen = false;
    switch (aType) {
        case stEckig:
        case stOval:
            SetLength(column->FA, TInits::Stuetze::A_());
            SetLength(column->FB, TInits::Stuetze::B_());
            SetLength(column->FC, column->CalcC(d));
            break;
        case stRund:
            // A round column stores its diameter in both lengths.
            SetLength(column->FA, TInits::Stuetze::Durchmesser_());
            SetLength(column->FB, TInits::Stuetze::Durchmesser_());
            SetLength(column->FC, column->CalcC(d));
            break;
        case stWandEnde:
        case stWandEcke:
            SetLength(column->FA, 0);
            SetLength(column->FB, TInits::Stuetze::B_());
            SetLength(column->FC, column->CalcC(d));
            load.FLOben.SetValueAndUnit(0, lu_mm, false);
            if (aType == stWandEcke) load.FLRechts.SetValueAndUnit(0, lu_mm, false);
            // Computed after the new lengths and the zero spans are in place, so the area belongs
            // to the new type.
            load.FLasteinleitungsflaeche.SetValueAndUnit(load.CalcLasteinleitungsflaeche(), su_mm2, false);
            break;
        case stWandEinseitig:
            SetLength(column->FA, TInits::Stuetze::Wanddicke_());
            SetLength(column->FB, TInits::Stuetze::Plattenbreite_());
            SetLength(column->FC, TInits::Stuetze::Plattenbreite_());
            column->FRaender = {srtLinks, srtWandLinks};
            break;
        case stWandZweiseitig:
            SetLength(column->FA, TInits::Stuetze::Wanddicke_());
            SetLength(column->FB, TInits::Stuetze::Plattenbreite_());
            SetLength(column->FC, TInits::Stuetze::Plattenbreite_());
            break;
    }
}

// Openings are removed for footings, for walls, and under bvEC2_Z_90_9_901 when
// FQuerkraftbereicheBemessen is set. Footings also lose their edges. The column type is left as it
// is.
void ChangeSlabType(TPZWPosition& aPosition, TBauteilposition aType) {
    TCustomBeton& slab = *aPosition.FBeton;
    slab.FBauteilposition = aType;
    const TCustomStuetze& column = *aPosition.FStuetze;
    bool dropOpenings = IsStartTabFooting(aType) || IsWallType(column.FTyp);
    if (aPosition.Bemessungsvorschrift() == bvEC2_Z_90_9_901)
        if (const auto* ec2 = dynamic_cast<const TStuetzeEC2*>(&column);
            ec2 && ec2->FQuerkraftbereicheBemessen)
            dropOpenings = true;
    if (dropOpenings) slab.FAussparungen.Clear();
    if (IsStartTabFooting(aType)) ResetEdges(aPosition);
}

// Empties both result lists, whichever code was in force. The current result is unset before each
// Clear(), so that it does not refer to an entry being removed.
void ChangeDesignCode(TPZWPosition& aPosition, TBemessungsvorschriftPZW aCode) {
    aPosition.FResultList->SetCurrentResult(nullptr);
    aPosition.FResultList->Clear();
    aPosition.FResultListUS->SetCurrentResult(nullptr);
    aPosition.FResultListUS->Clear();
    // initialised here once; the perimeters are rebuilt with each item the switch delivers
    aPosition.SwitchBemessungsvorschrift(aCode);
    // Relies on the enum order: for the codes up to bvSIA262_2013Gutachten, a column that is still
    // a wall after the switch is initialised anew.
    if (aCode <= bvSIA262_2013Gutachten && IsWallType(aPosition.FStuetze->FTyp))
        aPosition.FStuetze->Initialize();
    // A wall that became a column leaves the wall's arrangement behind.
    aPosition.FEinstellung->FLeistenanordnung = aPosition.LayableLeistenanordnung();
    if (!IsSIA2013Code(aCode)) aPosition.FKonstruktiveLeisten = false;
    aPosition.UpdateHebelarmElementdeckeZ();
}

// Asks both lists, as ChangeDesignCode() empties both. Any entry counts, usable or not, and so
// does a current result without a list entry.
bool CodeChangeLosesResults(const TPZWPosition& aPosition) {
    return aPosition.FResultList->Count() > 0 || aPosition.FResultListUS->Count() > 0 ||
           aPosition.FResultList->CurrentResult() || aPosition.FResultListUS->CurrentResult();
}

// Always in millimetres, so values taken before and after a change can be compared. Without a slab
// the result is the default.
TCoversMm CoversOf(const TPZWPosition& aPosition) {
    if (!aPosition.FBeton) return {};
    return {aPosition.FBeton->FBetondeckungOben.GetValueIn(lu_mm),
            aPosition.FBeton->FBetondeckungUnten.GetValueIn(lu_mm)};
}

// Gives a line for each cover that differs from before, in either direction. A change from 30 to
// 30.0004 is below 0.001 and gives none; from 30 to 35 gives one with both values.
std::vector<std::string> RaisedCovers(const TCoversMm& aBefore, const TPZWPosition& aPosition) {
    std::vector<std::string> lines;
    if (!aPosition.FBeton) return lines;
    const TCoversMm after = CoversOf(aPosition);
    // Below a thousandth of a millimetre a cover is the same (the units' round trip).
    constexpr double kSameMm = 1e-3;
    const auto line = [&](const char* aSymbol, double aWas, double aIs) {
        if (std::abs(aIs - aWas) < kSameMm) return;
        const auto text = [](double aMm) {
            TLengthValue value;
            value.SetValueAndUnit(aMm, lu_mm, false);
            return value.AsString(true, true, false, 0);
        };
        lines.push_back(std::string(aSymbol) + ": " + text(aWas) + " → " + text(aIs));
    };
    line("c_o", aBefore.Oben, after.Oben);
    line("c_u", aBefore.Unten, after.Unten);
    return lines;
}

// A value outside the enum gives 0.
int DesignCodeItem(TBemessungsvorschriftPZW aCode) {
    switch (aCode) {
        case bvSIA:
            return item::kCodeSIAChosen;
        case bvEC2:
            return item::kCodeEC2Chosen;
        case bvGutachten:
            return item::kCodeGutachtenChosen;
        case bvSIA262_2013:
            return item::kCodeSIA2013Chosen;
        case bvSIA262_2013Gutachten:
            return item::kCodeSIA2013GutachtenChosen;
        case bvEC2_Z_90_9_901:
            return item::kCodeEC2Z909901Chosen;
        case bvACI318_11_US:
            return item::kCodeACI318USChosen;
        case bvACI318_11_SI:
            return item::kCodeACI318SIChosen;
        case bvCSAA23_3_04_US:
            return item::kCodeCSAA233USChosen;
        case bvCSAA23_3_04_SI:
            return item::kCodeCSAA233SIChosen;
    }
    return 0;
}

// Mirrors the rules of ChangeColumnType(): wall ends and corners are not offered with a footing.
// Oval columns need an EU code, walls the ETA Z-90-9-901 or a US code.
std::vector<TGalleryEntry> ColumnTypeEntries(const TPZWPosition& aPosition) {
    const bool approvalOrUS =
        aPosition.IsBemessungsvorschriftETA_Z_90_9_901() || aPosition.IsBemessungsvorschriftUS();
    // Relies on the footings being declared from btEinzelfundament on.
    const bool slabNoFooting = aPosition.FBeton->FBauteilposition < btEinzelfundament;
    std::vector<TGalleryEntry> entries{{400072, 11, stEckig}, {400073, 12, stRund}};
    if (aPosition.IsBemessungsvorschriftEU()) entries.push_back({400074, 13, stOval});
    if (slabNoFooting) {
        entries.push_back({400075, 14, stWandEnde});
        entries.push_back({400076, 15, stWandEcke});
    }
    if (approvalOrUS) {
        entries.push_back({20000237, 16, stWandEinseitig});
        entries.push_back({20000238, 17, stWandZweiseitig});
    }
    return entries;
}

// A wall is offered no element slab. A single footing needs a type declared before stWandEnde, and
// a strip footing a two-sided wall under the ETA Z-90-9-901.
std::vector<TGalleryEntry> SlabTypeEntries(const TPZWPosition& aPosition) {
    std::vector<TGalleryEntry> entries{{400064, 18, btMassivDecke}, {400066, 19, btFundamentPlatte}};
    const TStuetzentyp type = aPosition.FStuetze->FTyp;
    if (aPosition.IsBemessungsvorschriftETA() && !IsWallType(type)) {
        entries.push_back({400065, 20, btElementDecke});
        if (type < stWandEnde) entries.push_back({400404, 21, btEinzelfundament});
    }
    if (aPosition.IsBemessungsvorschriftETA_Z_90_9_901() && type == stWandZweiseitig)
        entries.push_back({20000240, 21, btStreifenFundament});
    return entries;
}

std::vector<TBemessungsvorschriftPZW> DesignCodeMenuOrder(TLanguageSelect aLanguage) {
    std::vector<TBemessungsvorschriftPZW> codes{
        bvEC2,          bvEC2_Z_90_9_901, bvSIA262_2013Gutachten, bvSIA262_2013,
        bvACI318_11_US, bvACI318_11_SI,   bvCSAA23_3_04_US,       bvCSAA23_3_04_SI};
    const auto first = [aLanguage](TBemessungsvorschriftPZW aCode) {
        switch (aLanguage) {
            case lsDE_CH:
            case lsFR_CH:
            case lsIT_CH:
                return IsSIACode(aCode);
            case lsEN_US:
                return aCode == bvACI318_11_US || aCode == bvACI318_11_SI;
            case lsEN_CA:
            case lsFR_CA:
                return aCode == bvCSAA23_3_04_US || aCode == bvCSAA23_3_04_SI;
            default:
                return false;
        }
    };
    // Moves the codes of the language's country to the front and keeps the order within both
    // parts. For lsEN_CA, the two CSA codes come first, followed by bvEC2 and the rest as listed
    // above; other languages without a case change nothing.
    std::stable_partition(codes.begin(), codes.end(), first);
    return codes;
}

// The space belongs to the mark: " DE" is found in "Dokumente DE" but not in a name that merely
// starts with "DE". The search is case-sensitive. A code of none of the three groups hides every
// folder.
bool DocumentsFolderVisible(std::string_view aFolderName, TBemessungsvorschriftPZW aCode) {
    const auto has = [aFolderName](std::string_view aMark) {
        return aFolderName.find(aMark) != std::string_view::npos;
    };
    if (IsEC2Code(aCode)) return has(" DE") || has(" EN") || has(" FR") || has(" NL") || has(" PL");
    if (IsSIA2013Code(aCode)) return has(" CH");
    if (IsUSCode(aCode)) return has(" US");
    return false;
}

std::vector<TDocumentsEntry> ListDocuments(const std::filesystem::path& aFolder, std::string_view aExtension,
                                           TBemessungsvorschriftPZW aCode, std::string_view aDocumentsWord) {
    // Entries starts at 0 for each listing, so the limit applies per call.
    TListing listing{aExtension, aCode, aDocumentsWord};
    return ListFolder(aFolder, 0, listing);
}

TEdgeCommandState EdgeCommandState(const TPZWPosition& aPosition) {
    const TCustomStuetze& column = *aPosition.FStuetze;
    const TStuetzentyp type = column.FTyp;
    const bool wall = IsWallType(type);
    TEdgeCommandState state{};
    state.EdgesVisible = !(type == stOval || type == stWandEnde || type == stWandEcke) &&
                         aPosition.FBeton->FBauteilposition != btEinzelfundament;
    // The x edges of a wall cannot be chosen: both buttons are disabled and shown unchecked, even
    // though a one-sided wall has its left edge set.
    state.XEnabled = !wall;
    state.XChecked = column.IsRandRechts() && !wall;
    state.XNegChecked = column.IsRandLinks() && !wall;
    state.YChecked = column.IsRandOben();
    state.YNegChecked = column.IsRandUnten();
    // Only wall ends and corners can be turned, and for these the edge group is hidden, so the two
    // never show together.
    state.RotateVisible = type == stWandEnde || type == stWandEcke;
    state.ShearCapacityVisible = aPosition.FBeton->FBauteilposition == btElementDecke;
    return state;
}

}  // namespace pzw
