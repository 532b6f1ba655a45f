// The report base of the European and the US report generators: the print library controller of
// one run, the heading numbers, and the building blocks every chapter is made of (headings,
// page header, spacers, page break, text rows, input and note tables, pictures of the current
// position). Qt-free: the pictures come through IReportPictureSource, which the program fills
// with the design drawings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objectstore/store_fields.h"
#include "parameter/core/domain_enums.h"
#include "reports/print_dll.h"
#include "reports/rtf.h"

namespace pzw {

class TPZWPosition;

// A step of a series, asked between the parts of a long piece of work (a picture's drawing) so
// that the windows take their events meanwhile: true goes on, false stops.
using TDrawStep = std::function<bool()>;

// The pictures of a position for a report: a picture of aWidth x aHeight pixels (24 bits, cropped
// to its content) of the view with the detail, or none when no drawing can be made. A source whose
// drawing takes long asks aStep (when given) between its parts, and draws none once it answered
// stop.
class IReportPictureSource {
  public:
    virtual ~IReportPictureSource() = default;
    virtual std::optional<TStorePicture> DrawView(const TPZWPosition& aPosition, TGrafikAnsichtPZW aView,
                                                  TGrafikDetail aDetail, int aWidth, int aHeight,
                                                  const TDrawStep& aStep) = 0;
};

// What the user's system offers as its paper: the default printer's paper and the user's locale.
struct TPaperDefaults {
    // The default printer's paper in millimetres, portrait; 0 without a default printer.
    double PrinterWidthMm = 0;
    double PrinterHeightMm = 0;
    // The territory of the user's locale, two capital letters ("US", "DE"); empty when unknown.
    std::string Territory;
};

// The paper a locale's territory uses: US Letter in the territories of the Americas and the
// Philippines that use it (BZ, CA, CL, CO, CR, GT, MX, NI, PA, PH, PR, SV, US, VE), A4 elsewhere
// and where the territory is unknown.
std::string TerritoryPaper(const std::string& aTerritory);

// The territory of the paper category of the user's locale from the environment's values (null:
// not set), as the C library takes them: LC_ALL, else LC_PAPER, else LANG, each a locale name
// language[_TERRITORY][.codeset][@modifier] ("en_US.UTF-8": "US"); empty for "C", "POSIX" and a
// name without a territory.
std::string PaperTerritory(const char* aLcAll, const char* aLcPaper, const char* aLang);

// The paper a report of the code is printed on ("Letter" or "A4", kPaperLetter / kPaperA4): North
// American codes print on US Letter in US customary and in SI units alike; the other codes on
// the default printer's paper where there is one (Letter for a paper 8 1/2 in wide, Letter and
// Legal; A4 for every other, which our print library lays out on A4), else the locale's.
std::string ReportPaperOf(TBemessungsvorschriftPZW aCode, const TPaperDefaults& aDefaults = {});

class TCustomReport {
  public:
    // aPrintFolder: the folder of the print library (GetPrintDllFolder() in the program).
    explicit TCustomReport(std::string aPrintFolder);
    virtual ~TCustomReport();
    TCustomReport(const TCustomReport&) = delete;
    TCustomReport& operator=(const TCustomReport&) = delete;

    // The report's archive after a run; empty when nothing was produced.
    const std::vector<std::uint8_t>& Stream() const { return FStream; }
    std::vector<std::uint8_t>& Stream() { return FStream; }
    const std::optional<TStorePicture>& Logo() const { return FLogo; }
    void SetLogo(std::optional<TStorePicture> aLogo) { FLogo = std::move(aLogo); }
    // The system's paper, which a report of a code without a paper of its own is printed on.
    void SetPaperDefaults(TPaperDefaults aDefaults) { fPaperDefaults = std::move(aDefaults); }
    const TPaperDefaults& PaperDefaults() const { return fPaperDefaults; }
    void SetPictureSource(IReportPictureSource* aSource) { fPictures = aSource; }
    // A series asks aGoOn while each picture is drawn (between the parts of its drawing) and after
    // it; once it answered stop, the picture and the rest are not drawn and PicturesStopped answers
    // true until the next step is set. None: no question.
    void SetPictureStep(std::function<bool()> aGoOn) {
        fPictureStep = std::move(aGoOn);
        fPicturesStopped = false;
    }
    bool PicturesStopped() const { return fPicturesStopped; }
    TReportType ReportType() const { return FReportType; }
    TPrintDLL* PrintDLL() const { return FPrintDLL.get(); }

