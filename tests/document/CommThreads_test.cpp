#include "document/threads/CommThreads.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "comm/BlockTransfers.h"
#include "document/threads/CommSteps.h"
#include "document/threads/ExecutorThread.h"
#include "core/Clock.h"
#include "core/Utf8WStreamBuf.h"
#include "network/InstrNetOpt.h"
#include "tests/document/WindowLoop.h"
#include "platform/process/Process.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ProcFs.h"
#include "tests/support/PseudoTerminal.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

using Testing::Eventually;

// The document's threads with fake steps and short time-outs, over a real
// document whose window thread is the test's own. "COM1" is a line on which
// the repeater never answers.
class CommThreadsTest : public Testing::TempFolderTest {
protected:
    CommThreadsTest() : saved_(InstalledCommThreadSettings()), doc_(Utf8ToWide((folder_ / "plant.dvid").string())) {
        setenv("X571M_SERIAL_PORT", line_.SlavePath().c_str(), 1);
        auto& steps = InstalledCommThreadSettings().steps_;
        steps.rxNext_ = [this](InstrNetOpt& p, const std::wstring& folder, const D2TFun_Fun_wrap&,
                               SerComm::SerCommAct* sink) { return RxNext(p, folder, sink); };
        steps.blackoutImmediate_ = [this](const InstrNetOpt&) { return silent_.load(); };
        steps.leaveAbandonedModbusMode_ = [this](SerComm::SerCommAct*) { ++leavingRecords_; };
        InstalledCommThreadSettings().times_ = {.dead_ = 3600, .blackoutFactor_ = 2, .blackoutKill_ = 2,
                                                .shutdown_ = 300, .afterRecovery_ = 1, .killPatience_ = 10,
                                                .suspendWait_ = 1};
    }
    ~CommThreadsTest() override {
        // A deaf executor left behind by a failed case must not outlive the fixture it reads.
        released_ = true;
        Eventually([] { return ExecutorThread::StoppedStillRunning() == 0; });
        doc_.Close();
        InstalledCommThreadSettings() = saved_;
        unsetenv("X571M_SERIAL_PORT");
    }

    void OpenPolling() {
        doc_.Open();
        RxEn(*IStd().PINO(), true);
    }
    DviDocIStd& IStd() { return doc_.IStd(); }
    bool RunUntil(const std::function<bool()>& done) { return window_.RunUntil(IStd(), done); }
    bool Logged(const std::wstring& text) const { return temp_.ErrorLog().find(text) != std::wstring::npos; }

    // The fake transfer step. The first executor may be made to hang: it asks
    // the silent line for readings again and again, deaf to any request to stop.
    bool RxNext(InstrNetOpt& p, const std::wstring& folder, SerComm::SerCommAct* sink) {
        EXPECT_EQ(folder, Utf8ToWide(folder_.string()));
        const int onTheLine = ++onTheLine_;
        for (int most = maxOnTheLine_; onTheLine > most && !maxOnTheLine_.compare_exchange_weak(most, onTheLine);) {
        }
        struct Off {
            std::atomic<int>& count;
            ~Off() { --count; }
        } off{onTheLine_};
        if (throwOnce_.exchange(false)) throw std::invalid_argument("Not present address in MAP::GetPresent");
        if (deafFirst_ && !hung_.exchange(true)) return DeafTransfer(p);
        if (slowTransfers_) SlowTransfer(p);
        if (hangFirst_ && !hung_.exchange(true)) {
            struct Unwound {
                std::atomic<bool>& flag;
                ~Unwound() { flag = true; }
            } mark{unwound_};
            while (true) {
                VUC bytes;
                MicroRxReadings(3, bytes, 15, sink);
            }
        }
        if (talk_) {
            SerComm::Act(sink, SerComm::atDetail, L" text " + std::to_wstring(texts_) + L"\n");
            ++texts_;
        }
        ++transfers_;
        return false;
    }

