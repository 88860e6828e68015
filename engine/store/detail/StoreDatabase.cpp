// The store's SQLite file: the checks made on opening it and its prepared statements.
#include "engine/store/detail/StoreDatabase.h"

#include <sqlite3.h>

#include <cassert>
#include <climits>

namespace engine::detail {
namespace {

constexpr const char* TableName = "entries";
// WITHOUT ROWID: the key is the only lookup, so the table can be its own index. The text is
// compared verbatim on open, so changing it turns every existing store into a "wrong schema".
constexpr const char* TableSql =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
// SQLITE_STATIC is safe because run() clears the bindings before the key goes away.
void bindKey(sqlite3_stmt* statement, std::string_view key) {
    assert(key.size() < INT_MAX);
    sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
}

} // namespace

void StoreDatabase::ConnectionCloser::operator()(sqlite3* handle) const {
    sqlite3_close(handle);
}

void StoreDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

StoreDatabase::StoreDatabase(std::filesystem::path file) : path(std::move(file)) {}

StoreDatabase::~StoreDatabase() = default;

StoreOpenResult StoreDatabase::open(const std::filesystem::path& file) {
    StoreOpenResult result;
    std::unique_ptr<StoreDatabase> database(new StoreDatabase(file));
    const auto fail = [&] {
        const int code = database->errorCode;
        result.isCorrupt = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
        result.problem = database->errorText;
        return std::move(result);
    };
    const auto failCorrupt = [&](std::string problem) {
        result.isCorrupt = true;
        result.problem = std::move(problem);
        return std::move(result);
    };
    const auto step = [&](sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        if (code != SQLITE_ROW && code != SQLITE_DONE) database->recordError();
        return code;
    };

    sqlite3* handle = nullptr;
    const int openCode =
        sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands back a handle that must be closed even when opening fails.
    database->connection.reset(handle);
    if (openCode != SQLITE_OK) {
        database->recordError();
        return fail();
    }
    // A second copy of the game or a tool reading the file holds its lock only briefly.
    sqlite3_busy_timeout(handle, 2000);

    // Everything up to the schema check only reads, so a file that is not ours is set aside
    // exactly as it was found.
    Statement check = database->prepare("PRAGMA integrity_check");
    if (!check) return fail();
    if (step(check.get()) != SQLITE_ROW) return fail();
    if (const std::string verdict = columnText(check.get(), 0); verdict != "ok")
        return failCorrupt("it fails the integrity check: " + verdict);
    check.reset();

    bool isEmpty = true;
    Statement schema = database->prepare("SELECT type, name, sql FROM sqlite_master");
    if (!schema) return fail();
    int code = SQLITE_OK;
    while ((code = step(schema.get())) == SQLITE_ROW) {
        isEmpty = false;
        const std::string name = columnText(schema.get(), 1);
        if (name != TableName)
            return failCorrupt("it holds the " + columnText(schema.get(), 0) + " \"" + name +
                               "\", which no store has");
        if (columnText(schema.get(), 2) != TableSql)
            return failCorrupt("its table \"entries\" has an unexpected layout");
    }
    if (code != SQLITE_DONE) return fail();
    schema.reset();

    // DELETE rather than WAL: the store is written a few times per mission, so WAL's cheaper
    // commits buy nothing, while DELETE keeps it a single file at rest with no shared-memory
    // side file, which is easy to set aside or back up whole. FULL makes each commit wait for
    // the disk, so a power cut after a write returns loses nothing.
    if (!database->exec("PRAGMA journal_mode=DELETE") || !database->exec("PRAGMA synchronous=FULL"))
        return fail();
    if (isEmpty && !database->exec(TableSql)) return fail();

    database->loadStatement =
        database->prepare("SELECT key, value FROM entries ORDER BY key", SQLITE_PREPARE_PERSISTENT);
    database->versionStatement =
        database->prepare("PRAGMA data_version", SQLITE_PREPARE_PERSISTENT);
    if (!database->loadStatement || !database->versionStatement) return fail();
    database->hasChangedElsewhere();
    if (!database->readAll(result.entries)) {
        if (database->errorCode == SQLITE_MISMATCH) return failCorrupt(database->errorText);
        return fail();
    }

    // The WHERE makes an unchanged value no change at all, decided inside the transaction.
    database->upsertStatement =
        database->prepare("INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO "
                          "UPDATE SET value = excluded.value WHERE value <> excluded.value",
                          SQLITE_PREPARE_PERSISTENT);
    database->eraseStatement =
        database->prepare("DELETE FROM entries WHERE key = ?1", SQLITE_PREPARE_PERSISTENT);
    database->eraseAllStatement =
        database->prepare("DELETE FROM entries", SQLITE_PREPARE_PERSISTENT);
    if (!database->upsertStatement || !database->eraseStatement || !database->eraseAllStatement)
        return fail();

    result.database = std::move(database);
    return result;
}

bool StoreDatabase::write(std::string_view key, int value) {
    bindKey(upsertStatement.get(), key);
    sqlite3_bind_int(upsertStatement.get(), 2, value);
    return run(upsertStatement.get());
}

bool StoreDatabase::erase(std::string_view key) {
    bindKey(eraseStatement.get(), key);
    return run(eraseStatement.get());
}

bool StoreDatabase::eraseAll() {
    return run(eraseAllStatement.get());
}

bool StoreDatabase::hasChangedElsewhere() {
    sqlite3_stmt* statement = versionStatement.get();
    const bool isRead = sqlite3_step(statement) == SQLITE_ROW;
    const long long version = isRead ? sqlite3_column_int64(statement, 0) : -1;
    if (!isRead) recordError();
    sqlite3_reset(statement);
    const bool changed = !isRead || version != dataVersion;
    dataVersion = version;
    return changed;
}

bool StoreDatabase::readAll(std::vector<std::pair<std::string, int>>& entries) {
    sqlite3_stmt* statement = loadStatement.get();
    entries.clear();
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key = columnText(statement, 0);
        const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
        if (sqlite3_column_type(statement, 0) != SQLITE_TEXT ||
            sqlite3_column_type(statement, 1) != SQLITE_INTEGER || value < INT_MIN ||
            value > INT_MAX) {
            // Recorded as a mismatch: open() sets such a file aside as not a store.
            errorText = sqlite3_column_type(statement, 0) != SQLITE_TEXT
                            ? "it holds a key that is not text"
                            : "key \"" + key + "\" holds a value that is not a 32-bit integer";
            errorCode = SQLITE_MISMATCH;
            sqlite3_reset(statement);
            return false;
        }
        entries.emplace_back(std::move(key), static_cast<int>(value));
    }
    if (code != SQLITE_DONE) recordError();
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

bool StoreDatabase::exec(const char* sql) {
    if (sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    recordError();
    return false;
}

StoreDatabase::Statement StoreDatabase::prepare(const char* sql, unsigned flags) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(connection.get(), sql, -1, flags, &statement, nullptr) != SQLITE_OK)
        recordError();
    return Statement(statement);
}

// Each statement runs in autocommit mode, so it is its own transaction: on failure SQLite has
// rolled it back and the file still holds what the cache holds.
bool StoreDatabase::run(sqlite3_stmt* statement) {
    const bool isDone = sqlite3_step(statement) == SQLITE_DONE;
    if (!isDone) recordError();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return isDone;
}

void StoreDatabase::recordError() {
    errorText = sqlite3_errmsg(connection.get());
    errorCode = sqlite3_errcode(connection.get()) & 0xff;
}

} // namespace engine::detail