    // Page header and footer ("Master"); empty here.
    virtual void AssignMasterData() {}
    // The body of the report type; here only the heading numbers start again.
    virtual int FillReportData(TReportType aReportType);
    // Creates the print library controller and stores the type; descendants call it first.
    virtual void BuildReport(TReportType aReportType);

    // ---- headings and layout ----
    std::string NextHeadingNumber1();
    std::string NextHeadingNumber2();
    std::string NextHeadingNumber3();
    void ResetHeadingNumbers();
    void AddHeading1(const std::string& aText, bool aNumbered);
    void AddHeading2(const std::string& aText, bool aNumbered);
    void AddHeading3(const std::string& aText, bool aNumbered);
    void AddPageHeader(const std::string& aText);
    void AddSpacerM1();
    void AddSpacerM2();
    void AddPageBreak();

    // ---- content tables (module "PZW") ----
    // A text table of one row holding aText, its symbols set with their indices (SymbolText).
    void AddTextBlock(const std::string& aText);
    void OpenTextTable();
    void OpenInputTable8();
    void OpenInputTable6();
    void OpenInputTable2();
    void OpenNotesTable();
    // One record into the table opened last; aHighIndex the index of the last filled cell.
    void AddRow(const std::vector<std::string>& aCells, int aHighIndex);

    // ---- pictures of the current position ----
    // 0 plan, 1 section, 2 3D view, 3 steel-head plan, 4 plan with the reinforcement.
    void AddPicture(const TPZWPosition& aPosition, int aKind);
    // 0 plan, 1 section, at twice the template size.
    void AddSmallPicture(const TPZWPosition& aPosition, int aKind);

    // ---- text ----
    // aText with the subscript aSub (aText alone for an empty one), a fragment at size 20.
    std::string RtfSubscripted(std::string_view aText, std::string_view aSub) const;
    std::string RtfText(std::string_view aText, int aFontSize) const;
    // A language text with its symbols set as the report sets its formula symbols: a letter
    // standing alone before "_" takes the rest of the symbol as its index, up to a blank, a
    // closing parenthesis, a colon, a "²" or the next marker ("A_s,min = 311 mm²" is A with the
    // index s,min), as the message list reads them; a fragment at size 20. A text without such a
    // symbol, or one that is a fragment already, is returned as it stands.
    std::string SymbolText(std::string_view aText) const;
    const TRTF& RTF() const { return FRTF; }

  protected:
    // Largest logo file read (a letterhead picture is far smaller).
    static constexpr std::size_t kMaxLogoFileSize = std::size_t{16} << 20;
    // The picture of a letterhead logo file when it exists, can be read and is at most
    // kMaxLogoFileSize bytes, else the built-in Logo.
    std::optional<TStorePicture> LetterheadLogo(const std::string& aFile) const;
    TPipeDataContainer& Pipe() { return FPrintDLL->PipeData(); }
    void OpenTable(const std::string& aSubReport, const std::string& aFieldPrefix, int aFields);

    TRTF FRTF;
    std::unique_ptr<TPrintDLL> FPrintDLL;
    TReportType FReportType = rtKurz;
    int FHeaderCount = 0;
    int FSubHeaderCount = 0;
    int FSubSubHeaderCount = 0;
    std::optional<TStorePicture> FLogo;
    std::vector<std::uint8_t> FStream;

  private:
    std::string fPrintFolder;
    TPaperDefaults fPaperDefaults;
    IReportPictureSource* fPictures = nullptr;
    std::function<bool()> fPictureStep;
    bool fPicturesStopped = false;

    // Asks the picture step unless it already answered stop; whether to go on.
    bool TakePictureStep();
    void AddViewPicture(const TPZWPosition& aPosition, const char* aSubReport, const char* aPicture,
                        TGrafikAnsichtPZW aView, TGrafikDetail aDetail, int aScale);
};

// Sets a report's picture step for a scope (a series' positions) and takes it back at its end,
// also when the scope is left by an exception.
class TPictureStepScope {
  public:
    TPictureStepScope(TCustomReport& aReport, std::function<bool()> aGoOn) : fReport(aReport) {
        fReport.SetPictureStep(std::move(aGoOn));
    }
    ~TPictureStepScope() { fReport.SetPictureStep({}); }
    TPictureStepScope(const TPictureStepScope&) = delete;
    TPictureStepScope& operator=(const TPictureStepScope&) = delete;

  private:
    TCustomReport& fReport;
};

}  // namespace pzw
