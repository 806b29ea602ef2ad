/*
 * Runs the network communication on an executor thread that a watchdog, SerialThread, starts,
 * observes and replaces. The executor sets a heartbeat on the network at each pass and the
 * watchdog clears it at its ticks, so a heartbeat that stays away shows a stuck executor. An
 * executor is first asked to end through flags it checks between its steps; one that does not
 * react in time is killed. The WorkerShare carries those flags and keeps the shared state alive
 * for whichever thread ends last. RedrawThread is separate and hands over a redraw signal about
 * once a second.
 */
#include "document/threads/CommThreads.h"

#include <cxxabi.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "comm/LineLease.h"
#include "comm/ModbusSequences.h"
#include "core/CaughtException.h"
#include "core/Clock.h"
#include "core/ConstFiles.h"
#include "core/Deadlines.h"
#include "core/LogStreams.h"
#include "core/TimeStamps.h"
#include "document/threads/CommSteps.h"
#include "document/threads/ExecutorThread.h"
#include "document/threads/WorkerShare.h"
#include "network/AlarmScript.h"
#include "network/Alarms.h"
#include "network/Broadcasts.h"
#include "network/InstrNetOpt.h"
#include "network/RxNext.h"
#include "network/SerCommSink.h"

namespace Dravenco {
namespace {

void LogWatchdog(const std::wstring& text) { LogError(LogTimeStamp() + text + L"\n"); }

// Call only inside a catch block: the text is that of the exception being handled.
void LogExecutorError() {
    LogError(LogTimeStamp() + L" Error in SerialThread(LPVOID pParam): " + CaughtExceptionText() + L"\n");
}

// How long a blackout lasts before the recovery starts, in whole seconds,
// never wrapped round whatever the factor.
int BlackoutSeconds(double factor, int32_t intNetAlarm) {
    // Clamped while still a double, because converting an out-of-range double to int is undefined.
    // Factor 2 and an interval of 30 give 60; a negative product gives 0.
    return static_cast<int>(std::clamp(factor * intNetAlarm, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

// The pause after the recovery script, cut short by the document's close.
void PauseUnlessShuttingDown(const WorkerShare& share, int seconds) {
    SleepSecondsUnless(seconds, [&share] { return share.AllThreadsMustShutDown(); });
}

// Three sources: a stop of this one executor, the close of the document, and the watchdog's
// request during a blackout.
bool ExecutorMustStop(const WorkerShare& share, const std::atomic<bool>& stopAsked) {
    return stopAsked || share.AllThreadsMustShutDown() || share.SerialThreadMustShutDown();
}

// The executor's pauses end as soon as it is asked to stop.
void PauseUnlessStopped(const WorkerShare& share, const std::atomic<bool>& stopAsked, int seconds) {
    SleepSecondsUnless(seconds, [&] { return ExecutorMustStop(share, stopAsked); });
}

void ExecutorLoop(WorkerShare& share, const D2TFun_Fun_wrap& handOver, const CommSteps& steps,
                  const std::atomic<bool>& stopAsked) {
    PauseUnlessStopped(share, stopAsked, 1);
    InstrNetOpt& network = share.Network();
    network.InvalidateLoop();
    auto& sink = SerCommSink(&network, &handOver, true);
    while (true) {
        try {
            // Also clears the flag that an exception in the pass before may have left set.
            network.RxPrgSet(false);
            // An executor that was stopped beats no heart for its successor.
            if (stopAsked) return;
            network.CommIsAlive(true);
            if (ExecutorMustStop(share, stopAsked)) return;
            network.RxPrgSet(true);
            {
                // Each step takes the line for itself and gives it back at the end of its block,
                // so the line is not held during the suspend checks and pauses.
                const SerComm::LineLease line;
                network.QueueServeFirst();
            }
            // Going back to the top renews the heartbeat, so a suspended executor does not look
            // dead to the watchdog.
            if (IdleIfSuspended(network, share)) continue;
            if (steps.broadcast_) {
                const SerComm::LineLease line;
                steps.broadcast_(network, &sink);
            }
            if (IdleIfSuspended(network, share)) continue;
            bool transferred = false;
            if (steps.rxNext_) {
                const SerComm::LineLease line;
                transferred = steps.rxNext_(network, share.Folder(), handOver, &sink);
            }
            network.RxPrgSet(false);
            // Pauses only when no transfer ran; while transfers are due, the passes follow one
            // another without delay.
            if (!transferred) PauseUnlessStopped(share, stopAsked, 1);
        } catch (const abi::__forced_unwind&) {
            // Cancelling a thread unwinds its stack with this exception under glibc, which aborts
            // the process if a handler swallows it. It has to be caught ahead of the catch-all and
            // thrown on.
            throw;
        } catch (...) {
            LogExecutorError();
            PauseUnlessStopped(share, stopAsked, 10);
        }
    }
}

// An executor that replaces one stopped at a wait first sends the leaving
// record that the stopped one may owe the repeater.
void ReplacingExecutor(WorkerShare& share, const D2TFun_Fun_wrap& handOver, const CommSteps& steps,
                       const std::atomic<bool>& stopAsked) {
    // A failure to send the record is logged and does not keep the executor from its normal loop.
    try {
        if (steps.leaveAbandonedModbusMode_) {
            const SerComm::LineLease line;
            steps.leaveAbandonedModbusMode_(&SerCommSink(&share.Network(), &handOver, true));
        }
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        LogExecutorError();
    }
    ExecutorLoop(share, handOver, steps, stopAsked);
}

}  // namespace

CommThreadSettings& InstalledCommThreadSettings() {
    static CommThreadSettings settings = [] {
        CommThreadSettings defaults;
        defaults.steps_.rxNext_ = RxNext;
        defaults.steps_.broadcast_ = Broadcast;
        defaults.steps_.blackoutImmediate_ = BlackoutImmediate;
        defaults.steps_.leaveAbandonedModbusMode_ = [](SerComm::SerCommAct* sink) { LeaveAbandonedRepeaterMode(sink); };
        return defaults;
    }();
    return settings;
}

// False means go on with the pass; true means a pause was taken and the caller should start over.
// Only a shutdown cuts the pause short, so work resumes up to a second after a suspension is
// lifted.
bool IdleIfSuspended(InstrNetOpt& network, const WorkerShare& share) {
    if (!share.AllThreadsMustSuspend() && !share.SerialThreadMustShutDown() && RxEn(network)) return false;
    network.InvalidateLoop();
    network.RxPrgSet(false);
    SleepSecondsUnless(1, [&share] { return share.AllThreadsMustShutDown() || share.SerialThreadMustShutDown(); });
    return true;
}

// Runs the loop on the calling thread with the installed steps themselves, not with a copy as the
// watchdog does, so they must not be changed meanwhile.
void CommExecutor(std::shared_ptr<WorkerShare> share, const std::atomic<bool>& stopAsked) {
    ExecutorLoop(*share, share->HandOver(), InstalledCommThreadSettings().steps_, stopAsked);
}

void KillLockedSerialThread(std::unique_ptr<ExecutorThread>& executor, int patienceSeconds) {
    if (!executor) return;
    // Emptied before the kill, so the caller holds no executor whatever the outcome, even when the
    // thread is still running.
    const std::unique_ptr<ExecutorThread> taken = std::move(executor);
    LogWatchdog(L" going to terminate the locked serial thread!");
    switch (taken->Kill(patienceSeconds)) {
    case ExecutorThread::KillResult::alreadyEnded: LogWatchdog(L" the thread is already not alive!"); break;
    case ExecutorThread::KillResult::ended: LogWatchdog(L" thread deleted successfully!"); break;
    case ExecutorThread::KillResult::stillRunning: LogWatchdog(L" failed to delete thread!"); break;
    }
}

void SerialThread(std::shared_ptr<WorkerShare> share) {
    const CommThreadSettings settings = InstalledCommThreadSettings();
    const CommThreadTimes& times = settings.times_;
    InstrNetOpt& network = share->Network();
    const D2TFun_Fun_wrap handOver = share->HandOver();
    SerCommSink(&network, &handOver, true);

    // Each executor holds its own copies and the share: one that could not be
    // stopped may outlive this thread and the document.
    bool owesLeavingRecord = false;
    // The flag is copied when the executor is created, so it can be cleared right after the start
    // without the new executor losing its duty.
    auto startExecutor = [&] {
        return std::make_unique<ExecutorThread>(
            [share, handOver, steps = settings.steps_, owes = owesLeavingRecord](const std::atomic<bool>& stopAsked) {
                if (owes) ReplacingExecutor(*share, handOver, steps, stopAsked);
                else ExecutorLoop(*share, handOver, steps, stopAsked);
            });
    };
    // Two executors never drive the line: while one that a stop could not end
    // still runs (of this document or of one closed before), none starts.
    bool waitingForStopped = false;
    auto lineFree = [&] {
        if (ExecutorThread::StoppedStillRunning() == 0) {
            waitingForStopped = false;
            return true;
        }
        // Logs only the first refusal of a wait; the watchdog asks again at every tick.
        if (!std::exchange(waitingForStopped, true))
            LogWatchdog(L" a stopped communication executor thread is still running: no new one until it ends ...");
        return false;
    };
    std::unique_ptr<ExecutorThread> executor;
    // If the line is not free yet, the loop below starts the first executor later.
    if (lineFree()) executor = startExecutor();
    std::optional<MonotonicTime> deadTimer, blackoutTimer, blackoutKillTimer, shutdownTimer;
    const auto resetTimers = [&] { deadTimer = blackoutTimer = blackoutKillTimer = shutdownTimer = std::nullopt; };

    // The watchdog ticks once a second, and leaves at once when the document
    // closes and no executor is left running.
    const auto closedAndIdle = [&] { return share->AllThreadsMustShutDown() && (!executor || executor->Ended()); };
    while (true) {
        try {
            SleepSecondsUnless(1, closedAndIdle);
            const bool alive = network.CommIsAlive();
            // Cleared only when it was seen set, so a beat that arrives just after a silent
            // reading still counts at the next tick.
            if (alive) network.CommIsAlive(false);
            const bool dead = DeadlineExpired(!alive && executor, deadTimer, times.dead_);
            const bool blackoutNow = settings.steps_.blackoutImmediate_ && settings.steps_.blackoutImmediate_(network);
            // With an alarm interval of 60 and the default times, silence counts as a blackout
            // after 120 seconds, and an executor that has not ended some 300 seconds later is
            // killed.
            const bool blackout = DeadlineExpired(
                blackoutNow, blackoutTimer,
                BlackoutSeconds(times.blackoutFactor_, network.NetO().intNetAlarm_.Ref()));
            const bool blackoutKill = DeadlineExpired(blackout && executor, blackoutKillTimer, times.blackoutKill_);
            const bool shutdown =
                DeadlineExpired(share->AllThreadsMustShutDown() && executor, shutdownTimer, times.shutdown_);
            // Drops an executor that ended by itself before anything is decided, so that a
            // blackout can go on to the recovery in this same tick.
            if (executor && executor->Ended()) executor.reset();
            if (share->AllThreadsMustShutDown() && !executor) break;
            // The time-outs were worked out before the executor may have been dropped, and a kill
            // empties it as well, so each step below tests it again.
            if (shutdown && executor) {
                LogWatchdog(L" shutdown timer expired!");
                KillLockedSerialThread(executor, times.killPatience_);
                network.RxPrgSet(false);
                // Leaves even if the kill failed; the executor's own copies and its hold on the
                // share let it run on.
                break;
            }
            if (dead && executor) {
                LogWatchdog(L" dead timer expired!");
                KillLockedSerialThread(executor, times.killPatience_);
                network.RxPrgSet(false);
                // A killed executor may have stopped in the middle of a sequence, so its successor
                // starts with the leaving record. The mark survives ticks in which no executor may
                // start.
                owesLeavingRecord = true;
            }
            if (blackoutKill && executor) {
                LogWatchdog(L" blackout-kill timer expired!");
                KillLockedSerialThread(executor, times.killPatience_);
                network.RxPrgSet(false);
                owesLeavingRecord = true;
            }
            // Asks first: the executor ends at its next check, and a later tick finds it gone and
            // runs the recovery script.
            if (blackout && executor) share->SerialThreadMustShutDown(true);
            if (blackout && !executor) {
                LogWatchdog(L" trying to resuscitate the serial communication!");
                RunOuterFile(CW_Resuscitate_Script, share->Folder());
                PauseUnlessShuttingDown(*share, times.afterRecovery_);
            }
            if (!executor && !share->AllThreadsMustShutDown()) {
                // Starts all time-outs afresh, so the new executor gets its full time and the
                // script is not run again until the silence has lasted a whole blackout period
                // once more.
                resetTimers();
                // Must come before the start, or the new executor would see the old request and
                // end at once.
                share->SerialThreadMustShutDown(false);
                if (!lineFree()) continue;
                LogWatchdog(L" going to create a new communication executor thread ...");
                executor = startExecutor();
                owesLeavingRecord = false;
            }
        } catch (...) {
            // The watchdog outlives a failed tick; the wait at the top of the loop keeps repeated
            // failures to about one a second.
            LogWatchdog(L" Watch dog: Error in SerialThread(LPVOID pParam): " + CaughtExceptionText());
        }
    }
}

// Works on a plain pointer, not on a share: the document has to outlive this thread and the tasks
// it hands over.
void RedrawThread(NetDoc* document, D2TFun_Fun_wrap handOver) {
    const auto closing = [document] { return document->AllThreadsMustShutDown(); };
    SleepSecondsUnless(1, closing);
    while (true) {
        try {
            if (closing()) return;
            // True means the wait was cut short by the close.
            if (SleepSecondsUnless(1, closing)) return;
            if (document->AllThreadsMustSuspend()) continue;
            // The signal is posted by whoever runs the handed-over task, not by this thread.
            handOver.fun_([document] { document->PostSignal(0, dsRedraw); });
        } catch (...) {
            SleepSeconds(1);
            LogError(LogTimeStamp() + L"Error in RedrawThread(LPVOID pParam): " + CaughtExceptionText() + L"\n");
        }
    }
}

}  // namespace Dravenco
