// The project file service: writes a project into a *.pzwc file (compressed JSON of the save
// classes) and reads one back, with the repairs after reading. TProjectFileIO is the service
// the program installs for TProject (legacy import first, then this format).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "data/project_file_save.h"
#include "parameter/model/project.h"
#include "persist/worker_threads.h"
#include "platform/file_faults.h"

namespace pzw {

class TCustomResult;
class TSchienenstrang;
class TAnkerschiene;
class TAnker;
class TResultCriticalSection;
class TResultEC2_Z90_9_901Item;
class TCustomSchienenstrangList;

// A project file that cannot be read: missing, damaged, too large, nested too deep, of another
// program or of a newer format, or holding classes or values outside the format. Fault() says
// which kind, for the message the user reads (FileFailureText); the text says it in detail,
// for the log.
class EProjectFileError : public std::runtime_error {
  public:
    // aDetail: what the user's message names beside the fault (the position of too many
    // openings), empty for most faults.
    explicit EProjectFileError(const std::string& aMessage, TFileFault aFault = TFileFault::Damaged,
                               std::string aDetail = {})
        : std::runtime_error(aMessage), fFault(aFault), fDetail(std::move(aDetail)) {}
    TFileFault Fault() const { return fFault; }
    const std::string& Detail() const { return fDetail; }

  private:
    TFileFault fFault;
    std::string fDetail;
};

// A save refused because the file would exceed the bound of a project file (the reader would
// refuse it): nothing was written. The measure, the project's amount and the bound tell the user
// why; the message of what() is the English form.
class EProjectTooLarge : public EProjectFileError {
  public:
    enum class TMeasure : std::uint8_t {
        ListItems,  // positions, results, rail strings, rails, studs, values of the lists
        TextSize    // bytes of the JSON text
    };
    EProjectTooLarge(TMeasure aMeasure, std::size_t aAmount, std::size_t aBound);
    TMeasure Measure() const { return fMeasure; }
    std::size_t Amount() const { return fAmount; }
    std::size_t Bound() const { return fBound; }

  private:
    TMeasure fMeasure;
    std::size_t fAmount;
    std::size_t fBound;
};

class TFileIOUtils {
  public:
    // The bound of a project file, one for the writer and the reader: a save that would exceed
    // it is refused before anything is written (EProjectTooLarge), so that every file the
    // program writes opens again. It is made of the positions a project is sure to hold, whatever
    // they hold, times the most one calculated position stores: the largest measured, an element
    // slab on a 1 m column in a 550 mm slab, stores 4.9 MB of text and 95,000 list items (its
    // seven candidates with their studs and shear profiles); an ordinary calculated slab stores
    // 60-400 KB and a few hundred to 12,000 items, so that a file of 1,000 of them stays far
    // below the bound.
    static constexpr std::size_t cGuaranteedPositions = 200;
    static constexpr std::size_t cMaxPositionTextSize = std::size_t{6} * 1024 * 1024;
    static constexpr std::size_t cMaxPositionListItems = 120'000;
    // Largest JSON text a project file may unpack to (1.2 GiB).
    static constexpr std::size_t cMaxProjectTextSize = cGuaranteedPositions * cMaxPositionTextSize;
    // Most list items (positions, openings and their outline points, results, rail strings,
    // rails, studs, approval checks, shear-profile values) a project file may hold (24 million).
    static constexpr std::size_t cMaxListItems = cGuaranteedPositions * cMaxPositionListItems;
    // Most values (members and elements) the JSON text may hold: a project's text holds about
    // one in 16 bytes, a text of zeros one in 2 bytes, each some fifty bytes once read. The usual
    // file is read position by position, so that only one position's values are held at a time,
    // at most cMaxPositionJsonValues; any other file is read as one tree of at most
    // cMaxTreeJsonValues (about 1.6 GB once read).
    static constexpr std::size_t cMaxJsonValues = cMaxProjectTextSize / 8;
    static constexpr std::size_t cMaxPositionJsonValues = cMaxPositionTextSize / 8;
    static constexpr std::size_t cMaxTreeJsonValues = std::size_t{256} * 1024 * 1024 / 8;

    explicit TFileIOUtils(TProject& aProject) : FProject(aProject) {}

    // Writes the project through a temporary file renamed over aFileName; writer errors
    // (folder or file cannot be made) and a project beyond the bound (EProjectTooLarge, raised
    // before anything is written) propagate and leave an existing file as it was.
    // The positions are written, and the text packed, on up to aThreads threads; the save objects
    // are freed while the file is written.
    void SaveToFile(const std::filesystem::path& aFileName, std::size_t aThreads = WorkerThreadCount());
    // Reads the file into the project and repairs what the file does not hold. A file that
    // cannot be read raises EProjectFileError; the project is then a new unnamed project and
    // the file on disk is untouched.
    bool LoadFromFile(const std::filesystem::path& aFileName);

