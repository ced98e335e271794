// A prepared SQLite statement: parameters bound by position (from 1), rows stepped through and read
// by column (from 0). Owns its statement handle; moves, never copies.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kor::devserver {

// Any failure of the database: opening, a statement, a constraint.
class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, sqlite3_stmt* statement) : _database(database), _statement(statement) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& BindNull(int index);

    // Runs to the next row: true while there is one, false when done. Throws SqliteError on failure.
    bool Step();
    // Runs a statement that yields no rows.
    void Run();

    std::string Text(int column) const;
    std::int64_t Int(int column) const;
    bool IsNull(int column) const;
    // The column's text, or nullopt when it is SQL NULL.
    std::optional<std::string> OptionalText(int column) const;

private:
    void Check(int result, const char* what) const;

    sqlite3* _database;         // not owned
    sqlite3_stmt* _statement;   // owned
};

}  // namespace kor::devserver
