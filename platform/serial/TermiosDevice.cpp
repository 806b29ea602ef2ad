#include "platform/serial/TermiosDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>
#include <optional>

#include "core/Cancellation.h"

namespace Dravenco::Platform {
namespace {

// The executor may be stopped while it waits on the line, and only then.
int CancellablePoll(pollfd* entries, nfds_t count, int milliseconds) {
    CancellationWindow wait;
    return poll(entries, count, milliseconds);
}

using SteadyClock = std::chrono::steady_clock;

struct Speed {
    uint32_t baud;
    speed_t code;
};
constexpr Speed speeds[] = {
    {110, B110},     {300, B300},     {600, B600},     {1200, B1200},     {2400, B2400},   {4800, B4800},
    {9600, B9600},   {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

std::optional<speed_t> SpeedCode(uint32_t baud) {
    for (const Speed& speed : speeds)
        if (speed.baud == baud) return speed.code;
    return std::nullopt;
}

uint32_t BaudOf(speed_t code) {
    for (const Speed& speed : speeds)
        if (speed.code == code) return speed.baud;
    return 0;
}

// Milliseconds left until the deadline, never below 0; -1 (no limit) without one.
int MillisecondsLeft(const std::optional<SteadyClock::time_point>& deadline) {
    if (!deadline) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - SteadyClock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

std::optional<SteadyClock::time_point> TotalDeadline(uint32_t multiplier, uint32_t constant, std::size_t count) {
    if (multiplier == 0 && constant == 0) return std::nullopt;
    return SteadyClock::now() + std::chrono::milliseconds(static_cast<long long>(multiplier) * count + constant);
}

class TermiosDevice final : public SerialDevice {
public:
    explicit TermiosDevice(int fd) : fd_(fd) {}
    ~TermiosDevice() override {
        if (fd_ >= 0) Close();
    }

    bool GetControlBlock(DeviceControlBlock& block) override {
        termios settings{};
        if (tcgetattr(fd_, &settings) != 0) return Failed();
        block.baudRate = BaudOf(cfgetospeed(&settings));
        switch (settings.c_cflag & CSIZE) {
            case CS5: block.byteSize = 5; break;
            case CS6: block.byteSize = 6; break;
            case CS7: block.byteSize = 7; break;
            default: block.byteSize = 8; break;
        }
        block.parity = 0;
        if (settings.c_cflag & PARENB) {
            const bool odd = settings.c_cflag & PARODD;
            block.parity = (settings.c_cflag & CMSPAR) ? (odd ? 3 : 4) : (odd ? 1 : 2);
        }
        block.stopBits = (settings.c_cflag & CSTOPB) ? 2 : 0;
        block.binary = !(settings.c_lflag & ICANON);
        block.parityCheck = settings.c_iflag & INPCK;
        block.outxCtsFlow = settings.c_cflag & CRTSCTS;
        block.outX = settings.c_iflag & IXON;
        block.inX = settings.c_iflag & IXOFF;
        return true;
    }

    // Always raw: a Windows port has no other mode. DSR flow, DTR and RTS
    // control, error-character replacement, NUL stripping and abort-on-error
    // have no termios counterpart; DTR and RTS were switched off at opening
    // and stay off (HUPCL stays cleared: cfmakeraw leaves it alone).
    bool SetControlBlock(const DeviceControlBlock& block) override {
        termios settings{};
        if (tcgetattr(fd_, &settings) != 0) return Failed();
        const auto speed = SpeedCode(block.baudRate);
        if (!speed || block.byteSize < 5 || block.byteSize > 8 || block.parity > 4 || block.stopBits > 2)
            return Failed(EINVAL);
        cfmakeraw(&settings);
        cfsetispeed(&settings, *speed);
        cfsetospeed(&settings, *speed);
        settings.c_cflag |= CLOCAL | CREAD;
        settings.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
        constexpr tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
        settings.c_cflag |= sizes[block.byteSize - 5];
        switch (block.parity) {
            case 1: settings.c_cflag |= PARENB | PARODD; break;
            case 2: settings.c_cflag |= PARENB; break;
            case 3: settings.c_cflag |= PARENB | CMSPAR | PARODD; break;
            case 4: settings.c_cflag |= PARENB | CMSPAR; break;
            default: break;
        }
        if (block.stopBits != 0) settings.c_cflag |= CSTOPB;
        if (block.outxCtsFlow) settings.c_cflag |= CRTSCTS;
        settings.c_iflag &= ~(INPCK | IXON | IXOFF);
        if (block.parityCheck) settings.c_iflag |= INPCK;
        if (block.outX) settings.c_iflag |= IXON;
        if (block.inX) settings.c_iflag |= IXOFF;
        // Reads wait in poll(), never in the driver.
        settings.c_cc[VMIN] = 0;
        settings.c_cc[VTIME] = 0;
        if (tcsetattr(fd_, TCSANOW, &settings) != 0) return Failed();
        return true;
    }

    bool GetTimeouts(DeviceTimeouts& timeouts) override {
        if (fd_ < 0) return Failed(EBADF);
        timeouts = timeouts_;
        return true;
    }

    bool SetTimeouts(const DeviceTimeouts& timeouts) override {
        if (fd_ < 0) return Failed(EBADF);
        timeouts_ = timeouts;
        return true;
    }

    bool Read(std::size_t count, VUC& received) override {
        received.clear();
        if (fd_ < 0) return Failed(EBADF);
        const auto start = SteadyClock::now();
        const auto sinceStart = [start] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count();
        };
        std::optional<long long> lastByteAt;
        unsigned char buffer[256];
        while (received.size() < count) {
            const auto givesUpAt = ReadGivesUpAt(timeouts_, count, lastByteAt);
            const int wait =
                givesUpAt ? static_cast<int>(std::clamp<long long>(*givesUpAt - sinceStart(), 0, 1 << 30)) : -1;
            if (wait == 0) break;
            const int ready = Poll(POLLIN, wait);
            if (ready < 0) return false;
            if (ready == 0) break;
            const std::size_t wanted = std::min(count - received.size(), sizeof buffer);
            const ssize_t got = read(fd_, buffer, wanted);
            if (got > 0) {
                received.insert(received.end(), buffer, buffer + got);
                lastByteAt = sinceStart();
            } else if (got == 0) {
                return Failed(EIO);  // the line hung up
            } else if (errno != EAGAIN && errno != EINTR) {
                return Failed();
            }
        }
        return true;
    }

    bool Write(const VUC& bytes) override {
        if (fd_ < 0) return Failed(EBADF);
        const auto deadline =
            TotalDeadline(timeouts_.writeTotalMultiplier, timeouts_.writeTotalConstant, bytes.size());
        std::size_t written = 0;
        while (written < bytes.size()) {
            const int ready = Poll(POLLOUT, MillisecondsLeft(deadline));
            if (ready < 0) return false;
            if (ready == 0) return Failed(ETIMEDOUT);
            const ssize_t put = write(fd_, bytes.data() + written, bytes.size() - written);
            if (put > 0) {
                written += static_cast<std::size_t>(put);
            } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
                return Failed();
            }
        }
        return true;
    }

    bool CancelIo() override { return tcflush(fd_, TCIOFLUSH) == 0 || Failed(); }

    // Input and output are synchronous, so there is never a pending operation to abort.
    bool Purge(unsigned purgeFlags) override {
        const bool input = purgeFlags & purgeRxClear, output = purgeFlags & purgeTxClear;
        if (!input && !output) return fd_ >= 0 || Failed(EBADF);
        const int queue = input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH;
        return tcflush(fd_, queue) == 0 || Failed();
    }

    // The exclusive flag goes first: left set it would refuse the next opening
    // to anyone but root.
    bool Close() override {
        if (fd_ < 0) return Failed(EBADF);
        bool ok = ioctl(fd_, TIOCNXCL) == 0;
        int error = errno;
        if (close(fd_) != 0) {
            ok = false;
            error = errno;
        }
        fd_ = -1;
        return ok || Failed(error);
    }

    int LastError() const override { return lastError_; }

private:
    bool Failed(int error) {
        lastError_ = error;
        return false;
    }
    bool Failed() { return Failed(errno); }

    // poll() for one event with a wait in milliseconds (-1: no limit): 1 when
    // ready, 0 on time-out, -1 on failure (a hang-up without data included).
    int Poll(short event, int wait) {
        const auto deadline = wait < 0 ? std::nullopt
                                       : std::optional(SteadyClock::now() + std::chrono::milliseconds(wait));
        while (true) {
            pollfd entry{fd_, event, 0};
            const int result = CancellablePoll(&entry, 1, MillisecondsLeft(deadline));
            if (result < 0 && errno == EINTR) continue;
            if (result == 0) return 0;
            if (result > 0 && (entry.revents & event)) return 1;
            if (result > 0) Failed(entry.revents & POLLNVAL ? EBADF : EIO);
            else Failed();
            return -1;
        }
    }

    int fd_;
    DeviceTimeouts timeouts_;
    int lastError_ = 0;
};

int OpenFlags(uint32_t desiredAccess) {
    const bool reads = desiredAccess & genericRead, writes = desiredAccess & genericWrite;
    return (reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY) | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
}

// The port is opened for every exchange: the driver must neither drop DTR at
// each close (HUPCL) nor leave DTR and RTS raised as every opening does. A
// repeater reset by DTR would lose its mode, an RS-485 adapter steered by RTS
// would stay in transmit. A pseudo-terminal has no modem lines and refuses
// the line request with ENOTTY; that alone is not a failure.
bool ModemLinesOff(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) return false;
    if (settings.c_cflag & HUPCL) {
        settings.c_cflag &= ~HUPCL;
        if (tcsetattr(fd, TCSANOW, &settings) != 0) return false;
    }
    const int lines = TIOCM_DTR | TIOCM_RTS;
    return ioctl(fd, TIOCMBIC, &lines) == 0 || errno == ENOTTY;
}

}  // namespace

SerialDevicePtr OpenTermiosDevice(const std::string& path, uint32_t desiredAccess, uint32_t shareMode) {
    const int fd = open(path.c_str(), OpenFlags(desiredAccess));
    if (fd < 0) return nullptr;
    if (!isatty(fd) || (shareMode == 0 && ioctl(fd, TIOCEXCL) != 0) || !ModemLinesOff(fd)) {
        const int error = errno;
        ioctl(fd, TIOCNXCL);
        close(fd);
        errno = error;
        return nullptr;
    }
    return std::make_shared<TermiosDevice>(fd);
}

}  // namespace Dravenco::Platform
