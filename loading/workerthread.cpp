#include "loading/workerthread.h"

#include <system_error>
#include <utility>

namespace staffmerge {

WorkerThread::WorkerThread(std::function<void()> work, ThreadStarter start)
    : work_(std::move(work)) {
    try {
        thread_ = start([this] { Run(); });
    } catch (const std::system_error&) {
        Run();  // out of threads: the work is done all the same, only not alongside
    }
}

WorkerThread::~WorkerThread() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::thread WorkerThread::StartThread(std::function<void()> body) {
    return std::thread(std::move(body));
}

void WorkerThread::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
    if (failure_) {
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

void WorkerThread::Run() noexcept {
    try {
        work_();
    } catch (...) {
        failure_ = std::current_exception();
    }
}

}  // namespace staffmerge
