/*
 * Replaces whole files so that a reader finds either the old or the new content, reads whole
 * files, and clears away temporary files of writers that ended early. A write goes through a
 * temporary file in the target's folder, in the fixed order write, flush, close, rename, then
 * flush of the folder. The cleanup depends on the name pattern the writer uses, so the building
 * and the parsing of that name must change together.
 */
#include "persist/storage_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <string_view>
#include <system_error>

namespace pzw {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void RaiseFileError(const std::string& aWhat, const fs::path& aFile, int aErrno) {
    throw fs::filesystem_error(aWhat, aFile, std::error_code(aErrno, std::generic_category()));
}

// Owns one descriptor and closes it on every way out, exceptions included. It is not copyable,
// since two owners would close the same number twice.
class TFileDescriptor {
  public:
    explicit TFileDescriptor(int aFd) : fFd(aFd) {}
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    ~TFileDescriptor() {
        if (fFd >= 0) ::close(fFd);
    }
    int Get() const { return fFd; }
    // Closes now and reports the error of close itself.
    int Close() {
        const int result = ::close(fFd);
        // Cleared even when close failed, so the destructor does not close a number that may by
        // then belong to another file.
        fFd = -1;
        return result;
    }

  private:
    int fFd;
};

constexpr std::string_view kTemporaryMark = ".tmp";

// The name of a temporary file of aFile: aFile's name, the mark, then "<pid>-<counter>-<number>".
std::string TemporaryName(const fs::path& aFile, unsigned aCounter, unsigned aNumber) {
    return aFile.filename().string() + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
           std::to_string(aCounter) + "-" + std::to_string(aNumber);
}

// The writer's process id of a temporary file of a file named aName; 0 when aCandidate is none.
pid_t TemporaryFileWriter(std::string_view aCandidate, std::string_view aName) {
    if (!aCandidate.starts_with(aName)) return 0;
    std::string_view rest = aCandidate.substr(aName.size());
    if (!rest.starts_with(kTemporaryMark)) return 0;
    rest.remove_prefix(kTemporaryMark.size());
    // Three runs of digits joined by '-', nothing else.
    long long pid = 0;
    // Counts the '-' signs passed so far, so 0 means the digits belong to the process id. For
    // "plan.pzwc" the candidate "plan.pzwc.tmp4711-0-123456" ends with two and gives 4711, while
    // "plan.pzwc.tmp4711-0" ends with one and gives 0.
    int runs = 0;
    std::size_t digits = 0;
    for (const char c : rest) {
        if (c >= '0' && c <= '9') {
            // Stops growing at ten digits, so a long run of digits cannot overflow; the check
            // after the loop then refuses the value.
            if (runs == 0 && pid < 1'000'000'000) pid = pid * 10 + (c - '0');
            ++digits;
        } else if (c == '-' && digits > 0 && runs < 2) {
            ++runs;
            digits = 0;
        } else {
            return 0;
        }
    }
    if (runs != 2 || digits == 0 || pid <= 0 || pid >= 1'000'000'000) return 0;
    return static_cast<pid_t>(pid);
}

bool ProcessRuns(pid_t aPid) {
    // Signal 0 delivers nothing and only tests whether the process exists. EPERM means that it
    // exists but may not be signalled, so it counts as running.
    return ::kill(aPid, 0) == 0 || errno == EPERM;
}

// Opens a new file next to aFile with a name no other file has; bounded number of attempts.
int CreateTemporaryFile(const fs::path& aFile, fs::path& aTempPath) {
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        aTempPath = aFile.parent_path() / TemporaryName(aFile, counter++, device() & 0xFFFFFF);
        // O_EXCL makes creation fail when the name is taken, so no existing file is opened or
        // overwritten.
        const int fd = ::open(aTempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        // Only a taken name is worth another attempt; a missing permission or a full disk would
        // fail the same way again.
        if (errno != EEXIST) RaiseFileError("cannot create a temporary file", aTempPath, errno);
    }
    RaiseFileError("cannot create a temporary file", aFile, EEXIST);
}

}  // namespace

void WriteFileReplacing(const fs::path& aFile, std::span<const std::uint8_t> aBytes) {
    if (aFile.has_parent_path()) fs::create_directories(aFile.parent_path());
    fs::path tempPath;
    // Sharing the folder keeps both names on one file system, which rename requires.
    TFileDescriptor fd(CreateTemporaryFile(aFile, tempPath));
    try {
        struct stat existing {};
        if (::stat(aFile.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
            // Done before the rename, so the new content never appears under aFile with other
            // permissions. The mask keeps the permission, set-id and sticky bits and drops the
            // file type.
            if (::fchmod(fd.Get(), existing.st_mode & 07777) != 0)
                RaiseFileError("cannot set permissions", tempPath, errno);
        }
        std::size_t written = 0;
        while (written < aBytes.size()) {
            const ssize_t n = ::write(fd.Get(), aBytes.data() + written, aBytes.size() - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                RaiseFileError("cannot write", tempPath, errno);
            }
            // write may take fewer bytes than asked for, so the loop goes on from where it
            // stopped.
            written += static_cast<std::size_t>(n);
        }
        // Must come before the rename: otherwise a system crash could leave aFile's name on
        // content that never reached the disk.
        if (::fsync(fd.Get()) != 0) RaiseFileError("cannot flush", tempPath, errno);
        if (fd.Close() != 0) RaiseFileError("cannot close", tempPath, errno);
        if (::rename(tempPath.c_str(), aFile.c_str()) != 0) RaiseFileError("cannot replace", aFile, errno);
    } catch (...) {
        std::error_code ignored;
        // The error_code form does not throw, so the caller gets the original failure and not one
        // from the removal.
        fs::remove(tempPath, ignored);
        throw;
    }
    // Makes the rename itself durable; the new content is complete either way.
    const fs::path folder = aFile.has_parent_path() ? aFile.parent_path() : fs::path(".");
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failures from here on are not reported, because aFile has already been replaced.
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

std::size_t RemoveStaleTemporaryFiles(const fs::path& aFile) {
    const std::string name = aFile.filename().string();
    if (name.empty()) return 0;
    const fs::path folder = aFile.has_parent_path() ? aFile.parent_path() : fs::path(".");
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    std::size_t removed = 0;
    std::size_t looked = 0;
    // A folder that cannot be opened sets ec, so the loop is skipped and the answer is 0.
    for (; !ec && it != fs::directory_iterator() && looked < kMaxFolderEntriesLookedAt;
         it.increment(ec), ++looked) {
        const std::string candidate = it->path().filename().string();
        const pid_t writer = TemporaryFileWriter(candidate, name);
        // Files carrying this process's own id count as stale although it runs, so this must not
        // be called while another thread is writing aFile.
        if (writer == 0 || (writer != ::getpid() && ProcessRuns(writer))) continue;
        std::error_code kind;
        // is_regular_file follows links, so links are ruled out first.
        if (it->is_symlink(kind) || !it->is_regular_file(kind)) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

std::optional<TBytes> ReadFileBytes(const fs::path& aFile) {
    const int raw = ::open(aFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (raw < 0) {
        // Only a missing file gives nothing; an existing empty file gives an empty array, and
        // other failures raise.
        if (errno == ENOENT) return std::nullopt;
        RaiseFileError("cannot open", aFile, errno);
    }
    TFileDescriptor fd(raw);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) RaiseFileError("cannot read", aFile, errno);
    // Opening a folder for reading succeeds, so it has to be refused here.
    if (S_ISDIR(info.st_mode)) RaiseFileError("cannot read", aFile, EISDIR);
    TBytes bytes;
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof(buffer));
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseFileError("cannot read", aFile, errno);
        }
        // The end is found by reading, not from the size in info, so a file that grows meanwhile
        // is still read to its end.
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

}  // namespace pzw
