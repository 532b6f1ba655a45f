/*
 * Holds the building blocks a report is put together from: the choice of paper, numbered headings,
 * tables, pictures and texts with subscripts. The content goes through Pipe(): a sub-report is
 * added first, and the texts, fields, rows or pictures set after it are meant for it, so the order
 * of calls matters. BuildReport has to run before pictures are added, because they ask the print
 * library for their size. The heading counters and the stop flag for pictures last from one call
 * to the next.
 */
#include "reports/custom_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/text_util.h"
#include "reports/rtf_fragment.h"

namespace pzw {

// Expects two capital letters, as PaperTerritory returns them. An empty or unlisted territory gets
// A4.
std::string TerritoryPaper(const std::string& aTerritory) {
    static constexpr std::array<std::string_view, 14> kLetter{"BZ", "CA", "CL", "CO", "CR", "GT", "MX",
                                                              "NI", "PA", "PH", "PR", "SV", "US", "VE"};
    return std::find(kLetter.begin(), kLetter.end(), aTerritory) != kLetter.end() ? kPaperLetter : kPaperA4;
}

// Finds the territory in the locale settings: "de_DE.UTF-8" gives "DE", "en_us" gives "US", and
// "C" gives an empty string. Null pointers count as unset.
std::string PaperTerritory(const char* aLcAll, const char* aLcPaper, const char* aLang) {
    const char* name = nullptr;
    for (const char* value : {aLcAll, aLcPaper, aLang})
        if (value && *value) {
            // The first value that is not empty decides alone, as usual for locale variables. With
            // "C" in aLcAll, a territory in aLang is not looked at.
            name = value;
            break;
        }
    if (!name) return {};
    const std::string_view text(name);
    const std::size_t bar = text.find('_');
    if (bar == std::string_view::npos) return {};
    const std::string_view rest = text.substr(bar + 1);
    // Cuts off the encoding and the modifier; without either, the whole rest is the territory.
    const std::string_view territory = rest.substr(0, rest.find_first_of(".@"));
    if (territory.size() != 2) return {};
    std::string upper;
    for (char c : territory) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return {};
        upper += c;
    }
    return upper;
}

// The design code goes first, then the printer's paper, and the territory only when no printer
// size is known.
std::string ReportPaperOf(TBemessungsvorschriftPZW aCode, const TPaperDefaults& aDefaults) {
    if (IsUSCode(aCode)) return kPaperLetter;
    if (aDefaults.PrinterWidthMm > 0 && aDefaults.PrinterHeightMm > 0) {
        // 8 1/2 in = 215.9 mm across the narrower side (Letter, Legal); A4 is 210 mm
        constexpr double kLetterWidthMm = 215.9;
        // The narrower side is compared so that a printer set to landscape gives the same answer.
        const double narrow = std::min(aDefaults.PrinterWidthMm, aDefaults.PrinterHeightMm);
        // A width of 216 mm is 0.1 off and means Letter; 210 mm is 5.9 off and means A4, as does
        // any other width.
        return std::abs(narrow - kLetterWidthMm) < 1 ? kPaperLetter : kPaperA4;
    }
    return TerritoryPaper(aDefaults.Territory);
}

TCustomReport::TCustomReport(std::string aPrintFolder) : fPrintFolder(std::move(aPrintFolder)) {}

TCustomReport::~TCustomReport() = default;

// Creates the print library object anew, replacing that of an earlier call. With an empty folder
// the bare file name is used.
void TCustomReport::BuildReport(TReportType aReportType) {
    std::string path = fPrintFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    FPrintDLL = std::make_unique<TPrintDLL>(path + TPrintDLL::kLibraryFile);
    FReportType = aReportType;
}

// Restarts the numbering, so a report filled a second time begins at 1 again.
int TCustomReport::FillReportData(TReportType /*aReportType*/) {
    ResetHeadingNumbers();
    return 0;
}

