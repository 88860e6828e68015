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

// Reads come from memory and never touch the disk; every write is on disk when the call
// returns, so there is nothing to save. That makes a write cost a disk sync (milliseconds):
// write when something happens, not every frame. Main loop only: not safe across threads.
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
    // A failed write is logged and leaves the old value in place, in memory as on disk.
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Every key and value, sorted by key; for debugging.
    std::vector<std::pair<std::string, int>> entries() const;

    // A sentence for the player when their saved progress had to be set aside (naming the file
    // it was kept as); empty otherwise.
    const std::string& notice() const { return noticeText; }
    // The notice, once: the game shows it to the player one time; later calls give "".
    std::string takeNotice();

  private:
    Store(std::unique_ptr<detail::StoreDatabase> database,
          const std::vector<std::pair<std::string, int>>& loaded, std::string noticeText);

    std::unique_ptr<detail::StoreDatabase> database; // null for an in-memory store
    std::map<std::string, int, std::less<>> values;
    std::string noticeText;
};

// The store game code reads and writes. Without one installed, a process-lifetime in-memory
// store, so tests and tools run without a data folder.
Store& store();
// Does not take ownership; the store must outlive its use. nullptr uninstalls it.
void setCurrentStore(Store* current);

} // namespace engine
