// The workload registry, the repetition loop and the report lines.
#include "BenchReport.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

namespace bench {
namespace {

// Workloads collect in one static list, are handed out as sorted pointers, then measured and
// turned into text. measure gives each side a fresh Run per repetition, keeps one sample per
// figure and reduces the samples to medians, which reportLines prints as a count, a rate or a time
// ratio. Registration must be over before workloads is called, because its pointers lead into a
// vector that a later add may reallocate.
std::vector<Workload>& registered() {
    // A function-local list: registrations run during static initialisation, in any file order.
    static std::vector<Workload> list;
    return list;
}

// Length decides first, since plain text order would put "B10" before "B2". Names of equal length
// compare as text, so "A1" precedes "M1", and "M1" precedes "A10".
bool nameBefore(const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Takes its own copy, because nth_element reorders the samples.
double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    const size_t middle = samples.size() / 2;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(middle),
                     samples.end());
    const double upper = samples[middle];
    if (samples.size() % 2 == 1) return upper;
    // For an even count, nth_element has left nothing greater than upper in front of it, so the
    // largest value there is the other middle one: 4, 1, 3, 2 gives upper 3 and lower 2, hence
    // 2.5.
    return (upper + *std::max_element(samples.begin(),
                                      samples.begin() + static_cast<std::ptrdiff_t>(middle))) /
           2;
}

// Two decimals, or three significant digits below 0.1, so that a frame budget ratio of 0.0034
// does not print as 0.00.
std::string fixed2(double value) {
    char text[64];
    // Zero is kept out of the short form so that it prints as 0.00.
    if (value != 0 && std::fabs(value) < 0.1)
        std::snprintf(text, sizeof text, "%.3g", value);
    else
        std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

void add(Workload workload) {
    // measure calls both sides without testing them, so an empty function has to be caught here.
    assert(workload.engine && workload.reference && !workload.figures.empty());
    for ([[maybe_unused]] const Workload& w : registered())
        assert(w.name != workload.name && "duplicate workload name");
    registered().push_back(std::move(workload));
}

std::vector<const Workload*> workloads() {
    std::vector<const Workload*> sorted;
    for (const Workload& w : registered())
        sorted.push_back(&w);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Workload* a, const Workload* b) {
        return nameBefore(a->name, b->name);
    });
    return sorted;
}

Result measure(const Workload& workload, int repetitions) {
    // The cap can only lower the count: a cap of 5 turns 11 repetitions into 5, while a cap of 20
    // leaves 11.
    if (workload.repetitionCap > 0) repetitions = std::min(repetitions, workload.repetitionCap);
    const size_t figureCount = workload.figures.size();
    std::vector<std::vector<double>> engineSamples(figureCount), referenceSamples(figureCount);
    std::vector<bool> isMeasured(figureCount, false);
    Result result;
    // Alternating the sides spreads slow drift (clock boost, a busy neighbour) over both of them,
    // and swapping which goes first each time keeps either from always running on a warmer cache.
    for (int rep = 0; rep <= repetitions && !result.failure; ++rep) {
        Run engineRun(figureCount), referenceRun(figureCount);
        if (rep == 0) {
            workload.engine(engineRun);
            // Tested before the reference gets its first run, so a workload that can't run here
            // costs nothing more. The result then has no figures.
            if (engineRun.skipped()) {
                result.skipped = engineRun.skipped();
                return result;
            }
            workload.reference(referenceRun);
        } else if (rep % 2 == 0) {
            workload.engine(engineRun);
            workload.reference(referenceRun);
        } else {
            workload.reference(referenceRun);
            workload.engine(engineRun);
        }
        // When both sides fail, the engine's message is kept. The loop condition then ends the
        // run.
        result.failure = engineRun.failed() ? engineRun.failed() : referenceRun.failed();
        // Assigned rather than appended, so notes don't pile up over the repetitions.
        result.notes = engineRun.noted();
        for (const std::string& line : referenceRun.noted())
            result.notes.push_back("reference " + line);
        // Placed after the failure and notes are taken, so a wrong result in the warm-up still
        // stops the run.
        if (rep == 0) continue; // the warm-up: first-touch allocations, lazy registrations
        for (size_t f = 0; f < figureCount; ++f) {
            // An uncharged figure yields 0 here, so isMeasured is kept apart to tell it from a
            // true zero.
            engineSamples[f].push_back(engineRun.perUnit(f));
            isMeasured[f] = isMeasured[f] || engineRun.isMeasured(f);
            referenceSamples[f].push_back(referenceRun.perUnit(f));
        }
    }
    for (size_t f = 0; f < figureCount; ++f) {
        result.figures.push_back(
            {median(engineSamples[f]), median(referenceSamples[f]), isMeasured[f]});
    }
    return result;
}

std::vector<std::string> reportLines(const Workload& workload, const Result& result) {
    std::vector<std::string> lines;
    const std::string prefix = "bench " + workload.name + " ";
    // Must come before the figure loop, which indexes result.figures by the workload's figures and
    // would run past the end of an empty list.
    if (result.skipped) {
        lines.push_back(prefix + "skipped: " + *result.skipped);
        return lines;
    }
    if (result.failure) {
        for (const std::string& note : result.notes)
            lines.push_back(prefix + note);
        lines.push_back(prefix + "FAILED: " + *result.failure);
        return lines;
    }
    for (size_t f = 0; f < workload.figures.size(); ++f) {
        const Figure& figure = workload.figures[f];
        const FigureResult& measured = result.figures[f];
        // Tested before isRate, so a figure with both flags prints as a count. The nanosecond
        // field then holds a plain number: 1200 recorded over 600 units prints as 2.00.
        if (figure.isCount) {
            lines.push_back(prefix + figure.title + ": " +
                            (measured.isMeasured
                                 ? fixed2(measured.engineNanoseconds) + " per " + figure.unit
                                 : std::string("not measured")) +
                            "; goal at most " + fixed2(figure.goal));
            continue;
        }
        if (figure.isRate) {
            // Inverts time per unit: 20,000,000 ns per frame becomes 50 frames per second. An
            // unmeasured 0 stays 0 instead of dividing by zero.
            const auto perSecond = [](double nanoseconds) {
                return nanoseconds > 0 ? 1e9 / nanoseconds : 0.0;
            };
            const double rate = perSecond(measured.engineNanoseconds);
            const double referenceRate = perSecond(measured.referenceNanoseconds);
            const std::string units = " " + figure.unit + "s per second";
            lines.push_back(prefix + figure.title + ": " + fixed2(rate) + units + "; reference " +
                            fixed2(referenceRate) + units + "; ratio " +
                            fixed2(referenceRate > 0 ? rate / referenceRate : 0) +
                            "; goal at least " + fixed2(figure.goal) + units);
            continue;
        }
        // Lower is better here, unlike the rate's ratio: 30 ns against 20 ns gives 1.50. A
        // reference that charged nothing gives 0.
        const double ratio = measured.referenceNanoseconds > 0
                                 ? measured.engineNanoseconds / measured.referenceNanoseconds
                                 : 0;
        lines.push_back(prefix + figure.title + ": " + fixed2(measured.engineNanoseconds) +
                        " ns per " + figure.unit + "; reference " +
                        fixed2(measured.referenceNanoseconds) + " ns; ratio " + fixed2(ratio) +
                        "; goal " + fixed2(figure.goal));
    }
    for (const std::string& note : result.notes)
        lines.push_back(prefix + note);
    return lines;
}

} // namespace bench
