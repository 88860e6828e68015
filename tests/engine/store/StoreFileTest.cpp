// The store's file: durability across a killed process, failed writes, corrupt and unusable files.
#include "engine/store/Store.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Store;
using Entries = std::vector<std::pair<std::string, int>>;
using robocity_test::LogCapture;
using robocity_test::readBytes;
using robocity_test::TempFolder;
using robocity_test::writeBytes;

// Runs body in a forked child and returns its wait status. The child never returns into the
// test framework; a non-zero exit status names the check that failed.
int runInChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

bool hasLineWith(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    for (const std::string& line : lines) {
        bool isMatch = true;
        for (const std::string& part : parts)
            isMatch = isMatch && line.find(part) != line.npos;
        if (isMatch) return true;
    }
    return false;
}

std::vector<fs::path> asideFiles(const fs::path& file) {
    std::vector<fs::path> found;
    const std::string prefix = file.filename().string() + ".corrupt-";
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

void runSql(const fs::path& file, const char* sql) {
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(connection);
    sqlite3_close(connection);
}

void makeStore(const fs::path& file, int keyCount) {
    const std::unique_ptr<Store> store = Store::open(file);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < keyCount; ++i)
        store->setInt("progress key with a long name, number " + std::to_string(i), i);
}

TEST(StoreFile, WritesSurviveAKilledProcess) {
    const TempFolder folder;
    const fs::path file = folder.path / "store.db";
    {
        const std::unique_ptr<Store> store = Store::open(file);
        ASSERT_NE(store, nullptr);
        store->setInt("Tank1", 3);
        store->setInt("Cash", 100);
    }
    const int status = runInChild([&] {
        const std::unique_ptr<Store> store = Store::open(file);
        if (!store) return 1;
        store->setInt("Tank1", 7);
        store->setInt("Robot", 2);
        store->deleteKey("Cash");
        raise(SIGKILL);
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    LogCapture log;
    const std::unique_ptr<Store> reopened = Store::open(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->entries(), (Entries{{"Robot", 2}, {"Tank1", 7}}));
    EXPECT_EQ(log.errors, std::vector<std::string>{});
}

// A child counts up in the store, telling the parent through a pipe each value whose write has
// returned, and is killed at a random moment; the store then holds the last value told or the
// one after, never an older one and never a broken file. ROBOCITY_STORE_KILLS sets the number
// of kills (200 by default; the long run is 1,000).
TEST(StoreFile, AcknowledgedWritesSurviveRandomKills) {
    const char* setting = std::getenv("ROBOCITY_STORE_KILLS");
    const int killCount = setting ? std::atoi(setting) : 200;
    const TempFolder folder;
    const fs::path file = folder.path / "store.db";
    std::mt19937 random(16);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int held = 0; // what the store held after the last kill
    int lost = 0;
    int corrupt = 0;
    for (int done = 0; done < killCount; ++done) {
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            close(acks[0]);
            const std::unique_ptr<Store> store = Store::open(file);
            if (!store) _exit(1);
            for (int value = store->getInt("Counter") + 1;; ++value) {
                store->setInt("Counter", value);
                if (write(acks[1], &value, sizeof value) != sizeof value) _exit(1);
            }
        }
        close(acks[1]);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        int acknowledged = held;
        for (int value = 0; read(acks[0], &value, sizeof value) == sizeof value;)
            acknowledged = value;
        close(acks[0]);

        LogCapture log;
        const std::unique_ptr<Store> reopened = Store::open(file);
        if (!reopened || !reopened->notice().empty() || !log.errors.empty()) {
            ++corrupt;
            break; // a fresh store would make every later count meaningless
        }
        held = reopened->getInt("Counter");
        if (held < acknowledged) ++lost;
        if (held > acknowledged + 1) ++corrupt;
    }
    std::printf("store kills: %d, lost %d, corrupt %d (counter reached %d)\n", killCount, lost,
                corrupt, held);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(corrupt, 0);
}

// A file-size limit of zero makes every write fail the way a full disk does.
TEST(StoreFile, AFailedWriteKeepsTheOldValueIsSeenByTheCallerAndTellsThePlayerOnce) {
    const TempFolder folder;
    const fs::path file = folder.path / "store.db";
    const int status = runInChild([&] {
        const std::unique_ptr<Store> store = Store::open(file);
        if (!store) return 10;
        store->setInt("Tank1", 1);
        store->setInt("Tank2", 5);

        LogCapture log;
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full = limit;
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool anySaved = store->setInt("Tank1", 2) || store->setInt("Robot", 1) ||
                              store->deleteKey("Tank2") || store->deleteAll();
        setrlimit(RLIMIT_FSIZE, &full);

        if (anySaved) return 17;
        if (store->entries() != Entries{{"Tank1", 1}, {"Tank2", 5}}) return 11;
        if (log.errors.size() != 5) return 12;
        if (!hasLineWith(log.errors, {"\"Tank1\"", file.string()})) return 13;
        if (!hasLineWith(log.errors, {"\"Robot\""})) return 14;
        if (!hasLineWith(log.errors, {"\"Tank2\""})) return 15;
        if (!hasLineWith(log.errors, {"store: Your progress cannot be saved"})) return 18;
        if (!store->notice().starts_with("Your progress cannot be saved")) return 19;
        if (!store->setInt("Robot", 1)) return 20;
        if (store->getInt("Robot") != 1 || log.errors.size() != 5) return 16;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child's check that failed";

    const std::unique_ptr<Store> reopened = Store::open(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->entries(), (Entries{{"Robot", 1}, {"Tank1", 1}, {"Tank2", 5}}));
}

// Two games on one data folder: neither copy may hide the other's write, for reads, writes of
// the value a copy still holds, and deletes of a key a copy has not seen.
TEST(StoreFile, TwoStoresOnOneFileNeverLoseTheOthersWrite) {
    const TempFolder folder;
    const fs::path file = folder.path / "store.db";
    const std::unique_ptr<Store> first = Store::open(file);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->setInt("Level", 1));
    const std::unique_ptr<Store> second = Store::open(file);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getInt("Level"), 1);

    ASSERT_TRUE(first->setInt("Level", 2));
    EXPECT_EQ(second->getInt("Level"), 2) << "a read sees the other game's write";
    ASSERT_TRUE(first->setInt("Level", 3));
    ASSERT_TRUE(second->setInt("Level", 2))
        << "the value second last saw, and no longer the file's";
    ASSERT_TRUE(first->setInt("Coins", 5));
    ASSERT_TRUE(second->deleteKey("Coins"));
    EXPECT_FALSE(first->hasKey("Coins"));

    const std::unique_ptr<Store> reopened = Store::open(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->entries(), (Entries{{"Level", 2}}));
}

struct CorruptCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason; // part of the logged line saying what was wrong
};

