/*
 * Gives each connection and each prepared statement a single owner and turns SQLite's return codes
 * into Result values or passes them on raw. A caller opens a connection, prepares statements on
 * it, then binds, steps, reads columns and resets before the next use. Moving empties the source,
 * so a handle is released by its last owner. Error text lives in the connection, so it has to be
 * read before another call replaces it.
 */
#include "engine/store/SqliteDb.h"

#include <utility>

#include <sqlite3.h>

namespace engine {

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _stmt(std::exchange(other._stmt, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // Without the self-move check, this would free the statement and then keep the dangling
        // pointer.
        sqlite3_finalize(_stmt);
        _stmt = std::exchange(other._stmt, nullptr);
    }
    return *this;
}

// Parameters count from 1, while the Column methods count from 0.
void SqliteStatement::BindInt64(int index, int64_t value) {
    sqlite3_bind_int64(_stmt, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
    sqlite3_bind_double(_stmt, index, value);
}

void SqliteStatement::BindText(int index, std::string_view value) {
    sqlite3_bind_text64(_stmt, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SqliteStatement::Step() {
    return sqlite3_step(_stmt);
}

void SqliteStatement::Reset() {
    sqlite3_reset(_stmt);
    // sqlite3_reset keeps the old bindings, so they are cleared separately and cannot leak into
    // the next use.
    sqlite3_clear_bindings(_stmt);
}

int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(_stmt, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(_stmt, column);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(_stmt, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its length because the fetch may convert the cell, and the byte
    // count must describe the converted form. A NULL cell gives a null pointer and so an empty
    // string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    const int bytes = sqlite3_column_bytes(_stmt, column);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

bool SqliteStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(_stmt, column) == SQLITE_NULL;
}

Result<SqliteDb> SqliteDb::Open(const std::filesystem::path& file, Mode mode) {
    const int flags =
        mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. The message belongs to it, so
        // it is copied before the close.
        std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close(handle);
        return Fail("cannot open '" + file.string() + "': " + message);
    }
    sqlite3_extended_result_codes(handle, 1);
    SqliteDb db;
    db._db = handle;
    db._file = file;
    return db;
}

SqliteDb::~SqliteDb() {
    Close();
}

SqliteDb::SqliteDb(SqliteDb&& other) noexcept
    : _db(std::exchange(other._db, nullptr)), _file(std::move(other._file)) {}

SqliteDb& SqliteDb::operator=(SqliteDb&& other) noexcept {
    if (this != &other) {
        Close();
        _db = std::exchange(other._db, nullptr);
        _file = std::move(other._file);
    }
    return *this;
}

void SqliteDb::Close() {
    // sqlite3_close_v2 lets a stray unfinalized statement keep the handle alive instead of failing the close.
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

Result<void> SqliteDb::Exec(const char* sql) {
    char* raw = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &raw) != SQLITE_OK) {
        // SQLite may leave no message here, for example when there is no connection; LastMessage
        // then supplies one.
        std::string message = raw ? raw : LastMessage();
        sqlite3_free(raw);
        return Fail(std::move(message));
    }
    return {};
}

Result<SqliteStatement> SqliteDb::Prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement in the text is compiled. Blank text succeeds with a null statement,
    // which Valid() reports.
    if (sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK) {
        return Fail(LastMessage());
    }
    return SqliteStatement(stmt);
}

Result<std::string> SqliteDb::QueryText(std::string_view sql) {
    auto stmt = Prepare(sql);
    if (!stmt) return Fail(stmt.error());
    const int rc = stmt->Step();
    if (rc == SQLITE_ROW) return stmt->ColumnText(0);
    // No row reads the same as an empty cell.
    if (rc == SQLITE_DONE) return std::string();
    return Fail(LastMessage());
}

std::string SqliteDb::LastMessage() const {
    return _db ? sqlite3_errmsg(_db) : "no open connection";
}

int SqliteDb::LastExtendedCode() const {
    return _db ? sqlite3_extended_errcode(_db) : SQLITE_MISUSE;
}

bool SqliteDb::FileHasMoved() const {
    int moved = 0;
    // A connection that cannot answer counts as not moved.
    if (!_db || sqlite3_file_control(_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
    return moved != 0;
}

}  // namespace engine
