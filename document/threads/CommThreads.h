#pragma once
// The three worker threads of an open document: the watchdog, which runs and
// supervises the communication executor (the only user of the serial port),
// and the redraw thread, which ticks the windows once a second. Each keeps its
// own copy of the document's hand-over function. The watchdog and the
// executors hold what they use of the document shared (WorkerShare), as an
// executor that a stop could not end outlives the document's close.
#include <atomic>
#include <memory>

#include "core/HandOver.h"
#include "network/NetDoc.h"

namespace Dravenco {

class ExecutorThread;
class WorkerShare;

void SerialThread(std::shared_ptr<WorkerShare> share);
// The executor's body; it returns when asked to stop (by the document, by the
// watchdog's flag or through `stopAsked`, raised when the watchdog stops it).
void CommExecutor(std::shared_ptr<WorkerShare> share, const std::atomic<bool>& stopAsked);
// True when the executor must skip the rest of its cycle (suspended, asked to
// stop, or polling off); it then invalidates the loop and pauses a second.
bool IdleIfSuspended(InstrNetOpt& network, const WorkerShare& share);
// Stops the executor (from one of its waits), logs the outcome, and empties
// the holder; an executor that has not ended after `patienceSeconds` is left
// to itself (detached).
void KillLockedSerialThread(std::unique_ptr<ExecutorThread>& executor, int patienceSeconds);
void RedrawThread(NetDoc* document, D2TFun_Fun_wrap handOver);

}  // namespace Dravenco