    // A transfer that never reaches a wait of the program, so that a stop
    // cannot end it; once released it uses its network once more and ends.
    bool DeafTransfer(InstrNetOpt& p) {
        while (!released_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        deafSawItsNetwork_ = p.NetO().intNetAlarm_.Ref() == kDeafMark;
        return true;
    }

    // A transfer of three seconds, long enough for the watchdog to miss the
    // heartbeat; two seconds into it the time of day moves by the next of
    // `steps_`. One that the document's close meets lasts 2.5 s into the
    // close, and 1.2 s into it the time of day moves six minutes on.
    void SlowTransfer(InstrNetOpt& p) {
        const auto start = std::chrono::steady_clock::now();
        const size_t index = slowStarted_++;
        const long step = index < steps_.size() ? steps_[index] : 0;
        std::optional<std::chrono::steady_clock::time_point> closing;
        bool steppedWhileClosing = false;
        while (true) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const auto now = std::chrono::steady_clock::now();
            if (step && !stepsTaken_[index] && now - start > std::chrono::milliseconds(2000)) {
                clock_->StepTimeOfDay(step);
                stepsTaken_[index] = true;
            }
            if (p.RDviDocIStd().AllThreadsMustShutDown()) {
                if (!closing) closing = now;
                if (!steppedWhileClosing && now - *closing > std::chrono::milliseconds(1200)) {
                    clock_->StepTimeOfDay(6 * 60);
                    steppedWhileClosing = true;
                }
                if (now - *closing > std::chrono::milliseconds(2500)) break;
            } else if (now - start > std::chrono::milliseconds(3000)) {
                break;
            }
        }
        ++slowEnded_;
    }

    static constexpr int kDeafMark = 4321;
    CommThreadSettings saved_;
    std::atomic<bool> silent_{false}, hangFirst_{false}, hung_{false}, unwound_{false}, talk_{false};
    std::atomic<bool> throwOnce_{false}, deafFirst_{false}, released_{false}, deafSawItsNetwork_{false};
    std::atomic<bool> slowTransfers_{false};
    std::vector<long> steps_;
    std::atomic<bool> stepsTaken_[2] = {false, false};
    std::atomic<size_t> slowStarted_{0};
    Testing::SteppedClock* clock_ = nullptr;
    std::atomic<int> transfers_{0}, leavingRecords_{0}, texts_{0}, slowEnded_{0};
    std::atomic<int> onTheLine_{0}, maxOnTheLine_{0};
    Testing::PseudoTerminal line_;
    Testing::WindowLoop window_;
    HeadlessDoc doc_;
};

TEST_F(CommThreadsTest, AHealthyExecutorPollsAndTheWatchdogStaysQuiet) {
    InstalledCommThreadSettings().times_.dead_ = 4;
    OpenPolling();
    int ticks = 0;
    boost::signals2::scoped_connection c = IStd().Connect({[&](int adS, DocSignal s) {
        if (adS == 0 && s == dsRedraw) ++ticks;
    }}).conn_;
    ASSERT_TRUE(RunUntil([&] { return transfers_ >= 6 && ticks >= 3; }));
    EXPECT_EQ(temp_.ErrorLog(), L"");
    EXPECT_EQ(leavingRecords_, 0);
}

TEST_F(CommThreadsTest, TransferTextsReachTheSerialLogOnlyWhileTroubleshootingIsOn) {
    OpenPolling();
    int lineSignals = 0;
    boost::signals2::scoped_connection c = IStd().Connect({[&](int, DocSignal s) {
        if (s == dsSrLogLine || s == dsSrLogDropped) ++lineSignals;
    }}).conn_;

    talk_ = true;
    ASSERT_TRUE(RunUntil([&] { return texts_ >= 2; }));
    talk_ = false;
    const int unheard = texts_;
    EXPECT_EQ(IStd().SrLogSize(), 0u);
    EXPECT_EQ(lineSignals, 0);

    TroubleshootSCommSet(*IStd().PINO(), true);
    const unsigned switchLines = IStd().SrLogSize();
    talk_ = true;
    ASSERT_TRUE(RunUntil([&] { return texts_ >= unheard + 3; }));
    talk_ = false;
    const int heard = texts_ - unheard;
    ASSERT_TRUE(RunUntil([&] { return lineSignals == heard; }));

    // Each text ends its line: one line of the serial log per text.
    EXPECT_EQ(IStd().SrLogSize(), switchLines + heard);
    SerCommLogStream << std::flush;
    const std::wstring serComm = Utf8ToWide(ReadFile(folder_ / "DV_Ser_Comm_Log_W.txt"));
    for (int i = 0; i < texts_; ++i) {
        const std::wstring text = L" text " + std::to_wstring(i) + L"\n";
        EXPECT_EQ(serComm.find(text) != std::wstring::npos, i >= unheard) << i;
    }
}

