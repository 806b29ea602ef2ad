/*
 * Checks the life of the serial port: its settings, opening, purging and closing, with the texts
 * reported at each step. One group opens a real pseudo-terminal and measures real time, to see
 * what the platform's line does; the other uses a scripted line and a manual clock, so that single
 * platform calls can fail and waits cost no time. Opening takes a handle, reads the line's state,
 * sets state and timeouts, then discards one byte; a failure on the way closes the handle again.
 */
#include <gtest/gtest.h>

#include <termios.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "comm/CommSet.h"
#include "comm/Pause.h"
#include "tests/support/FakeSerialLine.h"
#include "tests/support/ManualClock.h"
#include "tests/support/PseudoTerminal.h"
#include "tests/support/RecordingSink.h"

using namespace SerComm;
using Dravenco::VUC;
using Dravenco::Testing::FakeSerialLine;
using Dravenco::Testing::ManualClock;
using Dravenco::Testing::PseudoTerminal;
using Dravenco::Testing::RecordingSink;
using Entries = std::vector<RecordingSink::Entry>;

namespace {

// In the order the steps run. The fault tests take the first n entries as the texts before a
// failing step, so a new step must be added at its own place.
const Entries openingTexts = {
    {atDetail, L" Obtained a valid communication handle during channell opening ... "},
    {atDetail, L"communication status get ok ... "},
    {atDetail, L"communication status set nr. 1 ok ... "},
    {atDetail, L"communication status set nr. 2 ok. Communication opening completed succesfully.\n"},
};
// Also expected after a failed opening step, as the handle obtained by then has to be given back.
const Entries closingTexts = {
    {atDetail, L" Handle closure: going to cancel IO ... "},
    {atDetail, L"cancel IO ok "},
    {atDetail, L"going to close handle ... "},
    {atDetail, L"handle closure ok.\n"},
};
const RecordingSink::Entry invalidClosure{atErr, L" Handle closure run with an invalid handle: no action performed.\n"};
const RecordingSink::Entry noHandle{
    atErr, L" Impossible to get a valid communication handle during channell opening! Trasmission aborted!\n"};

// Keeps the parts in order, so an expected report reads as the sequence of steps.
Entries Join(std::initializer_list<Entries> parts) {
    Entries all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class PortOnPseudoTerminal : public ::testing::Test {
protected:
    // The port looks the variable up when it opens, not when it is built: a test can still change
    // it after SetUp and before Open.
    void SetUp() override { setenv("X571M_SERIAL_PORT", pty_.SlavePath().c_str(), 1); }
    PseudoTerminal pty_;
    CommSetSimple port_;
    RecordingSink sink_;
};

}  // namespace

TEST(CommSetSimple, FixedSettingsOfTheLine) {
    CommSetSimple port;
    EXPECT_EQ(port.PortName(), "COM1");
    EXPECT_EQ(port.DesiredAccess(), 0xC0000000u);
    EXPECT_EQ(port.ShareMode(), 0u);
    EXPECT_EQ(port.BaudRate(), 9600u);
    EXPECT_EQ(port.ByteSize(), 8u);
    EXPECT_EQ(port.Parity(), 0u);
    EXPECT_EQ(port.StopBits(), 0u);
    EXPECT_FALSE(port.IsOpen());
    // SetPortName returns the former name, not the new one.
    EXPECT_EQ(port.SetPortName("COM2"), "COM1");
    EXPECT_EQ(port.PortName(), "COM2");
    // Every call must give the same object, since users of the shared port rely on one common
    // state.
    EXPECT_EQ(&TheCommSetSimple(), &TheCommSetSimple());
}

TEST_F(PortOnPseudoTerminal, OpenedLineIsRaw9600EightNOneWithoutFlowControl) {
    // The line is first given the opposite of what the port wants: line editing, echo, signals,
    // flow control, two stop bits and 1200 baud. Without this a fresh terminal might already have
    // some right settings, and a step left out of Open would go unnoticed.
    termios cooked{};
    ASSERT_EQ(tcgetattr(pty_.Master(), &cooked), 0);
    cooked.c_lflag |= ICANON | ECHO | ISIG;
    cooked.c_iflag |= IXON | IXOFF | ICRNL;
    cooked.c_cflag |= CRTSCTS | CSTOPB;
    cfsetospeed(&cooked, B1200);
    cfsetispeed(&cooked, B1200);
    // Both ends of a pseudo-terminal share one set of attributes, so setting them on the master
    // changes the line the port opens.
    ASSERT_EQ(tcsetattr(pty_.Master(), TCSANOW, &cooked), 0);

    ASSERT_TRUE(port_.Open(sink_.get()));
    EXPECT_TRUE(port_.IsOpen());
    EXPECT_EQ(sink_.Entries(), openingTexts);

    pty_.ExpectRaw9600Line();

    sink_.Clear();
    port_.Close(sink_.get());
    EXPECT_FALSE(port_.IsOpen());
    EXPECT_EQ(sink_.Entries(), closingTexts);
}

TEST_F(PortOnPseudoTerminal, OpeningDiscardsTheFirstByteOnTheLine) {
    // Written before opening, so the discarding read finds a byte at once; the 900 ms limit below
    // shows that it didn't wait out its timeout.
    pty_.Write("Z:");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(port_.Open(nullptr));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    VUC received;
    // Five bytes are asked for and one is there: a read that times out with fewer bytes still
    // succeeds.
    ASSERT_TRUE(port_.Handle()->Read(5, received));
    EXPECT_EQ(received, VUC{':'});
    port_.Close(nullptr);
}

TEST_F(PortOnPseudoTerminal, OpeningASilentLineWaitsAboutASecond) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(port_.Open(nullptr));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The wait is 20 * 1 + 1000 = 1020 ms by the port's timeouts; the bounds are wide because the
    // machine's own clock and load take part.
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    EXPECT_LT(elapsed, std::chrono::milliseconds(4000));
    port_.Close(nullptr);
}

