/*
 * Checks the termios serial device against a pseudo-terminal, with the test holding the master
 * side and the device opened on the slave side. Plain table tests cover port names and the read
 * deadline. The fixture tests then check settings, transfers, time-outs, purging and exclusive use
 * on a live line. OpenLine sets the time-outs first and then, unless told otherwise, the raw
 * settings. Timing checks leave wide upper margins so that a busy machine does not fail them.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/serial/SerialDevice.h"
#include "platform/serial/TermiosDevice.h"
#include "tests/support/PseudoTerminal.h"

using namespace Dravenco;
using namespace Dravenco::Platform;
using Dravenco::Testing::PseudoTerminal;

namespace {

constexpr uint32_t readWrite = genericRead | genericWrite;
// The port's own time-outs.
constexpr DeviceTimeouts lineTimeouts{1000, 20, 1000, 20, 1000};

long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

class OnPseudoTerminal : public ::testing::Test {
protected:
    // Opened with the line's time-outs, raw without flow control unless asked to leave the settings alone.
    SerialDevicePtr OpenLine(bool raw = true) {
        auto device = OpenTermiosDevice(pty_.SlavePath(), readWrite, 0);
        EXPECT_TRUE(device) << errno;
        // An ASSERT cannot be used in a function that returns a value, so a null device goes back
        // and the tests assert on it.
        if (!device) return device;
        EXPECT_TRUE(device->SetTimeouts(lineTimeouts));
        DeviceControlBlock block;
        if (raw) {
            // The block is read first so that the fields not changed below go back with the values
            // the line already has.
            EXPECT_TRUE(device->GetControlBlock(block));
            block.outxCtsFlow = block.outX = block.inX = block.parityCheck = false;
            EXPECT_TRUE(device->SetControlBlock(block));
        }
        return device;
    }
    PseudoTerminal pty_;
};

}  // namespace

TEST(DevicePathOfPort, ComNamesMapToTheConfiguredPortOrTheSerialDevice) {
    // The tests share one environment, so a configured port must be cleared before the plain
    // mapping can be seen.
    unsetenv("X571M_SERIAL_PORT");
    EXPECT_EQ(DevicePathOfPort("COM1"), "/dev/ttyS0");
    // COM numbers count from 1 and ttyS numbers from 0, so COM12 becomes ttyS11. COM0 would give
    // -1 and therefore stays as it is, like other names that do not fit the pattern.
    EXPECT_EQ(DevicePathOfPort("COM12"), "/dev/ttyS11");
    EXPECT_EQ(DevicePathOfPort("/dev/ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(DevicePathOfPort("COMX"), "COMX");
    EXPECT_EQ(DevicePathOfPort("COM2147483647"), "/dev/ttyS2147483646");
    EXPECT_EQ(DevicePathOfPort("COM4294967297"), "COM4294967297");  // would wrap round to COM1
    EXPECT_EQ(DevicePathOfPort("COM0"), "COM0");
    setenv("X571M_SERIAL_PORT", "/dev/pts/42", 1);
    // The configured port stands in for COM names, while a device path is kept as given.
    EXPECT_EQ(DevicePathOfPort("COM1"), "/dev/pts/42");
    EXPECT_EQ(DevicePathOfPort("/dev/ttyUSB0"), "/dev/ttyUSB0");
    // An empty value counts as not configured.
    setenv("X571M_SERIAL_PORT", "", 1);
    EXPECT_EQ(DevicePathOfPort("COM1"), "/dev/ttyS0");
}

TEST(ReadGivesUpAt, TotalLimitOrSilenceAfterTheLastByteWhicheverComesFirst) {
    // Times are milliseconds from the start of the read. No lastByteAt means that nothing has
    // arrived yet, and no givesUpAt means that the read has no deadline.
    struct Case {
        DeviceTimeouts timeouts;
        std::size_t count;
        std::optional<long long> lastByteAt;
        std::optional<long long> givesUpAt;
    };
    // The total is multiplier * count + constant, and the silence limit is lastByteAt + interval;
    // the earlier one wins. For 42 bytes the total is 20 * 42 + 1000 = 1840, so a byte at 300
    // gives 1300, while one at 1500 would give 2500 and loses. A zero interval, or a total with
    // both parts zero, sets no limit. The last entry needs more than 32 bits: 4294967295 * 1 +
    // 4294967295 = 8589934590.
    const Case cases[] = {
        {lineTimeouts, 1, std::nullopt, 1020},     // 20 * 1 + 1000
        {lineTimeouts, 42, std::nullopt, 1840},    // silence alone never ends it before a byte
        {lineTimeouts, 42, 300, 1300},             // a second of silence after the byte at 300
        {lineTimeouts, 42, 1500, 1840},            // the total comes first
        {lineTimeouts, 0, std::nullopt, 1000},
        {{1000, 0, 0, 0, 0}, 5, std::nullopt, std::nullopt},  // no total limit: waits for the first byte
        {{1000, 0, 0, 0, 0}, 5, 7, 1007},
        {{0, 0, 200, 0, 0}, 5, 150, 200},          // no interval limit
        {{0, 20, 0, 0, 0}, 3, std::nullopt, 60},   // the multiplier alone
        {{0, 0, 0, 0, 0}, 5, 10, std::nullopt},    // no limit at all
        {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0}, 1, std::nullopt, 2 * 4294967295LL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadGivesUpAt(c.timeouts, c.count, c.lastByteAt), c.givesUpAt)
            << c.count << " bytes, interval " << c.timeouts.readInterval << ", last byte at "
            << c.lastByteAt.value_or(-1);
}

TEST(OpenTermiosDevice, RefusesWhatIsNotATerminal) {
    errno = 0;
    EXPECT_EQ(OpenTermiosDevice("/nonexistent/ttyS0", readWrite, 0), nullptr);
    EXPECT_EQ(errno, ENOENT);
    // /dev/null can be opened, so this refusal comes from the terminal check and not from open.
    EXPECT_EQ(OpenTermiosDevice("/dev/null", readWrite, 0), nullptr);
    EXPECT_EQ(errno, ENOTTY);
}

TEST_F(OnPseudoTerminal, ControlBlockBecomesRaw8N1WithoutFlowControl) {
    // Start from a cooked line with flow control, as another program may leave
    // it (a pseudo-terminal keeps 8 bits without parity whatever it is told).
    termios cooked{};
    // On Linux the settings reached through the master are those of the slave, so the test can
    // prepare and inspect the line without opening it a second time.
    ASSERT_EQ(tcgetattr(pty_.Master(), &cooked), 0);
    cooked.c_lflag |= ICANON | ECHO | ISIG;
    cooked.c_iflag |= IXON | IXOFF | ICRNL | INPCK;
    cooked.c_cflag |= CRTSCTS | CSTOPB;
    cfsetospeed(&cooked, B1200);
    cfsetispeed(&cooked, B1200);
    ASSERT_EQ(tcsetattr(pty_.Master(), TCSANOW, &cooked), 0);

    // Opened without the raw settings, so that the block read next shows the prepared line.
    auto device = OpenLine(false);
    ASSERT_TRUE(device);
    DeviceControlBlock block;
    ASSERT_TRUE(device->GetControlBlock(block));
    EXPECT_EQ(block.baudRate, 1200u);
    EXPECT_EQ(block.stopBits, 2u);
    EXPECT_FALSE(block.binary);
    EXPECT_TRUE(block.outxCtsFlow && block.outX && block.inX && block.parityCheck);
    block.baudRate = 9600;
    block.byteSize = 8;
    block.parity = 0;
    // In this block 0 asks for one stop bit, while the two set above were read as 2.
    block.stopBits = 0;
    block.outxCtsFlow = block.outX = block.inX = block.parityCheck = false;
    ASSERT_TRUE(device->SetControlBlock(block));

    pty_.ExpectRaw9600Line();

    // No termios speed constant exists for 12345, and the device must refuse it rather than pick a
    // near one.
    block.baudRate = 12345;
    EXPECT_FALSE(device->SetControlBlock(block));
    EXPECT_EQ(device->LastError(), EINVAL);
}

// A pseudo-terminal has no modem lines, so that DTR and RTS really drop can
// only be seen on a serial port; what shows here is that the line no longer
// hangs up at close and that the refused line request does not fail the opening.
TEST_F(OnPseudoTerminal, OpeningLeavesTheLineWithoutHangUpOnClose) {
    termios settings{};
    ASSERT_EQ(tcgetattr(pty_.Master(), &settings), 0);
    settings.c_cflag |= HUPCL;
    ASSERT_EQ(tcsetattr(pty_.Master(), TCSANOW, &settings), 0);

    // HUPCL is set once, before the loop. The second round therefore shows that closing does not
    // bring it back for the next opening.
    for (int opening = 0; opening < 2; ++opening) {
        auto device = OpenLine();
        ASSERT_TRUE(device);
        ASSERT_EQ(tcgetattr(pty_.Master(), &settings), 0);
        EXPECT_FALSE(settings.c_cflag & HUPCL) << "opening " << opening;
        EXPECT_TRUE(device->Close());
    }
}

TEST_F(OnPseudoTerminal, BytesPassBothWaysUnchanged) {
    auto device = OpenLine();
    ASSERT_TRUE(device);
    // All 256 values are sent because a line that is not raw treats some as special: 0x11 and 0x13
    // are flow control, 0x03 raises a signal and 0x0D may turn into 0x0A.
    const VUC all = [] {
        VUC bytes;
        for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<unsigned char>(i));
        return bytes;
    }();
    ASSERT_TRUE(device->Write(all));
    EXPECT_EQ(pty_.Read(256, 2000), std::string(all.begin(), all.end()));
    pty_.Write(std::string(all.begin(), all.end()));
    VUC received;
    ASSERT_TRUE(device->Read(256, received));
    EXPECT_EQ(received, all);
}

TEST_F(OnPseudoTerminal, ReadEndsOnItsCountWithoutWaiting) {
    auto device = OpenLine();
    ASSERT_TRUE(device);
    pty_.Write("abcdef");
    VUC received;
    const auto start = std::chrono::steady_clock::now();
    // Three of the six bytes are taken, and the other three must still be there for the next read.
    ASSERT_TRUE(device->Read(3, received));
    EXPECT_EQ(received, (VUC{'a', 'b', 'c'}));
    // 900 ms is below both the silence limit of 1000 and the total of 20 * 3 + 1000 = 1060, so a
    // read that waited for either would fail here.
    EXPECT_LT(MillisecondsSince(start), 900);
    ASSERT_TRUE(device->Read(3, received));
    EXPECT_EQ(received, (VUC{'d', 'e', 'f'}));
}

TEST_F(OnPseudoTerminal, SilentReadEndsAfterItsTotalTime) {
    auto device = OpenLine();
    ASSERT_TRUE(device);
    // Starts out filled, to show that a read which gets nothing empties the vector. Running out of
    // time is a success with no bytes, not an error.
    VUC received{1, 2};
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(device->Read(25, received));  // 20 * 25 + 1000 = 1500 ms
    const auto elapsed = MillisecondsSince(start);
    EXPECT_TRUE(received.empty());
    EXPECT_GE(elapsed, 1400);
    EXPECT_LT(elapsed, 4000);
}

TEST_F(OnPseudoTerminal, ReadEndsAfterASecondOfSilenceFollowingAByte) {
    auto device = OpenLine();
    ASSERT_TRUE(device);
    // The silence limit starts anew with each byte. The colon at 300 ms moves the end to 1300, and
    // the zero at about 800 comes in time to move it to about 1800.
    std::thread talker([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pty_.Write(":");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        pty_.Write("0");
    });
    VUC received;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(device->Read(200, received));  // the total limit alone would be 5 s
    const auto elapsed = MillisecondsSince(start);
    talker.join();
    EXPECT_EQ(received, (VUC{':', '0'}));
    EXPECT_GE(elapsed, 1700);  // 300 + 500 + 1000
    EXPECT_LT(elapsed, 4000);
}

TEST_F(OnPseudoTerminal, WriteThatCannotGoOutFailsAfterItsTime) {
    auto device = OpenLine();
    ASSERT_TRUE(device);
    // Without a part per byte the write gets 300 ms whatever its length. At 20 ms a byte, these
    // 1048576 bytes would be allowed almost six hours.
    ASSERT_TRUE(device->SetTimeouts({1000, 20, 1000, 0, 300}));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(device->Write(VUC(1 << 20, 'x')));  // nobody reads the master
    EXPECT_EQ(device->LastError(), ETIMEDOUT);
    EXPECT_LT(MillisecondsSince(start), 4000);
}

TEST_F(OnPseudoTerminal, CancelDropsPendingInputAndPurgeWithoutActionsDoesNothing) {
    auto device = OpenLine();
    ASSERT_TRUE(device);
    pty_.Write("late answer");
    // Gives the text time to reach the slave side, so that the calls below have pending input to
    // act on.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(device->Purge(0));
    VUC received;
    // A fixed total of 200 ms keeps the last read, which finds nothing, short.
    ASSERT_TRUE(device->SetTimeouts({0, 0, 200, 0, 0}));
    ASSERT_TRUE(device->Read(1, received));
    EXPECT_EQ(received, VUC{'l'});
    // Ten bytes are still waiting here, and the empty read afterwards shows that they were
    // dropped.
    EXPECT_TRUE(device->CancelIo());
    ASSERT_TRUE(device->Read(1, received));
    EXPECT_TRUE(received.empty());
}

TEST_F(OnPseudoTerminal, ExclusiveWhileOpenAndClearedBeforeClose) {
    auto device = OpenLine();
    ASSERT_TRUE(device);
    if (geteuid() != 0) {
        // Only root passes an exclusive line.
        EXPECT_EQ(OpenTermiosDevice(pty_.SlavePath(), readWrite, 0), nullptr);
        EXPECT_EQ(errno, EBUSY);
    }
    const int other = open(pty_.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    int exclusive = -1;
    ASSERT_EQ(ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);

    // The other descriptor keeps the terminal alive over this close. The flag read afterwards is
    // thus cleared by Close itself, and has not just vanished with the last user.
    EXPECT_TRUE(device->Close());
    ASSERT_EQ(ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    close(other);

    auto again = OpenTermiosDevice(pty_.SlavePath(), readWrite, 0);
    EXPECT_TRUE(again);
    // The new device may have been given the descriptor number of the closed one. The old object
    // must therefore refuse by itself, or it could close or read a line that is no longer its own.
    EXPECT_FALSE(device->Close());
    EXPECT_EQ(device->LastError(), EBADF);
    VUC received;
    EXPECT_FALSE(device->Read(1, received));
}

TEST(SerialOpener, AnInstalledOpenerReplacesTheTerminal) {
    std::string asked;
    // The opener receives the port name as asked, before any mapping to a device path. It refers
    // to the local variable asked, so it must be uninstalled before this test returns.
    SetSerialOpener([&](const std::string& name, uint32_t, uint32_t) {
        asked = name;
        errno = EACCES;
        return SerialDevicePtr();
    });
    EXPECT_EQ(OpenSerialDevice("COM1", readWrite, 0), nullptr);
    EXPECT_EQ(asked, "COM1");
    // A null opener brings the terminal back. The change from EACCES to ENOENT shows that the
    // configured path was really tried.
    SetSerialOpener(nullptr);
    setenv("X571M_SERIAL_PORT", "/nonexistent/tty", 1);
    EXPECT_EQ(OpenSerialDevice("COM1", readWrite, 0), nullptr);
    EXPECT_EQ(errno, ENOENT);
}
