#include "window/deferredtext.h"

#include <QMetaObject>
#include <utility>

namespace staffmerge {
namespace {

QStringList TextFormats() {
    return {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")};
}

}  // namespace

DeferredText::DeferredText(MakeText makeText, WorkerThread::ThreadStarter start)
    : makeText_(std::move(makeText)),
      text_(made_.get_future().share()),
      worker_([this](const std::stop_token& stop) { Make(stop); }, start) {}

void DeferredText::Make(const std::stop_token& stop) {
    QByteArray text;
    try {
        text = makeText_(stop);
    } catch (...) {
        // Reported on the thread the object lives on, where the window can show it. Should the
        // object go first, the report goes with it, as does the text it was about.
        QMetaObject::invokeMethod(
            this, [this, failure = DescribeCurrentException()] { emit Failed(failure); },
            Qt::QueuedConnection);
    }
    makeText_ = nullptr;
    made_.set_value(std::move(text));
}

QStringList DeferredText::formats() const {
    return TextFormats();
}

bool DeferredText::hasFormat(const QString& mimeType) const {
    return TextFormats().contains(mimeType);
}

// The bytes themselves, whatever type is asked for: Qt turns them into a text where one is asked
// for, from UTF-8.
QVariant DeferredText::retrieveData(const QString& mimeType, QMetaType /*type*/) const {
    if (!hasFormat(mimeType)) {
        return {};
    }
    return text_.get();
}

}  // namespace staffmerge