TEST_F(PortOnPseudoTerminal, OpeningAnOpenPortClosesItFirst) {
    ASSERT_TRUE(port_.Open(nullptr));
    // Kept to compare with the handle after reopening and to try a read on it.
    const PortHandle first = port_.Handle();
    ASSERT_TRUE(port_.Open(sink_.get()));
    EXPECT_EQ(sink_.Entries(),
              Join({{{atErr, L" Trying to open an already open handle! Going to close it before proceeding.\n"}},
                    closingTexts,
                    openingTexts}));
    EXPECT_NE(port_.Handle(), first);
    VUC received;
    EXPECT_FALSE(first->Read(1, received));  // the first handle was really closed
    port_.Close(nullptr);
}

TEST_F(PortOnPseudoTerminal, MissingDeviceGivesNoHandle) {
    // Replaces the path that SetUp stored, before the port has looked at it.
    setenv("X571M_SERIAL_PORT", "/nonexistent/ttyX571M", 1);
    EXPECT_FALSE(port_.Open(sink_.get()));
    EXPECT_FALSE(port_.IsOpen());
    EXPECT_EQ(port_.Handle(), nullptr);
    EXPECT_EQ(sink_.Entries(), Entries{noHandle});

    // The session guard always closes: on a port that did not open this is reported only.
    sink_.Clear();
    port_.Close(sink_.get());
    EXPECT_EQ(sink_.Entries(), Entries{invalidClosure});
}

TEST_F(PortOnPseudoTerminal, PurgeReportsAndLeavesTheLineAlone) {
    // Without a handle the purge reports an error text but still returns true, so callers can't
    // learn of it from the result.
    EXPECT_TRUE(port_.Purge(sink_.get()));
    EXPECT_EQ(sink_.Entries(), (Entries{{atErr, L" Handle purge run with an invalid handle: no action performed.\n"}}));
    ASSERT_TRUE(port_.Open(nullptr));
    sink_.Clear();
    EXPECT_TRUE(port_.Purge(sink_.get()));
    EXPECT_EQ(sink_.Entries(), (Entries{{atDetail, L" Going to purge handle ... "}, {atDetail, L"purge IO ok.\n"}}));
    port_.Close(nullptr);
}

