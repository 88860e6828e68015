// The store's operations, run against both a file store (reopened) and an in-memory store.
#include "engine/store/Store.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using engine::Store;
using Entries = std::vector<std::pair<std::string, int>>;

// Runs one table of store operations against two kinds of store, comparing the full contents and
// then single lookups. The in-memory test applies a row to a new store and checks it once. The
// file test also closes the store, opens the same path again and repeats the check without
// applying the row, so the second check sees only what reached the file. The last test covers the
// process-wide current store, which has to be put back afterwards.
struct Probe {
    std::string key;
    int defaultValue;
    int expectedValue;
    bool expectedHas;
};

// The entries are compared as a vector, so a row must list them in the order the store returns
// them, sorted by key, whatever order apply set them in.
struct OperationCase {
    const char* name;
    std::function<void(Store&)> apply;
    Entries expectedEntries;
    std::vector<Probe> probes;
};

const std::vector<OperationCase>& operationCases() {
    static const std::vector<OperationCase> cases = {
        {"nothing stored", [](Store&) {}, {}, {{"Tank1", 0, 0, false}, {"Tank1", 5, 5, false}}},
        {"set then read",
         [](Store& s) { s.setInt("LevelOpen", 2); },
         {{"LevelOpen", 2}},
         {{"LevelOpen", 9, 2, true}}},
        {"a stored zero is not absent",
         [](Store& s) { s.setInt("Robot", 0); },
         {{"Robot", 0}},
         {{"Robot", 5, 0, true}}},
        {"overwrite keeps the last value",
         [](Store& s) {
             s.setInt("Tank1", 3);
             s.setInt("Tank1", 11);
             s.setInt("Tank1", 11);
         },
         {{"Tank1", 11}},
         {{"Tank1", 0, 11, true}}},
        {"keys are case-sensitive",
         [](Store& s) {
             s.setInt("Robot", 1);
             s.setInt("robot", 2);
         },
         {{"Robot", 1}, {"robot", 2}},
         {{"Robot", 0, 1, true}, {"robot", 0, 2, true}, {"ROBOT", 0, 0, false}}},
        {"delete one key of two",
         [](Store& s) {
             s.setInt("Tank1", 4);
             s.setInt("Tank2", 6);
             s.deleteKey("Tank1");
         },
         {{"Tank2", 6}},
         {{"Tank1", 7, 7, false}, {"Tank2", 0, 6, true}}},
        {"deleting an absent key changes nothing",
         [](Store& s) {
             s.setInt("Tank2", 6);
             // Differs from the stored key by case alone, so it counts as absent and Tank2 keeps
             // its 6.
             s.deleteKey("tank2");
         },
         {{"Tank2", 6}},
         {}},
        {"delete all, then set again",
         [](Store& s) {
             s.setInt("Tank1", 4);
             s.setInt("Cash", 100);
             s.deleteAll();
             s.setInt("bike", 1);
         },
         {{"bike", 1}},
         {{"Tank1", 0, 0, false}, {"Cash", 0, 0, false}}},
        {"extreme values",
         [](Store& s) {
             // Set as min, max, negative but expected as max, min, negative, which shows the
             // sorting by key.
             s.setInt("min", INT_MIN);
             s.setInt("max", INT_MAX);
             s.setInt("negative", -3);
         },
         {{"max", INT_MAX}, {"min", INT_MIN}, {"negative", -3}},
         {}},
        {"unusual keys are stored as given",
         [](Store& s) {
             s.setInt(std::string_view(), 1);
             s.setInt("'); DROP TABLE entries; --", 2);
             s.setInt("Roboter \xc3\xbc", 3);
             // The length of 10 counts the zero byte (3 + 1 + 6); without it the string would end
             // at "nul", the key the probe expects to be missing.
             s.setInt(std::string("nul\0inside", 10), 4);
         },
         {{"", 1},
          {"'); DROP TABLE entries; --", 2},
          {"Roboter \xc3\xbc", 3},
          {std::string("nul\0inside", 10), 4}},
         {{"nul", 0, 0, false}}},
    };
    return cases;
}

void checkStore(const Store& store, const OperationCase& row) {
    EXPECT_EQ(store.entries(), row.expectedEntries);
    for (const Probe& probe : row.probes) {
        SCOPED_TRACE("key \"" + probe.key + "\"");
        // A value alone can't tell a stored default from an absent key, so hasKey is checked too:
        // Robot stored as 0 and read with default 5 must give 0 and be present.
        EXPECT_EQ(store.getInt(probe.key, probe.defaultValue), probe.expectedValue);
        EXPECT_EQ(store.hasKey(probe.key), probe.expectedHas);
    }
}

TEST(Store, OperationsInMemory) {
    for (const OperationCase& row : operationCases()) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<Store> store = Store::openInMemory();
        row.apply(*store);
        checkStore(*store, row);
    }
}

TEST(Store, OperationsOnFileSurviveReopening) {
    for (const OperationCase& row : operationCases()) {
        SCOPED_TRACE(row.name);
        // A new folder for each row keeps rows apart. Declared before the stores, it is destroyed
        // after them.
        const robocity_test::TempFolder folder;
        const std::filesystem::path file = folder.path / "nested" / "store.db";
        robocity_test::LogCapture log;
        {
            // The inner block destroys this store before the path is opened again. Its parent
            // folder "nested" doesn't exist yet, so open has to create it.
            const std::unique_ptr<Store> store = Store::open(file);
            ASSERT_NE(store, nullptr);
            row.apply(*store);
            checkStore(*store, row);
        }
        const std::unique_ptr<Store> reopened = Store::open(file);
        ASSERT_NE(reopened, nullptr);
        checkStore(*reopened, row);
        EXPECT_TRUE(reopened->notice().empty());
        EXPECT_EQ(log.errors, std::vector<std::string>{});
    }
}

TEST(Store, CurrentStoreFallsBackToAProcessStore) {
    Store& fallback = engine::store();
    fallback.setInt("Robot", 2);
    EXPECT_EQ(engine::store().getInt("Robot"), 2);

    const std::unique_ptr<Store> installed = Store::openInMemory();
    // Only a raw pointer is handed over and the test keeps ownership, so it must be uninstalled
    // before installed goes out of scope.
    engine::setCurrentStore(installed.get());
    EXPECT_EQ(&engine::store(), installed.get());
    EXPECT_FALSE(engine::store().hasKey("Robot"));

    engine::setCurrentStore(nullptr);
    EXPECT_EQ(&engine::store(), &fallback);
    EXPECT_EQ(engine::store().getInt("Robot"), 2);
    // The fallback outlives this test, so its key is removed for whatever runs later in the
    // process.
    fallback.deleteAll();
}

} // namespace
