#pragma once
// The three alarms and their ends: an instrument reports a new alarm code, an
// instrument's link is lost or comes back, and the whole network stays silent
// (the blackout). Each check decides, hands the alarm to the alarm hook and
// remembers what it reported; it runs on the window thread once a second.
#include <string>

#include "network/AlarmScript.h"

namespace Dravenco {

class InstrNetOpt;
class MBNd;
class NetDoc;
class Node;

// One pass over the network in address order, each node followed by its
// Modbus instruments; stops at the first instrument that reported. Nothing
// while polling is off.
bool AlarmsInstr(InstrNetOpt& p, const std::wstring& path);
bool AlarmsLink(InstrNetOpt& p, const std::wstring& path);

// One instrument; true when it reported.
bool AlCheckAndDo(NetDoc* doc, Node& n, int add, const std::wstring& path);
bool AlCheckAndDo(NetDoc* doc, MBNd& n, int add, int sad, const std::wstring& path);
bool LinkCheckAndDo(NetDoc* doc, Node& n, int add, const std::wstring& path);
bool LinkCheckAndDo(NetDoc* doc, MBNd& n, int add, int sad, const std::wstring& path);

// At least one active instrument polls its readings and none of those is
// untested or answering.
bool BlackoutImmediate(const InstrNetOpt& p);
// The whole-network alarm, raised once the blackout has lasted the network's
// alarm interval; true while it is on.
bool Blackout(NetDoc* doc, const InstrNetOpt& p, const std::wstring& path);

// "A_<add>_<sad>", the alarm text of a Modbus instrument.
std::wstring AlarmName(int add, int sad);
int AddSadCode(int add, int sad);

}  // namespace Dravenco
