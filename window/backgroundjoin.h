#pragma once

#include <QObject>
#include <future>
#include <memory>

#include "merge/joinresults.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// Joins the window's two tables on a thread of its own after a Read, so that the loaded tables
// show at once and their marks and counts follow when the join is done (at capacity it takes
// about as long as a third of the Read).
class BackgroundJoin final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Joins snapshots of the tables, which a later Read does not change; Finished() follows on
    // this object's thread. A join started before and not yet done is no longer announced.
    void Start(StringTable employees, StringTable directory);
    [[nodiscard]] bool Started() const noexcept { return result_.valid(); }
    // The last join started, waiting for it if need be; throws what the join threw.
    [[nodiscard]] std::shared_ptr<const JoinResults> Result() const { return result_.get(); }

signals:
    void Finished();

private:
    void Announce(int generation);

    // Its end waits for the thread, so the thread never outlives this object.
    std::shared_future<std::shared_ptr<const JoinResults>> result_;
    int generation_ = 0;
};

}  // namespace staffmerge
