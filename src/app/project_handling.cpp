/*
 * Decides which design code a new project starts with, mends an opened project in place and
 * handles the names and arguments around opening and saving. A locale name becomes a numeric id
 * through a fixed table, and that id selects the project kind and code. The repairs walk the
 * project's positions, keep no state between calls and answer whether they changed anything.
 * OpenProjectFileInto upgrades the old SIA codes first, so the later repairs see each position
 * under its new code.
 */
#include "app/project_handling.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "parameter/model/beton.h"
#include "parameter/model/project.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_us.h"
#include "parameter/seams/catalogue_access.h"
#include "persist/persist_exceptions.h"

namespace pzw {

namespace {

struct TLocaleId {
    std::string_view Name;
    std::int32_t Lcid;
};
// Every name is five characters with an underscore in the middle; LcidFromLocaleName rejects other
// lengths and rewrites a hyphen before it searches, so a new entry must keep this form to be
// found.
constexpr std::array<TLocaleId, 20> kLocales{{
    {"de_DE", 1031}, {"de_CH", 2055}, {"de_AT", 3079}, {"en_GB", 2057}, {"en_US", 1033},
    {"en_CA", 4105}, {"en_AU", 3081}, {"fr_FR", 1036}, {"fr_CH", 4108}, {"fr_CA", 3084},
    {"it_IT", 1040}, {"it_CH", 2064}, {"pl_PL", 1045}, {"cs_CZ", 1029}, {"nl_NL", 1043},
    {"es_ES", 3082}, {"ro_RO", 1048}, {"fi_FI", 1035}, {"da_DK", 1030}, {"ko_KR", 1042},
}};

// The product of a result: the anchor type of the first rail of its first standard string;
// none when the result has no such rail.
std::optional<std::string> ResultProduct(const TCustomResult& aResult) {
    const TCustomSchienenstrangList* strings = aResult.Stranglist();
    if (!strings || strings->Count() == 0) return std::nullopt;
    const TSchienenstrang* first = strings->FirstStandardschiene();
    if (!first || first->SchienenList().Count() == 0) return std::nullopt;
    return first->SchienenList()[0]->FAnkertyp;
}

// A text that is no GUID becomes an empty answer instead of an exception, so the caller treats it
// like a product the catalogue lacks.
std::optional<TGUID> GuidOf(const std::string& aText) {
    try {
        return StringToGUID(aText);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// Shared by both code families; aKnown asks the catalogue of the right one. A result that names no
// product is kept, while one with a malformed or unknown product is dropped.
template <class TList, class TKnown>
bool RemoveResultsWithUnknownProduct(TList& aList, TKnown aKnown) {
    auto& items = aList.FItems;
    bool changed = false;
    // Runs from the back so that an erase shifts only entries already visited.
    for (std::size_t i = items.size(); i-- > 0;) {
        const std::optional<std::string> product = ResultProduct(*items[i]);
        if (!product) continue;
        const std::optional<TGUID> guid = GuidOf(*product);
        if (guid && aKnown(*guid)) continue;
        // The list's current result points into the items, so it is let go before the erase
        // destroys the object.
        if (aList.CurrentResult() == items[i].get()) aList.SetCurrentResult(nullptr);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
    }
    return changed;
}

}  // namespace

bool IsWindowHandleArgument(std::string_view aArgument) {
    // The sign counts towards the 19 characters: 19 digits pass alone, but only 18 after a minus.
    if (aArgument.empty() || aArgument.size() > 19) return false;
    std::size_t i = aArgument[0] == '-' ? 1 : 0;
    if (i == aArgument.size()) return false;
    for (; i < aArgument.size(); ++i)
        if (aArgument[i] < '0' || aArgument[i] > '9') return false;
    return true;
}

std::int32_t LcidFromLocaleName(std::string_view aName) {
    // Without a suffix find_first_of gives npos and the whole name stays; "de_CH.UTF-8" becomes
    // "de_CH". The comparison below respects case, so "DE_ch" yields 0.
    aName = aName.substr(0, aName.find_first_of(".@"));
    if (aName.size() != 5) return 0;
    std::string name(aName);
    if (name[2] == '-') name[2] = '_';
    for (const TLocaleId& locale : kLocales)
        if (locale.Name == name) return locale.Lcid;
    return 0;
}

// The id 0 of an unlisted locale name takes the default branch too, so such a machine starts with
// Eurocode 2.
TLocaleDefaults LocaleDefaults(std::int32_t aLcid) {
    switch (aLcid) {
        case 1033:
            return {pktUS, bvACI318_11_US};
        case 2055:
        case 2064:
        case 4108:
            return {pktCH, bvSIA262_2013Gutachten};
        case 3084:
        case 4105:
            return {pktUS, bvCSAA23_3_04_SI};
        default:
            return {pktEU, bvEC2};
    }
}

// On false aCode keeps the value the caller gave it.
bool DesignCodeFromStored(std::int32_t aStored, TBemessungsvorschriftPZW& aCode) {
    const auto code = EnumFromOrdinal<TBemessungsvorschriftPZW>(aStored);
    if (!code) return false;
    aCode = *code;
    return true;
}

bool UpgradeSIA2003Positions(TProject& aProject) {
    bool changed = false;
    for (const auto& position : aProject.FPositions->FItems) {
        const TBemessungsvorschriftPZW code = position->Bemessungsvorschrift();
        if (!IsSIA2003Code(code)) continue;
        // Only bvSIA maps to the plain 2013 code; any other code that IsSIA2003Code accepts gets
        // the variant with the report.
        position->SetBemessungsvorschrift(code == bvSIA ? bvSIA262_2013 : bvSIA262_2013Gutachten);
        changed = true;
    }
    return changed;
}

bool RemoveUnknownAnchorResults(TProject& aProject, const ICatalogueAccess& aCatalogue) {
    bool changed = false;
    for (const auto& position : aProject.FPositions->FItems) {
        if (position->IsBemessungsvorschriftUS()) {
            TResultListUS& list = *position->FResultListUS;
            if (RemoveResultsWithUnknownProduct(list, [&](const TGUID& aGuid) {
                    return aCatalogue.GetAnchorUSByGUID(aGuid) != nullptr;
                })) {
                changed = true;
                // A new choice is made only after a removal: a list that had no current result and
                // lost nothing stays without one, and an emptied list has none to choose.
                if (list.Count() > 0 && !list.CurrentResult()) list.SetCurrentResult(list.GetAutoResult());
            }
        } else {
            TResultListEU& list = *position->FResultList;
            if (RemoveResultsWithUnknownProduct(list, [&](const TGUID& aGuid) {
                    return aCatalogue.GetAnchorEUByGUID(aGuid) != nullptr;
                })) {
                changed = true;
                if (list.Count() > 0 && !list.CurrentResult())
                    list.SetCurrentResult(list.GetBestResult(0, &aCatalogue));
            }
        }
    }
    return changed;
}

bool RemoveInvalidResults(TProject& aProject) {
    bool changed = false;
    for (const auto& position : aProject.FPositions->FItems) {
        if (position->IsBemessungsvorschriftUS()) continue;
        TResultListEU& list = *position->FResultList;
        const TCustomResultEU* current = list.CurrentResult();
        // Only the current result is examined, though the whole list goes with it. One non-zero
        // resistance is enough to keep the list: 0 and 350 stays, 0 and 0 goes on to the wall
        // test.
        if (list.Count() == 0 || !current || current->Fvrdc != 0 || current->Fvrdmax != 0) continue;
        // A wall's check keeps its resistances per wall side in the result's items, never in
        // these two fields: its results are sound with both at zero.
        if (dynamic_cast<const TResultEC2_Z90_9_901Wand*>(current)) continue;
        // Reset before Clear destroys the results, so the list never refers to a freed one.
        list.SetCurrentResult(nullptr);
        list.Clear();
        position->FPlausibilityList->DeleteAll();
        changed = true;
    }
    return changed;
}

bool ResetKonstruktiveLeisten(TProject& aProject) {
    bool changed = false;
    for (const auto& position : aProject.FPositions->FItems)
        if (position->FKonstruktiveLeisten && !position->IsBemessungsvorschriftSIA262_2013()) {
            position->FKonstruktiveLeisten = false;
            changed = true;
        }
    return changed;
}

std::string ProjectFileNameWithExtension(std::string_view aTypedName) {
    std::filesystem::path name(aTypedName);
    // Only the last extension is replaced: "plan" becomes "plan.pzwc" and "plan.v2.old" becomes
    // "plan.v2.pzwc".
    name.replace_extension(".pzwc");
    return name.string();
}

// A path that ends in '/' gives an empty name.
std::string FileNameOnly(std::string_view aPath) {
    const std::size_t slash = aPath.rfind('/');
    return std::string(slash == std::string_view::npos ? aPath : aPath.substr(slash + 1));
}

}  // namespace pzw
