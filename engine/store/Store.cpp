// The persistent store's cache, the handling of unusable files and the current store.
#include "engine/store/Store.h"

#include "engine/store/detail/StoreDatabase.h"

#include "engine/core/Log.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* CorruptNotice =
    "Your saved progress could not be read. It has been set aside, and the game starts afresh.";
constexpr const char* CannotSaveNotice =
    "Your progress cannot be saved: the disk is full or cannot be written. The game goes on, but "
    "what you reach from now on may be lost when it ends.";

Store* currentStore = nullptr;

bool pathExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::string errnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

// Checked up front because SQLite quietly opens a file it cannot write read-only and would
// only fail at the first write, long after the player started playing.
bool prepareFolder(const fs::path& file) {
    const fs::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            logError(cat("store: cannot create the folder ", folder, " for ", file, ": ",
                         error.message()));
            return false;
        }
    }
    const fs::path checked = folder.empty() ? fs::path(".") : folder;
    if (access(checked.c_str(), W_OK | X_OK) != 0) {
        logError(cat("store: cannot keep ", file, ", the folder is not writable: ", errnoText()));
        return false;
    }
    if (pathExists(file) && access(file.c_str(), R_OK | W_OK) != 0) {
        logError(
            cat("store: cannot use ", file, ", it is not readable and writable: ", errnoText()));
        return false;
    }
    return true;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A counter keeps a second corrupt file in the same second from replacing the first.
fs::path asideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + timeStamp();
    fs::path candidate = base;
    for (int counter = 2; pathExists(candidate); ++counter)
        candidate = base + "-" + std::to_string(counter);
    return candidate;
}

} // namespace

Store::Store(std::unique_ptr<detail::StoreDatabase> storeDatabase,
             const std::vector<std::pair<std::string, int>>& loaded, std::string notice)
    : database(std::move(storeDatabase)), values(loaded.begin(), loaded.end()),
      noticeText(std::move(notice)) {}

Store::~Store() = default;

std::unique_ptr<Store> Store::open(const fs::path& file) {
    if (!prepareFolder(file)) return nullptr;
    detail::StoreOpenResult opened = detail::StoreDatabase::open(file);
    if (opened.database)
        return std::unique_ptr<Store>(new Store(std::move(opened.database), opened.entries, {}));
    if (!opened.isCorrupt) {
        logError(cat("store: cannot open ", file, ": ", opened.problem));
        return nullptr;
    }

    // No journal needs to move with the file: SQLite has already replayed or discarded any
    // it found while reading, and closing the file removed it.
    const fs::path aside = asideName(file);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        logError(cat("store: ", file, " could not be read (", opened.problem,
                     ") and could not be moved to ", aside, ": ", error.message()));
        return nullptr;
    }
    detail::StoreOpenResult fresh = detail::StoreDatabase::open(file);
    if (!fresh.database) {
        logError(cat("store: ", file, " could not be read (", opened.problem, "); moved it to ",
                     aside, " but cannot start a fresh store: ", fresh.problem));
        return nullptr;
    }
    logError(cat("store: ", file, " could not be read (", opened.problem, "); moved it to ", aside,
                 " and started a fresh store"));
    return std::unique_ptr<Store>(new Store(std::move(fresh.database), {}, CorruptNotice));
}

std::unique_ptr<Store> Store::openInMemory() {
    return std::unique_ptr<Store>(new Store(nullptr, {}, {}));
}

void Store::refresh() const {
    if (!database || !database->hasChangedElsewhere()) return;
    std::vector<std::pair<std::string, int>> read;
    if (!database->readAll(read)) {
        logError(cat("store: cannot read ", database->file(), " again: ", database->lastError(),
                     "; reading the values last seen"));
        return;
    }
    values = std::map<std::string, int, std::less<>>(read.begin(), read.end());
}

// Each failed write is logged; the player is told once, and the notice stays for the game.
bool Store::refuse(std::string message) {
    logError(message);
    if (!hasFailedWrite) {
        hasFailedWrite = true;
        noticeText = CannotSaveNotice;
        logError(cat("store: ", CannotSaveNotice));
    }
    return false;
}

int Store::getInt(std::string_view key, int defaultValue) const {
    refresh();
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

// Every write goes to the file, even of the value the copy holds: the copy may be older than
// another game's write, and the database compares inside the transaction, so an unchanged value
// (the menus write their repaired progress back on every visit) still costs no sync.
bool Store::setInt(std::string_view key, int value) {
    refresh();
    if (database && !database->write(key, value)) {
        return refuse(cat("store: could not save key \"", key, "\" in ", database->file(), ": ",
                          database->lastError(), "; it keeps its previous value"));
    }
    values.insert_or_assign(std::string(key), value);
    return true;
}

bool Store::hasKey(std::string_view key) const {
    refresh();
    return values.find(key) != values.end();
}

bool Store::deleteKey(std::string_view key) {
    refresh();
    if (database && !database->erase(key)) {
        return refuse(cat("store: could not delete key \"", key, "\" in ", database->file(), ": ",
                          database->lastError(), "; it keeps its value"));
    }
    if (const auto found = values.find(key); found != values.end()) values.erase(found);
    return true;
}

bool Store::deleteAll() {
    if (database && !database->eraseAll()) {
        return refuse(cat("store: could not delete the keys in ", database->file(), ": ",
                          database->lastError(), "; they keep their values"));
    }
    values.clear();
    return true;
}

std::string Store::lastError() const {
    return database ? database->lastError() : std::string();
}

std::vector<std::pair<std::string, int>> Store::entries() const {
    refresh();
    return {values.begin(), values.end()};
}

Store& store() {
    if (currentStore) return *currentStore;
    static const std::unique_ptr<Store> fallback = Store::openInMemory();
    return *fallback;
}

void setCurrentStore(Store* current) {
    currentStore = current;
}

} // namespace engine
