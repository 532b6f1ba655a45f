// The report generator of the European and Swiss design codes: one run of a report (positions
// taking part, the picker for series and list reports, progress, position names, watermark and
// the archive), the page header and footer, the short and long single-position bodies with their
// chapters (input, punching proof frame, notes, seismic loads) and the counting rules of the order
// tables. Qt-free: the picker, the progress window and the main window come through
// IReportRunHost.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "reports/custom_report.h"
#include "reports/report_eu_picking.h"

namespace pzw {

class ISettings;
class TProject;
class TPZWPosition;
class TCustomResultEU;
class TCustomStahlpilzResult;
class TResultEC2_Z90_9_901Item;

// What a run needs of the windows around it.
class IReportRunHost {
  public:
    virtual ~IReportRunHost() = default;
    // The position picker for the report type with its caption text: the ticked positions, none
    // when the user cancelled.
    virtual std::optional<std::set<const TPZWPosition*>> PickPositions(TProject& aProject,
                                                                       TReportType aReportType,
                                                                       int aCaptionId) = 0;
    // The progress window: caption and label texts, range, marquee; Show shows and repaints it.
    virtual void SetupProgress(int aCaptionId, int aLabelId, int aMax, bool aMarquee) = 0;
    virtual void SetProgressMax(int aMax) = 0;
    virtual void ShowProgress() = 0;
    virtual void SetProgressPosition(int aPosition) = 0;
    // A series offers the user to cancel it between its positions: SetCancellable shows the
    // offer, Cancelled lets the windows take what the user did meanwhile and answers whether the
    // user cancelled.
    virtual void SetCancellable(bool /*aCancellable*/) {}
    virtual bool Cancelled() { return false; }
    // Called at the end of every run, also when it leaves by an exception.
    virtual void EnableMainWindow() = 0;
};

// Enables the main window when a report run ends, also when it leaves by an exception.
class TEnableMainWindowAtEnd {
  public:
    explicit TEnableMainWindowAtEnd(IReportRunHost* aHost) : fHost(aHost) {}
    ~TEnableMainWindowAtEnd() {
        if (fHost) fHost->EnableMainWindow();
    }
    TEnableMainWindowAtEnd(const TEnableMainWindowAtEnd&) = delete;
    TEnableMainWindowAtEnd& operator=(const TEnableMainWindowAtEnd&) = delete;

  private:
    IReportRunHost* fHost;
};

// Makes the remembered position current again, with its perimeters recomputed, when a series
// ends, also when it leaves by an exception.
class TRestoreCurrentPosition {
  public:
    explicit TRestoreCurrentPosition(TProject& aProject);
    ~TRestoreCurrentPosition();
    TRestoreCurrentPosition(const TRestoreCurrentPosition&) = delete;
    TRestoreCurrentPosition& operator=(const TRestoreCurrentPosition&) = delete;

  private:
    TProject* fProject;
    TPZWPosition* fPosition;
};

// Every position the picker would tick for the report type: the choice of a run without windows.
std::set<const TPZWPosition*> TickablePositions(TProject& aProject, TReportType aReportType);
// The project's lines of the page header: address and engineer, construction project, component.
void AddProjectHeader(TStaticDataContainer& aMaster, const TProject& aProject);
// The edge marks of a continuous wall: a 0 for the top and one for the bottom slab edge, the
// bottom one always on the second line.
std::string WallEdgeMarks(const TPZWPosition& aPosition);

// The selection rules of the list reports and the order tables.
bool NeedsReinforcementProof(const TPZWPosition& aPosition);
bool HasConstructiveRailsOnly(const TPZWPosition& aPosition);
bool ShowsSpacers(const TPZWPosition& aPosition);
bool SteelHeadToOrder(const TPZWPosition& aPosition);
// What a report of a failed design (a result kind neither required nor not required) states
// where its verdict stands: the text with which the result page names the kind; a continuous
// wall that cannot be reinforced, a kind without a text of its own and an uncalculated one are
// named apart.
std::string FailedKindText(const TPZWPosition& aPosition, TResultKind aKind);
// The grades below C20/25 and above C50/60.
bool IsGradeOutsideStandard(TBetonGuete aGrade);
// Start of the last rail + position of its last anchor - start of the first rail of the first
// standard string (mm); 0 when the result has no standard string with anchors.
double StandardStringLength(const TCustomResultEU& aResult);

class TReportEU : public TCustomReport {
  public:
    // aUserSettings: the letterhead options (none: the defaults of the design code).
    TReportEU(TProject& aProject, std::string aPrintFolder, ISettings* aUserSettings = nullptr);

