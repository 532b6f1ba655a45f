// Base64 text, UTF-8 handling and the file writer.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "persist/persist_utils.h"
#include "persist/storage_base64.h"
#include "persist/storage_files.h"
#include "persist/storage_utf8.h"
#include "storage_temp_dir.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

// A full line holds 57 bytes: 19 groups of three, each giving four characters, make 76. The line
// break follows even when no more text comes, but not after a shorter last line.
TEST(Base64, LinesOf76WithCrLfAfterEveryFullLine) {
    EXPECT_EQ(EncodeBase64Lines(TBytes{1, 2, 3}, true), "data:;base64,AQID");
    EXPECT_EQ(EncodeBase64Lines(TBytes{1}), "AQ==");
    EXPECT_EQ(EncodeBase64Lines(TBytes{1, 2}), "AQI=");
    const std::string full = EncodeBase64Lines(TBytes(57, 0xFF));
    EXPECT_EQ(full, std::string(76, '/') + "\r\n");
    // The 58th byte starts a new line. Its bits 11111111 split into 63 and 48, which are "/" and
    // "w", and two padding signs fill the group.
    const std::string more = EncodeBase64Lines(TBytes(58, 0xFF));
    EXPECT_EQ(more, std::string(76, '/') + "\r\n" + "/w==");
}

TEST(Base64, LinedTextDecodesBack) {
    // 300 bytes give five full lines and a rest of 20 characters. The index wraps at 256, so every
    // byte value occurs, and the decoder has to skip both the prefix and the line breaks.
    TBytes all(300);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(DecodeBase64(EncodeBase64Lines(all, true)), all);
}

TEST(Utf8, SanitizeReplacesIllFormedSequences) {
    EXPECT_TRUE(IsValidUtf8("St\xC3\xBCtze \xF0\x9F\x98\x80"));
    // In order: an overlong form, a surrogate, a code point above U+10FFFF, a sequence cut short
    // and a continuation byte without a lead.
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    // The literals are split because "b" is a hex digit and would otherwise become part of the
    // escape before it.
    EXPECT_EQ(SanitizeUtf8("a\xFF"
                           "b"),
              "a\xEF\xBF\xBD"
              "b");
}

