#pragma once
// What an older-network instrument's window asks of its node: the request
// copies its arguments into a task on the network's action queue and returns
// at once; the communication executor runs the transfer and hands the
// completion to the window thread, which stores what arrived and posts the
// signal of the result (readings 1/3, settings 5/7, sending 9/11, command
// 13/15) with the node's address. A reception always takes all readings or
// all settings of the model, a sending sends all settings.
#include <vector>

#include <boost/any.hpp>

#include "catalogue/InstrParPure.h"
#include "core/HandOver.h"

namespace Dravenco {

class DviDocIStd;
class InstrCommandPure;
class InstrNetOpt;
class Node;

void RequestReadings(DviDocIStd& doc, int add);
void RequestSettings(DviDocIStd& doc, int add);
// One value per settable parameter of the model, in parameter order.
void RequestSend(DviDocIStd& doc, int add, std::vector<boost::any> settings);
// One of the model's commands.
void RequestCommand(DviDocIStd& doc, int add, const InstrCommandPure* command);

// The executor's steps: each finds the node again (an absent one throws as
// the network's lookup does), runs the transfer, hands the completion to
// `d2t` and returns whether the transfer succeeded.
bool ExecReadings(InstrNetOpt& p, int add, const D2TFun_Fun_wrap& d2t, const ConnFun& cf);
bool ExecSettings(InstrNetOpt& p, int add, const D2TFun_Fun_wrap& d2t, const ConnFun& cf);
// The node's own address goes into every network-address value sent.
bool ExecSend(InstrNetOpt& p, int add, InstrParValues settings, const D2TFun_Fun_wrap& d2t, const ConnFun& cf);
bool ExecCommand(InstrNetOpt& p, int add, const InstrCommandPure* command, const D2TFun_Fun_wrap& d2t,
                 const ConnFun& cf);

// The completions, on the window thread: when ok the node, found again by its
// address under the network's lock, keeps what arrived (what was sent, after a
// sending), then the signal goes out; for a node removed meanwhile nothing
// happens. A command changes no value.
void ReadingsCompletion(InstrNetOpt& p, int add, const ConnFun& cf, const InstrParValues& values, bool ok);
void SettingsCompletion(InstrNetOpt& p, int add, const ConnFun& cf, const InstrParValues& values, bool ok);
void SendCompletion(InstrNetOpt& p, int add, const ConnFun& cf, const InstrParValues& values, bool ok);
void CommandCompletion(int add, const ConnFun& cf, bool ok);

}  // namespace Dravenco
