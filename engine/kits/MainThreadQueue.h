// Work handed from any thread to the main loop, run at the start of a later frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    using Task = std::function<void()>;
    // `what` names the task in the log if it faults; kept, not copied: pass a literal.
    void post(Task task, const char* what);
    // Runs what was posted before the call, in order; tasks posted meanwhile wait
    // for the next drain. `run` calls each task (the world guards it).
    void drain(const std::function<void(const Task& task, const char* what)>& run);
    // Drops everything waiting (a fresh application state).
    void clear();
    bool isEmpty() const;

  private:
    struct Entry {
        Task task;
        const char* what;
    };
    mutable std::mutex mutex;
    std::vector<Entry> waiting;
    std::vector<Entry> running; // kept between drains, so a warm frame allocates nothing
};

// The process-wide queue that ServiceSystem drains each frame.
MainThreadQueue& mainThreadQueue();

} // namespace engine
