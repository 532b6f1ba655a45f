// The small SQLite access layer of the catalogues: a read-only database (a file, or the bytes
// of a decrypted catalogue held in memory) and queries with bound parameters whose columns are
// read by name.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pzw {

// A catalogue that cannot be opened or read (missing table or column, damaged file, wrong key).
class ECatalogueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TSqliteDatabase {
  public:
    // Opens a database file read-only; raises ECatalogueError when it cannot be opened.
    static TSqliteDatabase OpenReadOnly(const std::string& aFile);
    // A read-only database over a copy of the bytes of a database file.
    static TSqliteDatabase FromImage(const std::vector<std::uint8_t>& aImage);

    TSqliteDatabase(TSqliteDatabase&& aOther) noexcept;
    TSqliteDatabase& operator=(TSqliteDatabase&& aOther) noexcept;
    TSqliteDatabase(const TSqliteDatabase&) = delete;
    TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;
    ~TSqliteDatabase();

    sqlite3* Handle() const { return FHandle; }

  private:
    friend class TSqliteQuery;

    // A prepared statement with its SQL text and column names.
    struct TPrepared {
        std::string Sql;
        sqlite3_stmt* Statement = nullptr;
        std::vector<std::string> Columns;
    };

    explicit TSqliteDatabase(sqlite3* aHandle) : FHandle(aHandle) {}
    // The statement of a finished query with this text, reset and unbound; empty when none.
    TPrepared TakePrepared(std::string_view aSql) const;
    void ReturnPrepared(TPrepared aPrepared) const;
    void FinalizePrepared() noexcept;

    sqlite3* FHandle = nullptr;
    // The statements of finished queries, kept for the next query of the same text: the
    // steel-shear-head search asks a handful of queries many times over.
    mutable std::vector<TPrepared> fPrepared;
};

// A query ends before its database: the database takes its statement back for the next query of
// the same text.
class TSqliteQuery {
  public:
    TSqliteQuery(const TSqliteDatabase& aDatabase, std::string_view aSql);
    TSqliteQuery(const TSqliteQuery&) = delete;
    TSqliteQuery& operator=(const TSqliteQuery&) = delete;
    ~TSqliteQuery();

    // Parameters are numbered from 1.
    TSqliteQuery& Bind(int aIndex, std::int64_t aValue);
    TSqliteQuery& Bind(int aIndex, double aValue);
    TSqliteQuery& Bind(int aIndex, std::string_view aValue);

    // Steps to the next row; false after the last one.
    bool Next();

    // Columns of the current row by name (ASCII case ignored, the first of equal names);
    // a missing column raises ECatalogueError. NULL reads as 0 or the empty text.
    std::int64_t Int(std::string_view aColumn) const;
    double Float(std::string_view aColumn) const;
    std::string Text(std::string_view aColumn) const;
    bool IsNull(std::string_view aColumn) const;

  private:
    int Column(std::string_view aColumn) const;
    [[noreturn]] void Fail(std::string_view aWhat) const;

    const TSqliteDatabase& fOwner;
    sqlite3* FDatabase;
    TSqliteDatabase::TPrepared fPrepared;
};

}  // namespace pzw
