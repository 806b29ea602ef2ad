/*
 * Holds the port's name and handle and leaves opening, closing and purging to the channel
 * functions; every caller of TheCommSetSimple shares one instance.
 */
#include "comm/CommSet.h"

#include <utility>

namespace SerComm {

std::string CommSetSimple::SetPortName(const std::string& name) { return std::exchange(portName, name); }

bool CommSetSimple::Open(SerCommAct* sink) {
    // The old handle stays in place during the call, so OpenChannel can see and close it first.
    portHandle = OpenChannel(*this, sink);
    return portHandle != nullptr;
}

void CommSetSimple::Close(SerCommAct* sink) {
    CloseChannel(portHandle, sink);
    portHandle = nullptr;
}

bool CommSetSimple::Purge(SerCommAct* sink) { return PurgeChannel(portHandle, sink); }

PortHandle CommSetSimple::SetHandle(PortHandle handle) { return std::exchange(portHandle, std::move(handle)); }

CommSetSimple& TheCommSetSimple() {
    static CommSetSimple port;
    return port;
}

}  // namespace SerComm
