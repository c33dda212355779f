#pragma once

#include <exception>
#include <functional>
#include <thread>

namespace staffmerge {

// Runs one piece of work on a thread of its own: a piece of a Read, or the window's join after a
// Read, so that all work off the caller's thread keeps one rule. Wait() returns once the work is
// done and throws what it threw, the very same exception; the destructor waits as well, so no
// thread outlives the command that started it. When no thread can be started, the work runs at
// once on the caller's thread instead: slower, never wrong.
class WorkerThread {
public:
    // Starts a thread that runs `body`, or throws std::system_error as std::thread does when the
    // system has no thread to give; a test passes one that always throws.
    using ThreadStarter = std::thread (*)(std::function<void()> body);
    static std::thread StartThread(std::function<void()> body);

    explicit WorkerThread(std::function<void()> work, ThreadStarter start = StartThread);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Wait();

private:
    void Run() noexcept;

    std::function<void()> work_;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace staffmerge