// Faults of the platform calls, on the scripted line.
TEST(OpenChannel, EachFailedStepReportsClosesAndGivesNoHandle) {
    struct Case {
        // A member pointer picks the fault, so one loop can drive three different failing calls.
        int FakeSerialLine::*fault;
        const wchar_t* text;
        // How many opening texts come before the error: 2 for failSetControlBlock, as the handle
        // and the state read have succeeded by then.
        std::size_t textsBefore;
    } cases[] = {
        {&FakeSerialLine::failGetControlBlock,
         L"Impossible to get the communication status after a valid handle has been get! Trasmission aborted!\n", 1},
        {&FakeSerialLine::failSetControlBlock, L"Impossible to set the communication status nr. 1! Trasmission aborted!\n",
         2},
        {&FakeSerialLine::failSetTimeouts, L"Impossible to set the communication status nr. 2! Trasmission aborted!\n",
         3},
    };
    for (const auto& c : cases) {
        ManualClock clock;
        FakeSerialLine line(clock);
        // Fault fields hold the error number the call is to fail with.
        line.*c.fault = EIO;
        CommSetSimple port;
        RecordingSink sink;
        EXPECT_FALSE(port.Open(sink.get()));
        EXPECT_FALSE(port.IsOpen());
        const Entries expected = Join({Entries(openingTexts.begin(), openingTexts.begin() + c.textsBefore),
                                       {{atErr, c.text}},
                                       closingTexts});
        // The first 40 characters label a failed case; a text added to the table must be at least
        // that long.
        EXPECT_EQ(sink.Entries(), expected) << std::string(c.text, c.text + 40);
        EXPECT_EQ(line.Closings(), 1);
        // The first byte is discarded only once the line is fully set, so a failed step leaves the
        // input unread.
        EXPECT_EQ(line.ReadsCount(), 0);
    }
}

TEST(OpenChannel, ConfiguresTheLineAndItsTimeouts) {
    ManualClock clock;
    FakeSerialLine line(clock);
    CommSetSimple port;
    ASSERT_TRUE(port.Open(nullptr));
    const auto& block = line.ControlBlock();
    EXPECT_EQ(block.baudRate, 9600u);
    EXPECT_EQ(block.byteSize, 8u);
    EXPECT_EQ(block.parity, 0u);
    EXPECT_EQ(block.stopBits, 0u);
    EXPECT_TRUE(block.binary && block.abortOnError);
    // One expression for all the switches that must be off; if it fails, look at each in turn.
    EXPECT_FALSE(block.parityCheck || block.outxCtsFlow || block.outxDsrFlow || block.dtrControl ||
                 block.dsrSensitivity || block.txContinueOnXoff || block.outX || block.inX || block.errorChar ||
                 block.nullStrip || block.rtsControl);
    const auto& timeouts = line.Timeouts();
    // A read of n bytes may last 20 * n + 1000 ms in all, or end after 1000 ms of silence between
    // two bytes.
    EXPECT_EQ(timeouts.readInterval, 1000u);
    EXPECT_EQ(timeouts.readTotalMultiplier, 20u);
    EXPECT_EQ(timeouts.readTotalConstant, 1000u);
    EXPECT_EQ(timeouts.writeTotalMultiplier, 20u);
    EXPECT_EQ(timeouts.writeTotalConstant, 1000u);
    // The discarded first byte waits 20 * 1 + 1000 ms on a silent line.
    EXPECT_EQ(clock.ElapsedMilliseconds(), 1020);
}

TEST(CloseChannel, FailedCancelAndCloseAreReportedWithTheirErrorNumbers) {
    ManualClock clock;
    FakeSerialLine line(clock);
    CommSetSimple port;
    ASSERT_TRUE(port.Open(nullptr));
    // Set after opening, so that only the purge and the closing meet the faults.
    line.failCancel = EIO;
    line.failClose = EBADF;
    line.failPurge = EINVAL;
    RecordingSink sink;
    // A purge that failed returns true as well; its error number appears just in the text, at
    // detail level.
    EXPECT_TRUE(PurgeChannel(port.Handle(), sink.get()));
    port.Close(sink.get());
    // The port gives up its handle even when the platform's close fails.
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(sink.Entries(), (Entries{
                                  {atDetail, L" Going to purge handle ... "},
                                  {atDetail, L"purge IO ko with error nr 22.\n"},
                                  {atDetail, L" Handle closure: going to cancel IO ... "},
                                  {atDetail, L"cancel IO ko with error nr 5 "},
                                  {atDetail, L"going to close handle ... "},
                                  {atDetail, L"handle closure ko with error nr 9.\n"},
                              }));
}

TEST(PauseSeconds, SleepsWholeMillisecondsThroughTheClock) {
    ManualClock clock;
    // 0.02 s becomes 20 ms on the manual clock; nothing really sleeps.
    PauseSeconds(BlockPause());
    EXPECT_EQ(clock.ElapsedMilliseconds(), 20);
    PauseSeconds(1.2345);
    // 1234.5 ms is cut to 1234, not rounded up.
    EXPECT_EQ(clock.ElapsedMilliseconds(), 20 + 1234);
    EXPECT_EQ(BlockPause(), 0.02);
}
