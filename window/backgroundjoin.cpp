#include "window/backgroundjoin.h"

#include <algorithm>
#include <utility>

#include "merge/join.h"

namespace staffmerge {

struct BackgroundJoin::Job {
    unsigned long long generation = 0;
    // Set by the worker, unless it was told to stop; read only after its thread was waited for.
    std::shared_ptr<const JoinResults> result;
    bool ended = false;  // its end was announced
    // Last, so that it goes first: its end waits for the worker, which writes to the above.
    std::unique_ptr<WorkerThread> thread;
};

BackgroundJoin::Work BackgroundJoin::RealWork() {
    return {.join =
                [](const StringTable& employees, const StringTable& directory,
                   const JoinRules& rules, const std::stop_token& stop) {
                    return JoinUnlessStopped(employees, directory, stop, rules);
                },
            .startThread = WorkerThread::StartThread};
}

BackgroundJoin::BackgroundJoin(QObject* parent, Work work)
    : QObject(parent), work_(std::move(work)) {}

// Tells every join still running to stop and waits for it, the retired ones too: their threads
// write to their jobs.
BackgroundJoin::~BackgroundJoin() = default;

void BackgroundJoin::Start(const StringTable& employees, const StringTable& directory,
                           const JoinRules& rules) {
    Retire();
    // Made room for first, so that only the start itself can fail once the job exists.
    jobs_.reserve(jobs_.size() + 1);
    auto job = std::make_unique<Job>();
    job->generation = ++generation_;
    job->thread = std::make_unique<WorkerThread>(
        [this, job = job.get(), join = work_.join, employees, directory,
         rules](const std::stop_token& stop) {
            // Told also when the join fails, so that the failure is shown.
            struct Announcement {
                BackgroundJoin* owner;
                unsigned long long generation;
                ~Announcement() {
                    QMetaObject::invokeMethod(
                        owner, [o = owner, g = generation] { o->Announce(g); },
                        Qt::QueuedConnection);
                }
            } announce{this, job->generation};
            if (std::optional<JoinResults> joined = join(employees, directory, rules, stop)) {
                job->result = std::make_shared<const JoinResults>(std::move(*joined));
            }
        },
        work_.startThread);
    current_ = job.get();
    jobs_.push_back(std::move(job));
}

void BackgroundJoin::Retire() noexcept {
    Job* retired = std::exchange(current_, nullptr);
    if (retired != nullptr) {
        // Nothing ever reads a retired join's result, the one thing a stop leaves unfinished, so
        // it may give up at once.
        retired->thread->RequestStop();
        DropIfEnded(retired);
    }
}

std::shared_ptr<const JoinResults> BackgroundJoin::Result() {
    if (current_ == nullptr) {
        return nullptr;
    }
    try {
        current_->thread->Wait();
    } catch (...) {
        // Shown once, by whoever asked; the next Write joins afresh.
        Retire();
        throw;
    }
    return current_->result;
}

void BackgroundJoin::Announce(unsigned long long generation) {
    const auto job = std::find_if(jobs_.begin(), jobs_.end(),
                                  [&](const auto& held) { return held->generation == generation; });
    if (job == jobs_.end()) {
        return;
    }
    (*job)->ended = true;
    if (job->get() == current_) {
        emit Finished();
    } else {
        DropIfEnded(job->get());
    }
}

void BackgroundJoin::DropIfEnded(Job* job) noexcept {
    if (job->ended) {
        // Its thread has posted its announcement, its last act: joining it is at once.
        std::erase_if(jobs_, [&](const auto& held) { return held.get() == job; });
    }
}

}  // namespace staffmerge
