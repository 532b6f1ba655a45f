#include "reports/custom_report.h"

#include <filesystem>
#include <utility>

#include "platform/text_util.h"

namespace pzw {

std::string ReportPaperOf(TBemessungsvorschriftPZW aCode) {
    return IsUSCode(aCode) ? kPaperLetter : std::string();
}

TCustomReport::TCustomReport(std::string aPrintFolder) : fPrintFolder(std::move(aPrintFolder)) {}

TCustomReport::~TCustomReport() = default;

void TCustomReport::BuildReport(TReportType aReportType) {
    std::string path = fPrintFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    FPrintDLL = std::make_unique<TPrintDLL>(path + TPrintDLL::kLibraryFile);
    FReportType = aReportType;
}

int TCustomReport::FillReportData(TReportType /*aReportType*/) {
    ResetHeadingNumbers();
    return 0;
}

void TCustomReport::ResetHeadingNumbers() {
    FHeaderCount = 0;
    FSubHeaderCount = 0;
    FSubSubHeaderCount = 0;
}

std::string TCustomReport::NextHeadingNumber1() {
    FSubHeaderCount = 0;
    FSubSubHeaderCount = 0;
    ++FHeaderCount;
    return std::to_string(FHeaderCount) + ". ";
}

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

void TCustomReport::OpenTable(const std::string& aSubReport, const std::string& aFieldPrefix, int aFields) {
    Pipe().AddSubReport("PZW", "SubReport_" + aSubReport);
    for (int i = 1; i <= aFields; ++i) Pipe().AddField(aFieldPrefix + "_F" + std::to_string(i), dtText);
}

void TCustomReport::AddTextBlock(const std::string& aText) {
    OpenTextTable();
    AddRow({aText}, 0);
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

void TCustomReport::AddViewPicture(const TPZWPosition& aPosition, const char* aSubReport,
                                   const char* aPicture, TGrafikAnsichtPZW aView, TGrafikDetail aDetail,
                                   int aScale) {
    // A stopped series is thrown away: its remaining pictures are not drawn.
    if (fPicturesStopped) return;
    Pipe().AddSubReport("PZW", aSubReport);
    int height = 0;
    int width = 0;
    if (FPrintDLL->GetPictureDimensions("PZW", aPicture, height, width) != 0 || height <= 0 || width <= 0)
        return;
    std::optional<TStorePicture> picture;
    // A picture takes several times as long as the text of a body: the series' step is asked
    // between the parts of its drawing, too.
    const TDrawStep step = fPictureStep ? TDrawStep([this] { return TakePictureStep(); }) : TDrawStep();
    if (fPictures)
        picture = fPictures->DrawView(aPosition, aView, aDetail, aScale * width, aScale * height, step);
    if (fPicturesStopped) return;
    if (picture) Pipe().SetStaticPicture(aPicture, std::move(*picture));
    TakePictureStep();
}

bool TCustomReport::TakePictureStep() {
    if (!fPicturesStopped && fPictureStep && !fPictureStep()) fPicturesStopped = true;
    return !fPicturesStopped;
}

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

std::string TCustomReport::RtfSubscripted(std::string_view aText, std::string_view aSub) const {
    std::string text(aText);
    if (!aSub.empty()) text += TRTF::Sub(aSub);
    return FRTF.UnicodeText(text, 20);
}

std::string TCustomReport::RtfText(std::string_view aText, int aFontSize) const {
    return FRTF.UnicodeText(aText, aFontSize);
}

}  // namespace pzw
