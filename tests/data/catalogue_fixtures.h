// Small catalogues made by the tests from SQL text.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "persist/storage_files.h"
#include "persist/storage_temp_dir.h"
#include "platform/catalogue_cipher.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "platform/registry_helper.h"

namespace pzw::testing {

inline void ExecOrThrow(sqlite3* aDb, const std::string& aSql) {
    char* error = nullptr;
    if (sqlite3_exec(aDb, aSql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// A plain SQLite file with the given content.
inline void MakeDatabase(const std::filesystem::path& aFile, const std::string& aSql) {
    std::filesystem::create_directories(aFile.parent_path());
    std::filesystem::remove(aFile);
    sqlite3* db = nullptr;
    sqlite3_open(aFile.c_str(), &db);
    try {
        ExecOrThrow(db, aSql);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

// The bytes of an SQLite file with the given content.
inline std::vector<std::uint8_t> DatabaseImage(const std::string& aSql) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    ExecOrThrow(db, aSql);
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    std::vector<std::uint8_t> image(bytes, bytes + size);
    sqlite3_free(bytes);
    sqlite3_close(db);
    return image;
}

// The encrypted steel-shear-head catalogue file with the given content.
inline void MakeEncryptedCatalogue(const std::filesystem::path& aFile, const std::string& aSql,
                                   const std::string& aPassword) {
    std::filesystem::create_directories(aFile.parent_path());
    WriteFileReplacing(aFile, EncryptCatalogue(DatabaseImage(aSql), aPassword));
}

}  // namespace pzw::testing