TEST(StoreFile, ACorruptFileIsSetAsideAndAFreshStoreStarted) {
    const std::vector<CorruptCase> cases = {
        {"garbage bytes",
         [](const fs::path& file) {
             std::string bytes;
             for (int i = 0; i < 3000; ++i)
                 bytes += static_cast<char>((i * 37 + 11) % 256);
             writeBytes(file, bytes);
         },
         "not a database"},
        {"a store cut in half",
         [](const fs::path& file) {
             makeStore(file, 400);
             const std::string bytes = readBytes(file);
             ASSERT_GT(bytes.size(), 4u * 4096u);
             writeBytes(file, bytes.substr(0, bytes.size() / 2));
         },
         "malformed"},
        {"a store cut inside its header",
         [](const fs::path& file) {
             makeStore(file, 3);
             writeBytes(file, readBytes(file).substr(0, 60));
         },
         "malformed"},
        {"a damaged page list that only the integrity check sees",
         [](const fs::path& file) {
             makeStore(file, 3);
             std::string bytes = readBytes(file);
             bytes[39] = 7; // the header's free page count, which reading the keys never uses
             writeBytes(file, bytes);
         },
         "integrity check"},
        {"another program's database",
         [](const fs::path& file) {
             runSql(file, "CREATE TABLE scores (name TEXT, points INTEGER);"
                          "INSERT INTO scores VALUES ('ace', 10)");
         },
         "\"scores\""},
        {"a store table with another layout",
         [](const fs::path& file) { runSql(file, "CREATE TABLE entries (key TEXT, value REAL)"); },
         "unexpected layout"},
        {"a value that is not a number",
         [](const fs::path& file) {
             makeStore(file, 2);
             runSql(file, "INSERT INTO entries VALUES ('Tank1', 'many')");
         },
         "\"Tank1\""},
        {"a value beyond 32 bits",
         [](const fs::path& file) {
             makeStore(file, 2);
             runSql(file, "INSERT INTO entries VALUES ('Tank2', 5000000000)");
         },
         "\"Tank2\""},
    };
    const std::regex asidePattern(R"(store\.db\.corrupt-\d{8}-\d{6})");
    for (const CorruptCase& row : cases) {
        SCOPED_TRACE(row.name);
        const TempFolder folder;
        const fs::path file = folder.path / "store.db";
        row.make(file);
        const std::string original = readBytes(file);

        LogCapture log;
        std::unique_ptr<Store> store = Store::open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->entries(), Entries{});
        EXPECT_FALSE(store->notice().empty());

        const std::vector<fs::path> aside = asideFiles(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0].filename().string(), asidePattern))
            << aside[0].filename();
        EXPECT_EQ(readBytes(aside[0]), original);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(hasLineWith(log.errors, {file.string(), aside[0].string(), row.reason}))
            << log.errors[0];

        store->setInt("Tank1", 1);
        store.reset();
        const std::unique_ptr<Store> reopened = Store::open(file);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->entries(), (Entries{{"Tank1", 1}}));
        EXPECT_TRUE(reopened->notice().empty());
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