void TCustomReport::ResetHeadingNumbers() {
    FHeaderCount = 0;
    FSubHeaderCount = 0;
    FSubSubHeaderCount = 0;
}

// A new chapter restarts both lower levels: after "1.2.3 " comes "2. ", and the next second level
// is "2.1 ".
std::string TCustomReport::NextHeadingNumber1() {
    FSubHeaderCount = 0;
    FSubSubHeaderCount = 0;
    ++FHeaderCount;
    return std::to_string(FHeaderCount) + ". ";
}

// Uses the current chapter number as it is, so before any numbered first-level heading it gives
// "0.1 ".
std::string TCustomReport::NextHeadingNumber2() {
    FSubSubHeaderCount = 0;
    ++FSubHeaderCount;
    return std::to_string(FHeaderCount) + "." + std::to_string(FSubHeaderCount) + " ";
}

std::string TCustomReport::NextHeadingNumber3() {
    ++FSubSubHeaderCount;
    return std::to_string(FHeaderCount) + "." + std::to_string(FSubHeaderCount) + "." +
           std::to_string(FSubSubHeaderCount) + " ";
}

// An unnumbered heading leaves the counters alone, so the numbering goes on after it without a
// gap.
void TCustomReport::AddHeading1(const std::string& aText, bool aNumbered) {
    Pipe().AddSubReport("Common", "SubReport_H1");
    Pipe().SetStaticText("H1_Title", aNumbered ? NextHeadingNumber1() + aText : aText);
}

void TCustomReport::AddHeading2(const std::string& aText, bool aNumbered) {
    Pipe().AddSubReport("Common", "SubReport_H2");
    Pipe().SetStaticText("H2_Title", aNumbered ? NextHeadingNumber2() + aText : aText);
}

// Level 3 is drawn as level 2; only its number differs.
void TCustomReport::AddHeading3(const std::string& aText, bool aNumbered) {
    Pipe().AddSubReport("Common", "SubReport_H2");
    Pipe().SetStaticText("H2_Title", aNumbered ? NextHeadingNumber3() + aText : aText);
}

void TCustomReport::AddPageHeader(const std::string& aText) {
    Pipe().AddSubReport("Common", "SubReport_Header");
    Pipe().SetStaticText("Header_H1", aText);
}

void TCustomReport::AddSpacerM1() {
    Pipe().AddSubReport("Common", "SubReport_M1");
}

void TCustomReport::AddSpacerM2() {
    Pipe().AddSubReport("Common", "SubReport_M2");
}

void TCustomReport::AddPageBreak() {
    Pipe().AddSubReport("Common", "SubReport_PageBreak");
}

// Takes the picture from aFile and falls back to FLogo when the name is empty, no regular file is
// there, or it is empty, too large or unreadable. The error code keeps a failing file check from
// throwing.
std::optional<TStorePicture> TCustomReport::LetterheadLogo(const std::string& aFile) const {
    std::error_code error;
    if (!aFile.empty() && std::filesystem::is_regular_file(aFile, error)) {
        // A file larger than a logo can be is not read at all.
        std::string why;
        const std::optional<std::string> bytes = textutil::ReadSmallFile(aFile, kMaxLogoFileSize, why);
        if (bytes && !bytes->empty())
            return TStorePicture{1, std::vector<std::uint8_t>(bytes->begin(), bytes->end())};
    }
    return FLogo;
}

// Adds the table's sub-report and declares its text columns as prefix_F1, prefix_F2 and so on up
// to aFields. Rows are added afterwards with AddRow, so their cells should match this count.
void TCustomReport::OpenTable(const std::string& aSubReport, const std::string& aFieldPrefix, int aFields) {
    Pipe().AddSubReport("PZW", "SubReport_" + aSubReport);
    for (int i = 1; i <= aFields; ++i) Pipe().AddField(aFieldPrefix + "_F" + std::to_string(i), dtText);
}

