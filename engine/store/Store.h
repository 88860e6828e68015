// The persistent store: integers under case-sensitive string keys that survive restarts.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
class StoreDatabase;
}

// Reads come from memory, after a look at the file's change counter (a few microseconds, no
// query) that reloads the copy when another game on the same data folder wrote; every write is
// on disk when the call returns, so there is nothing to save. That makes a write cost a disk
// sync (milliseconds): write when something happens, not every frame. A write of the value
// the file already holds costs no sync. Main loop only: not safe across threads.
class Store {
  public:
    // Creates the folder and the file when missing. A file that is not a readable store is
    // renamed to "<file>.corrupt-YYYYMMDD-HHMMSS" and a fresh store started (see notice()).
    // nullptr only when no store can be made there at all; the reason is logged.
    static std::unique_ptr<Store> open(const std::filesystem::path& file);
    // Keeps its values for its own lifetime only; never fails.
    static std::unique_ptr<Store> openInMemory();

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // defaultValue when the key is absent.
    int getInt(std::string_view key, int defaultValue = 0) const;
    // False when the change could not be saved (a full disk): it is logged, the old value
    // stays in place, in memory as on disk, and notice() tells the player from then on.
    bool setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    bool deleteKey(std::string_view key);
    bool deleteAll();
    // Why the last change that returned false was not saved, in the database's words.
    std::string lastError() const;
    // Every key and value, sorted by key; for debugging.
    std::vector<std::pair<std::string, int>> entries() const;

    // A sentence for the player, empty when there is nothing to say: their saved progress had
    // to be set aside on opening, or, from the first failed write on, progress cannot be saved.
    // The game shows it while it is not empty; the log has it once.
    const std::string& notice() const { return noticeText; }

  private:
    Store(std::unique_ptr<detail::StoreDatabase> database,
          const std::vector<std::pair<std::string, int>>& loaded, std::string noticeText);

    // Reloads the copy when another connection changed the file.
    void refresh() const;
    bool refuse(std::string message);

    std::unique_ptr<detail::StoreDatabase> database; // null for an in-memory store
    // The file's content as last read or written: reads come from here. Mutable because a read
    // refreshes it when the file changed under it.
    mutable std::map<std::string, int, std::less<>> values;
    std::string noticeText;
    bool hasFailedWrite = false;
};

// The store game code reads and writes. Without one installed, a process-lifetime in-memory
// store, so tests and tools run without a data folder.
Store& store();
// Does not take ownership; the store must outlive its use. nullptr uninstalls it.
void setCurrentStore(Store* current);

} // namespace engine