    // The project's save tree and the file bytes of a save tree. A tree beyond the bound of a
    // project file raises EProjectTooLarge.
    // The positions' save objects are written on up to aThreads threads.
    std::unique_ptr<TParameterSave1> WriteProject(std::size_t aThreads = WorkerThreadCount());
    // The positions' texts are written, and the text packed, on up to aThreads threads: the bytes
    // are the same for any number of threads.
    static TBytes SaveTreeToBytes(TParameterSave1& aRoot, std::size_t aMaxTextSize = cMaxProjectTextSize,
                                  std::size_t aMaxItems = cMaxListItems,
                                  std::size_t aThreads = WorkerThreadCount());
    // The JSON text of a save tree, as the file holds it inside its zlib stream (no bound applied).
    static std::string SaveTreeToText(TParameterSave1& aRoot, std::size_t aThreads = WorkerThreadCount());
    // The list items of a save tree as its file holds them: the elements of every "@Items" array,
    // the one the reader counts against cMaxListItems.
    static std::size_t CountListItems(const TParameterSave1& aRoot);
    // Reads file bytes (compressed or plain JSON text) into a new save tree: the header is
    // checked, list items must be of their list's save class and enumeration values members
    // of their type. Raises EProjectFileError.
    // The usual file's positions are read on up to aThreads threads; anything else about the file
    // (an error, a bound, another layout) has it read on the calling thread alone, so that the
    // outcome is the same for any number of threads. aWay (when given) receives how the read
    // went, whether it ended in a tree or an error.
    struct TReadWay {
        // The packed text was inflated in pieces on the threads.
        bool InflatedOnThreads = false;
        // The positions were parsed and loaded on the threads.
        bool PositionsOnThreads = false;
        // Why the positions' read on the threads gave way to the read on the calling thread
        // (empty when it did not, or was not tried).
        std::string PositionsGaveWay;
    };
    static std::unique_ptr<TParameterSave1> SaveTreeFromBytes(std::span<const std::uint8_t> aBytes,
                                                              std::size_t aMaxTextSize = cMaxProjectTextSize,
                                                              std::size_t aMaxValues = cMaxJsonValues,
                                                              std::size_t aMaxItems = cMaxListItems,
                                                              std::size_t aThreads = WorkerThreadCount(),
                                                              TReadWay* aWay = nullptr);
    // The same through one tree of the whole text, which the above gives way to on all but the
    // usual file of this version: what both give is alike.
    static std::unique_ptr<TParameterSave1> SaveTreeFromBytesThroughTree(
        std::span<const std::uint8_t> aBytes, std::size_t aMaxTextSize = cMaxProjectTextSize,
        std::size_t aMaxValues = cMaxJsonValues, std::size_t aMaxItems = cMaxListItems);
    // Maps a save tree into the project and runs the repairs after reading.
    void ReadProject(TParameterSave1& aRoot);

  private:
    void WritePosition(TPosition_IOV1& aTarget, TPZWPosition& aSource);
    void ReadPosition(TPosition_IOV1& aSource, TPZWPosition& aTarget);
    // Rebuilds the derived size of the steel head for the current European result.
    void UpdateStahlpilz(TPZWPosition& aPosition);
    // Design strengths of SIA 262:2013 results stored as 0.
    void RepairDesignStrengths(TPZWPosition& aPosition);
    // The project after a failed read: one new position, no name.
    void ResetProject();

    TProject& FProject;
};

// The copies between a model result and its save class (project_file_result_io.cpp).
namespace project_file {
void WriteResult(TResult_IOV1& aTarget, const TCustomResult& aSource);
void ReadResult(TResult_IOV1& aSource, TCustomResult& aTarget);
}  // namespace project_file

// The project-file services of the program: the legacy import first (TUnilistFileIOUtils, which
// raises EUnilistImportError for a legacy file it cannot import), then TFileIOUtils. Opening and
// saving a file first remove the temporary files that a save of it killed during its write left
// beside it (RemoveStaleTemporaryFiles).
class TProjectFileIO : public IProjectFileIO {
  public:
    bool ConvertFromLegacyFile(TProject& aProject, const std::filesystem::path& aFileName) override;
    bool LoadFromFile(TProject& aProject, const std::filesystem::path& aFileName) override;
    void SaveToFile(TProject& aProject, const std::filesystem::path& aFileName) override;
};

}  // namespace pzw
