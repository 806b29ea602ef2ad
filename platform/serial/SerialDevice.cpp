/*
 * Chooses the device behind a port name and works out when a read gives up. An installed opener
 * receives the port name as it stands; without one, the name is mapped to a path for the termios
 * device. The opener is shared by the whole process under a mutex.
 */
#include "platform/serial/SerialDevice.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <mutex>

#include "platform/serial/TermiosDevice.h"

namespace Dravenco::Platform {
namespace {

std::mutex openerMutex;
SerialOpener installedOpener;

}  // namespace

SerialDevicePtr OpenSerialDevice(const std::string& portName, uint32_t desiredAccess, uint32_t shareMode) {
    SerialOpener opener;
    {
        std::lock_guard<std::mutex> lock(openerMutex);
        // Copied so that it runs outside the lock: a slow opening blocks nobody, and an opener may
        // call SetSerialOpener itself.
        opener = installedOpener;
    }
    if (opener) return opener(portName, desiredAccess, shareMode);
    return OpenTermiosDevice(DevicePathOfPort(portName), desiredAccess, shareMode);
}

void SetSerialOpener(SerialOpener opener) {
    std::lock_guard<std::mutex> lock(openerMutex);
    installedOpener = std::move(opener);
}

std::optional<long long> ReadGivesUpAt(const DeviceTimeouts& timeouts, std::size_t count,
                                       std::optional<long long> lastByteAt) {
    std::optional<long long> end;
    // With multiplier 2, constant 50 and 10 bytes the total is 70; a last byte at 30 with interval
    // 20 ends the read at 50 instead.
    if (timeouts.readTotalMultiplier != 0 || timeouts.readTotalConstant != 0)
        end = static_cast<long long>(timeouts.readTotalMultiplier) * static_cast<long long>(count) +
              timeouts.readTotalConstant;
    if (lastByteAt && timeouts.readInterval != 0) {
        const long long silence = *lastByteAt + timeouts.readInterval;
        end = end ? std::min(*end, silence) : silence;
    }
    return end;
}

std::string DevicePathOfPort(const std::string& portName) {
    if (portName.size() > 3 && portName.compare(0, 3, "COM") == 0 &&
        portName.find_first_not_of("0123456789", 3) == std::string::npos) {
        if (const char* configured = std::getenv("X571M_SERIAL_PORT"); configured && *configured)
            return configured;
        // A number beyond int is no port: wrapped round, it would name another one.
        int number = 0;
        const auto parsed = std::from_chars(portName.data() + 3, portName.data() + portName.size(), number);
        // COM1 becomes /dev/ttyS0; COM0 or a number too large for int comes back unchanged as a
        // path.
        if (parsed.ec == std::errc() && number >= 1) return "/dev/ttyS" + std::to_string(number - 1);
    }
    return portName;
}

}  // namespace Dravenco::Platform
