// One SQLite database of the local servers: a file in the server's data folder (or in memory for
// in-process tests), opened once and shared by every server of the process under one lock of the
// caller's. Each server keeps its tables under a schema version of its own, so later servers add
// their tables to the same file without touching the others'.
// Not thread-safe by itself: the servers serialise their use of it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/storage/SqliteStatement.h"

struct sqlite3;

namespace kor::devserver {

class SqliteDatabase {
public:
    // The path that keeps the database in memory only (gone with the object).
    static constexpr std::string_view InMemory = ":memory:";

    // Opens (and creates) the database; throws SqliteError when it cannot.
    static std::unique_ptr<SqliteDatabase> Open(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs SQL text without parameters (schema steps, pragmas, transaction control).
    void Execute(std::string_view sql);
    // A statement whose parameters are bound, never spliced into the text.
    SqliteStatement Prepare(std::string_view sql);

    // The schema version of a component's tables; 0 before its first step.
    int SchemaVersion(std::string_view component);
    // Brings a component's tables up to date: step i (from 0) takes version i to i + 1, each step in
    // a transaction of its own with its version, so a failed step leaves the file at the last good
    // version.
    void Migrate(std::string_view component, const std::vector<std::string>& steps);

    const std::string& Path() const { return _path; }

private:
    SqliteDatabase(sqlite3* handle, std::string path) : _handle(handle), _path(std::move(path)) {}

    sqlite3* _handle;  // owned; closed by the destructor
    std::string _path;
};

// A transaction that rolls back unless committed: every change of one request is whole or absent.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& database);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void Commit();

private:
    SqliteDatabase& _database;
    bool _done = false;
};

}  // namespace kor::devserver
