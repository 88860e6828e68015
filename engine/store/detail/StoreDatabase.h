// The SQLite file behind a Store: opening and checking it, and writing one change at a time.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

struct StoreOpenResult;

class StoreDatabase {
  public:
    // Creates the file when missing; does not create its folder.
    static StoreOpenResult open(const std::filesystem::path& file);

    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Each is one transaction, on disk when it returns true. On false nothing changed on disk
    // and lastError() says why. A write of the value the file already holds changes nothing,
    // so it costs no disk sync; the comparison is made inside the transaction, against what
    // another game on the same file may have written.
    bool write(std::string_view key, int value);
    bool erase(std::string_view key);
    bool eraseAll();

    // Whether another connection (a second game on the same data folder) has committed a
    // change since the last call; a read of the file's change counter, no query. True on
    // failure too, so the caller reads the file again rather than trust its copy.
    bool hasChangedElsewhere();
    // Every entry, sorted by key; false (and lastError()) when the file cannot be read.
    bool readAll(std::vector<std::pair<std::string, int>>& entries);

    const std::string& lastError() const { return errorText; }
    const std::filesystem::path& file() const { return path; }

  private:
    struct ConnectionCloser {
        void operator()(sqlite3* connection) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    explicit StoreDatabase(std::filesystem::path file);

    bool exec(const char* sql);
    Statement prepare(const char* sql, unsigned flags = 0);
    bool run(sqlite3_stmt* statement);
    void recordError();

    std::filesystem::path path;
    // Declared before the statements so it is closed after they are finalized.
    std::unique_ptr<sqlite3, ConnectionCloser> connection;
    Statement upsertStatement;
    Statement versionStatement;
    Statement loadStatement;
    long long dataVersion = -1;
    Statement eraseStatement;
    Statement eraseAllStatement;
    std::string errorText;
    int errorCode = 0; // primary SQLite result code of the last failure
};

struct StoreOpenResult {
    std::unique_ptr<StoreDatabase> database; // null when the file could not be used
    std::vector<std::pair<std::string, int>> entries;
    // The file's content is at fault (not a store, damaged), rather than the system.
    bool isCorrupt = false;
    std::string problem; // what was wrong, for the log
};

} // namespace engine::detail
