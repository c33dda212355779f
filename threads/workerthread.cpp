#include "threads/workerthread.h"

#include <system_error>
#include <utility>

namespace staffmerge {

WorkerThread::WorkerThread(StoppableWork work, ThreadStarter start) : work_(std::move(work)) {
    try {
        thread_ = start([this] { Run(); });
    } catch (const std::system_error&) {
        Run();  // out of threads: the work is done all the same, only not alongside
    }
}

WorkerThread::WorkerThread(std::function<void()> work, ThreadStarter start)
    : WorkerThread(StoppableWork([work = std::move(work)](const std::stop_token&) { work(); }),
                   start) {}

WorkerThread::~WorkerThread() {
    RequestStop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::thread WorkerThread::StartThread(std::function<void()> body) {
    return std::thread(std::move(body));
}

void WorkerThread::RequestStop() noexcept {
    stop_.request_stop();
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
        work_(stop_.get_token());
    } catch (...) {
        failure_ = std::current_exception();
    }
}

}  // namespace staffmerge
