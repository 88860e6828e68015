// The benchmark registry: workloads that time the engine beside a plain reference, and how they
// run.
//
// A bench file plugs in by holding one static Registration per workload; every bench/*.cpp is
// linked into robocity_bench, so the registration runs before main and nothing else needs an edit:
//
//     namespace {
//     void runEngine(bench::Run& run) {
//         // set-up here is not timed
//         run.time(0, copyCount, [&] { /* the engine side of figure 0 */ });
//         if (wrong) run.fail("counter 12, expected 13");
//     }
//     void runReference(bench::Run& run) { run.time(0, copyCount, [&] { /* plain C++ */ }); }
//     const bench::Registration registration{{"B7", {{"spawn", "copy", 2.0}}, runEngine,
//     runReference}}; } // namespace
//
// Each repetition calls the engine side once and the reference side once, alternately, in the
// same process; a figure is the median over the repetitions of nanoseconds per unit, and its
// ratio is engine over reference. A side runs its whole workload each time, so it must set up
// its own state (or keep state that a repetition leaves as it found it).
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// One measured quantity: printed as "<title>: <x> ns per <unit>", or for a rate as
// "<title>: <x> <unit>s per second".
struct Figure {
    std::string title;
    std::string unit;
    // The highest acceptable ratio of engine to reference; for a rate, the lowest acceptable
    // number of units per second, whatever the reference does.
    double goal = 0;
    bool isRate = false; // frames per second rather than time per unit
    // A count per unit (draw calls per frame) recorded with Run::record, printed beside its goal
    // (the highest acceptable count): "<title>: <x> per <unit>; goal at most <goal>".
    bool isCount = false;
};

// One repetition of one side of a workload.
class Run {
  public:
    explicit Run(size_t figureCount) : nanoseconds(figureCount, 0.0), units(figureCount, 0.0) {}

    // Times f and charges it to `figure` as `unitCount` units; several calls in one repetition add
    // up.
    template <typename F> void time(size_t figure, double unitCount, F&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const auto end = std::chrono::steady_clock::now();
        nanoseconds.at(figure) += std::chrono::duration<double, std::nano>(end - start).count();
        units.at(figure) += unitCount;
    }
    // Charges `figure` with a duration measured inside the workload rather than around it (a
    // percentile of frame times), or with a count: `nanoseconds` in all, over `unitCount` units.
    void record(size_t figure, double nanosecondsTotal, double unitCount) {
        nanoseconds.at(figure) += nanosecondsTotal;
        units.at(figure) += unitCount;
    }
    // A line printed after the workload's figures, as "bench <name> <line>" (the last
    // repetition's).
    void note(std::string line) { notes.push_back(std::move(line)); }
    // The workload computed a wrong result: its timings are void and robocity_bench exits 1.
    void fail(std::string line) {
        if (!failure) failure = std::move(line);
    }
    // The workload cannot run here (no display, say): one line says why, and nothing is measured.
    void skip(std::string reason) {
        if (!skipping) skipping = std::move(reason);
    }

    // Nanoseconds per unit of `figure`; 0 when the figure was never timed.
    double perUnit(size_t figure) const {
        return units.at(figure) > 0 ? nanoseconds.at(figure) / units.at(figure) : 0.0;
    }
    bool isMeasured(size_t figure) const { return units.at(figure) > 0; }
    const std::vector<std::string>& noted() const { return notes; }
    const std::optional<std::string>& failed() const { return failure; }
    const std::optional<std::string>& skipped() const { return skipping; }

  private:
    std::vector<double> nanoseconds;
    std::vector<double> units;
    std::vector<std::string> notes;
    std::optional<std::string> failure;
    std::optional<std::string> skipping;
};

struct Workload {
    std::string name;            // "B2": what robocity_bench's arguments select
    std::vector<Figure> figures; // in print order
    std::function<void(Run&)> engine;
    std::function<void(Run&)> reference;
    // At most this many timed repetitions, whatever the command line asks (0: no cap), for a
    // workload whose one run takes long in real time (frames paced by the display).
    int repetitionCap = 0;
};

// Adds a workload; names must be unique. Bench files call it through Registration.
void add(Workload workload);
// Every registered workload, ordered by name (B2 before B10).
std::vector<const Workload*> workloads();

struct Registration {
    explicit Registration(Workload workload) { add(std::move(workload)); }
};

struct FigureResult {
    double engineNanoseconds = 0;    // median per unit
    double referenceNanoseconds = 0; // median per unit
    bool isMeasured = false;         // the engine side charged it at least once
};

struct Result {
    std::vector<FigureResult> figures; // as the workload lists them
    std::vector<std::string> notes;    // the engine side's notes, then the reference side's
    std::optional<std::string> failure;
    std::optional<std::string> skipped; // why nothing was measured
};

// Runs both sides `repetitions` times after one untimed warm-up each; stops at the first failure
// or when the engine side skips.
Result measure(const Workload& workload, int repetitions);

// The report lines of one workload, without a trailing newline.
std::vector<std::string> reportLines(const Workload& workload, const Result& result);

} // namespace bench
