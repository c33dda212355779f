#pragma once

#include <exception>
#include <functional>
#include <stop_token>
#include <thread>

namespace staffmerge {

// Runs one piece of work on a thread of its own: a piece of a Read, the window's join after a
// Read, the text of a copy, so that all work off the caller's thread keeps one rule. Wait()
// returns once the work is done and throws what it threw, the very same exception. The end asks
// the work to stop and waits for it, so no thread outlives the object that started it; work that
// takes a stop token can return early then, other work simply ends. When no thread can be
// started, the work runs at once on the caller's thread instead: slower, never wrong.
class WorkerThread {
public:
    // Starts a thread that runs `body`, or throws std::system_error as std::thread does when the
    // system has no thread to give; a test passes one that always throws.
    using ThreadStarter = std::thread (*)(std::function<void()> body);
    static std::thread StartThread(std::function<void()> body);

    // Work that is told when it is no longer wanted: it should return soon once its token asks
    // it to stop, leaving its result unfinished.
    using StoppableWork = std::function<void(std::stop_token)>;

    explicit WorkerThread(StoppableWork work, ThreadStarter start = StartThread);
    explicit WorkerThread(std::function<void()> work, ThreadStarter start = StartThread);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Tells the work that it is no longer wanted, and returns at once.
    void RequestStop() noexcept;
    void Wait();

private:
    void Run() noexcept;

    StoppableWork work_;
    std::stop_source stop_;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace staffmerge
