/*
 * Decides how a lattice girder and its catalogue type exchange values, and what an item id changes
 * in the model and on screen. Reaction is the entry: it collects the model callbacks from
 * ModelReaction and TypeListReaction, then sets the flags of what to show. The callbacks are only
 * stored here and work on the position they are handed when they run. The GUID ties a girder to
 * its type: SelectedIndex finds the type by it, so the copying functions have to keep the two
 * GUIDs in step.
 */
#include "pages/gittertraeger_rules.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "data/gittertraeger_db.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"

namespace pzw::gittertraegerpage {

// Any id other than kDurchmesserObergurt gets the short list. The lists are static, so the
// returned reference stays valid after the call.
const std::vector<int>& Durchmesser(int aId) {
    static const std::vector<int> gurt{5, 6, 7};
    static const std::vector<int> obergurt{5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    return aId == kDurchmesserObergurt ? obergurt : gurt;
}

int DurchmesserIndex(int aId, double aDurchmesser) {
    const std::vector<int>& list = Durchmesser(aId);
    // Halves round away from zero: 5.5 becomes 6, which is index 1. A 12 is missing from the short
    // list and answers 0, the same index as a real 5.
    const double rounded = std::round(aDurchmesser);
    const auto it = std::find_if(list.begin(), list.end(), [&](int d) { return d == rounded; });
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

TLimits Limits(int aId, bool aIsSchubgittertraeger, double aPlattendicke) {
    switch (aId) {
        case kAbstandGittertraeger:
            // The smaller bound wins: a 200 mm slab allows 400, a 400 mm slab 750 instead of 800.
            if (aIsSchubgittertraeger) return {0, std::min(2 * aPlattendicke, 750.0), 0};
            return {0, 9999, 0};
        case kDiagonalstabStreckgrenze:
            return {1, 1000, 0};
        case kDiagonalstabNeigung:
            return {30, 75, 1};
        default:
            return {0, 9999, 0};
    }
}

// Pairs field by field with GirderValuesToType; a value added to one belongs in the other too, or
// it is lost on the way between girder and catalogue.
void CopyTypeToGirder(const TGittertraegerDBItem& aType, TGittertraeger& aGirder) {
    aGirder.FDurchmesserUntergurt = aType.DurchmesserUntergurt;
    aGirder.FDurchmesserObergurt = aType.DurchmesserObergurt;
    aGirder.FDurchmesserDiagonalstab = aType.DurchmesserDiagonalstab;
    aGirder.FTraegerbreite = aType.Traegerbreite;
    aGirder.FTraegerhoehe = aType.Traegerhoehe;
    aGirder.FAbstandDiagonalen = aType.AbstandDiagonalen;
    aGirder.FDiagonalstabStreckgrenze = aType.DiagonalstabStreckgrenze;
    aGirder.FWiderstand = aType.Widerstand;
    aGirder.FNeigungswinkel = aType.Neigungswinkel;
    aGirder.FGUID = aType.GUID;
}

namespace {

// Leaves the GUID out, because its two callers treat it differently: WriteBack passes the girder's
// on, AddType keeps the new entry's own.
void GirderValuesToType(const TGittertraeger& aGirder, TGittertraegerDBItem& aType) {
    aType.DurchmesserUntergurt = aGirder.FDurchmesserUntergurt;
    aType.DurchmesserObergurt = aGirder.FDurchmesserObergurt;
    aType.DurchmesserDiagonalstab = aGirder.FDurchmesserDiagonalstab;
    aType.Traegerbreite = aGirder.FTraegerbreite;
    aType.Traegerhoehe = aGirder.FTraegerhoehe;
    aType.AbstandDiagonalen = aGirder.FAbstandDiagonalen;
    aType.DiagonalstabStreckgrenze = aGirder.FDiagonalstabStreckgrenze;
    aType.Widerstand = aGirder.FWiderstand;
    aType.Neigungswinkel = aGirder.FNeigungswinkel;
}

}  // namespace

void WriteBack(const TGittertraeger& aGirder, const std::string& aName, TGittertraegerDBItem& aType) {
    aType.Name = aName;
    GirderValuesToType(aGirder, aType);
    aType.GUID = aGirder.FGUID;
}

TGittertraegerDBItem* AddType(TGittertraegerDBList& aList, const std::string& aName,
                              TGittertraeger& aGirder) {
    if (aName.empty()) return nullptr;
    auto item = std::make_unique<TGittertraegerDBItem>();
    item->Name = aName;
    GirderValuesToType(aGirder, *item);
    // The list owns the entry from here and item is empty, so only the returned pointer may be
    // used. Copying back from the added entry gives the girder that entry's GUID, which lets
    // SelectedIndex find the new type.
    TGittertraegerDBItem* added = aList.Add(std::move(item));
    CopyTypeToGirder(*added, aGirder);
    return added;
}

bool RenameType(TGittertraegerDBItem& aType, const std::string& aName) {
    if (aName.empty()) return false;
    aType.Name = aName;
    return true;
}

bool DeleteType(TGittertraegerDBList& aList, TGittertraegerDBItem* aType) {
    // The null test has to come before IsDefault is read. After a successful removal aType points
    // to a freed entry, so the caller must drop it.
    if (aType == nullptr || aType->IsDefault) return false;
    return aList.Remove(aType);
}

// The flag and the index agree: either true with a valid index, or false with -1. With duplicate
// GUIDs the lowest index wins.
int SelectedIndex(const TGittertraegerDBList& aList, const TGittertraeger& aGirder, bool& aMatched) {
    aMatched = false;
    for (std::size_t i = 0; i < aList.Count(); ++i)
        if (aList.Items(i)->GUID == aGirder.FGUID) {
            aMatched = true;
            return static_cast<int>(i);
        }
    return -1;
}

int GeometryStep(int aId, TGittertraeger& aGirder) {
    switch (aId) {
        case 1:
        case kTraegerbreite:
        case kTraegerhoehe:
        case kAbstandDiagonalen:
            // Inclination and height are each computed from the other, so one call takes a single
            // step. Treating the answered id as a new input would recompute the value just typed.
            aGirder.FNeigungswinkel = aGirder.CalcDiagonalstabNeigung();
            return kDiagonalstabNeigung;
        case kDiagonalstabNeigung:
            aGirder.FTraegerhoehe = aGirder.CalcDiagonalstabhoehe();
            return kTraegerhoehe;
        default:
            return 0;
    }
}

TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition) {
    TModelReaction r;
    if (!aPosition.FElementdecke) return r;
    if (aItem == kECMode) {
        r.Write = [](TPZWPosition& aP) { aP.UpdateHebelarmElementdeckeZ(); };
        return r;
    }
    // Relies on the girder ids being consecutive. Ids inside the range that do not affect the
    // geometry, such as the diameters, still get a Write, but GeometryStep leaves the girder alone
    // for them.
    if (aItem < kSchubgittertraeger || aItem > kDiagonalstabNeigung) return r;
    // The id is captured by value because the callback outlives this call. The slab was checked
    // above and is not checked again, so the position must still have it when the callback runs.
    r.Write = [aItem](TPZWPosition& aP) {
        TElementdecke& e = *aP.FElementdecke;
        // The id does not tell which girder was edited, so both are recomputed; either may be
        // absent.
        for (TGittertraeger* girder : {e.FMontagegittertraeger.get(), e.FSchubgittertraeger.get()})
            if (girder) GeometryStep(aItem, *girder);
    };
    return r;
}

TModelReaction TypeListReaction(int aItem, const TGittertraegerDBList* aMontageList,
                                const TGittertraegerDBList* aSchubList) {
    TModelReaction r;
    if (aItem != kInitEditoren && aItem != kEditorTexteNeu && aItem != kImportiert) return r;
    // Only the list pointers are captured, so both catalogue lists must still exist when the
    // callback runs.
    r.Repair = [aMontageList, aSchubList](TPZWPosition& aP) {
        std::vector<int> items;
        if (!aP.FElementdecke) return items;
        TElementdecke& e = *aP.FElementdecke;
        const std::pair<TGittertraeger*, const TGittertraegerDBList*> editors[] = {
            {e.FMontagegittertraeger.get(), aMontageList}, {e.FSchubgittertraeger.get(), aSchubList}};
        for (const auto& [girder, list] : editors) {
            if (girder == nullptr || list == nullptr) continue;
            bool matched = false;
            const int index = SelectedIndex(*list, *girder, matched);
            // Without a match the index is -1, which the cast below would turn into a huge
            // position. The girder then keeps its own values and reports no id.
            if (!matched) continue;
            CopyTypeToGirder(*list->Items(static_cast<std::size_t>(index)), *girder);
            // Added once per girder, so two matching girders answer the same id twice.
            items.push_back(kTraegertyp);
        }
        return items;
    };
    return r;
}

TReaction Reaction(int aItem, const TPZWPosition* aPosition, const TDialogState& aDialog) {
    TReaction r;
    // Without a position the model part stays empty, but the flags below are still set. The two
    // model parts respond to different ids, so at most one of them contributes to an item.
    if (aPosition) {
        r.Model = ModelReaction(aItem, *aPosition);
        AppendModelReaction(r.Model, TypeListReaction(aItem, aDialog.MontageList, aDialog.SchubList));
    }
    TShow& show = r.Show;
    TEditorShow& editor = show.Editor;
    switch (aItem) {
        case kInitEditoren:
            show.InitEditoren = true;
            editor.InitEditoren = true;
            break;
        case kEditorTexteNeu:
            editor.Texte = true;
            editor.InitEditoren = true;
            editor.Visibilities = true;
            break;
        case kAbzugsfaehigeLast:
        case kAbzugsfaehigeLastManuell:
        case kBetonOberflaeche:
        case kBetonReibbeiwert:
        case kBetonBeiwert_c:
        case kBetonBeiwert_v:
            show.GroupVisibility = true;
            break;
        case kECMode:
            show.HebelarmZ = true;
            break;
        case kMontageAktiv:
            show.Sketch = TSketchGirder::Montage;
            break;
        case kSchubgittertraeger:
            show.Sketch = TSketchGirder::Schub;
            // Switching the shear girder turns the sketch and then counts as a changed girder
            // value like the ids below.
            [[fallthrough]];
        case kDurchmesserUntergurt:
        case kDurchmesserObergurt:
        case kDurchmesserDiagonalstab:
        case kTraegerbreite:
        case kTraegerhoehe:
        case kAbstandDiagonalen:
        case kAbstandGittertraeger:
        case kDiagonalstabStreckgrenze:
        case kDiagonalstabNeigung:
            editor.WriteBack = true;
            editor.Values = true;
            editor.Visibilities = true;
            break;
        // No WriteBack here: the values come from the catalogue, as when Repair has copied a type
        // into the girder and answered this id.
        case kTraegertyp:
            editor.Values = true;
            editor.Visibilities = true;
            break;
        case kImportiert:
            editor.TypeList = true;
            editor.Values = true;
            break;
        default:
            break;
    }
    return r;
}

// DeleteType repeats this test but RenameType does not, so ask here before renaming.
bool CanRenameOrDelete(const TGittertraegerDBItem* aSelected) {
    return aSelected != nullptr && !aSelected->IsDefault;
}

bool ShowsMainLayout(const TGittertraeger& aGirder, const TElementdecke& aElementdecke) {
    // The shear girder is only dereferenced when aGirder is of that kind; for the assembly girder
    // the slab may lack one.
    return aGirder.FTyp != gttSchub || aElementdecke.FSchubgittertraeger->FEnable;
}

bool ShowsCheckBox(const TGittertraeger& aGirder) {
    return aGirder.FTyp == gttSchub;
}

}  // namespace pzw::gittertraegerpage
