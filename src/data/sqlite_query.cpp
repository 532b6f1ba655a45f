/*
 * Opens SQLite catalogues read-only, from a file or from bytes in memory, and runs queries on
 * them. A query takes a statement of the same text from its database or prepares a new one, is
 * bound and stepped, and hands the statement back when it is destroyed. That pool is shared,
 * mutable state of the database and nothing here locks it, so a database and its queries belong to
 * one thread at a time. Failures are raised as ECatalogueError, with SQLite's own message where
 * there is one.
 */
#include "data/sqlite_query.h"

#include <sqlite3.h>

#include <cstring>

#include "platform/text_util.h"

namespace pzw {

namespace {

// Catalogue files come from outside: no schema code runs, no writes, no unsafe pragmas.
void Harden(sqlite3* aHandle) {
    // With triggers and views switched off, a query has to name real tables; a view in a catalogue
    // cannot be read.
    sqlite3_db_config(aHandle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(aHandle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(aHandle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(aHandle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

}  // namespace

TSqliteDatabase TSqliteDatabase::OpenReadOnly(const std::string& aFile) {
    sqlite3* handle = nullptr;
    const int rc =
        sqlite3_open_v2(aFile.c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // The handle is wrapped before rc is looked at, since SQLite can give a handle even when
    // opening fails and it must still be closed. A null handle has no message of its own, so the
    // text then comes from the code.
    TSqliteDatabase database(handle);
    if (rc != SQLITE_OK)
        throw ECatalogueError("Catalogue " + aFile +
                              " cannot be opened: " + (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)));
    Harden(handle);
    return database;
}

TSqliteDatabase TSqliteDatabase::FromImage(const std::vector<std::uint8_t>& aImage) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    TSqliteDatabase database(handle);
    if (rc != SQLITE_OK) throw ECatalogueError("no in-memory database");
    Harden(handle);
    // SQLite frees this block itself, so it must come from its allocator. An empty image asks for
    // 1 byte, because a request for 0 returns null and would look like lack of memory.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(aImage.size() ? aImage.size() : 1));
    if (!copy) throw ECatalogueError("no memory for the catalogue");
    if (!aImage.empty()) std::memcpy(copy, aImage.data(), aImage.size());
    // FREEONCLOSE hands the copy to SQLite, also when the call fails.
    if (sqlite3_deserialize(handle, "main", copy, static_cast<sqlite3_int64>(aImage.size()),
                            static_cast<sqlite3_int64>(aImage.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        throw ECatalogueError(std::string("the catalogue cannot be read: ") + sqlite3_errmsg(handle));
    return database;
}

TSqliteDatabase::TSqliteDatabase(TSqliteDatabase&& aOther) noexcept
    : FHandle(aOther.FHandle), fPrepared(std::move(aOther.fPrepared)) {
    // Emptying the source keeps its destructor from closing the handle that now belongs here.
    aOther.FHandle = nullptr;
    aOther.fPrepared.clear();
}

TSqliteDatabase& TSqliteDatabase::operator=(TSqliteDatabase&& aOther) noexcept {
    if (this != &aOther) {
        // The old statements go before their handle: a connection closed with open statements
        // would live on until the last is finalized.
        FinalizePrepared();
        sqlite3_close_v2(FHandle);
        FHandle = aOther.FHandle;
        fPrepared = std::move(aOther.fPrepared);
        aOther.FHandle = nullptr;
        aOther.fPrepared.clear();
    }
    return *this;
}

TSqliteDatabase::~TSqliteDatabase() {
    FinalizePrepared();
    sqlite3_close_v2(FHandle);
}

void TSqliteDatabase::FinalizePrepared() noexcept {
    for (TPrepared& prepared : fPrepared) sqlite3_finalize(prepared.Statement);
    fPrepared.clear();
}

// The text is compared byte by byte. The match leaves the pool, so two open queries never step the
// same statement.
TSqliteDatabase::TPrepared TSqliteDatabase::TakePrepared(std::string_view aSql) const {
    for (auto it = fPrepared.begin(); it != fPrepared.end(); ++it) {
        if (it->Sql == aSql) {
            TPrepared prepared = std::move(*it);
            fPrepared.erase(it);
            return prepared;
        }
    }
    return {};
}

// A database that was moved from while the query was open has a null handle; the statement is then
// finalized, not kept.
void TSqliteDatabase::ReturnPrepared(TPrepared aPrepared) const {
    // A statement of a text already kept (two queries of one text open at once) is not kept twice.
    bool kept = !FHandle;
    for (const TPrepared& prepared : fPrepared) kept = kept || prepared.Sql == aPrepared.Sql;
    // sqlite3_reset repeats the error of a failed last step, so a statement that failed is dropped
    // and prepared anew next time.
    if (kept || sqlite3_reset(aPrepared.Statement) != SQLITE_OK ||
        sqlite3_clear_bindings(aPrepared.Statement) != SQLITE_OK) {
        sqlite3_finalize(aPrepared.Statement);
        return;
    }
    fPrepared.push_back(std::move(aPrepared));
}

TSqliteQuery::TSqliteQuery(const TSqliteDatabase& aDatabase, std::string_view aSql)
    : fOwner(aDatabase), FDatabase(aDatabase.Handle()), fPrepared(aDatabase.TakePrepared(aSql)) {
    if (fPrepared.Statement) return;
    // Text without a statement, such as an empty one, prepares with SQLITE_OK and a null pointer,
    // hence the second test.
    if (sqlite3_prepare_v2(FDatabase, aSql.data(), static_cast<int>(aSql.size()), &fPrepared.Statement,
                           nullptr) != SQLITE_OK ||
        fPrepared.Statement == nullptr) {
        sqlite3_finalize(fPrepared.Statement);
        fPrepared.Statement = nullptr;
        Fail("the query cannot be prepared");
    }
    fPrepared.Sql = aSql;
    const int count = sqlite3_column_count(fPrepared.Statement);
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(fPrepared.Statement, i);
        // An empty name in place of a null keeps each position equal to its SQLite column index.
        fPrepared.Columns.emplace_back(name ? name : "");
    }
}

TSqliteQuery::~TSqliteQuery() {
    if (fPrepared.Statement) fOwner.ReturnPrepared(std::move(fPrepared));
}

void TSqliteQuery::Fail(std::string_view aWhat) const {
    throw ECatalogueError("Catalogue: " + std::string(aWhat) + ": " + sqlite3_errmsg(FDatabase));
}

TSqliteQuery& TSqliteQuery::Bind(int aIndex, std::int64_t aValue) {
    if (sqlite3_bind_int64(fPrepared.Statement, aIndex, aValue) != SQLITE_OK)
        Fail("a parameter cannot be bound");
    return *this;
}

TSqliteQuery& TSqliteQuery::Bind(int aIndex, double aValue) {
    if (sqlite3_bind_double(fPrepared.Statement, aIndex, aValue) != SQLITE_OK)
        Fail("a parameter cannot be bound");
    return *this;
}

TSqliteQuery& TSqliteQuery::Bind(int aIndex, std::string_view aValue) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so aValue may end right after the call.
    if (sqlite3_bind_text(fPrepared.Statement, aIndex, aValue.data(), static_cast<int>(aValue.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        Fail("a parameter cannot be bound");
    return *this;
}

bool TSqliteQuery::Next() {
    const int rc = sqlite3_step(fPrepared.Statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail("the query failed");
}

int TSqliteQuery::Column(std::string_view aColumn) const {
    for (std::size_t i = 0; i < fPrepared.Columns.size(); ++i)
        if (textutil::SameText(fPrepared.Columns[i], aColumn)) return static_cast<int>(i);
    throw ECatalogueError("Catalogue: no column " + std::string(aColumn));
}

std::int64_t TSqliteQuery::Int(std::string_view aColumn) const {
    return sqlite3_column_int64(fPrepared.Statement, Column(aColumn));
}

double TSqliteQuery::Float(std::string_view aColumn) const {
    return sqlite3_column_double(fPrepared.Statement, Column(aColumn));
}

std::string TSqliteQuery::Text(std::string_view aColumn) const {
    const int index = Column(aColumn);
    // The text is fetched first: this may convert the value, and the byte count then belongs to
    // the converted form.
    const auto* text = sqlite3_column_text(fPrepared.Statement, index);
    const int size = sqlite3_column_bytes(fPrepared.Statement, index);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

bool TSqliteQuery::IsNull(std::string_view aColumn) const {
    return sqlite3_column_type(fPrepared.Statement, Column(aColumn)) == SQLITE_NULL;
}

}  // namespace pzw
