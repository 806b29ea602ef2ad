#pragma once
// The network of one document with everything the communication machinery
// needs beside it: options and state, the polling loop's cursor, the flags the
// executor shares with the window thread and the watchdog, the action queue
// through which windows and scripts hand serial work to the executor, and the
// one network lock.
#include <mutex>
#include <optional>
#include <string>

#include <boost/function.hpp>

#include "core/HandOver.h"
#include "core/ImmPtr.h"
#include "network/InstrNet.h"
#include "network/NetOpt.h"

namespace Dravenco {

class NetDoc;

class InstrNetOpt {
public:
    using Position = InstrNet::value_type*;

    // Connects the network's handler to the document's signal.
    explicit InstrNetOpt(NetDoc& doc);
    ~InstrNetOpt();
    InstrNetOpt(const InstrNetOpt&) = delete;
    InstrNetOpt& operator=(const InstrNetOpt&) = delete;

    const InstrNet& PIN() const;
    InstrNet& NCPIN();

    // Options and state are read and replaced whole, each under the network lock.
    NetOpt NetO() const;
    void NetO(const NetOpt& options);
    NetSt NetS() const;
    void NetS(const NetSt& state) const;

    bool RxPrg() const;
    void RxPrgSet(bool inProgress);
    NetDoc& RDviDocIStd() const;

    void QueuePush(const Function& task);
    bool QueueServeFirst();
    bool QueueIsEmpty() const;

    // The executor's heartbeat; setting returns the previous value.
    bool CommIsAlive() const;
    bool CommIsAlive(bool alive);

    // The polling loop's cursor keeps its place by address, never by a
    // position in the network: after an instrument under it was erased it
    // stands on the one that followed. Each step takes the network lock.
    void InvalidateLoop();
    void RestartLoop();
    bool FirstLoopComplete() const;
    bool IsInvalidLoop() const;
    // Reports and clears the request to re-seat the sub-cursor.
    bool IsInvalidSubLoop();
    Position Actual();
    Position end() const;
    void Next();
    // The sub address from which the walk of the Modbus instruments below the
    // node under the cursor goes on; none once it passed the last.
    std::optional<int> SubCursor() const;
    void SubCursorSet(std::optional<int> sad);

    // Guards options, state and every node's options, state and latest
    // values; held for one read or store, never across a transfer, a script,
    // a signal or a window operation.
    std::recursive_mutex& NetLock() const;
    // Scripts use the network from any thread at any moment (a hook on the
    // executor, a thread a script started), each use under the lock, and each
    // use that may change it is counted (reading is not); work that lets the
    // lock go between nodes tells by this count whether a script changed the
    // network between its start and its end.
    void NoteScriptChange();
    unsigned long ScriptChanges() const;
    // A save's last walk over the network holds a script's changes off, so
    // that it copies one state of the plant while still letting the lock go
    // between nodes. Set and read under the lock; a script that wants to
    // change the network lets the lock go and waits, without it, until the
    // changes are let in again.
    void ScriptChangesHeldOff(bool heldOff);
    bool ScriptChangesHeldOff() const;
    void WaitUntilScriptChangesLetIn() const;

    // The checks that run on the window thread once a second, on the redraw
    // tick (signal 0 with address 0), with the document folder.
    void SecondTickSet(boost::function<void(InstrNetOpt&, const std::wstring& folder)> checks);
    void OnDocSignal(int adS, DocSignal signal);

private:
    struct Impl;
    ImmScoped<Impl> impl_;
};

// Whether the instrument is there (sad 0: the node at add), looked up under
// the network lock; for a window that holds only the addresses.
bool InstrumentPresent(const InstrNetOpt& p, int add, int sad);

bool RxEn(const InstrNetOpt& p);
// Returns the previous value.
bool RxEn(InstrNetOpt& p, bool on);
bool TroubleshootSComm(const InstrNetOpt& p);
// Logs the switch to the serial-communication and activity logs and the
// document's serial log; returns the previous value.
bool TroubleshootSCommSet(InstrNetOpt& p, bool on);

}  // namespace Dravenco
