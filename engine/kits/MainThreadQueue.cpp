// The main-thread queue: a locked hand-over, then the tasks run unlocked.
#include "engine/kits/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(Task task, const char* what) {
    std::lock_guard lock(mutex);
    waiting.push_back({std::move(task), what});
}

void MainThreadQueue::drain(const std::function<void(const Task& task, const char* what)>& run) {
    {
        std::lock_guard lock(mutex);
        running.swap(waiting);
    }
    // Unlocked while the tasks run: a task may post again, or a worker may finish meanwhile.
    for (const Entry& e : running)
        run(e.task, e.what);
    running.clear();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex);
    waiting.clear();
}

bool MainThreadQueue::isEmpty() const {
    std::lock_guard lock(mutex);
    return waiting.empty();
}

MainThreadQueue& mainThreadQueue() {
    static MainThreadQueue queue;
    return queue;
}

} // namespace engine
