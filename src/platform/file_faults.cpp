/*
 * Turns a failed file operation into a message of three lines: what failed, why, and what the user
 * can do. An error code, an exception or a look at the file system is first reduced to a
 * TFileFault; FileFailureText then combines that with the task, picks a text id for each line and
 * fills in the file name and details. No state is kept here; the wording comes from GetRes.
 */
#include "platform/file_faults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/language_texts.h"

namespace pzw {

namespace {

// The first line: what failed, with the file.
std::int32_t TaskText(TFileTask aTask) {
    // With no default label, a compiler can warn when a new task has no text. A value outside the
    // cases gets the text for opening a project.
    switch (aTask) {
        case TFileTask::OpenProject:
            return 20037800;
        case TFileTask::SaveProject:
            return 20037801;
        case TFileTask::ExportDrawing:
            return 20037802;
        case TFileTask::SaveReport:
            return 20037803;
        case TFileTask::ReadAnchorCatalogue:
            return 20037804;
        case TFileTask::ReadSteelHeadCatalogue:
            return 20037805;
        case TFileTask::ReadGirderCatalogue:
            return 20037806;
        case TFileTask::SaveGirderCatalogue:
            return 20037807;
    }
    return 20037800;
}

bool IsWrite(TFileTask aTask) {
    return aTask == TFileTask::SaveProject || aTask == TFileTask::ExportDrawing ||
           aTask == TFileTask::SaveReport;
}

// The last line: what the user can do.
std::int32_t AdviceText(TFileTask aTask, TFileFault aFault) {
    // The catalogue reads choose their advice by task alone, the other tasks by task and fault. A
    // full disk gives 20037836 for SaveProject, but 20037840 for ReadAnchorCatalogue.
    switch (aTask) {
        case TFileTask::ReadAnchorCatalogue:
            return 20037840;
        case TFileTask::ReadSteelHeadCatalogue:
            return 20037841;
        case TFileTask::ReadGirderCatalogue:
            return 20037842;
        case TFileTask::OpenProject:
            switch (aFault) {
                case TFileFault::NotFound:
                case TFileFault::FolderMissing:
                case TFileFault::IsFolder:
                    return 20037831;
                case TFileFault::NewerVersion:
                    return 20037832;
                case TFileFault::AccessDenied:
                    return 20037833;
                case TFileFault::OutOfMemory:
                    return 20037834;
                // Faults without advice of their own, such as Damaged, share this general one.
                default:
                    return 20037830;
            }
        case TFileTask::SaveProject:
        case TFileTask::ExportDrawing:
        case TFileTask::SaveReport:
        case TFileTask::SaveGirderCatalogue:
            switch (aFault) {
                // These five concern the place written to, so they share one advice.
                case TFileFault::AccessDenied:
                case TFileFault::ReadOnly:
                case TFileFault::FolderMissing:
                case TFileFault::NotFound:
                case TFileFault::IsFolder:
                    return 20037835;
                case TFileFault::DiskFull:
                    return 20037836;
                case TFileFault::FormatCannotHold:
                    return 20037838;
                default:
                    return 20037837;
            }
    }
    return 20037837;
}

}  // namespace

TFileFault FaultOfErrorCode(const std::error_code& aCode) noexcept {
    // A code of zero means no error was recorded, so it names no cause.
    if (!aCode) return TFileFault::Unknown;
    // Maps a system code to its portable condition, so ENOENT is recognised from the system and
    // the generic category alike. A category without such a mapping keeps its own numbers, which
    // must not be read as errno values: the stream error io_errc::stream is 1, which is EPERM on
    // Linux, and the category test makes it Unknown instead.
    const std::error_condition condition = aCode.default_error_condition();
    if (condition.category() != std::generic_category()) return TFileFault::Unknown;
    switch (condition.value()) {
        case ENOENT:
            return TFileFault::NotFound;
        case ENOTDIR:
            return TFileFault::FolderMissing;
        case EACCES:
        case EPERM:
            return TFileFault::AccessDenied;
        case EROFS:
            return TFileFault::ReadOnly;
        case ENOSPC:
        // A used-up quota counts as a full disk, even when the disk itself has room left.
        case EDQUOT:
            return TFileFault::DiskFull;
        case EISDIR:
            return TFileFault::IsFolder;
        case EIO:
            return TFileFault::InputOutput;
        case EFBIG:
            return TFileFault::TooLarge;
        case ENOMEM:
            return TFileFault::OutOfMemory;
        default:
            return TFileFault::Unknown;
    }
}

TFileFault FaultOfException(const std::exception& aError) noexcept {
    // This also catches std::filesystem::filesystem_error and std::ios_base::failure, which derive
    // from system_error and carry a code. A bad_alloc carries none and is told by its type.
    if (const auto* system = dynamic_cast<const std::system_error*>(&aError))
        return FaultOfErrorCode(system->code());
    if (dynamic_cast<const std::bad_alloc*>(&aError)) return TFileFault::OutOfMemory;
    return TFileFault::Unknown;
}

// Looks for the cause after the event, for a write whose own error is not at hand. The tests run
// from the most specific: the target is itself a folder, its folder is not there, its folder
// cannot be written to. A read-only file system answers the last test with EROFS, which becomes
// ReadOnly.
TFileFault FaultOfFailedWrite(const std::filesystem::path& aFile) noexcept {
    std::error_code ec;
    // A bare name such as "a.txt" has an empty parent path, which is_directory would not accept as
    // a folder; "." stands for the current one.
    const std::filesystem::path folder =
        aFile.has_parent_path() ? aFile.parent_path() : std::filesystem::path(".");
    if (std::filesystem::is_directory(aFile, ec)) return TFileFault::IsFolder;
    if (!std::filesystem::is_directory(folder, ec)) return TFileFault::FolderMissing;
    // Asked with the effective ids and capabilities, the ones the write itself ran with.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0)
        return FaultOfErrorCode(std::error_code(errno, std::generic_category()));
    // The folder exists and can be written to, so these tests show no cause.
    return TFileFault::Unknown;
}

std::string FileFaultText(TFileFault aFault, std::string_view aDetail, std::string_view aSecondDetail) {
    // Stays in force for a value outside the cases, which then reads like Unknown.
    std::int32_t id = 20037810;
    switch (aFault) {
        case TFileFault::Unknown:
            id = 20037810;
            break;
        case TFileFault::NotFound:
            id = 20037811;
            break;
        case TFileFault::FolderMissing:
            id = 20037812;
            break;
        case TFileFault::AccessDenied:
            id = 20037813;
            break;
        case TFileFault::ReadOnly:
            id = 20037814;
            break;
        case TFileFault::DiskFull:
            id = 20037815;
            break;
        case TFileFault::IsFolder:
            id = 20037816;
            break;
        case TFileFault::InputOutput:
            id = 20037817;
            break;
        case TFileFault::TooLarge:
            id = 20037818;
            break;
        case TFileFault::Empty:
            id = 20037819;
            break;
        case TFileFault::Damaged:
            id = 20037820;
            break;
        case TFileFault::NotProjectFile:
            id = 20037821;
            break;
        case TFileFault::NewerVersion:
            id = 20037822;
            break;
        case TFileFault::OutsideFormat:
            id = 20037823;
            break;
        case TFileFault::TooManyOpenings:
            id = 20037824;
            break;
        case TFileFault::WrongKey:
            id = 20037825;
            break;
        case TFileFault::OutOfMemory:
            id = 20037826;
            break;
        case TFileFault::FormatCannotHold:
            id = 20037827;
            break;
    }
    // The details fill the text's %s marks in order; a text with fewer marks leaves the rest
    // unused.
    return FormatText(GetRes(id), {aDetail, aSecondDetail});
}

std::string FileFailureText(TFileTask aTask, const std::string& aFile, TFileFault aFault,
                            std::string_view aDetail, std::string_view aSecondDetail) {
    // A missing file of a write is a missing folder: the write makes the file itself.
    if (IsWrite(aTask) && aFault == TFileFault::NotFound) aFault = TFileFault::FolderMissing;
    // The fault is settled before this point, so the reason and the advice agree. SaveProject with
    // NotFound becomes FolderMissing and gives 20037801, 20037812 and 20037835.
    std::string text = FormatText(GetRes(TaskText(aTask)), {aFile});
    text += '\n';
    text += FileFaultText(aFault, aDetail, aSecondDetail);
    text += '\n';
    text += GetRes(AdviceText(aTask, aFault));
    return text;
}

// Replaces each %s with the next argument in one pass. Inserted text is not searched again, so a
// file name holding %s stays whole: "%s in %s" with "a%s" and "b" gives "a%s in b". Once the
// arguments run out, further marks are copied as they stand, as is any other percent sign.
std::string FormatText(std::string_view aText, std::initializer_list<std::string_view> aArguments) {
    std::string out;
    out.reserve(aText.size());
    auto next = aArguments.begin();
    for (std::size_t i = 0; i < aText.size(); ++i) {
        if (aText[i] == '%' && i + 1 < aText.size() && aText[i + 1] == 's' && next != aArguments.end()) {
            out += *next++;
            // Steps over the s; the loop's own increment steps over the percent sign.
            ++i;
        } else {
            out += aText[i];
        }
    }
    return out;
}

}  // namespace pzw
