/*
 * Wraps the SQLite C interface so that failures surface as SqliteError and destructors release the
 * handles. Open prepares the connection, Prepare hands out statements to be bound and then
 * stepped, and Execute runs plain text. A transaction is just BEGIN, COMMIT or ROLLBACK on the one
 * connection, so it covers every statement run meanwhile and cannot be nested. Statements borrow
 * the connection for their error messages and must not be used after the database object is gone.
 */
#include "devserver/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace kor::devserver {

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path) {
    sqlite3* handle = nullptr;
    // FULLMUTEX guards single library calls only; a sequence such as a transaction still needs the
    // caller's lock.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    const int result = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (result != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // The text is copied first because closing frees it.
        std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(result);
        sqlite3_close(handle);
        throw SqliteError("cannot open the database " + path + ": " + message);
    }
    // Ownership is taken before the set-up statements, so the connection is closed if one of them
    // throws.
    std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(handle, path));
    // Another process (a second server on the same folder) waits briefly instead of failing at once.
    sqlite3_busy_timeout(handle, 2000);
    // SQLite keeps this setting per connection, so it must be set at each open for REFERENCES
    // clauses to be enforced.
    database->Execute("PRAGMA foreign_keys = ON");
    database->Execute(
        "CREATE TABLE IF NOT EXISTS schema_versions (component TEXT PRIMARY KEY, version INTEGER NOT NULL)");
    return database;
}

// The v2 form tolerates statements that are still open: the connection is then freed once the last
// of them is finalized.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(_handle); }

void SqliteDatabase::Execute(std::string_view sql) {
    char* error = nullptr;
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    if (sqlite3_exec(_handle, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(_handle);
        sqlite3_free(error);
        throw SqliteError("SQL failed: " + message);
    }
}

// Compiles only the first statement in the text and ignores what follows; several statements at
// once belong in Execute.
SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_handle, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        throw SqliteError(std::string("cannot prepare a statement: ") + sqlite3_errmsg(_handle));
    }
    return SqliteStatement(_handle, statement);
}

int SqliteDatabase::SchemaVersion(std::string_view component) {
    SqliteStatement query = Prepare("SELECT version FROM schema_versions WHERE component = ?1");
    query.Bind(1, component);
    return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

// The stored version is also the index of the next step: at version 1 with three steps, steps[1]
// and steps[2] run and record 2 and 3. A version at or beyond the number of steps runs nothing.
void SqliteDatabase::Migrate(std::string_view component, const std::vector<std::string>& steps) {
    for (int version = SchemaVersion(component); version < static_cast<int>(steps.size()); ++version) {
        SqliteTransaction transaction(*this);
        Execute(steps[static_cast<std::size_t>(version)]);
        Prepare("INSERT INTO schema_versions (component, version) VALUES (?1, ?2) "
                "ON CONFLICT (component) DO UPDATE SET version = excluded.version")
            .Bind(1, component)
            .Bind(2, static_cast<std::int64_t>(version + 1))
            .Run();
        transaction.Commit();
    }
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& database) : _database(database) {
    // IMMEDIATE takes the write lock at once: two servers on one file cannot both read and then write.
    _database.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    if (_done) return;
    try {
        _database.Execute("ROLLBACK");
    } catch (const SqliteError&) {
        // A failed step may already have ended the transaction; nothing is left to undo.
    }
}

void SqliteTransaction::Commit() {
    _database.Execute("COMMIT");
    // Set only after COMMIT succeeds; if it throws, the destructor still rolls back.
    _done = true;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(_statement); }

// The source is left with null, which sqlite3_finalize ignores, so the handle is finalized once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _database(other._database), _statement(std::exchange(other._statement, nullptr)) {}

void SqliteStatement::Check(int result, const char* what) const {
    if (result != SQLITE_OK) throw SqliteError(std::string(what) + ": " + sqlite3_errmsg(_database));
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before Step. A view
// whose data pointer is null binds NULL, not an empty text.
SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    Check(sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
          "cannot bind a text");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(_statement, index, value), "cannot bind a number");
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    Check(sqlite3_bind_null(_statement, index), "cannot bind null");
    return *this;
}

// Constraint violations, and a lock still held when the busy timeout ends, surface here and not in
// Prepare.
bool SqliteStatement::Step() {
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw SqliteError(std::string("a statement failed: ") + sqlite3_errmsg(_database));
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

std::string SqliteStatement::Text(int column) const {
    // The text is fetched before its length because the fetch may convert the value, and the byte
    // count must describe the converted form. The explicit length keeps embedded zero bytes.
    const unsigned char* text = sqlite3_column_text(_statement, column);
    const int length = sqlite3_column_bytes(_statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)) : std::string();
}

// NULL reads as 0; ask IsNull where the difference matters.
std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(_statement, column); }

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }

std::optional<std::string> SqliteStatement::OptionalText(int column) const {
    // The type is checked before the text is read, since a conversion by Text would leave it
    // undefined.
    if (IsNull(column)) return std::nullopt;
    return Text(column);
}

}  // namespace kor::devserver
