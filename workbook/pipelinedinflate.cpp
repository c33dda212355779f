#include "workbook/pipelinedinflate.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace staffmerge {

namespace {

// Enough pieces ahead that neither side waits on the other's unevenness, few enough that they
// stay in the cache between the two.
constexpr size_t kPiecesAhead = 4;

// The pieces inflated and not yet taken, oldest at `first`.
struct PieceRing {
    std::mutex mutex;
    std::condition_variable_any changed;
    std::array<std::vector<char>, kPiecesAhead> pieces;
    std::array<size_t, kPiecesAhead> sizes{};
    size_t first = 0;
    size_t count = 0;
    bool ended = false;  // by the part's end or by an error, which Wait() then throws
};

// Thrown through Inflate when the caller no longer wants the part, so that it ends and closes it.
struct NoLongerWanted {};

}  // namespace

void InflateAlongside(ZipReader& zip, std::string_view partName,
                      const ZipReader::ChunkCallback& chunk, WorkerThread::ThreadStarter start) {
    PieceRing ring;
    const std::thread::id caller = std::this_thread::get_id();
    WorkerThread inflating(
        [&](const std::stop_token& stop) {
            // Marks the end on every path, the error's included, so the caller never waits on
            // a thread that has stopped.
            struct EndMark {
                PieceRing& ring;
                ~EndMark() {
                    {
                        const std::scoped_lock lock(ring.mutex);
                        ring.ended = true;
                    }
                    ring.changed.notify_all();
                }
            } endMark{ring};
            try {
                zip.Inflate(partName, [&](std::string_view piece) {
                    if (std::this_thread::get_id() == caller) {
                        chunk(piece);  // no thread to be had: the caller takes each as it comes
                        return;
                    }
                    std::unique_lock lock(ring.mutex);
                    // A wait with room at once says nothing of the stop, hence the first test.
                    if (stop.stop_requested() ||
                        !ring.changed.wait(lock, stop, [&] { return ring.count < kPiecesAhead; })) {
                        throw NoLongerWanted{};
                    }
                    const size_t slot = (ring.first + ring.count) % kPiecesAhead;
                    lock.unlock();
                    // The slot is this side's alone until the count below makes it the caller's.
                    ring.pieces[slot].assign(piece.begin(), piece.end());
                    ring.sizes[slot] = piece.size();
                    lock.lock();
                    ++ring.count;
                    lock.unlock();
                    ring.changed.notify_all();
                });
            } catch (const NoLongerWanted&) {
                // the caller has stopped taking pieces and throws its own error
            }
        },
        start);
    for (;;) {
        std::unique_lock lock(ring.mutex);
        ring.changed.wait(lock, [&] { return ring.count > 0 || ring.ended; });
        if (ring.count == 0) {
            break;
        }
        const size_t slot = ring.first;
        lock.unlock();
        chunk(std::string_view(ring.pieces[slot].data(), ring.sizes[slot]));
        lock.lock();
        ring.first = (ring.first + 1) % kPiecesAhead;
        --ring.count;
        lock.unlock();
        ring.changed.notify_all();
    }
    inflating.Wait();
}

}  // namespace staffmerge