TEST_F(CommThreadsTest, AnExecutorHungThroughABlackoutIsStoppedAndReplacedAfterTheRecoveryScript) {
    WriteFile("ResuscitateSerialPort.bat", "echo started >> \"$(dirname \"$0\")/recovery.txt\"\n");
    // Counted before the document opens: the port the hung executor held must be closed by its unwinding.
    const int threadsBefore = Testing::ThreadCount(), descriptorsBefore = Testing::OpenDescriptorCount();
    hangFirst_ = true;
    silent_ = true;
    OpenPolling();
    NetOpt options = IStd().PINO()->NetO();
    options.intNetAlarm_ = 1;  // blackout after two seconds
    IStd().PINO()->NetO(options);

    // The replacement's first act is the leaving record; the network then answers again.
    ASSERT_TRUE(RunUntil([&] {
        if (leavingRecords_ > 0) silent_ = false;
        return transfers_ >= 2;
    }));
    EXPECT_TRUE(unwound_) << "the hung executor's stack was unwound";
    EXPECT_EQ(leavingRecords_, 1);
    EXPECT_EQ(ReadFile(folder_ / "recovery.txt"), "started\n");

    const std::wstring log = temp_.ErrorLog();
    size_t at = 0;
    for (const wchar_t* line : {L" blackout-kill timer expired!\n", L" going to terminate the locked serial thread!\n",
                                L" thread deleted successfully!\n", L" trying to resuscitate the serial communication!\n",
                                L" going to create a new communication executor thread ...\n"}) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::wstring::npos) << "missing or out of order: " << WideToUtf8(line) << WideToUtf8(log);
        at = found;
    }

    doc_.Close();
    EXPECT_TRUE(Eventually([&] { return Testing::ThreadCount() == threadsBefore && RunningChildren() == 0; }));
    EXPECT_EQ(Testing::OpenDescriptorCount(), descriptorsBefore);
}

TEST_F(CommThreadsTest, AHugeNetworkAlarmTimeNeverStartsTheRecoveryEarly) {
    doc_.Open();
    NetOpt options = IStd().PINO()->NetO();
    options.intNetAlarm_ = 1 << 30;  // twice that does not fit in an int
    IStd().PINO()->NetO(options);
    silent_ = true;
    RxEn(*IStd().PINO(), true);
    ASSERT_TRUE(RunUntil([&] { return transfers_ >= 4; }));
    EXPECT_FALSE(IStd().SerialThreadMustShutDown());
    EXPECT_FALSE(Logged(L"resuscitate")) << WideToUtf8(temp_.ErrorLog());
}

TEST_F(CommThreadsTest, ClosingDuringThePauseAfterTheRecoveryScriptEndsThePause) {
    InstalledCommThreadSettings().times_.afterRecovery_ = 3600;
    silent_ = true;
    OpenPolling();
    NetOpt options = IStd().PINO()->NetO();
    options.intNetAlarm_ = 1;
    IStd().PINO()->NetO(options);
    ASSERT_TRUE(RunUntil([&] { return Logged(L" trying to resuscitate the serial communication!\n"); }));
    doc_.Close();
    EXPECT_FALSE(Logged(L"going to create")) << "no executor starts while the document closes";
}

TEST_F(CommThreadsTest, AnExecutorWithoutHeartbeatIsReplacedAtOnceWithoutTheScript) {
    InstalledCommThreadSettings().times_.dead_ = 2;
    hangFirst_ = true;
    OpenPolling();
    ASSERT_TRUE(RunUntil([&] { return transfers_ >= 1; }));
    EXPECT_TRUE(unwound_);
    EXPECT_EQ(leavingRecords_, 1);
    EXPECT_TRUE(Logged(L" dead timer expired!\n"));
    EXPECT_TRUE(Logged(L" thread deleted successfully!\n"));
    EXPECT_TRUE(Logged(L" going to create a new communication executor thread ...\n"));
    EXPECT_FALSE(Logged(L"resuscitate"));
}

TEST_F(CommThreadsTest, ClosingWhileTheExecutorHangsStopsItAtTheShutdownTime) {
    InstalledCommThreadSettings().times_.dead_ = 1000000;
    InstalledCommThreadSettings().times_.shutdown_ = 5;
    hangFirst_ = true;
    OpenPolling();
    ASSERT_TRUE(Eventually([&] { return hung_.load(); }));
    {
        // The minute the close waits for the busy network, and the watchdog's
        // patience, pass at once; the line's own waits keep real time.
        Testing::ManualClock clock;
        doc_.Close();
    }
    EXPECT_TRUE(unwound_);
    const std::wstring log = temp_.ErrorLog();
    size_t at = 0;
    for (const wchar_t* line : {L" shutdown timer expired!\n", L" going to terminate the locked serial thread!\n",
                                L" thread deleted successfully!\n"}) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::wstring::npos) << "missing or out of order: " << WideToUtf8(line) << WideToUtf8(log);
        at = found;
    }
    EXPECT_EQ(log.find(L"going to create"), std::wstring::npos);
}

