// Why a file could not be read or written, and the message that tells the user: which file, why
// (in the user's language, never the wording of the system's or a library's error) and what to
// do. Every failed open, save and export of the program is reported through FileFailureText.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

namespace pzw {

enum class TFileFault : std::uint8_t {
    Unknown,          // an error of no kind known here
    NotFound,         // the file does not exist
    FolderMissing,    // a folder of its path does not exist
    AccessDenied,     // the user may not read or write the file or its folder
    ReadOnly,         // the drive can only be read
    DiskFull,         // no space left on the drive (or above the user's quota)
    IsFolder,         // the name is that of a folder
    InputOutput,      // the drive reported an error
    TooLarge,         // larger than a file of its kind can be
    Empty,            // the file holds nothing
    Damaged,          // the content is damaged (a broken check sum, cut short, garbage)
    NotProjectFile,   // a file of another kind
    NewerVersion,     // written by a newer version of the program
    OutsideFormat,    // holds data that this program does not know
    TooManyOpenings,  // a position holds more openings than a position can have
    WrongKey,         // cannot be decrypted with the key of this installation
    OutOfMemory,
    FormatCannotHold,  // the drawing holds what the chosen file format cannot hold
};

// The fault of an operating-system error; Unknown for none known here.
TFileFault FaultOfErrorCode(const std::error_code& aCode) noexcept;
// The fault of an exception: the error code of a std::system_error (std::filesystem::filesystem_error
// among them), OutOfMemory for std::bad_alloc, Unknown for any other.
TFileFault FaultOfException(const std::exception& aError) noexcept;

// The fault of a write that failed without saying why (a writer that answers only "no"), as far
// as the file's folder tells: missing, not writable, or on a drive that can only be read;
// Unknown when the folder would take the file.
TFileFault FaultOfFailedWrite(const std::filesystem::path& aFile) noexcept;

// What the file was to be used for.
enum class TFileTask : std::uint8_t {
    OpenProject,
    SaveProject,
    ExportDrawing,
    SaveReport,
    ReadAnchorCatalogue,
    ReadSteelHeadCatalogue,
    ReadGirderCatalogue,
    SaveGirderCatalogue,
};

// The reason alone, one sentence in the user's language; aDetail and aSecondDetail fill the
// blanks of a reason that has them (for TooManyOpenings the position and the most openings a
// position can have).
std::string FileFaultText(TFileFault aFault, std::string_view aDetail = {},
                          std::string_view aSecondDetail = {});

// The whole message: the task naming the file, the reason and what to do, one line each.
std::string FileFailureText(TFileTask aTask, const std::string& aFile, TFileFault aFault,
                            std::string_view aDetail = {}, std::string_view aSecondDetail = {});

// aText with each "%s" replaced by the next of the arguments in turn (the rest stays "%s").
std::string FormatText(std::string_view aText, std::initializer_list<std::string_view> aArguments);

}  // namespace pzw
