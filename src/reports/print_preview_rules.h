// The decisions of the print preview without Qt: the report-type buttons (which type a button
// stands for, which button a stored type selects, when each is shown and enabled), the default
// file name and folder of a saved report, the extension of the chosen name, the keys the viewer
// answers and the zoom range.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "parameter/core/domain_enums.h"
#include "platform/language_texts.h"

namespace pzw {

class TProject;

// The ten report-type buttons in layout order.
enum class TReportChoice : std::uint8_t {
    Kurzausdruck,
    Langausdruck,
    Serienkurzausdruck,
    Serienlangausdruck,
    Ausschreibungstext,
    Stueckliste,
    Bestellliste,
    Datenzusammenstellung,
    Anordnungsschema,
    UebersichtStahlpilze,
    Count
};
inline constexpr std::size_t kReportChoiceCount = static_cast<std::size_t>(TReportChoice::Count);

struct TReportChoiceInfo {
    TReportChoice Choice;
    const char* Name;  // the button's name without its prefix ("Kurzausdruck")
    std::int32_t CaptionId;
};
const std::array<TReportChoiceInfo, kReportChoiceCount>& ReportChoices();

// The type a button stands for; the tender text depends on the user-interface language.
TReportType ReportTypeOfChoice(TReportChoice aChoice, TLanguageSelect aLanguage);
// The button a stored type selects (the long report for every other value).
TReportChoice ChoiceOfReportType(TReportType aType);

struct TReportChoiceState {
    bool Visible = true;
    bool Enabled = true;
};
// Visibility and enabled state of every button for the project and its current position.
std::array<TReportChoiceState, kReportChoiceCount> ReportChoiceStates(TProject& aProject);

// The proposed file name: the project file's name without folder and extension, else aUnsaved.
std::string DefaultReportFileName(const std::string& aProjectFilePath, const std::string& aUnsaved);
// The folder of the project file; empty for an unsaved project.
std::string ReportInitialFolder(const std::string& aProjectFilePath);
// aFileName with its extension replaced by (or given) "." + aExtension.
std::string WithReportExtension(const std::string& aFileName, const std::string& aExtension);

enum class TPreviewKey : std::uint8_t {
    None,
    FirstPage,
    PreviousPage,
    NextPage,
    LastPage,
    ScrollLeft,
    ScrollRight,
    ScrollUp,
    ScrollDown
};
enum class TKey : std::uint8_t { PageUp, PageDown, Home, End, Left, Right, Up, Down, Other };
// What a key does: only while the mouse is inside the viewer.
TPreviewKey PreviewKeyAction(TKey aKey, bool aMouseInViewer);
inline constexpr int kPreviewScrollStep = 50;

inline constexpr int kMinZoom = 25;
inline constexpr int kMaxZoom = 250;
int ClampZoom(int aZoom);

}  // namespace pzw
