#pragma once

#include <QByteArray>
#include <QMimeData>
#include <functional>
#include <future>
#include <stop_token>

#include "errors/failure.h"
#include "threads/workerthread.h"

namespace staffmerge {

// Clipboard data whose text is made on a worker thread, from the moment the object is made:
// turning a whole table into text takes seconds, and the window stays usable meanwhile. A program
// that asks for the text before it is done waits for the rest; by the time a user has switched to
// another program and pasted, it is mostly done. Dropping the object, as the clipboard does when
// something newer is copied, asks the work left to stop and waits for it. Without a thread to be
// had, the text is made at once, as all work off the caller's thread is then.
//
// The text is offered as UTF-8 under "text/plain;charset=utf-8" and "text/plain".
class DeferredText final : public QMimeData {
    Q_OBJECT

public:
    // Makes the text; it should return soon once the token asks it to stop, with anything at all.
    using MakeText = std::function<QByteArray(std::stop_token)>;

    // Tests pass a `start` that has no thread to give.
    explicit DeferredText(MakeText makeText,
                          WorkerThread::ThreadStarter start = WorkerThread::StartThread);
    ~DeferredText() override = default;
    DeferredText(const DeferredText&) = delete;
    DeferredText& operator=(const DeferredText&) = delete;

    [[nodiscard]] QStringList formats() const override;
    [[nodiscard]] bool hasFormat(const QString& mimeType) const override;

signals:
    // The text could not be made, for the reason given; the text is then empty. Emitted on the
    // thread the object belongs to, once the work has ended.
    void Failed(const staffmerge::Failure& failure);

protected:
    [[nodiscard]] QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    void Make(const std::stop_token& stop);

    // Only the worker touches these once it has started; it lets go of the maker, and of all it
    // holds, as soon as the text is made.
    MakeText makeText_;
    std::promise<QByteArray> made_;
    std::shared_future<QByteArray> text_;
    // Last, so that it goes first: its end asks the work to stop and waits for it, before anything
    // the work writes to goes.
    WorkerThread worker_;
};

}  // namespace staffmerge