// Opens a table of its own for each text, with one row of one cell.
void TCustomReport::AddTextBlock(const std::string& aText) {
    OpenTextTable();
    AddRow({SymbolText(aText)}, 0);
}

void TCustomReport::OpenTextTable() {
    OpenTable("Text", "Text", 1);
}

void TCustomReport::OpenInputTable8() {
    OpenTable("Eingaben", "Eingaben", 8);
}

void TCustomReport::OpenInputTable6() {
    OpenTable("EingabenSechsspaltig", "EingabenSechsspaltig", 6);
}

void TCustomReport::OpenInputTable2() {
    OpenTable("EingabenZweispaltig", "EingabenZweispaltig", 2);
}

void TCustomReport::OpenNotesTable() {
    OpenTable("Hinweise", "Hinweise", 2);
}

void TCustomReport::AddRow(const std::vector<std::string>& aCells, int aHighIndex) {
    Pipe().AddValues(aCells, aHighIndex);
}

// Draws a view in the size the print library states for the picture's place, enlarged by aScale:
// with 3, a place of 400 by 300 is drawn as 1200 by 900, for a finer print.
void TCustomReport::AddViewPicture(const TPZWPosition& aPosition, const char* aSubReport,
                                   const char* aPicture, TGrafikAnsichtPZW aView, TGrafikDetail aDetail,
                                   int aScale) {
    // A stopped series is thrown away: its remaining pictures are not drawn.
    if (fPicturesStopped) return;
    Pipe().AddSubReport("PZW", aSubReport);
    int height = 0;
    int width = 0;
    // The sub-report has already been added at this point, so it stays in the report without a
    // picture.
    if (FPrintDLL->GetPictureDimensions("PZW", aPicture, height, width) != 0 || height <= 0 || width <= 0)
        return;
    std::optional<TStorePicture> picture;
    // A picture takes several times as long as the text of a body: the series' step is asked
    // between the parts of its drawing, too.
    const TDrawStep step = fPictureStep ? TDrawStep([this] { return TakePictureStep(); }) : TDrawStep();
    if (fPictures)
        picture = fPictures->DrawView(aPosition, aView, aDetail, aScale * width, aScale * height, step);
    // The series may have been stopped in the middle of the drawing; what came back then is not
    // put into the report.
    if (fPicturesStopped) return;
    if (picture) Pipe().SetStaticPicture(aPicture, std::move(*picture));
    // Asks once more after a finished picture, so a stop takes effect before the next one even if
    // the drawing never asked.
    TakePictureStep();
}

// Returns whether drawing may go on. Once the callback has said no, the flag stays set and the
// callback is not asked again here; without a callback the answer is yes.
bool TCustomReport::TakePictureStep() {
    if (!fPicturesStopped && fPictureStep && !fPictureStep()) fPicturesStopped = true;
    return !fPicturesStopped;
}

// Kinds 2 and 3 share one sub-report and one picture place and differ only in the view. An unknown
// kind adds the module without a picture.
void TCustomReport::AddPicture(const TPZWPosition& aPosition, int aKind) {
    switch (aKind) {
        case 0:
            AddViewPicture(aPosition, "SubReport_Draufsicht", "Draufsicht_I1", ga2D_Draufsicht, gdResult, 3);
            break;
        case 1:
            AddViewPicture(aPosition, "SubReport_Schnitt", "Schnitt_I1", ga2D_Schnitt, gdResult, 3);
            break;
        case 2:
            AddViewPicture(aPosition, "SubReport_Bild", "Bild_I1", ga3D, gdResult, 3);
            break;
        case 3:
            AddViewPicture(aPosition, "SubReport_Bild", "Bild_I1", ga2D_DraufsichtStahlpilz, gdResult, 3);
            break;
        case 4:
            AddViewPicture(aPosition, "SubReport_Draufsicht", "Draufsicht_I1", ga2D_Bewehrung, gdBewehrung,
                           3);
            break;
        default:
            Pipe().AddModule("PZW");
            break;
    }
}

