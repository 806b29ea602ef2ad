#pragma once
// What the port code needs of an open serial device, modelled on the Windows
// serial handle the program was designed for: its line settings (the device
// control block), its time-outs, reads and writes under those time-outs,
// cancellation, purge and closing, with the error number of the last failed call.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Bytes.h"

namespace Dravenco::Platform {

// The line settings of a device, as the Windows device control block names them.
struct DeviceControlBlock {
    uint32_t baudRate = 0;
    uint32_t byteSize = 8;
    uint32_t parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    uint32_t stopBits = 0;  // 0 one, 1 one and a half, 2 two
    bool binary = true;
    bool parityCheck = false;
    bool outxCtsFlow = false;
    bool outxDsrFlow = false;
    bool dtrControl = false;
    bool dsrSensitivity = false;
    bool txContinueOnXoff = false;
    bool outX = false;
    bool inX = false;
    bool errorChar = false;
    bool nullStrip = false;
    bool rtsControl = false;
    bool abortOnError = false;
};

// In milliseconds; 0 switches a limit off. A read of n bytes ends on n bytes,
// on readInterval of silence after a byte, or after readTotalMultiplier * n +
// readTotalConstant in all; a write of n bytes gets writeTotalMultiplier * n +
// writeTotalConstant in all.
struct DeviceTimeouts {
    uint32_t readInterval = 0;
    uint32_t readTotalMultiplier = 0;
    uint32_t readTotalConstant = 0;
    uint32_t writeTotalMultiplier = 0;
    uint32_t writeTotalConstant = 0;
};

// When a read of `count` bytes under `timeouts` gives up, in milliseconds from
// its start: the total limit, or readInterval after the last byte once one has
// come (lastByteAt), whichever is first; empty when neither limit is set.
// The real port and the test's scripted line both follow this one rule.
std::optional<long long> ReadGivesUpAt(const DeviceTimeouts& timeouts, std::size_t count,
                                       std::optional<long long> lastByteAt);

// The access and sharing bits of a request to open a device.
inline constexpr uint32_t genericRead = 0x80000000;
inline constexpr uint32_t genericWrite = 0x40000000;
// What a purge clears or aborts.
inline constexpr unsigned purgeTxAbort = 0x1;
inline constexpr unsigned purgeRxAbort = 0x2;
inline constexpr unsigned purgeTxClear = 0x4;
inline constexpr unsigned purgeRxClear = 0x8;

class SerialDevice {
public:
    virtual ~SerialDevice() = default;

    virtual bool GetControlBlock(DeviceControlBlock& block) = 0;
    virtual bool SetControlBlock(const DeviceControlBlock& block) = 0;
    virtual bool GetTimeouts(DeviceTimeouts& timeouts) = 0;
    virtual bool SetTimeouts(const DeviceTimeouts& timeouts) = 0;
    // Up to count bytes under the time-outs: fewer, even none, is no failure.
    virtual bool Read(std::size_t count, VUC& received) = 0;
    // Fails when not every byte went out within the write time-out.
    virtual bool Write(const VUC& bytes) = 0;
    // Drops what is pending in both directions.
    virtual bool CancelIo() = 0;
    // purgeFlags: the purge bits above; none is a no-op.
    virtual bool Purge(unsigned purgeFlags) = 0;
    virtual bool Close() = 0;
    // The error number (errno) of the last call that failed.
    virtual int LastError() const = 0;
};

using SerialDevicePtr = std::shared_ptr<SerialDevice>;

// Opens the device behind a port name with the given access and share mode
// (0: exclusive); null on failure, with errno set.
using SerialOpener = std::function<SerialDevicePtr(const std::string& portName, uint32_t desiredAccess,
                                                   uint32_t shareMode)>;

// Through the opener installed for the process: the termios device unless a
// test installed another.
SerialDevicePtr OpenSerialDevice(const std::string& portName, uint32_t desiredAccess, uint32_t shareMode);
// Installs an opener for the whole process; an empty one puts the termios device back.
void SetSerialOpener(SerialOpener opener);

// The device behind a port name: "COMn" is $X571M_SERIAL_PORT when that is
// set, else /dev/ttyS<n-1>; any other name is taken as a path.
std::string DevicePathOfPort(const std::string& portName);

}  // namespace Dravenco::Platform
