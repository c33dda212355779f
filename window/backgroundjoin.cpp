#include "window/backgroundjoin.h"

#include "merge/join.h"

namespace staffmerge {

void BackgroundJoin::Start(StringTable employees, StringTable directory) {
    const int generation = ++generation_;
    result_ =
        std::async(std::launch::async, [this, generation, employees = std::move(employees),
                                        directory = std::move(directory)] {
            // Told also when the join fails, so the failure is shown.
            struct Announcement {
                BackgroundJoin* join;
                int generation;
                ~Announcement() {
                    QMetaObject::invokeMethod(
                        join, [j = join, g = generation] { j->Announce(g); }, Qt::QueuedConnection);
                }
            } announce{this, generation};
            return std::make_shared<const JoinResults>(Join(employees, directory));
        }).share();
}

void BackgroundJoin::Announce(int generation) {
    // Only the newest join's result is the tables'; an older one's announcement arrives late.
    if (generation == generation_) {
        emit Finished();
    }
}

}  // namespace staffmerge