// Earlier set-aside files are the player's only copy of that progress: none may be replaced.
TEST(StoreFile, SettingAsideNeverReplacesAnEarlierFile) {
    const TempFolder folder;
    const fs::path file = folder.path / "store.db";
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> earlier;
    for (int second = 0; second < 30; ++second) {
        const std::time_t then = now + second;
        std::tm local{};
        localtime_r(&then, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        earlier.push_back(file.string() + ".corrupt-" + stamp);
        writeBytes(earlier.back(), "earlier");
    }
    writeBytes(file, std::string(2000, 'x'));

    LogCapture log;
    ASSERT_NE(Store::open(file), nullptr);
    for (const fs::path& path : earlier)
        EXPECT_EQ(readBytes(path), "earlier") << path;
    std::vector<fs::path> aside = asideFiles(file);
    ASSERT_EQ(aside.size(), earlier.size() + 1);
    std::erase_if(aside, [&](const fs::path& path) { return readBytes(path) == "earlier"; });
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), std::string(2000, 'x'));
}

struct UnusableCase {
    const char* name;
    // Returns the store path, or empty to skip when the process may write anywhere.
    std::function<fs::path(const fs::path& folder)> make;
};

bool isWritable(const fs::path& path) {
    return access(path.c_str(), W_OK) == 0;
}

TEST(StoreFile, NoStoreWhereNoneCanBeMade) {
    const std::vector<UnusableCase> cases = {
        {"the folder is a file",
         [](const fs::path& folder) {
             writeBytes(folder / "data", "a file");
             return folder / "data" / "store.db";
         }},
        {"the store is a folder",
         [](const fs::path& folder) {
             fs::create_directory(folder / "store.db");
             return folder / "store.db";
         }},
        {"the folder is read-only",
         [](const fs::path& folder) {
             chmod(folder.c_str(), 0500);
             return isWritable(folder) ? fs::path() : folder / "store.db";
         }},
        {"the folder to create is under a read-only one",
         [](const fs::path& folder) {
             chmod(folder.c_str(), 0500);
             return isWritable(folder) ? fs::path() : folder / "robocity" / "store.db";
         }},
        {"the store file is read-only",
         [](const fs::path& folder) {
             makeStore(folder / "store.db", 2);
             chmod((folder / "store.db").c_str(), 0400);
             return isWritable(folder / "store.db") ? fs::path() : folder / "store.db";
         }},
    };
    for (const UnusableCase& row : cases) {
        SCOPED_TRACE(row.name);
        const TempFolder folder;
        const fs::path file = row.make(folder.path);
        if (file.empty()) {
            std::printf("[  SKIP    ] %s: this process may write anywhere\n", row.name);
            continue;
        }
        const bool existed = fs::exists(file);
        const std::string original = fs::is_regular_file(file) ? readBytes(file) : "";

        LogCapture log;
        EXPECT_EQ(Store::open(file), nullptr);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
        EXPECT_EQ(fs::exists(file), existed);
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(readBytes(file), original);
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path))
            EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

} // namespace
