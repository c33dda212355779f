#include "loading/workerthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace staffmerge {
namespace {

// What a piece of work throws: a type of its own, so that a copy cut down to a base class shows.
class WorkFailed : public std::runtime_error {
public:
    explicit WorkFailed(int code) : std::runtime_error("work failed"), code_(code) {}
    [[nodiscard]] int Code() const { return code_; }

private:
    int code_;
};

// As std::thread fails when the system has no thread left to give.
std::thread NoThreadLeft(std::function<void()> /*body*/) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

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

}  // namespace
}  // namespace staffmerge
