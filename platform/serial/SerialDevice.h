#pragma once
// What the port code needs of an open serial device: its line settings, its
// time-outs, reads and writes under those time-outs, cancellation, purge and
// closing, with the error number of the last failed call.
#include <cstddef>
#include <string>

#include "core/Bytes.h"

namespace Dravenco::Platform {

// The line settings of a device (the fields the port code reads and writes).
struct DeviceControlBlock {
    unsigned baudRate = 0;
    unsigned byteSize = 0;
    unsigned parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    unsigned stopBits = 0;  // 0 one, 1 one and a half, 2 two
    bool binary = false;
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

// In milliseconds: a read of n bytes ends on n bytes, on readInterval of
// silence between two bytes, or after readTotalMultiplier * n +
// readTotalConstant in all; a write likewise with its two fields.
struct DeviceTimeouts {
    unsigned readInterval = 0;
    unsigned readTotalMultiplier = 0;
    unsigned readTotalConstant = 0;
    unsigned writeTotalMultiplier = 0;
    unsigned writeTotalConstant = 0;
};

class SerialDevice {
public:
    virtual ~SerialDevice() = default;

    virtual bool GetControlBlock(DeviceControlBlock& block) = 0;
    virtual bool SetControlBlock(const DeviceControlBlock& block) = 0;
    virtual bool SetTimeouts(const DeviceTimeouts& timeouts) = 0;
    virtual bool GetTimeouts(DeviceTimeouts& timeouts) = 0;
    // Reads up to count bytes under the time-outs; fewer (even none) is not a failure.
    virtual bool Read(std::size_t count, VUC& received) = 0;
    virtual bool Write(const VUC& bytes) = 0;
    virtual bool CancelIo() = 0;
    // purgeFlags: bits for abort/clear of transmit and receive; none is a no-op.
    virtual bool Purge(unsigned purgeFlags) = 0;
    virtual bool Close() = 0;
    // The error number of the last call that failed.
    virtual int LastError() const = 0;
};

// The device behind a Windows port name: "COMn" is $X571M_SERIAL_PORT when
// that is set, else /dev/ttyS<n-1>; any other name is taken as a path.
std::string DevicePathOfPort(const std::string& portName);

}  // namespace Dravenco::Platform
