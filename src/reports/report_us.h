// The report generator of the ACI 318 and CSA A23.3 designs: the run of a report (short report,
// series short report, data compilation, arrangement scheme; every other type produces nothing),
// the page header and footer, the short report with its input, proof, stud-rail, openings and
// notes chapters, and the data compilation table. Every number is written in the global display
// units of the position's code family. Qt-free: the windows come through IReportRunHost.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "reports/custom_report.h"
#include "reports/report_eu.h"

namespace pzw {

class ISettings;
class TProject;
class TPZWPosition;
class TResultUS;
class TResultCriticalSection;
class TSurfaceValue;
class TAreaMomentOfInertiaValue;

// The US result list is calculated: its current result needs studs or needs none.
bool IsCalculatedUS(const TPZWPosition& aPosition);

class TReportUS : public TCustomReport {
  public:
    // aUserSettings: the letterhead options (none: the defaults).
    TReportUS(TProject& aProject, std::string aPrintFolder, ISettings* aUserSettings = nullptr);

    void SetHost(IReportRunHost* aHost) { fHost = aHost; }
    // The footer's program version text and today's date as "<month name> dd, yyyy".
    void SetProgramVersion(std::string aVersion) { fVersion = std::move(aVersion); }
    void SetToday(std::string aToday) { fToday = std::move(aToday); }

    void BuildReport(TReportType aReportType) override;
    void AssignMasterData() override;
    int FillReportData(TReportType aReportType) override;

    bool HasRails(const TPZWPosition& aPosition) const;

    // ---- bodies and chapters ----
    void AddShortReportBody();
    void AddInputChapter();
    void AddColumnSection();
    void AddSlabSection();
    void AddLoadsSection();
    void AddReinforcementSection();
    void AddNotesChapter();
    void AddColumnProof();
    void AddWallProofOneSided();
    void AddWallProofTwoSided();
    // The loads of a failed wall beside the upper limit they exceed.
    void AddFailedWallRows(bool aTwoSided);
    void AddRailsChapter();
    void AddRailsChapterOneSidedWall() { AddRailsChapter(); }
    void AddRailsChapterTwoSidedWall();
    void AddOpeningsTable();
    void AddDataCompilation();
    // The data compilation's table of the positions of one design code, in its units and notation.
    void OpenDataCompilationTable(TBemessungsvorschriftPZW aCode);
    void AddDataCompilationRow(const TPZWPosition& aPosition);
    void AddArrangementScheme();

    // ---- cells ----
    std::string WallEdgeText(const TPZWPosition& aPosition) const;
    std::string ResultSummaryText(const TPZWPosition& aPosition) const;
    // Section values with four significant digits times a raised power of ten.
    std::string AreaAsPowerOfTen(const TSurfaceValue& aValue) const;
    std::string InertiaAsPowerOfTen(const TAreaMomentOfInertiaValue& aValue) const;
    static std::string InertiaUnitSuffix();
    // The exponent form of a number as a fragment at size 20.
    std::string PowerOfTenText(double aValue) const;

    TProject& Project() const { return *fProject; }

  private:
    TProject* fProject;
    ISettings* fUserSettings;
    IReportRunHost* fHost = nullptr;
    std::string fVersion;
    std::string fToday;

    TPZWPosition& Current() const;
    const TResultUS* CurrentResult() const;
    static std::string Res(int aId);
    std::optional<std::set<const TPZWPosition*>> PickPositions(TReportType aReportType, int aCaptionId);
    bool RunSeries();

    // Rows: two cells; label, symbol, "=", value, unit; label, symbol pair, "=", two values with
    // their units around the separator.
    void TextRow(const std::string& aLabel, const std::string& aText);
    void ValueRow(const std::string& aLabel, const std::string& aSymbol, const std::string& aValue,
                  const std::string& aUnit);
    void PairRow(const std::string& aLabel, const std::string& aSymbol, const std::string& aFirst,
                 const std::string& aFirstUnit, const std::string& aSecond, const std::string& aSecondUnit,
                 const std::string& aSeparator = "/");
    void CountRow(int aLabel, int aCount);
    std::string Symbol(std::string_view aBase, std::string_view aSub) const;
    std::string SymbolPair(std::string_view aBase, std::string_view aSub1, std::string_view aSub2) const;
    void AddChapterTitle();
    void AddWallProof(bool aTwoSided);
    void AddSectionBlock(const TResultCriticalSection& aSection, int aTitle, int aPhiLabel);
};

}  // namespace pzw