    void SetHost(IReportRunHost* aHost) { fHost = aHost; }
    // The footer's program version text and today's date in the user's short date format.
    void SetProgramVersion(std::string aVersion) { fVersion = std::move(aVersion); }
    void SetToday(std::string aToday) { fToday = std::move(aToday); }
    // The user's short date pattern (d, dd, M, MM, yy, yyyy and literal characters).
    void SetShortDateFormat(std::string aPattern) { fShortDateFormat = std::move(aPattern); }

    void BuildReport(TReportType aReportType) override;
    void AssignMasterData() override;
    int FillReportData(TReportType aReportType) override;

    // ---- bodies and chapters ----
    void AddShortReportBody();
    void AddLongReportBody();
    void AddInputChapter();
    void AddColumnSection();
    void AddSlabSection();
    void AddLoadsSection();
    void AddLoadsEC2();
    void AddLoadsEC2Approval();
    void AddLoadsSIA();
    void AddElementSlabSection();
    void AddReinforcementSection();
    void AddReinforcementTotals();
    void AddReinforcementBars();
    void AddIntegrityReinforcementSection();
    void AddSteelHeadInput();
    void AddProofChapter();
    void AddResultOverviewSIA2003();
    void AddNotesChapter();
    void AddSeismicChapter();
    // The rails of the current position and the table of its openings.
    void AddLeistenliste();
    void AddTabelleAussparungen();

    // The proof routines of the codes; each writes nothing until its proof is built.
    virtual void AddProofEC2();
    virtual void AddProofSIA2013();
    void AddIntegrityChapter();
    void AddShearProofChapter();
    void AddElementSlabChapter();
    void AddSteelHeadChapter();

    // ---- shear proofs of walls, strip footings and long columns (approval) ----
    void AddShearProofWallOneSidedLong();
    void AddShearProofWallTwoSidedLong();
    void AddShearProofStripFootingLong();
    void AddShearProofWallOneSidedShort();
    void AddShearProofWallTwoSidedShort();
    void AddShearProofStripFootingShort();
    void AddShearZoneProofsLong();
    void AddShearZoneProofsShort();
    void AddShearZoneSideLong(const TResultEC2_Z90_9_901Item& aItem, const TCustomResultEU& aResult);
    void AddShearZoneSideShort(const TResultEC2_Z90_9_901Item& aItem, const TCustomResultEU& aResult);

    // ---- steel shear head ----
    void AddSteelHeadChapterLong();
    void AddSteelHeadChapterShort();
    void AddSteelHeadChapterSIA();
    void AddSteelHeadChapterEC2();

    // ---- joint shear of element slabs, integrity reinforcement ----
    void AddElementSlabChapterLong();
    void AddElementSlabChapterShort();
    void AddIntegrityEC2Long();
    void AddIntegrityEC2Short();
    void AddIntegritySIALong();
    void AddIntegritySIAShort();

    // ---- punching-shear proofs of the results chapter (long derivation, short checks) ----
    void AddDurchstanznachweisEC2();
    void AddDurchstanznachweisEC2Kurz();
    void AddDurchstanznachweisEC2Fundamentplatte();
    void AddDurchstanznachweisEC2FundamentplatteKurz();
    void AddDurchstanznachweisEC2Einzelfundament();
    void AddDurchstanznachweisEC2EinzelfundamentKurz();
    void AddDurchstanznachweisSIA262_2013();
    void AddDurchstanznachweisSIA262_2013Kurz();

