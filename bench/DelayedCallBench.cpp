// B4: 1,000 components scheduling a delayed call by name every frame for 600 frames, beside a bare
// binary heap.
#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "engine/core/Core.h"

namespace {

constexpr int kCallerCount = 1000;
constexpr int kFrameCount = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kDelaySeconds = 6.0f;
// The engine's rule for "due": the clock has reached the due time, give or take a microsecond.
constexpr double kDueTolerance = 1e-6;
// A call made in frame k runs in frame k + 360, so only those of the first 240 frames run.
constexpr long long kExpectedCalls = 240LL * kCallerCount;
constexpr double kScheduledCount = double(kCallerCount) * kFrameCount;

void checkCount(bench::Run& run, const char* side, long long count) {
    if (count != kExpectedCalls) {
        run.fail(std::string(side) + " counter " + std::to_string(count) + ", expected " +
                 std::to_string(kExpectedCalls));
    }
}

long long engineCallsRun = 0;

class LaterCaller : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<LaterCaller>& type) {
        type.op("countCall", &LaterCaller::countCall);
    }
    void onUpdate() override { callLater("countCall", kDelaySeconds); }
    void countCall() { ++engineCallsRun; }
};

void runEngine(bench::Run& run) {
    engine::registry().add<LaterCaller>("LaterCaller", &LaterCaller::describe);
    engine::World world;
    for (int i = 0; i < kCallerCount; ++i) {
        engine::SceneObject& object = world.createObject("Caller");
        object.addComponent<LaterCaller>();
        world.start(object);
    }
    engineCallsRun = 0;
    run.time(0, kScheduledCount, [&] {
        for (int frame = 0; frame < kFrameCount; ++frame)
            world.step(kFrameSeconds);
    });
    run.note("counter: " + std::to_string(engineCallsRun));
    checkCount(run, "engine", engineCallsRun);
}

struct Counter {
    long long count = 0;
    void countCall() { ++count; }
};

struct PendingCall {
    double due;
    Counter* target;
    void (Counter::*method)();
};

// The earliest call at the front of the heap.
bool later(const PendingCall& a, const PendingCall& b) {
    return a.due > b.due;
}

void runReference(bench::Run& run) {
    // One counter per caller, as each engine call reaches its own component; their sum is the
    // count.
    std::vector<Counter> counters(kCallerCount);
    std::vector<PendingCall> heap;
    double clock = 0;
    run.time(0, kScheduledCount, [&] {
        for (int frame = 0; frame < kFrameCount; ++frame) {
            clock += kFrameSeconds;
            for (Counter& counter : counters) {
                heap.push_back({clock + kDelaySeconds, &counter, &Counter::countCall});
                std::push_heap(heap.begin(), heap.end(), later);
            }
            while (!heap.empty() && heap.front().due <= clock + kDueTolerance) {
                std::pop_heap(heap.begin(), heap.end(), later);
                const PendingCall call = heap.back();
                heap.pop_back();
                (call.target->*call.method)();
            }
            benchmark::ClobberMemory();
        }
    });
    long long count = 0;
    for (const Counter& counter : counters)
        count += counter.count;
    checkCount(run, "reference", count);
}

const bench::Registration registration{
    {"B4", {{"delayed calls", "call", 2.0}}, runEngine, runReference}};

} // namespace
