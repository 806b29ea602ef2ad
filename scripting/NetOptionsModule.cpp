// The module of the network options (_x571mInstrNetOptions): the options and
// state records, the network of a document with its polling loop and action
// queue, and the network-wide jobs (broadcasts, polling step, alarms,
// periodic prints and views).
#include <mutex>
#include <optional>
#include <string>

#include <boost/python.hpp>

#include "network/AlarmScript.h"
#include "network/Alarms.h"
#include "network/Broadcasts.h"
#include "network/InstrNetOpt.h"
#include "network/PeriodicPrints.h"
#include "network/RxNext.h"
#include "scripting/ApiModules.h"
#include "scripting/ArrayProxy.h"
#include "scripting/DocumentRef.h"
#include "scripting/ModuleRegistry.h"
#include "scripting/NetworkBinding.h"
#include "scripting/NodeTasks.h"
#include "scripting/ScriptLine.h"
#include "scripting/ScriptWindows.h"
#include "scripting/WindowThread.h"

namespace Dravenco::Python {
namespace {

using OptRef = Ref<InstrNetOpt>;

// The strings are the attribute names scripts use, so they have to stay as they are even if a C++
// field is renamed. Fields that are arrays go through AddArrayField, the others through AddField.
void DefineOptionRecords() {
    auto options = RecordClass<NetOpt>("NetOpt");
    AddField<NetOpt, &NetOpt::rxEn_>(options, "rxEn_");
    AddField<NetOpt, &NetOpt::troubleshootSComm_>(options, "troubleshootSComm_");
    AddArrayField<NetOpt, &NetOpt::periodicBroadcastEn_>(options, "periodicBroadcastEn_");
    AddArrayField<NetOpt, &NetOpt::periodicBroadcastInt_>(options, "periodicBroadcastInt_");
    AddArrayField<NetOpt, &NetOpt::periodicBroadcastAddr_>(options, "periodicBroadcastAddr_");
    AddField<NetOpt, &NetOpt::onNetAlarm_>(options, "onNetAlarm_");
    AddField<NetOpt, &NetOpt::intNetAlarm_>(options, "intNetAlarm_");
    auto state = RecordClass<NetSt>("NetSt");
    AddField<NetSt, &NetSt::wasNetAlarm_>(state, "wasNetAlarm_");
    AddField<NetSt, &NetSt::nextNetAlarm_>(state, "nextNetAlarm_");
    AddArrayField<NetSt, &NetSt::nextBroadcast_>(state, "nextBroadcast_");
}

// The element of the node at the address, or the end of the network.
NetElement<InstrNet> ElementAtCursor(const OptRef& options, std::optional<int> address) {
    // The element holds a reference to the network and an address, not a pointer to the node, so
    // it can outlive the node it names. An empty address stands for the end.
    return {options.Sub<InstrNet>([](InstrNetOpt& owner) -> InstrNet& { return owner.NCPIN(); }), address};
}

// The executor's turn flag, which a suspension waits on, and its heartbeat,
// which the watchdog watches, are the executor's to set: a script that set
// them would let a change of the network go ahead beside a running transfer,
// or keep a stuck executor from being stopped.
[[noreturn]] void RefuseExecutorFlag(const char* name) {
    // The Python error has to be set before error_already_set is thrown: that exception carries no
    // text of its own and only tells Boost.Python that an error is pending. The interpreter copies
    // the message, so the temporary string may go.
    PyErr_SetString(PyExc_RuntimeError,
                    (std::string(name) + " is set by the communication executor alone: a script may read it").c_str());
    throw bp::error_already_set();
}

void DefineInstrNetOpt() {
    bp::class_<OptRef> options("InstrNetOpt", bp::no_init);
    // The unary plus turns the lambda into a plain function pointer, from which Boost.Python can
    // deduce the signature. The same function serves both PIN and NCPIN.
    const auto network = +[](const OptRef& self) {
        return self.Sub<InstrNet>([](InstrNetOpt& owner) -> InstrNet& { return owner.NCPIN(); });
    };
    // Where a name is defined twice, the arguments choose: NetO() reads and NetO(value) replaces
    // the whole record. The getters wrap the record with Make, unlike PIN, which uses Sub to refer
    // into the owner; a script that changes a record it has read should therefore pass it back to
    // the setter.
    options.def("PIN", network)
        .def("NCPIN", network)
        .def("NetO", +[](const OptRef& self) { return Ref<NetOpt>::Make(self.Use([](const InstrNetOpt& owner) { return owner.NetO(); })); })
        .def("NetO", +[](const OptRef& self, const Ref<NetOpt>& value) {
            // Copied before Use is entered, so the script's record is not read while the owner is
            // being worked on.
            const NetOpt copy = value.Get();
            self.Use([&](InstrNetOpt& owner) { owner.NetO(copy); });
        })
        .def("NetS", +[](const OptRef& self) { return Ref<NetSt>::Make(self.Use([](const InstrNetOpt& owner) { return owner.NetS(); })); })
        .def("NetS", +[](const OptRef& self, const Ref<NetSt>& value) {
            const NetSt copy = value.Get();
            self.Use([&](InstrNetOpt& owner) { owner.NetS(copy); });
        })
        .def("RxPrg", +[](const OptRef& self) { return self.Get().RxPrg(); })
        .def("RxPrgSet", +[](const OptRef&, bool) { RefuseExecutorFlag("RxPrgSet"); })
        .def("RDviDocIStd", +[](const OptRef& self) {
            // The cast is to a reference, so a document of another type throws std::bad_cast
            // instead of giving a null pointer.
            return RefToDocument(dynamic_cast<DviDocIStd&>(self.Get().RDviDocIStd()));
        })
        .def("QueuePush", +[](const OptRef& self, const Function& task) { self.Get().QueuePush(task); })
        .def("QueueServeFirst", +[](const OptRef& self) {
            // The owner is fetched first because OnTheLine takes it as an argument besides the
            // work. The string repeats the method name that scripts call; keep the two alike when
            // renaming.
            InstrNetOpt& owner = self.Get();
            return OnTheLine("QueueServeFirst", owner, [&] { return owner.QueueServeFirst(); });
        })
        .def("QueueIsEmpty", +[](const OptRef& self) { return self.Get().QueueIsEmpty(); })
        .def("CommIsAlive", +[](const OptRef& self) { return self.Get().CommIsAlive(); })
        .def("CommIsAlive", +[](const OptRef&, bool) -> bool { RefuseExecutorFlag("CommIsAlive"); })
        .def("FirstLoopComplete", +[](const OptRef& self) { return self.Get().FirstLoopComplete(); })
        .def("IsInvalidLoop", +[](const OptRef& self) { return self.Get().IsInvalidLoop(); })
        .def("InvalidateLoop   ", +[](const OptRef& self) { self.Get().InvalidateLoop(); })
        .def("RestartLoop", +[](const OptRef& self) {
            InstrNetOpt& owner = self.Get();
            OnTheLine("RestartLoop", owner, [&] { owner.RestartLoop(); });
        })
        .def("IsInvalidSubLoop", +[](const OptRef& self) {
            InstrNetOpt& owner = self.Get();
            return OnTheLine("IsInvalidSubLoop", owner, [&] { return owner.IsInvalidSubLoop(); });
        })
        .def("Next", +[](const OptRef& self) {
            InstrNetOpt& owner = self.Get();
            OnTheLine("Next", owner, [&] { owner.Next(); });
        })
        .def("Actual", +[](const OptRef& self) {
            InstrNetOpt& owner = self.Get();
            return ElementAtCursor(self, OnTheLine("Actual", owner, [&] {
                // Taken inside the work given to OnTheLine, so the network lock is the inner of
                // the two. It covers both reading the position and taking the address out of it.
                const std::lock_guard lock(owner.NetLock());
                const InstrNetOpt::Position position = owner.Actual();
                // Only the address leaves the lock, because a position kept longer could point at
                // a node that has since been erased. A position at address 5 gives an element with
                // address 5; an empty one gives an element equal to end().
                return position ? std::optional<int>(position->first) : std::nullopt;
            }));
        })
        .def("end", +[](const OptRef& self) { return ElementAtCursor(self, std::nullopt); });
}

// Runs while InitModule holds the new module as the current scope, which is why none of the
// definitions here names the module they go into.
void InstrNetOptionsBody() {
    bp::enum_<alarmType>("alarmType")
        .value("atInstr", atInstr)
        .value("atLink", atLink)
        .value("atAllNet", atAllNet)
        .value("atUnused", atUnused);
    // A bp::scope made without arguments is the current scope, here the module, so the constant
    // becomes a module attribute.
    bp::scope().attr("nBroadcast") = nBroadcast;
    DefineOptionRecords();
    DefineInstrNetOpt();
    bp::def("Broadcast", +[](const OptRef& options, bp::object sink) {
        InstrNetOpt& owner = options.Get();
        // The sink is turned into a raw pointer before the work starts. The parameter is held by
        // value, which keeps the script's object referenced until the call is over; RxNext does
        // the same.
        SerComm::SerCommAct* act = SinkArg(sink);
        OnTheLine("Broadcast", owner, [&] { Broadcast(owner, act); });
    });
    bp::def("RxNext", +[](const OptRef& options, const std::wstring& folder, const D2TFun_Fun_wrap& d2t, bp::object sink) {
        InstrNetOpt& owner = options.Get();
        SerComm::SerCommAct* act = SinkArg(sink);
        return OnTheLine("RxNext", owner, [&] { return RxNext(owner, folder, d2t, act); });
    });
    // One argument asks for the state, two set it. The cast to const makes the first form use the
    // function that takes a constant network.
    bp::def("RxEn", +[](const OptRef& options) { return RxEn(static_cast<const InstrNetOpt&>(options.Get())); });
    bp::def("RxEn", +[](const OptRef& options, bool on) { return RxEn(options.Get(), on); });
    bp::def("Serialize", &SerializeByScript<InstrNetOpt>);
    // The dialog edits a copy, without the network lock; OK puts it in place.
    bp::def("EditGlobal", +[](const OptRef& options) {
        NetOpt edited = options.Use([](const InstrNetOpt& owner) { return owner.NetO(); });
        // A false result, such as from a cancelled dialog, leaves the options as they were. On
        // success the whole edited record is written back, not just the fields that were changed.
        if (!RunScriptDialog(&ScriptWindows::editGlobal_, "EditGlobal", edited)) return false;
        options.Use([&](InstrNetOpt& owner) { owner.NetO(edited); });
        return true;
    });
    bp::def("SendAlarm", +[](bool on, alarmType type, int address, const std::wstring& room, int alarm,
                              const std::wstring& text, const std::wstring& path) {
        SendAlarm(on, type, address, room, alarm, text, path);
    });
    bp::def("RunOuterFile", &RunOuterFile);
    // The alarm functions take a pointer to the document; it comes from a reference, so it is
    // never null here.
    bp::def("TestTheAlarm", +[](const DocRef& document) { TestTheAlarm(&document.Get()); });
    bp::def("EditTheAlarm", +[](const DocRef& document) { EditTheAlarm(&document.Get()); });
    bp::def("InitRv", +[](const OptRef& options) {
        // The thread is checked before the options are touched, here and in RpAll, so keep the
        // check as the first statement.
        RequireWindowThread("InitRv");
        return InitRv(options.Get());
    });
    bp::def("RpAll", +[](const OptRef& options) {
        RequireWindowThread("RpAll");
        return RpAll(options.Get());
    });
    bp::def("AlarmsInstr", +[](const OptRef& options, const std::wstring& path) { return AlarmsInstr(options.Get(), path); });
    bp::def("AlarmsLink", +[](const OptRef& options, const std::wstring& path) { return AlarmsLink(options.Get(), path); });
    bp::def("BlackoutImmediate", +[](const OptRef& options) { return BlackoutImmediate(options.Get()); });
    bp::def("Blackout", +[](const DocRef& document, const OptRef& options, const std::wstring& path) {
        return Blackout(&document.Get(), options.Get(), path);
    });
}

// The constant exists for the side effect of its initialiser, which enters the exporter in the
// registry before main runs. Its value is not read, hence maybe_unused. The key has to follow the
// module name given to ExportModuleIfNotYet below: "Export" + "_x571mInstrNetOptions" +
// "IfNotYet".
[[maybe_unused]] const int netOptionsRegistered =
    RegisterExporter(L"Export_x571mInstrNetOptionsIfNotYet", &Export_x571mInstrNetOptionsIfNotYet);

}  // namespace

bp::object Export_x571mInstrNetOptionsIfNotYet() {
    // No pre-initialisation is passed, so no other module is created first. Calls after the first
    // return the stored result without running the body again.
    return ExportModuleIfNotYet(L"_x571mInstrNetOptions", &InstrNetOptionsBody);
}

}  // namespace Dravenco::Python
