// S1: reading the persistent store on its file, which asks SQLite whether another game wrote
// since the last read, beside the same reads from a store kept in memory (a map lookup). The
// question takes a shared lock and reads the file's header: microseconds, against nanoseconds
// for the lookup, which is the price of never showing a value another game has replaced; the
// game reads the store a few times per scene or menu visit, not per frame.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "engine/store/Store.h"

namespace {

constexpr int kReadCount = 20000;
const char* const kKeys[] = {"Robot", "Currlevelindex", "Tank1", "Coins"};

void readAll(bench::Run& run, engine::Store& store, const char* side) {
    long long sum = 0;
    run.time(0, kReadCount, [&] {
        for (int i = 0; i < kReadCount; ++i)
            sum += store.getInt(kKeys[i % 4]);
    });
    benchmark::DoNotOptimize(sum);
    if (sum != 10LL * kReadCount / 4) run.fail(std::string(side) + " read a wrong sum");
}

void fill(engine::Store& store) {
    for (int i = 0; i < 4; ++i)
        store.setInt(kKeys[i], i + 1);
}

void runEngine(bench::Run& run) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "robocity-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        run.fail("no temporary folder");
        return;
    }
    {
        const std::unique_ptr<engine::Store> store = engine::Store::open(pattern + "/store.db");
        if (!store) {
            run.fail("the store did not open");
        } else {
            fill(*store);
            readAll(run, *store, "the file store");
        }
    }
    std::filesystem::remove_all(pattern);
}

void runReference(bench::Run& run) {
    const std::unique_ptr<engine::Store> store = engine::Store::openInMemory();
    fill(*store);
    readAll(run, *store, "the memory store");
}

const bench::Registration registration{
    {"S1", {{"store read on the file", "read", 1000.0}}, runEngine, runReference}};

} // namespace
