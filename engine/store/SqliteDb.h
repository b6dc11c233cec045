#pragma once
// Thin owning wrappers over the SQLite C API, so every connection and statement is closed exactly once and
// every failure carries SQLite's own message. Used by the preference store only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A prepared statement. Valid while the connection that prepared it is open.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* stmt) : _stmt(stmt) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Valid() const { return _stmt != nullptr; }
    void BindInt64(int index, int64_t value);
    void BindDouble(int index, double value);
    /// The text is copied by SQLite; `value` need not outlive the call.
    void BindText(int index, std::string_view value);
    /// Returns the raw SQLite code: SQLITE_ROW, SQLITE_DONE or an error.
    int Step();
    /// Clears bindings and makes the statement ready for the next Step.
    void Reset();

    int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    /// SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL: how the cell is stored.
    int ColumnType(int column) const;
    std::string ColumnText(int column) const;
    bool ColumnIsNull(int column) const;

  private:
    sqlite3_stmt* _stmt = nullptr;
};

/// One open connection. Not thread-safe: one thread at a time.
class SqliteDb {
  public:
    enum class Mode { ReadWriteCreate, ReadOnly };

    /// Opens (and with ReadWriteCreate creates) the file. On failure the message names the file.
    static Result<SqliteDb> Open(const std::filesystem::path& file, Mode mode);

    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(SqliteDb&& other) noexcept;
    SqliteDb& operator=(SqliteDb&& other) noexcept;
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    bool IsOpen() const { return _db != nullptr; }
    void Close();
    sqlite3* Handle() const { return _db; }
    const std::filesystem::path& File() const { return _file; }

    /// Runs one or more statements that return no rows the caller needs.
    Result<void> Exec(const char* sql);
    Result<SqliteStatement> Prepare(std::string_view sql);
    /// Runs a statement that yields one text cell (a pragma's answer, a count).
    Result<std::string> QueryText(std::string_view sql);

    /// SQLite's message and extended code for the last failure on this connection.
    std::string LastMessage() const;
    int LastExtendedCode() const;

    /// True when the file this connection writes to was unlinked or renamed since it was opened; writes
    /// would silently go to a file no one will ever read again.
    bool FileHasMoved() const;

  private:
    sqlite3* _db = nullptr;
    std::filesystem::path _file;
};

}  // namespace engine