// Only kinds 0 and 1 have a small form, drawn at twice the size of its place instead of three
// times.
void TCustomReport::AddSmallPicture(const TPZWPosition& aPosition, int aKind) {
    if (aKind == 0)
        AddViewPicture(aPosition, "SubReport_BildKleinerDraufsicht", "BildKleiner_Draufsicht",
                       ga2D_Draufsicht, gdResult, 2);
    else if (aKind == 1)
        AddViewPicture(aPosition, "SubReport_BildKleinerSchnitt", "BildKleiner_Schnitt", ga2D_Schnitt,
                       gdResult, 2);
    else
        Pipe().AddModule("PZW");
}

// Neither part is escaped here, so RTF control characters in them take effect.
std::string TCustomReport::RtfSubscripted(std::string_view aText, std::string_view aSub) const {
    std::string text(aText);
    if (!aSub.empty()) text += TRTF::Sub(aSub);
    return FRTF.UnicodeText(text, 20);
}

std::string TCustomReport::RtfText(std::string_view aText, int aFontSize) const {
    return FRTF.UnicodeText(aText, aFontSize);
}

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiAlnum(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

// Whether the "_" at aAt ends a symbol of one letter and starts its index.
bool StartsIndex(std::string_view aText, std::size_t aAt) {
    // "f_ck" passes, also after a space or bracket, while "max_value" does not, because the letter
    // before the bar belongs to a longer word. A bar at either end of the text, or one followed by
    // a space or another bar, is no index either.
    if (aText[aAt] != '_' || aAt == 0 || aAt + 1 >= aText.size()) return false;
    const char next = aText[aAt + 1];
    if (!IsAsciiLetter(aText[aAt - 1]) || next == ' ' || next == '_') return false;
    return aAt < 2 || !IsAsciiAlnum(aText[aAt - 2]);
}

// A comma or full stop does not end an index, so all of "ck,0" in "f_ck,0" is lowered. The
// superscript two takes two bytes in UTF-8 and is therefore compared as a piece of text.
bool EndsIndex(std::string_view aText, std::size_t aAt) {
    const char c = aText[aAt];
    return c == ' ' || c == ')' || c == ':' || c == '\r' || c == '\n' || c == '_' ||
           aText.substr(aAt, 2) == "\u00B2";
}

// The RTF control characters of aText escaped.
std::string Escaped(std::string_view aText) {
    std::string out;
    for (const char c : aText) {
        if (c == '\\' || c == '{' || c == '}') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

// Sets indexes written with "_" as subscripts: "V_Ed = 5" becomes V, a lowered "Ed" and " = 5".
// Finished RTF fragments pass through unchanged, so a text is not converted twice.
std::string TCustomReport::SymbolText(std::string_view aText) const {
    if (IsRtfFragment(aText)) return std::string(aText);
    std::string out;
    bool indexed = false;
    std::size_t plain = 0;
    std::size_t i = 0;
    while (i < aText.size()) {
        if (!StartsIndex(aText, i)) {
            ++i;
            continue;
        }
        indexed = true;
        // The text becomes RTF from here on, so its own backslashes and braces have to be escaped,
        // piece by piece, to keep the subscript commands intact.
        out += Escaped(aText.substr(plain, i - plain));
        std::size_t end = i + 1;
        while (end < aText.size() && !EndsIndex(aText, end)) ++end;
        out += TRTF::Sub(Escaped(aText.substr(i + 1, end - i - 1)));
        // Goes on at the character that ended the index, which stays in the text unless it opens
        // another index. end lies at least one past the bar, so the loop always moves forward.
        plain = i = end;
    }
    // Without an index the text goes back plain and unescaped; callers therefore get either plain
    // text or RTF.
    if (!indexed) return std::string(aText);
    out += Escaped(aText.substr(plain));
    return FRTF.UnicodeText(out, 20);
}

}  // namespace pzw
