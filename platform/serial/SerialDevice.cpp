#include "platform/serial/SerialDevice.h"

#include <cstdlib>

namespace Dravenco::Platform {

std::string DevicePathOfPort(const std::string& portName) {
    if (portName.size() > 3 && portName.compare(0, 3, "COM") == 0 &&
        portName.find_first_not_of("0123456789", 3) == std::string::npos) {
        if (const char* configured = std::getenv("X571M_SERIAL_PORT"); configured && *configured)
            return configured;
        const int number = std::atoi(portName.c_str() + 3);
        if (number >= 1) return "/dev/ttyS" + std::to_string(number - 1);
    }
    return portName;
}

}  // namespace Dravenco::Platform
