#pragma once

#include <exception>
#include <functional>
#include <thread>

namespace staffmerge {

// Runs one piece of a command's work on a thread of its own. Wait() returns once the work is done
// and throws what it threw, the very same exception; the destructor waits as well, so no thread
// outlives the command that started it. When no thread can be started, the work runs at once on
// the caller's thread instead: slower, never wrong.
class WorkerThread {
public:
    explicit WorkerThread(std::function<void()> work);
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
