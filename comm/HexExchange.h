#pragma once
// One hexadecimal record out to the repeater and its echo or answer back: the
// wait for ':' character by character, the rest in one read, software parity
// on every character, retries, and every step reported to the progress sink.
// Line trouble never throws: the results are a bool or a record that may be invalid.
#include "comm/CommSet.h"
#include "comm/ExchangeWaits.h"
#include "comm/HexRec.h"
#include "core/SerCommAct.h"

namespace IntelHex {

using SerComm::CommSet;
using SerComm::PortHandle;
using SerComm::SerCommAct;

// Opens the port for the life of one exchange and closes it after, also when
// the opening failed. Ask IsOpen of the port before exchanging.
class PortSession {
public:
    PortSession(CommSet& port, SerCommAct* sink) : port_(port), sink_(sink) { port_.Open(sink_); }
    ~PortSession() { port_.Close(sink_); }
    PortSession(const PortSession&) = delete;
    PortSession& operator=(const PortSession&) = delete;

private:
    CommSet& port_;
    SerCommAct* sink_;
};

// With `trace`, the steps' main texts also go to the activity log.
// The last character read: ':' on success, 0 when nothing came.
char WaitColon(const PortHandle& handle, bool trace, SerCommAct* sink, int waitSeconds, int extraReads,
               bool stopOnEmpty);
// The answer record; invalid on failure.
HexRec HexSendGet(const PortHandle& handle, const HexRec& record, bool trace, SerCommAct* sink, HexWait wait);
// True when the echo matched: the reference record (echoRecord when valid, else
// record) itself for a negative echoType, else rebuilt with echoType as its type.
bool HexSend(const PortHandle& handle, const HexRec& record, int echoType, bool trace, const HexRec& echoRecord,
             SerCommAct* sink, HexWait wait);
// A record that the repeater sends by itself, or an invalid one.
HexRec HexGet(const PortHandle& handle, SerCommAct* sink, int tries);
// Sends 'U' until 'U' comes back; the last byte read, 0 on failure.
char SyncU(const PortHandle& handle);
// Characters up to ':' for at most 10 seconds, stopping at the first silence.
char ReadToColon(const PortHandle& handle, bool trace, SerCommAct* sink);

// The same on a port, through its handle (none, and every call fails, when it has no handle).
HexRec HexSendGet(CommSet& port, const HexRec& record, bool trace, SerCommAct* sink, HexWait wait);
bool HexSend(CommSet& port, const HexRec& record, int echoType, bool trace, const HexRec& echoRecord,
             SerCommAct* sink, HexWait wait);
HexRec HexGet(CommSet& port, SerCommAct* sink, int tries);

// With ShortHexWait and the given tries.
bool HexSendShort(CommSet& port, const HexRec& record, int tries, int echoType, bool trace, const HexRec& echoRecord,
                  SerCommAct* sink);
HexRec HexSendGetShort(CommSet& port, const HexRec& record, int tries, bool trace, SerCommAct* sink);
HexRec HexGetShort(CommSet& port, SerCommAct* sink, int tries);

// Each inside a PortSession of its own; the Short ones with ShortHexWait and the given tries.
bool GuardedHexSend(CommSet& port, const HexRec& record, int echoType, bool trace, const HexRec& echoRecord,
                    SerCommAct* sink, HexWait wait);
bool GuardedHexSendShort(CommSet& port, const HexRec& record, int tries, int echoType, bool trace,
                         const HexRec& echoRecord, SerCommAct* sink);
HexRec GuardedHexSendGet(CommSet& port, const HexRec& record, bool trace, SerCommAct* sink, HexWait wait);
HexRec GuardedHexSendGetShort(CommSet& port, const HexRec& record, int tries, bool trace, SerCommAct* sink);

}  // namespace IntelHex
