#pragma once
// A serial device on a POSIX terminal: raw mode, the Windows time-outs
// emulated with poll(), exclusive (TIOCEXCL) while open.
#include "platform/serial/SerialDevice.h"

namespace Dravenco::Platform {

// Opens the terminal at path; null on failure, with errno set.
SerialDevicePtr OpenTermiosDevice(const std::string& path, uint32_t desiredAccess, uint32_t shareMode);

}  // namespace Dravenco::Platform