TEST_F(CommThreadsTest, WithPollingOffTheActionQueueIsStillServed) {
    doc_.Open();
    std::atomic<int> served{0};
    for (int i = 0; i < 2; ++i) IStd().PINO()->QueuePush({[&] { ++served; }});
    ASSERT_TRUE(RunUntil([&] { return served == 2; }));
    EXPECT_EQ(transfers_, 0);
    EXPECT_TRUE(IStd().PINO()->IsInvalidLoop());
}


TEST_F(CommThreadsTest, AFailedTurnIsLoggedWithWhatFailed) {
    throwOnce_ = true;
    OpenPolling();
    ASSERT_TRUE(Eventually([&] { return Logged(L" Error in SerialThread(LPVOID pParam): Not present address in MAP::GetPresent\n"); }));
    // The executor's pause after a failure, and the close, pass at once.
    Testing::ManualClock clock;
    doc_.Close();
}

// The time of day set an hour on in the middle of a transfer, while the
// watchdog misses the heartbeat and the network is silent (its dead and
// blackout timers run), then two hours back: nothing is stopped, polling goes
// on. The close that meets the second transfer waits a second for it (not an
// hour), and as the time of day moves six minutes on meanwhile the watchdog
// still lets the transfer end instead of stopping it.
TEST_F(CommThreadsTest, StepsOfTheTimeOfDayLeaveThePollingAndTheWatchdogAlone) {
    Testing::SteppedClock clock;
    clock_ = &clock;
    silent_ = true;  // blackout after ten minutes
    slowTransfers_ = true;
    steps_ = {3700, -7400};
    OpenPolling();
    ASSERT_TRUE(RunUntil([&] { return stepsTaken_[1].load(); }));
    EXPECT_EQ(slowEnded_, 1);
    doc_.Close();
    EXPECT_EQ(slowEnded_, 2) << "the transfer the close met ended by itself";
    EXPECT_EQ(temp_.ErrorLog(), L"");
    EXPECT_EQ(leavingRecords_, 0);
}

// An executor deaf to its stop (it never reaches a wait) is left to itself;
// no other starts while it runs, neither for its document nor for the next
// one, and what it uses of its closed document stays alive until it ends.
TEST_F(CommThreadsTest, AnExecutorThatCannotBeStoppedKeepsItsPartsAndTheLineToItself) {
    InstalledCommThreadSettings().times_.dead_ = 2;
    InstalledCommThreadSettings().times_.killPatience_ = 1;
    deafFirst_ = true;
    OpenPolling();
    NetOpt options = IStd().PINO()->NetO();
    options.intNetAlarm_ = kDeafMark;
    IStd().PINO()->NetO(options);
    const std::wstring waiting = L" a stopped communication executor thread is still running: no new one until it ends ...\n";
    ASSERT_TRUE(RunUntil([&] { return Logged(waiting); }));
    EXPECT_TRUE(Logged(L" dead timer expired!\n"));
    EXPECT_TRUE(Logged(L" failed to delete thread!\n"));
    EXPECT_EQ(ExecutorThread::StoppedStillRunning(), 1);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(transfers_, 0) << "no executor beside the deaf one";

    doc_.Close();
    doc_.Open();
    RxEn(*IStd().PINO(), true);
    ASSERT_TRUE(Eventually([&] {
        const std::wstring log = temp_.ErrorLog();
        return log.find(waiting) != log.rfind(waiting);
    }));
    EXPECT_EQ(transfers_, 0);

    released_ = true;
    ASSERT_TRUE(RunUntil([&] { return transfers_ >= 2; }));
    EXPECT_TRUE(deafSawItsNetwork_);
    EXPECT_EQ(ExecutorThread::StoppedStillRunning(), 0);
    EXPECT_EQ(maxOnTheLine_, 1);
    EXPECT_TRUE(Logged(L" going to create a new communication executor thread ...\n"));
}

}  // namespace
}  // namespace Dravenco