    // ---- result tables ----
    void OpenResultTableEC();
    void OpenResultTableElementSlab();
    void OpenResultTableSIA();
    void OpenResultTableSIA2013();

    // ---- list reports over the ticked positions ----
    void AddAusschreibung();
    void AddAusschreibungNPK();
    void AddBestellliste();
    void AddPartsListReport();
    void AddQuantityTable();
    void AddSinglePartsTable();
    void AddDatenzusammenstellung();
    void AddAnordnungsschema();
    void AddUebersichtStahlpilze();
    // The edge cell of a continuous wall and the rails cell of the data compilation.
    std::string EdgeMarks(const TPZWPosition& aPosition) const;
    std::string CompilationRails(const TPZWPosition& aPosition) const;
    // "type height" of the position's spacer; its spacers for one piece.
    static std::string SpacerDesignation(const TPZWPosition& aPosition);
    static int SpacersOfOnePiece(const TPZWPosition& aPosition);
    // A date (days since 1899-12-30) in the short date pattern.
    std::string ShortDateText(double aDays) const;

    // ---- order tables ----
    std::string SteelHeadDesignation(const TPZWPosition& aPosition) const;
    int CountSpacers(const std::string& aText) const;
    int CountRails(const std::string& aSchieneTyp) const;
    int CountSteelHeads(const std::string& aDesignation) const;

    bool HasRails(const TPZWPosition& aPosition) const;
    bool PlacesRails(const TPZWPosition& aPosition) const;
    bool IsLong() const { return FReportType == rtLang || FReportType == rtSerienlangausdruck; }
    TProject& Project() const { return *fProject; }

  protected:
    TPZWPosition& Current() const;
    const TCustomResultEU* CurrentResultEU() const;
    // Language text of the id (no fallback).
    static std::string Res(int aId);
    // A length in the global display unit with its unit.
    static std::string LengthText(double aMm);
    // Rows of the input tables (Part-free names: label, symbol, value cells).
    void TwoColumnLine(const std::string& aLabel, const std::string& aValue);
    void InputLine(const std::string& aLabel, const std::string& aSymbol, const std::string& aValue);
    void PairLine(const std::string& aLabel, const std::string& aSymbol, const std::string& aFirst,
                  const std::string& aSecond);
    // "b1_s1 / b2_s2" as one fragment (aSeparator holds " / " and the second base).
    std::string SymbolPair(std::string_view aBase1, std::string_view aSub1, std::string_view aSeparator,
                           std::string_view aSub2) const;

  private:
    TProject* fProject;
    ISettings* fUserSettings;
    IReportRunHost* fHost = nullptr;
    std::string fVersion;
    std::string fToday;
    std::string fShortDateFormat = "dd.MM.yyyy";

    std::optional<std::set<const TPZWPosition*>> PickPositions(TReportType aReportType);
    void RunSeries(TReportType aReportType);
    // Options and the archive; aCancellable: the user may cancel while the print library lays the
    // report out (the offer of a series), which leaves no archive.
    void FinishReport(bool aCancellable = false);
    void AddBodyStart(TReportType aSeriesType);
    void AddPictures(bool aLong);
    static std::string ListTitle(int aSecondId);
    void OpenTenderTable(const std::string& aHead1, const std::string& aHead2);
    void AddTenderRows(const TPZWPosition& aPosition, const std::string& aKey);
    std::string TenderMemberText(const TPZWPosition& aPosition) const;
    void AddLoadLine(int aLabel, const std::string& aSymbol, double aValue, const char* aUnit);
    // The long steel-head chapter of both codes (aSia: with the factor k_e and the SIA frame).
    void AddSteelHeadChapterLongForm(bool aSia);
    // The proof of the current position's member, in the long or the short form.
    void WriteProofEC2(bool aLong);
    void WriteProofSIA2013(bool aLong);
};

}  // namespace pzw
