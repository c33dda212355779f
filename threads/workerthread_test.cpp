#include "threads/workerthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <stop_token>
#include <thread>

#include "testsupport/nothreadleft.h"

namespace staffmerge {
namespace {

using testsupport::NoThreadLeft;

// What a piece of work throws: a type of its own, so that a copy cut down to a base class shows.
class WorkFailed : public std::runtime_error {
public:
    explicit WorkFailed(int code) : std::runtime_error("work failed"), code_(code) {}
    [[nodiscard]] int Code() const { return code_; }

private:
    int code_;
};

struct Way {
    const char* what;
    WorkerThread::ThreadStarter start;
    bool alongside;  // whether the work runs on a thread other than the caller's
};

constexpr Way kWays[] = {
    {"a thread of its own", WorkerThread::StartThread, true},
    {"no thread left: on the caller's thread", NoThreadLeft, false},
};

TEST(WorkerThread, WaitThrowsTheVeryObjectTheWorkThrewAndOnlyOnce) {
    for (const Way& way : kWays) {
        const WorkFailed* thrown = nullptr;
        std::thread::id ranOn;
        WorkerThread worker(
            [&] {
                ranOn = std::this_thread::get_id();
                try {
                    throw WorkFailed(30);
                } catch (const WorkFailed& failure) {
                    thrown = &failure;
                    throw;
                }
            },
            way.start);
        try {
            worker.Wait();
            ADD_FAILURE() << way.what << ": Wait() did not throw";
        } catch (const WorkFailed& failure) {
            EXPECT_EQ(&failure, thrown) << way.what;
            EXPECT_EQ(failure.Code(), 30) << way.what;
        }
        EXPECT_EQ(ranOn != std::this_thread::get_id(), way.alongside) << way.what;
        EXPECT_NO_THROW(worker.Wait()) << way.what;  // handed over once, nothing left to throw
    }
}

TEST(WorkerThread, TheWorkIsDoneWhenWaitReturnsAndWhenTheWorkerEnds) {
    using namespace std::chrono_literals;
    for (const Way& way : kWays) {
        std::atomic<bool> done = false;
        const auto slowWork = [&] {
            std::this_thread::sleep_for(20ms);
            done = true;
        };
        {
            WorkerThread worker(slowWork, way.start);
            worker.Wait();
            EXPECT_TRUE(done) << way.what << ": after Wait()";
        }
        done = false;
        { const WorkerThread worker(slowWork, way.start); }
        EXPECT_TRUE(done) << way.what << ": after the end without Wait()";
        // A failure nobody waited for ends with the worker, without ending the program.
        EXPECT_NO_THROW({ const WorkerThread worker([] { throw WorkFailed(1); }, way.start); })
            << way.what;
    }
}

// Work that runs until it is asked to stop, or for ten seconds, so that a stop never asked for
// fails the test rather than hanging it; says whether it was asked.
WorkerThread::StoppableWork UntilStopped(std::atomic<bool>& started, std::atomic<bool>& sawStop) {
    return [&](const std::stop_token& stop) {
        started = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sawStop = stop.stop_requested();
    };
}

TEST(WorkerThread, WorkIsAskedToStopByRequestStopAndByTheEndButNotByWait) {
    std::atomic<bool> started = false;
    std::atomic<bool> sawStop = false;
    {
        WorkerThread worker(UntilStopped(started, sawStop));
        worker.RequestStop();
        worker.Wait();
        EXPECT_TRUE(sawStop) << "RequestStop()";
    }
    sawStop = false;
    {
        const WorkerThread worker(UntilStopped(started, sawStop));
        while (!started) {
            std::this_thread::yield();
        }
    }
    EXPECT_TRUE(sawStop) << "the end";

    // Waited for, work runs to its end unasked, on its own thread or on the caller's.
    for (const Way& way : kWays) {
        bool askedToStop = true;
        WorkerThread worker(
            [&](const std::stop_token& stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                askedToStop = stop.stop_requested();
            },
            way.start);
        worker.Wait();
        EXPECT_FALSE(askedToStop) << way.what;
    }
}

}  // namespace
}  // namespace staffmerge
