// The project file service: writes a project into a *.pzwc file (compressed JSON of the save
// classes) and reads one back, with the repairs after reading. TProjectFileIO is the service
// the program installs for TProject (legacy import first, then this format).
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>

#include "data/project_file_save.h"
#include "parameter/model/project.h"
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
    explicit EProjectFileError(const std::string& aMessage, TFileFault aFault = TFileFault::Damaged)
        : std::runtime_error(aMessage), fFault(aFault) {}
    TFileFault Fault() const { return fFault; }

  private:
    TFileFault fFault;
};

class TFileIOUtils {
  public:
    // Largest JSON text a project file may unpack to.
    static constexpr std::size_t cMaxProjectTextSize = std::size_t{256} * 1024 * 1024;
    // Most list items (positions, results, rail strings, rails, studs, openings, outline
    // points) a project file may hold; a project of 1,000 positions with results has about
    // 85,000.
    static constexpr std::size_t cMaxListItems = 2'000'000;
    // Most values (members and elements) the JSON text may hold: a project's text holds about
    // one in 16 bytes, a text of zeros one in 2 bytes, each some fifty bytes once read.
    static constexpr std::size_t cMaxJsonValues = cMaxProjectTextSize / 8;

    explicit TFileIOUtils(TProject& aProject) : FProject(aProject) {}

    // Writes the project through a temporary file renamed over aFileName; writer errors
    // (folder or file cannot be made) propagate and leave an existing file as it was.
    void SaveToFile(const std::filesystem::path& aFileName);
    // Reads the file into the project and repairs what the file does not hold. A file that
    // cannot be read raises EProjectFileError; the project is then a new unnamed project and
    // the file on disk is untouched.
    bool LoadFromFile(const std::filesystem::path& aFileName);

    // The project's save tree and the file bytes of a save tree.
    std::unique_ptr<TParameterSave1> WriteProject();
    static TBytes SaveTreeToBytes(TParameterSave1& aRoot);
    // Reads file bytes (compressed or plain JSON text) into a new save tree: the header is
    // checked, list items must be of their list's save class and enumeration values members
    // of their type. Raises EProjectFileError.
    static std::unique_ptr<TParameterSave1> SaveTreeFromBytes(std::span<const std::uint8_t> aBytes,
                                                              std::size_t aMaxTextSize = cMaxProjectTextSize,
                                                              std::size_t aMaxValues = cMaxJsonValues);
    // The same through one tree of the whole text, which the above gives way to on all but the
    // usual file of this version: what both give is alike.
    static std::unique_ptr<TParameterSave1> SaveTreeFromBytesThroughTree(
        std::span<const std::uint8_t> aBytes, std::size_t aMaxTextSize = cMaxProjectTextSize,
        std::size_t aMaxValues = cMaxJsonValues);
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
