#include "window/deferredtext.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <thread>

#include "testsupport/nothreadleft.h"

namespace staffmerge {
namespace {

using testsupport::NoThreadLeft;

TEST(DeferredText, IsMadeOnAThreadOfItsOwnOrAtOnceWithoutOneAndWaitedForWhenAskedFor) {
    const struct {
        const char* what;
        WorkerThread::ThreadStarter start;
        bool alongside;  // whether the text is made on a thread other than the caller's
    } ways[] = {
        {"a thread of its own", WorkerThread::StartThread, true},
        {"no thread left: made at once on the caller's thread", NoThreadLeft, false},
    };
    for (const auto& way : ways) {
        std::promise<void> mayFinish;
        std::shared_future<void> released = mayFinish.get_future().share();
        // The maker is held back a moment; were it run on this thread, the test would only be
        // slower.
        std::jthread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            mayFinish.set_value();
        });
        std::thread::id madeOn;
        const DeferredText copied(
            [&](const std::stop_token&) {
                madeOn = std::this_thread::get_id();
                released.wait();
                return QByteArray("J\xC3\xBCrgen\tjuergen");
            },
            way.start);
        EXPECT_EQ(copied.formats(), QStringList({"text/plain;charset=utf-8", "text/plain"}));
        EXPECT_TRUE(copied.hasText());
        EXPECT_FALSE(copied.hasFormat("text/html"));

        // Asked for while the maker may still be held back: the answer waits for it.
        EXPECT_EQ(copied.text(), QString::fromUtf8("Jürgen\tjuergen")) << way.what;
        EXPECT_EQ(madeOn != std::this_thread::get_id(), way.alongside) << way.what;
        EXPECT_EQ(copied.data("text/plain;charset=utf-8"), QByteArray("J\xC3\xBCrgen\tjuergen"));
        EXPECT_EQ(copied.data("text/plain"), QByteArray("J\xC3\xBCrgen\tjuergen"));
        EXPECT_EQ(copied.data("text/html"), QByteArray());
    }
}

TEST(DeferredText, DroppedBeforeItIsDoneItStopsTheWorkLeft) {
    std::atomic<bool> started = false;
    std::atomic<bool> sawStop = false;
    auto copied = std::make_unique<DeferredText>([&](const std::stop_token& stop) {
        started = true;
        // Bounded, so that a stop never asked for fails the test rather than hanging it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sawStop = stop.stop_requested();
        return QByteArray("part");
    });
    while (!started) {
        std::this_thread::yield();
    }
    copied.reset();
    EXPECT_TRUE(sawStop);
}

TEST(DeferredText, AFailureIsReportedOnItsOwnThreadAndLeavesNoText) {
    DeferredText copied([](const std::stop_token&) -> QByteArray { throw std::bad_alloc(); });
    std::optional<Failure> reported;
    QThread* reportedOn = nullptr;
    QObject::connect(&copied, &DeferredText::Failed, [&](const Failure& failure) {
        reported = failure;
        reportedOn = QThread::currentThread();
    });
    EXPECT_EQ(copied.data("text/plain"), QByteArray());
    QSignalSpy failed(&copied, &DeferredText::Failed);
    ASSERT_TRUE(failed.wait(5000));
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(reported->message, "Nicht genug Arbeitsspeicher");
    EXPECT_FALSE(reported->fileName.has_value());
    EXPECT_EQ(reportedOn, copied.thread());
}

}  // namespace
}  // namespace staffmerge
