// Base64 text, UTF-8 handling and the file writer.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>

#include "persist/persist_utils.h"
#include "persist/storage_base64.h"
#include "persist/storage_files.h"
#include "persist/storage_utf8.h"
#include "storage_temp_dir.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

TEST(Base64, LinesOf76WithCrLfAfterEveryFullLine) {
    EXPECT_EQ(EncodeBase64Lines(TBytes{1, 2, 3}, true), "data:;base64,AQID");
    EXPECT_EQ(EncodeBase64Lines(TBytes{1}), "AQ==");
    EXPECT_EQ(EncodeBase64Lines(TBytes{1, 2}), "AQI=");
    const std::string full = EncodeBase64Lines(TBytes(57, 0xFF));
    EXPECT_EQ(full, std::string(76, '/') + "\r\n");
    const std::string more = EncodeBase64Lines(TBytes(58, 0xFF));
    EXPECT_EQ(more, std::string(76, '/') + "\r\n" + "/w==");
}

TEST(Base64, LinedTextDecodesBack) {
    TBytes all(300);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(DecodeBase64(EncodeBase64Lines(all, true)), all);
}

TEST(Utf8, SanitizeReplacesIllFormedSequences) {
    EXPECT_TRUE(IsValidUtf8("St\xC3\xBCtze \xF0\x9F\x98\x80"));
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    EXPECT_EQ(SanitizeUtf8("a\xFF"
                           "b"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(Utf8, TextBytesFollowTheByteOrderMark) {
    const TBytes utf8Bom{0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xBC};
    const TBytes utf16le{0xFF, 0xFE, 'a', 0, 0xFC, 0, 0x3D, 0xD8, 0x00, 0xDE};
    const TBytes utf16be{0xFE, 0xFF, 0, 'a', 0, 0xFC};
    const TBytes ansi{'a', 0xFC, 0x80};
    EXPECT_EQ(DecodeTextBytes(utf8Bom), "a\xC3\xBC");
    EXPECT_EQ(DecodeTextBytes(utf16le), "a\xC3\xBC\xF0\x9F\x98\x80");
    EXPECT_EQ(DecodeTextBytes(utf16be), "a\xC3\xBC");
    EXPECT_EQ(DecodeTextBytes(ansi), "a\xC3\xBC\xE2\x82\xAC");  // Windows-1252
    EXPECT_EQ(DecodeTextBytes(TBytes{'a', 0xC3, 0xBC}), "a\xC3\xBC");
}

TEST(Utf8, CodePage1252KeepsEveryByte) {
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(CodePointToCp1252(Cp1252ToCodePoint(static_cast<std::uint8_t>(b))), b) << b;
    EXPECT_EQ(Cp1252ToCodePoint(0x80), U'\u20AC');
    EXPECT_EQ(Cp1252ToCodePoint(0x81), U'\u0081');  // unassigned: its C1 control
    EXPECT_EQ(CodePointToCp1252(U'\u0100'), -1);
    std::size_t i = 0;
    const std::string text = "\xFF\xC3\xBC";
    EXPECT_EQ(NextCodePoint(text, i), U'\uFFFD');
    EXPECT_EQ(i, 1u);
    EXPECT_EQ(NextCodePoint(text, i), U'\u00FC');
    EXPECT_EQ(i, 3u);
}

class FileWriter : public TStorageTempDirTest {};

TEST_F(FileWriter, CreatesMissingFoldersAndReplacesWholeContent) {
    const fs::path file = fDir / "a" / "b" / "p.bin";
    WriteFileReplacing(file, TBytes{1, 2, 3, 4});
    WriteFileReplacing(file, TBytes{9});
    EXPECT_EQ(ReadFileBytes(file), TBytes{9});
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(FileWriter, MissingFileReadsAsNothing) {
    EXPECT_FALSE(ReadFileBytes(fDir / "none").has_value());
    fs::create_directories(fDir);
    EXPECT_THROW(ReadFileBytes(fDir), fs::filesystem_error);
}

TEST_F(FileWriter, FailedSaveKeepsThePreviousFile) {
    const fs::path file = fDir / "p.bin";
    WriteFileReplacing(file, TBytes{1, 2, 3});
    // A file size limit makes the write fail part-way, for root too.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(WriteFileReplacing(file, TBytes(1000, 7)), fs::filesystem_error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadFileBytes(file), (TBytes{1, 2, 3}));
    EXPECT_EQ(std::distance(fs::directory_iterator(fDir), fs::directory_iterator()), 1);  // no temporary left
}

TEST_F(FileWriter, TargetThatIsAFolderFailsAndLeavesNoTemporaryFile) {
    const fs::path target = fDir / "p.bin";
    fs::create_directories(target / "inner");
    EXPECT_THROW(WriteFileReplacing(target, TBytes{1}), fs::filesystem_error);
    EXPECT_EQ(std::distance(fs::directory_iterator(fDir), fs::directory_iterator()), 1);
}

TEST_F(FileWriter, ExistingFileKeepsItsPermissions) {
    const fs::path file = fDir / "p.bin";
    WriteFileReplacing(file, TBytes{1});
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileReplacing(file, TBytes{2});
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace pzw
