/*
 * Turns a port's settings into an open, configured device handle and takes such a handle down
 * again. OpenChannel reads the device's control block, lets SetLineSettings overwrite the line
 * fields, writes the block back and then sets the time-outs; a failure at one of these steps
 * closes the handle and gives null, so a caller never gets a half-configured one. Closing and
 * purging report a refused call only as text to the sink and still return true.
 */
#include "comm/CommSet.h"

#include "core/TextConvert.h"

namespace SerComm {
namespace {

using Dravenco::IntToWStr;
using Dravenco::Platform::DeviceControlBlock;

// Works on the block just read from the device, so a field not set here keeps the device's value.
// Flow control is off, by signal lines and by characters alike.
void SetLineSettings(const CommSet& port, DeviceControlBlock& block) {
    block.baudRate = port.BaudRate();
    block.byteSize = port.ByteSize();
    block.parity = port.Parity();
    block.stopBits = port.StopBits();
    block.binary = true;
    block.parityCheck = false;
    block.outxCtsFlow = false;
    block.outxDsrFlow = false;
    block.dtrControl = false;
    block.dsrSensitivity = false;
    block.txContinueOnXoff = false;
    block.outX = false;
    block.inX = false;
    block.errorChar = false;
    block.nullStrip = false;
    block.rtsControl = false;
    block.abortOnError = true;
}

}  // namespace

PortHandle OpenChannel(CommSet& port, SerCommAct* sink) {
    if (port.IsOpen()) {
        Act(sink, atErr, L" Trying to open an already open handle! Going to close it before proceeding.\n");
        // The port's own Close, not CloseChannel, because the handle the port keeps has to become
        // null as well.
        port.Close(sink);
    }
    PortHandle handle = Dravenco::Platform::OpenSerialDevice(port.PortName(), port.DesiredAccess(), port.ShareMode());
    // No handle exists yet, so there is nothing to close here, unlike in the failures below.
    if (!handle) {
        Act(sink, atErr, L" Impossible to get a valid communication handle during channell opening! Trasmission aborted!\n");
        return nullptr;
    }
    Act(sink, atDetail, L" Obtained a valid communication handle during channell opening ... ");

    DeviceControlBlock block;
    if (!handle->GetControlBlock(block)) {
        Act(sink, atErr, L"Impossible to get the communication status after a valid handle has been get! Trasmission aborted!\n");
        CloseChannel(handle, sink);
        return nullptr;
    }
    Act(sink, atDetail, L"communication status get ok ... ");

    SetLineSettings(port, block);
    if (!handle->SetControlBlock(block)) {
        Act(sink, atErr, L"Impossible to set the communication status nr. 1! Trasmission aborted!\n");
        CloseChannel(handle, sink);
        return nullptr;
    }
    Act(sink, atDetail, L"communication status set nr. 1 ok ... ");

    if (!handle->SetTimeouts(portTimeouts)) {
        Act(sink, atErr, L"Impossible to set the communication status nr. 2! Trasmission aborted!\n");
        CloseChannel(handle, sink);
        return nullptr;
    }
    Act(sink, atDetail, L"communication status set nr. 2 ok. Communication opening completed succesfully.\n");

    // Whatever the line holds from before (a late answer, noise) starts here;
    // the wait for ':' skips the rest.
    Dravenco::VUC discarded;
    // The result is not looked at: a silent line or a failed read does not undo the opening.
    handle->Read(1, discarded);
    return handle;
}

bool CloseChannel(const PortHandle& handle, SerCommAct* sink) {
    if (!handle) {
        Act(sink, atErr, L" Handle closure run with an invalid handle: no action performed.\n");
        return true;
    }
    Act(sink, atDetail, L" Handle closure: going to cancel IO ... ");
    // Pending transfers are cancelled before the handle closes; a refusal is only reported, and
    // the closing goes on.
    if (handle->CancelIo())
        Act(sink, atDetail, L"cancel IO ok ");
    else
        Act(sink, atDetail, L"cancel IO ko with error nr " + IntToWStr(handle->LastError()) + L" ");
    Act(sink, atDetail, L"going to close handle ... ");
    if (handle->Close())
        Act(sink, atDetail, L"handle closure ok.\n");
    else
        Act(sink, atDetail, L"handle closure ko with error nr " + IntToWStr(handle->LastError()) + L".\n");
    return true;
}

bool PurgeChannel(const PortHandle& handle, SerCommAct* sink) {
    if (!handle) {
        // A closed port comes here with a null handle and counts as purged.
        Act(sink, atErr, L" Handle purge run with an invalid handle: no action performed.\n");
        return true;
    }
    Act(sink, atDetail, L" Going to purge handle ... ");
    if (handle->Purge(0))
        Act(sink, atDetail, L"purge IO ok.\n");
    else
        Act(sink, atDetail, L"purge IO ko with error nr " + IntToWStr(handle->LastError()) + L".\n");
    return true;
}

}  // namespace SerComm
