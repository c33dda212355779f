#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include "merge/join.h"
#include "merge/joinresults.h"
#include "tablestore/stringtable.h"
#include "threads/workerthread.h"

namespace staffmerge {

// Joins the window's two tables off the window's thread after a Read, so that the loaded tables
// show at once and their marks and counts follow when the join is done (at capacity it takes
// about as long as a third of the Read).
//
// At most one join is current: the one of the tables as they are now. A Read that changes a
// table retires it at once, and a retired join is never announced and never handed out, even if
// it ends later. A retired join is also told to stop, so that it gives up at its next block of
// rows instead of keeping a core and its snapshots of the tables for a result nobody will use.
// Nothing here waits for a retired join but the destructor, which tells every join to stop and
// waits for it, so no thread outlives this object.
class BackgroundJoin final : public QObject {
    Q_OBJECT

public:
    // How a join is done: the join itself, which gives nothing once its token asks it to stop,
    // and the way its thread is started. Tests hold a join, release it or make it fail, and
    // refuse the thread, to put events in the order they need.
    struct Work {
        std::function<std::optional<JoinResults>(
            const StringTable& employees, const StringTable& directory, const JoinRules& rules,
            const std::stop_token& stop)>
            join;
        WorkerThread::ThreadStarter startThread = WorkerThread::StartThread;
    };
    // The real join on a thread of its own.
    [[nodiscard]] static Work RealWork();

    explicit BackgroundJoin(QObject* parent, Work work = RealWork());
    ~BackgroundJoin() override;
    BackgroundJoin(const BackgroundJoin&) = delete;
    BackgroundJoin& operator=(const BackgroundJoin&) = delete;

    // Retires the current join and joins snapshots of the tables, which a later Read does not
    // change; Finished() follows on this object's thread. When no thread can be had, the join
    // runs here and now, and Finished() follows all the same. Throws only what copying the
    // snapshots or the start throws (std::bad_alloc); no join is current then.
    void Start(const StringTable& employees, const StringTable& directory,
               const JoinRules& rules = {});
    // The tables are about to change: the current join no longer speaks of them.
    void Retire() noexcept;
    // Whether a join is current: started, not retired and not yet found to have failed.
    [[nodiscard]] bool HasCurrent() const noexcept { return current_ != nullptr; }
    // Joins started and not yet let go of: the current one and retired ones still running.
    [[nodiscard]] int JoinsHeld() const noexcept { return static_cast<int>(jobs_.size()); }
    // The current join's result, waiting for it if need be; nullptr when no join is current or
    // it gave nothing. A join that failed throws what it threw, once: it is no longer current
    // after that.
    [[nodiscard]] std::shared_ptr<const JoinResults> Result();

signals:
    // The current join has ended, with a result or a failure that Result() gives.
    void Finished();

private:
    struct Job;

    // A join has ended; `generation` tells which, as the job itself may be gone by then.
    void Announce(unsigned long long generation);
    // Lets go of a job that is not current, once its end has been announced.
    void DropIfEnded(Job* job) noexcept;

    Work work_;
    // Every join started and not let go of, in the order started. A retired join stays here
    // until it ends, so that nothing here waits for it.
    std::vector<std::unique_ptr<Job>> jobs_;
    Job* current_ = nullptr;
    unsigned long long generation_ = 0;
};

}  // namespace staffmerge
