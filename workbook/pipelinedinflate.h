#pragma once

#include <string_view>

#include "threads/workerthread.h"
#include "workbook/zipreader.h"

namespace staffmerge {

// ZipReader::Inflate with the part inflated on a thread of its own, a few chunks ahead of
// `chunk`, which takes them on the caller's thread in the same pieces Inflate gives: the sheet
// of a workbook at capacity is inflated while it is scanned instead of before each piece is.
// What the inflate throws (a missing or damaged part, a wrong checksum, a bomb) reaches the
// caller as Inflate throws it, once `chunk` has had every piece inflated before it; what `chunk`
// throws stops the inflate and reaches the caller once its thread has ended. `zip` is the
// inflating thread's alone until this returns.
void InflateAlongside(ZipReader& zip, std::string_view partName,
                      const ZipReader::ChunkCallback& chunk,
                      WorkerThread::ThreadStarter start = WorkerThread::StartThread);

}  // namespace staffmerge
