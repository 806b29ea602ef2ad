/*
 * Checks the state a document keeps beside its instrument network: the polling and troubleshooting
 * switches, the network options, the cursor over the nodes, the action queue and the callback for
 * regular checks. The tests create their own FakeNetDoc and work on the object that PINO()
 * returns, so nothing carries over from one test to the next. The cursor test is a single walk in
 * which a step relies on the position and flags left by the one before.
 */
#include "network/InstrNetOpt.h"

#include <gtest/gtest.h>

#include "tests/network/FakeNetDoc.h"
#include "tests/support/DemoPlant.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/support/TempFolderTest.h"

namespace Dravenco {
namespace {

using Testing::FakeNetDoc;

void FillWithDemoPlant(InstrNetOpt& p) {
    const auto plant = Testing::DemoPlant();
    for (const auto& [address, node] : plant->Map().Elements()) p.NCPIN().InsertNew(address, node);
}

// 0 can stand for the end because node addresses start at 1.
int ActualAddress(InstrNetOpt& p) { return p.Actual() == p.end() ? 0 : p.Actual()->first; }

TEST(InstrNetOptTest, ANewObjectIsIdleWithItsLoopInvalid) {
    FakeNetDoc doc;
    InstrNetOpt& p = *doc.PINO();
    EXPECT_FALSE(RxEn(p));
    EXPECT_FALSE(TroubleshootSComm(p));
    EXPECT_FALSE(p.FirstLoopComplete());
    EXPECT_TRUE(p.IsInvalidLoop());
    EXPECT_TRUE(p.QueueIsEmpty());
    EXPECT_EQ(p.Actual(), p.end());
    // The defaults: the alarm is on with a time of 300, and the broadcasts are off but already
    // hold an interval of 60 and address 1.
    const NetOpt o = p.NetO();
    EXPECT_TRUE(o.onNetAlarm_.Ref());
    EXPECT_EQ(o.intNetAlarm_.Ref(), 300);
    for (int i = 0; i < nBroadcast; ++i) {
        EXPECT_FALSE(o.periodicBroadcastEn_[i].Ref());
        EXPECT_EQ(o.periodicBroadcastInt_[i].Ref(), 60);
        EXPECT_EQ(o.periodicBroadcastAddr_[i].Ref(), 1);
    }
}

TEST(InstrNetOptTest, TheNetworkAlarmTimeIsHeldToWhatTheGlobalOptionsTake) {
    struct Case {
        int32_t set;
        int32_t held;
    } const cases[] = {{300, 300},           {0, 0},
                       {12345678, 12345678}, {12345679, 12345678},
                       {1 << 30, 12345678},  {INT32_MAX, 12345678},
                       {-1, 0},              {INT32_MIN, 0}};
    FakeNetDoc doc;
    InstrNetOpt& p = *doc.PINO();
    // A value outside 0..12345678 moves to the nearer limit: 12345679 becomes 12345678 and -1
    // becomes 0.
    for (const Case& c : cases) {
        NetOpt options = p.NetO();
        options.intNetAlarm_ = c.set;
        // A second option set in the same call shows that limiting the alarm time leaves its
        // neighbours alone.
        options.periodicBroadcastInt_[1] = 17;
        p.NetO(options);
        EXPECT_EQ(p.NetO().intNetAlarm_.Ref(), c.held) << c.set;
        EXPECT_EQ(p.NetO().periodicBroadcastInt_[1].Ref(), 17) << "the other options as given";
    }
}

TEST(InstrNetOptTest, TheCursorWalksTheNodesAndReportsEachNewSubLoopOnce) {
    FakeNetDoc doc;
    InstrNetOpt& p = *doc.PINO();
    FillWithDemoPlant(p);  // nodes 3, 7, 9

    // Asking uses up the report: the first call announces the node's sub loop, and the second
    // answers false until the cursor moves on.
    EXPECT_TRUE(p.IsInvalidSubLoop());
    EXPECT_FALSE(p.IsInvalidSubLoop());
    EXPECT_EQ(ActualAddress(p), 3);
    EXPECT_FALSE(p.IsInvalidLoop());

    p.Next();
    EXPECT_EQ(ActualAddress(p), 7);
    EXPECT_TRUE(p.IsInvalidSubLoop());
    EXPECT_FALSE(p.IsInvalidSubLoop());
    EXPECT_FALSE(p.FirstLoopComplete());

    // From 7 to 9, and then past the last node, which completes the first loop.
    p.Next();
    p.Next();  // from the last node
    EXPECT_EQ(p.Actual(), p.end());
    EXPECT_TRUE(p.FirstLoopComplete());
    p.Next();  // the end stays the end until the loop restarts
    EXPECT_EQ(p.Actual(), p.end());

    // The answer is dropped. The call uses up any report still open, so the true below must come
    // from the restart.
    p.IsInvalidSubLoop();
    p.RestartLoop();
    EXPECT_EQ(ActualAddress(p), 3);
    EXPECT_TRUE(p.IsInvalidSubLoop());
    EXPECT_FALSE(p.IsInvalidSubLoop());
    EXPECT_TRUE(p.FirstLoopComplete()) << "a restart keeps the first loop complete";

    p.Next();
    // Unlike a restart, this also forgets that a first loop was completed.
    p.InvalidateLoop();
    EXPECT_FALSE(p.FirstLoopComplete());
    EXPECT_TRUE(p.IsInvalidLoop());
    // Nodes may come and go while the loop is invalid: the cursor is re-seated on first use.
    p.NCPIN().ErasePresent(3);
    // Node 3 is gone, so the lowest address is now 7.
    EXPECT_EQ(ActualAddress(p), 7);
    EXPECT_TRUE(p.IsInvalidSubLoop());
}

TEST(InstrNetOptTest, SettingPollingReturnsThePreviousValue) {
    FakeNetDoc doc;
    InstrNetOpt& p = *doc.PINO();
    // The form with a value returns what was set before, so a caller can restore it later.
    EXPECT_FALSE(RxEn(p, true));
    EXPECT_TRUE(RxEn(p));
    EXPECT_TRUE(RxEn(p, false));
    EXPECT_FALSE(RxEn(p));
}

TEST(InstrNetOptTest, TheActionQueueRunsItsTasksInOrderOnTheCallingThread) {
    FakeNetDoc doc;
    InstrNetOpt& p = *doc.PINO();
    std::vector<int> ran;
    // The number is captured by value, as the tasks run after the loop that made them has ended.
    for (int i = 1; i <= 3; ++i) p.QueuePush({[&ran, i] { ran.push_back(i); }});
    EXPECT_FALSE(p.QueueIsEmpty());
    // A call runs one task. An empty queue gives false, which ends the loop.
    while (p.QueueServeFirst()) {
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(p.QueueIsEmpty());
    EXPECT_FALSE(p.QueueServeFirst());
}

TEST(InstrNetOptTest, OnlyTheDocumentWideRedrawTickRunsTheOnceASecondChecks) {
    FakeNetDoc doc;
    InstrNetOpt& p = *doc.PINO();
    std::vector<std::wstring> folders;
    p.SecondTickSet([&](InstrNetOpt& network, const std::wstring& folder) {
        EXPECT_EQ(&network, &p);
        folders.push_back(folder);
    });
    // Neither a redraw with a non-zero address nor another signal at 0 may reach the callback. The
    // last pair alone combines dsRedraw with 0, hence a single folder in the result.
    const std::pair<int, DocSignal> signals[] = {{5, dsRedraw}, {0, dsSrLogLine}, {773, dsRedraw}, {0, dsRedraw}};
    for (const auto& [adS, signal] : signals) doc.PostSignal(adS, signal);
    EXPECT_EQ(folders, std::vector<std::wstring>{L"/plant"});
}

class TroubleshootingTest : public Testing::TempFolderTest {};

TEST_F(TroubleshootingTest, TheSwitchIsLoggedWhereverTheSerialLineIsFollowed) {
    struct Case {
        bool before, on;
        const wchar_t* text;
    };
    // Switching off what is already off is logged too, as the first case shows.
    const Case cases[] = {
        {false, false, L"Troubleshooting serial communication set to off"},
        {false, true, L"Troubleshooting serial communication set to on"},
        {true, false, L"Troubleshooting serial communication set to off"},
    };
    for (const auto& c : cases) {
        FakeNetDoc doc;
        InstrNetOpt& p = *doc.PINO();
        TroubleshootSCommSet(p, c.before);
        // Setting the earlier state may have pushed a line of its own, and the check below counts
        // exactly one.
        doc.pushed_.clear();
        EXPECT_EQ(TroubleshootSCommSet(p, c.on), c.before);
        EXPECT_EQ(TroubleshootSComm(p), c.on);
        ASSERT_EQ(doc.pushed_.size(), 1u);
        const std::wstring& line = doc.pushed_.front();
        const std::wstring tail = std::wstring(L" ") + c.text + L"\n";
        // Keeps the subtraction below from wrapping, and requires at least one character between
        // the opening newline and the tail.
        ASSERT_GT(line.size(), tail.size() + 1);
        EXPECT_EQ(line.front(), L'\n');
        EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
        EXPECT_NE(temp_.ActivityLog().find(line), std::wstring::npos) << c.text;
    }
    // Text may still sit in the stream's buffer, so it is flushed before the file is read.
    SerCommLogStream << std::flush;
    const std::wstring serComm = Utf8ToWide(ReadFile(folder_ / "DV_Ser_Comm_Log_W.txt"));
    EXPECT_NE(serComm.find(L" Troubleshooting serial communication set to on\n"), std::wstring::npos);
}

}  // namespace
}  // namespace Dravenco
