// The document root: the project header the reports print, the report options, the order data
// and the positions with the current one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "parameter/core/custom_parameter.h"
#include "parameter/core/domain_enums.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "persist/persist_lists.h"
#include "persist/persist_types.h"

namespace pzw {

// The owning list of positions.
class TPZWPositions : public TObjectList<TPZWPosition> {
    PZW_PERSIST_CLASS(TPZWPositions)
  public:
    TPZWPositions() = default;
    TPZWPositions(const TPZWPositions&) = delete;
    TPZWPositions& operator=(const TPZWPositions&) = delete;

    // A new initialised position of the code, appended or inserted before aIndex (0 = first;
    // std::out_of_range beyond the end).
    TPZWPosition* NewPosition(TBemessungsvorschriftPZW aBemessungsvorschrift);
    TPZWPosition* NewPosition(TBemessungsvorschriftPZW aBemessungsvorschrift, std::size_t aIndex);
    // A copy of aSource with objects of its own, made with the source's code; its selection
    // mark is off.
    TPZWPosition* DuplicatePosition(const TPZWPosition& aSource);
    TPZWPosition* DuplicatePosition(const TPZWPosition& aSource, std::size_t aIndex);
    void Initialize();
    // The index of aPosition in the list; -1 when it is not in it.
    int IndexOf(const TPZWPosition* aPosition) const;
    // Takes aPosition out of the list and frees it; false when it is not in it.
    bool Remove(const TPZWPosition* aPosition);
    // Moves the position at aFrom to aTo (taken out at aFrom, put in at aTo); std::out_of_range
    // for an index beyond the last position.
    void Move(std::size_t aFrom, std::size_t aTo);
    void SetAllIsSelected();
    // True for an empty list; the first false answer ends the test.
    bool AllPositionsEU() const;
    bool AllPrintableShort() const;
    bool AllPrintableLong() const;
    bool IsStahlpilzVorhanden() const;

  private:
    TPZWPosition* Insert(std::unique_ptr<TPZWPosition> aPosition, std::size_t aIndex);
};

class TProject;

// How LoadFromFile took a file.
enum class TProjectLoadResult { Loaded, ConvertedFromLegacy, Failed };

// The project-file services the project reads and writes itself through. The program
// installs them at start-up; they fill the project themselves (positions through NewPosition,
// codes through SetBemessungsvorschrift) and raise on damaged or newer files.
class IProjectFileIO {
  public:
    virtual ~IProjectFileIO() = default;
    // True when the file is an older project file and was converted into aProject.
    virtual bool ConvertFromLegacyFile(TProject& aProject, const std::filesystem::path& aFileName) = 0;
    // True when the file was read into aProject.
    virtual bool LoadFromFile(TProject& aProject, const std::filesystem::path& aFileName) = 0;
    virtual void SaveToFile(TProject& aProject, const std::filesystem::path& aFileName) = 0;
};

class TProject : public TCustomParameter {
    PZW_PERSIST_CLASS(TProject)
  public:
    TProject();
    ~TProject() override;
    TProject(const TProject&) = delete;
    TProject& operator=(const TProject&) = delete;

    // Header strings cleared, dates now, long report of today, first page 1 without page
    // numbers; every position and the order data re-initialised.
    void Initialize() override;
    // One new position of the code, current (the display units are not switched), then
    // Initialize.
    void New(TBemessungsvorschriftPZW aBemessungsvorschrift);
    // The current position; the first one (made current) when none was set; null for no
    // positions.
    TPZWPosition* GetCurrentPosition();
    // Makes aValue current and switches the display units to its code.
    void SetCurrentPosition(TPZWPosition* aValue);
    // Takes aPosition out of the positions and frees it; when it was current, no position is
    // current afterwards. False when it is not a position of the project.
    bool DeletePosition(const TPZWPosition* aPosition);
    // Reads a project file through the installed services: the legacy import first, else the
    // current format. Failed when no services are installed; the services raise for files they
    // cannot read, with a message for the user.
    TProjectLoadResult LoadFromFile(const std::filesystem::path& aFileName);
    // Raises std::logic_error without installed services.
    void SaveToFile(const std::filesystem::path& aFileName);
    // The project kind of the current position's code; pktEU without a position.
    TProjektKennungType ProjektKennung();

    // The services for every project; null removes them.
    static void SetFileIO(IProjectFileIO* aFileIO);
    static IProjectFileIO* FileIO();

    std::string FBauteil;
    std::string FBauvorhaben;
    std::string FProjektnummer;
    std::string FAnschrift;
    std::string FBearbeiter;
    std::string FFileName;
    TDateTime FDate;
    std::unique_ptr<TPZWPositions> FPositions;
    std::unique_ptr<TBestelldaten> FBestelldaten;
    TReportType FReportType = rtLang;
    TReportDateType FReportDateMode = TReportDateType::Today;
    TDateTime FReportDate;
    bool FReportShowPageNumber = false;
    std::int32_t FReportFirstPageNumber = 1;

  private:
    TPZWPosition* FCurrentPosition = nullptr;
};

}  // namespace pzw
