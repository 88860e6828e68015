// robocity_bench: runs the registered workloads named on the command line (all when none) and
// reports them.
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <string_view>
#include <vector>

#include "BenchReport.h"

namespace {

// Eleven timed repetitions keep the median steady without making a full run take long.
constexpr int kDefaultRepetitions = 11;

void printUsage() {
    std::fprintf(stderr, "usage: robocity_bench [--repetitions N] [NAME...]\n");
}

std::string knownNames() {
    std::string names;
    for (const bench::Workload* w : bench::workloads())
        names += (names.empty() ? "" : " ") + w->name;
    return names;
}

} // namespace

int main(int argc, char** argv) {
    // Freed memory stays with the process, and big blocks come from the heap rather than fresh
    // mappings: otherwise whichever side runs after a trim pays the kernel's first-touch page
    // faults, which swung the same reference loop by almost 2x between runs.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    int repetitions = kDefaultRepetitions;
    std::vector<const bench::Workload*> selected;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--repetitions" && i + 1 < argc) {
            repetitions = std::atoi(argv[++i]);
            if (repetitions < 1) {
                printUsage();
                return 2;
            }
            continue;
        }
        if (arg.starts_with("-")) {
            printUsage();
            return 2;
        }
        const bench::Workload* found = nullptr;
        for (const bench::Workload* w : bench::workloads()) {
            if (w->name == arg) found = w;
        }
        if (!found) {
            std::fprintf(stderr, "robocity_bench: unknown benchmark \"%s\"; known: %s\n", argv[i],
                         knownNames().c_str());
            return 2;
        }
        bool already = false;
        for (const bench::Workload* w : selected)
            already = already || w == found;
        if (!already) selected.push_back(found);
    }
    if (selected.empty()) selected = bench::workloads();

    // Every workload runs before any line is printed, so the report reads as one block.
    std::vector<std::string> lines;
    bool anyFailed = false;
    for (const bench::Workload* w : selected) {
        std::fprintf(stderr, "running %s...\n", w->name.c_str());
        const bench::Result result = bench::measure(*w, repetitions);
        anyFailed = anyFailed || result.failure.has_value();
        for (std::string& line : bench::reportLines(*w, result))
            lines.push_back(std::move(line));
    }
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    return anyFailed ? 1 : 0;
}
