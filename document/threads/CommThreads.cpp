#include "document/threads/CommThreads.h"

#include <cxxabi.h>


#include "comm/ModbusSequences.h"
#include "document/threads/CommSteps.h"
#include "document/threads/ExecutorThread.h"
#include "core/Clock.h"
#include "core/ConstFiles.h"
#include "core/Deadlines.h"
#include "core/LogStreams.h"
#include "core/TimeStamps.h"
#include "network/AlarmScript.h"
#include "network/Alarms.h"
#include "network/Broadcasts.h"
#include "network/InstrNetOpt.h"
#include "network/RxNext.h"
#include "network/SerCommSink.h"

namespace Dravenco {
namespace {

void LogWatchdog(const std::wstring& text) { LogError(LogTimeStamp() + text + L"\n"); }

void StartRecoveryScript(NetDoc& document) {
    RunOuterFile(CW_Resuscitate_Script, document.Folder());
}

void ExecutorLoop(NetDoc* document, const D2TFun_Fun_wrap& handOver, const CommSteps& steps) {
    SleepSeconds(1);
    InstrNetOpt& network = *document->PINO();
    network.InvalidateLoop();
    auto& sink = SerCommSink(&network, &handOver, true);
    while (true) {
        try {
            network.RxPrgSet(false);
            network.CommIsAlive(true);
            if (document->AllThreadsMustShutDown() || document->SerialThreadMustShutDown()) return;
            network.RxPrgSet(true);
            network.QueueServeFirst();
            if (IdleIfSuspended(network, *document)) continue;
            if (steps.broadcast_) steps.broadcast_(network, &sink);
            if (IdleIfSuspended(network, *document)) continue;
            const bool transferred = steps.rxNext_ && steps.rxNext_(network, document->Folder(), handOver, &sink);
            network.RxPrgSet(false);
            if (!transferred) SleepSeconds(1);
        } catch (const abi::__forced_unwind&) {
            throw;
        } catch (...) {
            LogError(LogTimeStamp() + L" Error in SerialThread(LPVOID pParam)\n");
            SleepSeconds(10);
        }
    }
}

// An executor that replaces one stopped at a wait first sends the leaving
// record that the stopped one may owe the repeater.
void ReplacingExecutor(NetDoc* document, const D2TFun_Fun_wrap& handOver, const CommSteps& steps) {
    try {
        if (steps.leaveAbandonedModbusMode_)
            steps.leaveAbandonedModbusMode_(&SerCommSink(document->PINO(), &handOver, true));
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        LogError(LogTimeStamp() + L" Error in SerialThread(LPVOID pParam)\n");
    }
    ExecutorLoop(document, handOver, steps);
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

bool IdleIfSuspended(InstrNetOpt& network, NetDoc& document) {
    if (!document.AllThreadsMustSuspend() && !document.SerialThreadMustShutDown() && RxEn(network)) return false;
    network.InvalidateLoop();
    network.RxPrgSet(false);
    SleepSeconds(1);
    return true;
}

void CommExecutor(NetDoc* document, D2TFun_Fun_wrap handOver) {
    ExecutorLoop(document, handOver, InstalledCommThreadSettings().steps_);
}

void KillLockedSerialThread(std::unique_ptr<ExecutorThread>& executor, int patienceSeconds) {
    if (!executor) return;
    const std::unique_ptr<ExecutorThread> taken = std::move(executor);
    LogWatchdog(L" going to terminate the locked serial thread!");
    switch (taken->Kill(patienceSeconds)) {
    case ExecutorThread::KillResult::alreadyEnded: LogWatchdog(L" the thread is already not alive!"); break;
    case ExecutorThread::KillResult::ended: LogWatchdog(L" thread deleted successfully!"); break;
    case ExecutorThread::KillResult::stillRunning: LogWatchdog(L" failed to delete thread!"); break;
    }
}

void SerialThread(NetDoc* document, D2TFun_Fun_wrap handOver) {
    const CommThreadSettings settings = InstalledCommThreadSettings();
    const WatchdogTimes& times = settings.times_;
    InstrNetOpt& network = *document->PINO();
    SerCommSink(&network, &handOver, true);

    // Each executor holds its own copies: one that could not be stopped may outlive this thread.
    bool owesLeavingRecord = false;
    auto startExecutor = [&] {
        return std::make_unique<ExecutorThread>([document, handOver, steps = settings.steps_, owes = owesLeavingRecord] {
            if (owes) ReplacingExecutor(document, handOver, steps);
            else ExecutorLoop(document, handOver, steps);
        });
    };
    std::unique_ptr<ExecutorThread> executor = startExecutor();
    time_t deadTimer = 0, blackoutTimer = 0, blackoutKillTimer = 0, shutdownTimer = 0;

    while (true) {
        try {
            SleepSeconds(1);
            const bool alive = network.CommIsAlive();
            if (alive) network.CommIsAlive(false);
            const bool dead = DeadlineExpired(!alive && executor, deadTimer, times.dead_);
            const bool blackoutNow = settings.steps_.blackoutImmediate_ && settings.steps_.blackoutImmediate_(network);
            const bool blackout = DeadlineExpired(
                blackoutNow, blackoutTimer,
                static_cast<int>(times.blackoutFactor_ * network.NetO().intNetAlarm_.Ref()));
            const bool blackoutKill = DeadlineExpired(blackout && executor, blackoutKillTimer, times.blackoutKill_);
            const bool shutdown =
                DeadlineExpired(document->AllThreadsMustShutDown() && executor, shutdownTimer, times.shutdown_);
            if (executor && executor->Ended()) executor.reset();
            if (document->AllThreadsMustShutDown() && !executor) break;
            if (shutdown && executor) {
                LogWatchdog(L" shutdown timer expired!");
                KillLockedSerialThread(executor, times.killPatience_);
                network.RxPrgSet(false);
                break;
            }
            if (dead && executor) {
                LogWatchdog(L" dead timer expired!");
                KillLockedSerialThread(executor, times.killPatience_);
                network.RxPrgSet(false);
                owesLeavingRecord = true;
            }
            if (blackoutKill && executor) {
                LogWatchdog(L" blackout-kill timer expired!");
                KillLockedSerialThread(executor, times.killPatience_);
                network.RxPrgSet(false);
                owesLeavingRecord = true;
            }
            if (blackout && executor) document->SerialThreadMustShutDown(true);
            if (blackout && !executor) {
                LogWatchdog(L" trying to resuscitate the serial communication!");
                StartRecoveryScript(*document);
                SleepSeconds(times.afterRecovery_);
            }
            if (!executor && !document->AllThreadsMustShutDown()) {
                deadTimer = blackoutTimer = blackoutKillTimer = shutdownTimer = 0;
                document->SerialThreadMustShutDown(false);
                LogWatchdog(L" going to create a new communication executor thread ...");
                executor = startExecutor();
                owesLeavingRecord = false;
            }
        } catch (...) {
            LogWatchdog(L" Watch dog: Error in SerialThread(LPVOID pParam)");
        }
    }
}

void RedrawThread(NetDoc* document, D2TFun_Fun_wrap handOver) {
    SleepSeconds(1);
    while (true) {
        try {
            if (document->AllThreadsMustShutDown()) return;
            SleepSeconds(1);
            if (document->AllThreadsMustSuspend()) continue;
            handOver.fun_([document] { document->PostSignal(0, dsRedraw); });
        } catch (...) {
            SleepSeconds(1);
            LogError(LogTimeStamp() + L"Error in RedrawThread(LPVOID pParam)\n");
        }
    }
}

}  // namespace Dravenco
