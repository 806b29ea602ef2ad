/*
 * Opens a pseudo-terminal master, sets the line raw and keeps a slave descriptor of its own beside
 * it. Write and Read work on the master, so they are the far end of the line that the code under
 * test opens by SlavePath. The settings belong to the pair, which is why the master can both set
 * them and check them.
 */
#include "tests/support/PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace Dravenco::Testing {

PseudoTerminal::PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("PseudoTerminal: no pseudo-terminal");
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error("PseudoTerminal: no slave name");
    slavePath_ = name;
    // Raw from the start, like a serial line: a pseudo-terminal begins cooked.
    termios raw{};
    // Left cooked, the line would echo what the test writes and hold it back until a newline.
    if (tcgetattr(master_, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(master_, TCSANOW, &raw);
    }
    hold_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (hold_ < 0) throw std::runtime_error("PseudoTerminal: cannot hold " + slavePath_);
}

PseudoTerminal::~PseudoTerminal() {
    close(hold_);
    close(master_);
}

void PseudoTerminal::Write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(master_, bytes.data() + done, bytes.size() - done);
        // An interrupted write is tried again from the same place; a short one goes on after the
        // bytes taken.
        if (put < 0 && errno != EINTR) throw std::runtime_error("PseudoTerminal: write failed");
        if (put > 0) done += static_cast<std::size_t>(put);
    }
}

std::string PseudoTerminal::Read(std::size_t count, int waitMilliseconds) {
    std::string received;
    while (received.size() < count) {
        pollfd entry{master_, POLLIN, 0};
        // The wait starts anew for each chunk: with 100 ms, bytes that come 90 ms apart are still
        // collected up to count.
        if (poll(&entry, 1, waitMilliseconds) <= 0 || !(entry.revents & POLLIN)) break;
        char buffer[256];
        // Takes no more than is still asked for, leaving the rest for the next call: a count of
        // 300 reads at most 256 bytes, then the other 44.
        const ssize_t got = read(master_, buffer, std::min(sizeof buffer, count - received.size()));
        if (got <= 0) break;
        received.append(buffer, static_cast<std::size_t>(got));
    }
    return received;
}

void PseudoTerminal::ExpectRaw9600Line() const {
    termios line{};
    // A failed ASSERT leaves the function, so the checks below do not run on a zeroed structure.
    ASSERT_EQ(tcgetattr(master_, &line), 0);
    EXPECT_EQ(cfgetospeed(&line), B9600);
    EXPECT_EQ(cfgetispeed(&line), B9600);
    EXPECT_EQ(line.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(line.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL | INPCK | ISTRIP), 0u);
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
}

}  // namespace Dravenco::Testing