// Well-formedness after the table of well-formed byte sequences (lead byte, then the range of the
// second byte, the further bytes 80..BF): the length of the sequence at aAt, 0 when ill-formed.
std::size_t ReferenceSequence(std::string_view aText, std::size_t aAt) {
    struct TRow {
        unsigned char From, To;
        std::size_t Length;
        unsigned char SecondFrom, SecondTo;
    };
    // The narrower second-byte ranges after E0 and F0 exclude overlong forms, after ED the
    // surrogates and after F4 anything above U+10FFFF. Lead bytes without a row, such as C0, C1
    // and F5 to FF, end in the final return of 0.
    static constexpr TRow cRows[] = {
        {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
        {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
        {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F}};
    // Where char is signed, bytes from 0x80 up would be negative and match no row without this
    // cast.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(aText[i]); };
    for (const TRow& row : cRows) {
        if (byte(aAt) < row.From || byte(aAt) > row.To) continue;
        if (row.Length == 1) return 1;
        // Has to come before the further bytes are read. E2 82 at the end of the text needs three
        // bytes and finds two, so the result is 0.
        if (aAt + row.Length > aText.size()) return 0;
        if (byte(aAt + 1) < row.SecondFrom || byte(aAt + 1) > row.SecondTo) return 0;
        for (std::size_t i = 2; i < row.Length; ++i)
            if (byte(aAt + i) < 0x80 || byte(aAt + i) > 0xBF) return 0;
        return row.Length;
    }
    return 0;
}

// Every sequence, well-formed or not, at every place around the eight-byte steps of the quick
// paths, in ASCII texts of 0 to 20 bytes before and 0 to 11 after: the checks and the sanitised
// text agree with the table above.
TEST(Utf8, QuickPathsAgreeWithTheTableAtEveryOffset) {
    // Includes limits such as U+10FFFF (F4 8F BF BF) and U+D7FF (ED 9F BF), the last code point
    // before the surrogates. The final entry, 7F, is the only one that leaves the whole text
    // ASCII.
    const std::string sequences[] = {"\xC3\xBC",
                                     "\xE2\x82\xAC",
                                     "\xF0\x9F\x98\x80",
                                     "\xF4\x8F\xBF\xBF",
                                     "\xED\x9F\xBF",
                                     "\xC0\xAF",
                                     "\xC1\xBF",
                                     "\xE0\x80\x80",
                                     "\xED\xA0\x80",
                                     "\xF4\x90\x80\x80",
                                     "\xF5\x80\x80\x80",
                                     "\xE2\x82",
                                     "\xF0\x9F\x98",
                                     "\x80",
                                     "\xBF\xBF",
                                     "\xFF",
                                     "\xC3",
                                     "\xC3\xBC\xBC",
                                     "\x7F"};
    for (const std::string& sequence : sequences) {
        // Up to 20 bytes in front move the sequence across the boundaries at 8 and 16. With 19
        // sequences, 21 lengths before and 12 after, 4788 texts are checked.
        for (std::size_t before = 0; before <= 20; ++before) {
            for (std::size_t after = 0; after <= 11; ++after) {
                const std::string text = std::string(before, 'a') + sequence + std::string(after, 'z');
                bool wellFormed = true;
                bool ascii = true;
                std::string sanitized;
                for (std::size_t i = 0; i < text.size();) {
                    const std::size_t length = ReferenceSequence(text, i);
                    if (length == 0) {
                        wellFormed = false;
                        sanitized += "\xEF\xBF\xBD";
                        // An ill-formed sequence costs one replacement character and a single
                        // byte, then the search resumes. E2 82 before "z" therefore gives two
                        // replacements, and SanitizeUtf8 has to count the same way.
                        ++i;
                    } else {
                        sanitized.append(text, i, length);
                        i += length;
                    }
                }
                for (std::size_t i = 0; i < text.size(); ++i)
                    ascii = ascii && static_cast<unsigned char>(text[i]) < 0x80;
                EXPECT_EQ(IsAsciiText(text), ascii) << before << " " << after;
                EXPECT_EQ(IsValidUtf8(text), wellFormed) << before << " " << after;
                EXPECT_EQ(SanitizeUtf8(text), sanitized) << before << " " << after;
            }
        }
    }
}

TEST(Utf8, TextBytesFollowTheByteOrderMark) {
    const TBytes utf8Bom{0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xBC};
    // The last two units, D83D and DE00, are a surrogate pair for U+1F600, which has to become one
    // four-byte sequence and not two of three bytes.
    const TBytes utf16le{0xFF, 0xFE, 'a', 0, 0xFC, 0, 0x3D, 0xD8, 0x00, 0xDE};
    const TBytes utf16be{0xFE, 0xFF, 0, 'a', 0, 0xFC};
    // Without a mark the bytes are taken as UTF-8 if they are well-formed. FC cannot occur in
    // UTF-8, so this input falls back to the code page, where 80 is the euro sign.
    const TBytes ansi{'a', 0xFC, 0x80};
    EXPECT_EQ(DecodeTextBytes(utf8Bom), "a\xC3\xBC");
    EXPECT_EQ(DecodeTextBytes(utf16le), "a\xC3\xBC\xF0\x9F\x98\x80");
    EXPECT_EQ(DecodeTextBytes(utf16be), "a\xC3\xBC");
    EXPECT_EQ(DecodeTextBytes(ansi), "a\xC3\xBC\xE2\x82\xAC");  // Windows-1252
    EXPECT_EQ(DecodeTextBytes(TBytes{'a', 0xC3, 0xBC}), "a\xC3\xBC");
}

TEST(Utf8, CodePage1252KeepsEveryByte) {
    // Holds only if no two bytes share a code point, so the unassigned bytes need one of their own
    // as well.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(CodePointToCp1252(Cp1252ToCodePoint(static_cast<std::uint8_t>(b))), b) << b;
    EXPECT_EQ(Cp1252ToCodePoint(0x80), U'\u20AC');
    EXPECT_EQ(Cp1252ToCodePoint(0x81), U'\u0081');  // unassigned: its C1 control
    // A code point without a byte gives -1, which stays distinct from byte 0xFF because the result
    // is wider than a byte.
    EXPECT_EQ(CodePointToCp1252(U'\u0100'), -1);
    std::size_t i = 0;
    const std::string text = "\xFF\xC3\xBC";
    // NextCodePoint moves the index itself: by one for the invalid FF, then by two for C3 BC.
    EXPECT_EQ(NextCodePoint(text, i), U'\uFFFD');
    EXPECT_EQ(i, 1u);
    EXPECT_EQ(NextCodePoint(text, i), U'\u00FC');
    EXPECT_EQ(i, 3u);
}

class FileWriter : public TStorageTempDirTest {};

TEST_F(FileWriter, CreatesMissingFoldersAndReplacesWholeContent) {
    const fs::path file = fDir / "a" / "b" / "p.bin";
    WriteFileReplacing(file, TBytes{1, 2, 3, 4});
    // The shorter second content shows that the file is replaced; writing over the old one would
    // leave 2, 3, 4 behind.
    WriteFileReplacing(file, TBytes{9});
    EXPECT_EQ(ReadFileBytes(file), TBytes{9});
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(FileWriter, MissingFileReadsAsNothing) {
    EXPECT_FALSE(ReadFileBytes(fDir / "none").has_value());
    // Makes sure the folder exists, as otherwise the read would take the path for a missing file.
    // A path that exists but is no readable file throws.
    fs::create_directories(fDir);
    EXPECT_THROW(ReadFileBytes(fDir), fs::filesystem_error);
}

TEST_F(FileWriter, FailedSaveKeepsThePreviousFile) {
    const fs::path file = fDir / "p.bin";
    WriteFileReplacing(file, TBytes{1, 2, 3});
    // A file size limit makes the write fail part-way, for root too.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. Ignored, it lets the write return an error, which
    // the writer turns into an exception.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Lowers only the soft limit. The hard limit stays as it was, so the old value can be restored
    // without special rights.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // A failing EXPECT carries on, so the limit and the signal handler are restored in any case.
    // An ASSERT would leave both changed for later tests.
    EXPECT_THROW(WriteFileReplacing(file, TBytes(1000, 7)), fs::filesystem_error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadFileBytes(file), (TBytes{1, 2, 3}));
    EXPECT_EQ(std::distance(fs::directory_iterator(fDir), fs::directory_iterator()), 1);  // no temporary left
}

TEST_F(FileWriter, TargetThatIsAFolderFailsAndLeavesNoTemporaryFile) {
    const fs::path target = fDir / "p.bin";
    // A file cannot take the place of a folder, so the write fails however far it got. The single
    // entry counted below is the folder itself.
    fs::create_directories(target / "inner");
    EXPECT_THROW(WriteFileReplacing(target, TBytes{1}), fs::filesystem_error);
    EXPECT_EQ(std::distance(fs::directory_iterator(fDir), fs::directory_iterator()), 1);
}

TEST_F(FileWriter, ExistingFileKeepsItsPermissions) {
    const fs::path file = fDir / "p.bin";
    WriteFileReplacing(file, TBytes{1});
    // A new file would get its permissions from the process defaults, so the second write has to
    // carry these over.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileReplacing(file, TBytes{2});
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A process that has ended: its id names no running process any more (while no other process
// takes the id over, which the test's short life makes very unlikely).
pid_t EndedProcess() {
    const pid_t child = ::fork();
    // Leaves without running exit handlers or flushing output buffers copied from the parent.
    if (child == 0) ::_exit(0);
    // Waiting also removes the child's process entry. Until then its id would still count as in
    // use.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The write of a process that is killed while it writes (the file size limit ends it with
// SIGXFSZ) leaves its temporary file; the next clean-up removes it and nothing else.
TEST_F(FileWriter, TheTemporaryFileOfAKilledWriteIsRemovedAndNothingElse) {
    fs::create_directories(fDir);
    const fs::path file = fDir / "plan.pzwc";
    WriteFileReplacing(file, TBytes{1, 2, 3});
    const TBytes large(1 << 20, 7);
    const pid_t writer = ::fork();
    if (writer == 0) {
        struct rlimit limit {};
        // Applies to the child alone, so nothing has to be restored. The signal keeps its default
        // action here, and 1 MiB of data is far above the limit of 4096 bytes.
        limit.rlim_cur = limit.rlim_max = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The signal would normally dump core; a limit of zero prevents that file.
        struct rlimit noCore {};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // The child should die in this call. If it returned, the normal exit below would fail the
        // signal check in the parent.
        WriteFileReplacing(file, large);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    const std::string name = file.filename().string();
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(fDir))
        if (entry.path() != file) left.push_back(entry.path());
    ASSERT_EQ(left.size(), 1u);
    // The writer's process id is part of the name, which is how the clean-up can tell whether the
    // write may still be going on.
    EXPECT_TRUE(left[0].filename().string().starts_with(name + ".tmp" + std::to_string(writer) + "-"));
    EXPECT_EQ(fs::file_size(left[0]), 4096u);

    // Files that only look alike, a temporary file of a process that still runs, one of another
    // file and a folder of the pattern stay.
    const pid_t ended = EndedProcess();
    const std::string gone = std::to_string(ended);
    // Apart from the first, whose process runs, each name misses the pattern in one place: a
    // number missing or empty, a trailing letter, an extra minus sign, another ending or another
    // file name.
    const std::vector<std::string> kept{name + ".tmp1-0-1",  // process 1 always runs
                                        name + ".tmp" + gone + "-0",
                                        name + ".tmp" + gone + "-0-1x",
                                        name + ".tmp-" + gone + "-0-1",
                                        name + ".tmp" + gone + "--1",
                                        name + ".bak",
                                        "other.pzwc.tmp" + gone + "-0-1",
                                        "x" + name + ".tmp" + gone + "-0-1"};
    for (const std::string& k : kept) std::ofstream(fDir / k) << "x";
    fs::create_directories(fDir / (name + ".tmp" + gone + "-1-2"));
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the clean-up runs.
    std::ofstream(fDir / (name + ".tmp" + gone + "-3-4")) << "stale";

    // The two are the file of the killed writer, already waited for above, and the "stale" one.
    EXPECT_EQ(RemoveStaleTemporaryFiles(file), 2u);
    EXPECT_FALSE(fs::exists(left[0]));
    EXPECT_FALSE(fs::exists(fDir / (name + ".tmp" + gone + "-3-4")));
    for (const std::string& k : kept) EXPECT_TRUE(fs::exists(fDir / k)) << k;
    EXPECT_TRUE(fs::is_directory(fDir / (name + ".tmp" + gone + "-1-2")));
    EXPECT_EQ(ReadFileBytes(file), (TBytes{1, 2, 3}));
}

}  // namespace
}  // namespace pzw
