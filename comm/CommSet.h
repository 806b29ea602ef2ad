#pragma once
// The serial port of the workstation: its fixed settings named as virtual
// operations, opened with fixed settings and time-outs and closed with
// cancellation of pending input and output, every step reported to a progress sink.
#include <cstdint>
#include <memory>
#include <string>

#include "comm/ExchangeWaits.h"
#include "core/SerCommAct.h"
#include "platform/serial/SerialDevice.h"

namespace SerComm {

// The platform handle of an open port; null when the port is closed.
using PortHandle = Dravenco::Platform::SerialDevicePtr;

// The activity-log text of a port that would not open, after the time stamp.
inline constexpr const wchar_t* kPortNotOpenText = L" Impossible to open serial port.";

class CommSet {
public:
    virtual std::string SetPortName(const std::string& name) = 0;  // returns the previous name
    virtual std::string PortName() const = 0;
    virtual uint32_t DesiredAccess() const = 0;
    virtual uint32_t ShareMode() const = 0;
    virtual uint32_t BaudRate() const = 0;
    virtual uint32_t ByteSize() const = 0;
    virtual uint32_t Parity() const = 0;
    virtual uint32_t StopBits() const = 0;
    virtual bool Open(SerCommAct* sink) = 0;
    virtual void Close(SerCommAct* sink) = 0;
    virtual bool Purge(SerCommAct* sink) = 0;
    virtual bool IsOpen() const = 0;
    // The platform handle of a port that keeps one (CommSetWithHandle); null otherwise.
    virtual PortHandle Handle() const { return nullptr; }
    virtual ~CommSet() = default;
};

class CommSetWithHandle : public CommSet {
public:
    PortHandle Handle() const override = 0;
    virtual PortHandle SetHandle(PortHandle handle) = 0;  // returns the previous handle
};

// COM1 at 9600 baud, 8 data bits, no parity, one stop bit, read and write, exclusive.
class CommSetSimple : public CommSetWithHandle {
public:
    std::string SetPortName(const std::string& name) override;
    std::string PortName() const override { return portName; }
    uint32_t DesiredAccess() const override { return desiredAccess; }
    uint32_t ShareMode() const override { return shareMode; }
    uint32_t BaudRate() const override { return baudRate; }
    uint32_t ByteSize() const override { return byteSize; }
    uint32_t Parity() const override { return parity; }
    uint32_t StopBits() const override { return stopBits; }
    // Opens with OpenChannel; true when a handle was obtained.
    bool Open(SerCommAct* sink) override;
    // Closes with CloseChannel; the handle is null afterwards in any case.
    void Close(SerCommAct* sink) override;
    bool Purge(SerCommAct* sink) override;
    bool IsOpen() const override { return portHandle != nullptr; }
    PortHandle Handle() const override { return portHandle; }
    PortHandle SetHandle(PortHandle handle) override;

private:
    std::string portName = "COM1";
    uint32_t desiredAccess = Dravenco::Platform::genericRead | Dravenco::Platform::genericWrite;
    uint32_t shareMode = 0;
    uint32_t baudRate = 9600;
    uint32_t byteSize = 8;
    uint32_t parity = 0;
    uint32_t stopBits = 0;
    PortHandle portHandle;
};

// The one port of the process, used by every exchange.
CommSetSimple& TheCommSetSimple();

// An open and configured handle, or null. A port still open (left so by a
// killed thread) is closed first. Waits up to about a second for the line,
// whose first byte it discards.
PortHandle OpenChannel(CommSet& port, SerCommAct* sink);
// Cancels pending input and output and closes; failures are reported, never thrown.
bool CloseChannel(const PortHandle& handle, SerCommAct* sink);
bool PurgeChannel(const PortHandle& handle, SerCommAct* sink);

}  // namespace SerComm
