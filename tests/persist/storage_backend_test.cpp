/*
 * Writes object trees, raw bytes and strings to files through the binary and JSON backends and
 * reads them back. A tree is built in one TPersist and loaded into a second one, so its values can
 * pass only through the file. The tests work below fDir and also cover missing files and saves
 * that are refused because of their arguments.
 */
#include "persist/storage_backend.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "persist/binary_backend.h"
#include "persist/json_backends.h"
#include "storage_temp_dir.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

class StorageFiles : public TStorageTempDirTest {};

TEST_F(StorageFiles, TreeFilesInBothFormsCreateFoldersAndLoadBack) {
    TPersist persist;
    TPersistValue_Object* root = persist.CreateRootObject();
    root->Add_String("a", "\xC3\xA4");
    root->Add_Number("n", 2.5);
    // The first save has to create x and y, the second only z, since x is there by then.
    const fs::path binaryFile = fDir / "x" / "y" / "r.bin";
    const fs::path jsonFile = fDir / "x" / "z" / "p.pzwc";
    TPersist_Binary::PersistObject_SaveToFile(root, binaryFile, {pscCompressed, psoCompact});
    TPersist_Json::PersistObject_SaveToFile(root, jsonFile, {pscCompressed, psoPrettyPrint});
    EXPECT_TRUE(TPersist_Binary::IsCompressed(binaryFile));
    EXPECT_TRUE(TPersist_Json::IsCompressed(jsonFile));
    // The binary file is compressed too, so this check answers for compressed JSON only. A missing
    // file gives false, not an exception.
    EXPECT_FALSE(TPersist_Json::IsCompressed(binaryFile));
    EXPECT_FALSE(TPersist_Json::IsCompressed(fDir / "none"));

    TPersist reader;
    TPersistValue_Object* fromBinary = nullptr;
    TPersistValue_Object* fromJson = nullptr;
    ASSERT_TRUE(TPersist_Binary::PersistObject_LoadFromFile(binaryFile, &reader, fromBinary));
    ASSERT_TRUE(TPersist_Json::PersistObject_LoadFromFile(jsonFile, &reader, fromJson));
    for (const TPersistValue_Object* loaded : {fromBinary, fromJson}) {
        EXPECT_EQ(loaded->Get_String("a")->Value(), "\xC3\xA4");
        EXPECT_EQ(loaded->Get_Number("n")->Value(), 2.5);
    }
}

TEST_F(StorageFiles, MissingFileLoadsNothing) {
    TPersist persist;
    TPersistValue_Object* root = nullptr;
    EXPECT_FALSE(TPersist_Binary::PersistObject_LoadFromFile(fDir / "none", &persist, root));
    EXPECT_EQ(root, nullptr);
    EXPECT_FALSE(TPersist_Json::PersistObject_LoadFromFile(fDir / "none", &persist, root));
    EXPECT_EQ(root, nullptr);
    // These two have no result flag: a missing file shows as an empty result.
    EXPECT_TRUE(TPersist_Binary::LoadBytesFromFile(fDir / "none").empty());
    EXPECT_EQ(TPersist_Abstract::LoadStringFromFile(fDir / "none"), "");
}

TEST_F(StorageFiles, RefusedSaveKeepsThePreviousFile) {
    const fs::path file = fDir / "keep.bin";
    TPersist_Binary::SaveBytesToFile(file, TBytes{1, 2, 3});
    TPersist persist;
    EXPECT_THROW(TPersist_Binary::PersistObject_SaveToFile(nullptr, file, {pscCompressed, psoCompact}),
                 std::invalid_argument);
    EXPECT_THROW(TPersist_Json::PersistObject_SaveToFile(
                     persist.CreateRootObject(), file, {static_cast<TPersistSaveCompressed>(2), psoCompact}),
                 std::invalid_argument);
    // Had a refused save opened the file before checking its arguments, these bytes would be gone.
    EXPECT_EQ(TPersist_Binary::LoadBytesFromFile(file), (TBytes{1, 2, 3}));
}

TEST_F(StorageFiles, StringFilesAreUtf8WithoutMark) {
    const fs::path file = fDir / "t" / "s.txt";
    for (const std::string text : {"plain ascii", "St\xC3\xBCtze \xE2\x82\xAC"}) {
        TPersist_Abstract::SaveStringToFile(file, text);
        // Comparing raw bytes shows a byte order mark that a load might silently drop.
        EXPECT_EQ(TPersist_Binary::LoadBytesFromFile(file), TBytes(text.begin(), text.end()));
        EXPECT_EQ(TPersist_Abstract::LoadStringFromFile(file), text);
    }
    // FF FE marks little-endian UTF-16, so the remaining four bytes are the two units of "ok".
    TPersist_Binary::SaveBytesToFile(file, TBytes{0xFF, 0xFE, 'o', 0, 'k', 0});
    EXPECT_EQ(TPersist_Abstract::LoadStringFromFile(file), "ok");
}

}  // namespace
}  // namespace pzw
