/*
 * Turns report choices, project state, file paths, keys and zoom values into plain answers for the
 * preview window. A choice's enumerator value doubles as its array index in the caption table and
 * in the button states, so the enumeration's order ties them together. ReportTypeOfChoice and
 * ChoiceOfReportType translate in opposite directions, with the long report as the fallback of
 * both. Nothing is remembered between calls.
 */
#include "reports/print_preview_rules.h"

#include <algorithm>
#include <filesystem>

#include "parameter/model/position.h"
#include "parameter/model/project.h"

namespace pzw {

const std::array<TReportChoiceInfo, kReportChoiceCount>& ReportChoices() {
    // Rows follow the enumerator order, so a row's index equals the value of its Choice. A new
    // choice needs its row at the same place; a missing row would leave a zero-filled last entry
    // with a null Name.
    static const std::array<TReportChoiceInfo, kReportChoiceCount> choices = {{
        {TReportChoice::Kurzausdruck, "Kurzausdruck", 400215},
        {TReportChoice::Langausdruck, "Langausdruck", 400216},
        {TReportChoice::Serienkurzausdruck, "Serienkurzausdruck", 20000318},
        {TReportChoice::Serienlangausdruck, "Serienlangausdruck", 20000319},
        {TReportChoice::Ausschreibungstext, "Ausschreibungstext", 400241},
        {TReportChoice::Stueckliste, "Stueckliste", 400242},
        {TReportChoice::Bestellliste, "Bestellliste", 20000108},
        {TReportChoice::Datenzusammenstellung, "Datenzusammenstellung", 20000107},
        {TReportChoice::Anordnungsschema, "Anordnungsschema", 20000226},
        {TReportChoice::UebersichtStahlpilze, "UebersichtStahlpilze", 20011595},
    }};
    return choices;
}

TReportType ReportTypeOfChoice(TReportChoice aChoice, TLanguageSelect aLanguage) {
    switch (aChoice) {
        case TReportChoice::Kurzausdruck:
            return rtKurz;
        case TReportChoice::Langausdruck:
            return rtLang;
        case TReportChoice::Serienkurzausdruck:
            return rtSerienkurzausdruck;
        case TReportChoice::Serienlangausdruck:
            return rtSerienlangausdruck;
        case TReportChoice::Ausschreibungstext:
            // The three Swiss languages share the NPK variant; with lsEN_GB, for example, the same
            // button gives rtAuschreibung.
            return aLanguage == lsDE_CH || aLanguage == lsFR_CH || aLanguage == lsIT_CH ? rtAuschreibungNPK
                                                                                        : rtAuschreibung;
        case TReportChoice::Stueckliste:
            return rtStueckliste;
        case TReportChoice::Bestellliste:
            return rtBestellliste;
        case TReportChoice::Datenzusammenstellung:
            return rtDatenzusammenstellung;
        case TReportChoice::Anordnungsschema:
            return rtAnordnungsschema;
        case TReportChoice::UebersichtStahlpilze:
            return rtUebersichtStahlpilze;
        // Count is no button; it falls through to the long report below.
        case TReportChoice::Count:
            break;
    }
    return rtLang;
}

// Not a strict inverse: both tender types select one button, so rtAuschreibungNPK comes back as
// rtAuschreibung when the language is not Swiss.
TReportChoice ChoiceOfReportType(TReportType aType) {
    switch (aType) {
        case rtKurz:
            return TReportChoice::Kurzausdruck;
        case rtAuschreibung:
        case rtAuschreibungNPK:
            return TReportChoice::Ausschreibungstext;
        case rtStueckliste:
            return TReportChoice::Stueckliste;
        case rtBestellliste:
            return TReportChoice::Bestellliste;
        case rtDatenzusammenstellung:
            return TReportChoice::Datenzusammenstellung;
        case rtAnordnungsschema:
            return TReportChoice::Anordnungsschema;
        case rtSerienkurzausdruck:
            return TReportChoice::Serienkurzausdruck;
        case rtSerienlangausdruck:
            return TReportChoice::Serienlangausdruck;
        case rtUebersichtStahlpilze:
            return TReportChoice::UebersichtStahlpilze;
        // rtLang has no case of its own and is answered here too.
        default:
            return TReportChoice::Langausdruck;
    }
}

// Every state starts visible and enabled, and only the exceptions are written below.
// Datenzusammenstellung and Anordnungsschema have none, so they stay available for every project.
std::array<TReportChoiceState, kReportChoiceCount> ReportChoiceStates(TProject& aProject) {
    std::array<TReportChoiceState, kReportChoiceCount> states{};
    auto at = [&](TReportChoice c) -> TReportChoiceState& { return states[static_cast<std::size_t>(c)]; };
    // May be null: the short report is then shown but disabled, the long one hidden and disabled.
    const TPZWPosition* current = aProject.GetCurrentPosition();
    const bool several = aProject.FPositions->Count() > 1;
    const bool allEU = aProject.FPositions->AllPositionsEU();
    at(TReportChoice::Kurzausdruck).Enabled = current && current->IsPrintableShort();
    at(TReportChoice::Langausdruck).Visible = current && current->IsBemessungsvorschriftEU();
    at(TReportChoice::Langausdruck).Enabled = current && current->IsPrintableLong();
    at(TReportChoice::Serienkurzausdruck).Enabled = several;
    // The series form asks all positions, the single form only the current one. With two positions
    // of which only the current is EU, Langausdruck shows while Serienlangausdruck is hidden,
    // though still marked enabled.
    at(TReportChoice::Serienlangausdruck).Visible = allEU;
    at(TReportChoice::Serienlangausdruck).Enabled = several;
    for (const TReportChoice c :
         {TReportChoice::Ausschreibungstext, TReportChoice::Stueckliste, TReportChoice::Bestellliste})
        at(c).Visible = allEU;
    at(TReportChoice::UebersichtStahlpilze).Visible = allEU;
    at(TReportChoice::UebersichtStahlpilze).Enabled = aProject.FPositions->IsStahlpilzVorhanden();
    return states;
}

std::string DefaultReportFileName(const std::string& aProjectFilePath, const std::string& aUnsaved) {
    if (aProjectFilePath.empty()) return aUnsaved;
    // Only the last extension goes: "/jobs/hall.v2.abc" gives "hall.v2".
    return std::filesystem::path(aProjectFilePath).stem().string();
}

std::string ReportInitialFolder(const std::string& aProjectFilePath) {
    if (aProjectFilePath.empty()) return {};
    // A bare file name has no parent, so it yields an empty folder just like an unsaved project.
    return std::filesystem::path(aProjectFilePath).parent_path().string();
}

std::string WithReportExtension(const std::string& aFileName, const std::string& aExtension) {
    std::filesystem::path path(aFileName);
    // aExtension comes without its dot: "pdf" turns both "plan" and "plan.rtf" into "plan.pdf",
    // while ".pdf" would give "plan..pdf".
    path.replace_extension("." + aExtension);
    return path.string();
}

TPreviewKey PreviewKeyAction(TKey aKey, bool aMouseInViewer) {
    if (!aMouseInViewer) return TPreviewKey::None;
    switch (aKey) {
        case TKey::PageUp:
            return TPreviewKey::PreviousPage;
        case TKey::PageDown:
            return TPreviewKey::NextPage;
        case TKey::End:
            return TPreviewKey::LastPage;
        case TKey::Home:
            return TPreviewKey::FirstPage;
        case TKey::Left:
            return TPreviewKey::ScrollLeft;
        case TKey::Right:
            return TPreviewKey::ScrollRight;
        case TKey::Up:
            return TPreviewKey::ScrollUp;
        case TKey::Down:
            return TPreviewKey::ScrollDown;
        case TKey::Other:
            break;
    }
    return TPreviewKey::None;
}

int ClampZoom(int aZoom) {
    // Both limits are allowed values: 10 becomes 25, 300 becomes 250, and 100 stays.
    return std::clamp(aZoom, kMinZoom, kMaxZoom);
}

}  // namespace pzw
