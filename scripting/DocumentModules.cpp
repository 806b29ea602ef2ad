// The modules of the open document (_x571mDviDocIStd: its standard interface
// with flags, passwords, display settings, network, signals, thread flags
// and serial log, and the holders of the callbacks other functions take) and
// of the progress sink of serial transfers (_x571mSerCommNewAction), and the
// free Modbus request of the instrument window (_x571mInsMBWin).
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include <boost/python.hpp>

#include "core/Bytes.h"
#include "core/SerCommAct.h"
#include "document/MBRequests.h"
#include "document/Passwords.h"
#include "network/InstrNetOpt.h"
#include "network/NetAddressLists.h"
#include "network/InstrNet.h"
#include "network/MAP.h"
#include "network/Node.h"
#include "scripting/ApiModules.h"
#include "scripting/DocumentRef.h"
#include "scripting/ModuleRegistry.h"
#include "scripting/PythonCallable.h"
#include "scripting/ScriptNetChange.h"
#include "scripting/ScriptNetLock.h"
#include "scripting/WindowThread.h"

namespace Dravenco::Python {
namespace {

// Keeps the document's workers suspended while it lives. If the document
// closed meanwhile there is nothing left to resume. Suspending waits for the
// executor's work in flight, which may be a script's function: the
// interpreter is let go meanwhile.
class ScriptSuspension {
public:
    ScriptSuspension(const DocRef& document, const char* name) {
        RequireWindowThread(name);
        DviDocIStd& open = document.Get();
        opening_ = OpeningOf(open);
        const InterpreterLetGo waiting;
        new (&storage_) DviDocIStd::ExSafeSusp(open);
    }
    ~ScriptSuspension() {
        if (Document()) std::launder(reinterpret_cast<DviDocIStd::ExSafeSusp*>(&storage_))->~ExSafeSusp();
    }
    ScriptSuspension(const ScriptSuspension&) = delete;
    ScriptSuspension& operator=(const ScriptSuspension&) = delete;

    // The suspended document, or null once it closed.
    DviDocIStd* Document() const { return StillOpen(opening_); }
    // The wait found the workers idle.
    bool Idle() const { return std::launder(reinterpret_cast<const DviDocIStd::ExSafeSusp*>(&storage_))->Idle(); }

private:
    DocOpening opening_;
    alignas(DviDocIStd::ExSafeSusp) unsigned char storage_[sizeof(DviDocIStd::ExSafeSusp)];
};

// A signal connection of the document, which scripts end with disconnect().
struct ScriptConnection {
    DocRef document;
    Connection connection;
};

// The hand-over as scripts hold it: refused once its document closed, so
// that no task is pushed into the queue of a document that has gone.
D2TFun_Fun_wrap ScriptHandOver(const DocRef& document) {
    const D2TFun_Fun_wrap handOver = document.Get().D2T();
    return {[document, handOver](const boost::function<void()>& task) {
        document.Get();
        handOver.fun_(task);
    }};
}

template <class Holder, class... Args>
void DefineCallableHolder(const char* name) {
    bp::class_<Holder>(name, bp::no_init)
        .def("__init__", bp::make_constructor(+[](bp::object callable) {
            auto* holder = new Holder{};
            if (!callable.is_none()) holder->fun_ = PythonCallable(callable);
            return holder;
        }))
        .add_property("fun_", +[](const Holder& holder) { return CallableOf(holder.fun_); },
                      +[](Holder& holder, bp::object callable) {
                          holder.fun_ = {};
                          if (!callable.is_none()) holder.fun_ = PythonCallable(callable);
                      });
}

void DefineDocument() {
    using Self = DocRef;
    bp::class_<Self> document("DviDocIStd", bp::no_init);
    // The content has no class of its own: scripts reach it through this interface.
    document.def("RDviDocF", +[](const Self&) { return bp::object(); })
        .def("IsModif", +[](const Self& self) { return self.Get().IsModif(); })
        .def("IsModifSet", +[](const Self& self, bool modified) { self.Get().IsModifSet(modified); })
        .def("IsLogged", +[](const Self& self) { return self.Get().IsLogged(); })
        .def("IsLoggedSup", +[](const Self& self) { return self.Get().IsLoggedSup(); })
        .def("IsLoggedSet", +[](const Self& self, bool logged) { self.Get().IsLoggedSet(logged); })
        .def("IsLoggedSupSet", +[](const Self& self, bool logged) { self.Get().IsLoggedSupSet(logged); })
        .def("Lng", +[](const Self& self) { return self.Get().Lng(); })
        .def("LngSet", +[](const Self& self, unsigned language) { self.Get().LngSet(language); })
        .def("Pass", +[](const Self& self) { return self.Get().Pass(); })
        .def("PassSup", +[](const Self& self) { return self.Get().PassSup(); })
        .def("PassSet", +[](const Self& self, const std::wstring& typed) { self.Get().PassSet(StoredPassword(typed)); })
        .def("PassSupSet", +[](const Self& self, const std::wstring& typed) { self.Get().PassSupSet(StoredPassword(typed)); })
        .def("CheckPass", +[](const Self& self) {
            RequireWindowThread("CheckPass");
            return CheckPass(self.Get());
        })
        .def("CheckPassSup", +[](const Self& self) {
            RequireWindowThread("CheckPassSup");
            return CheckPassSup(self.Get());
        })
        .def("PrgRows", +[](const Self& self) { return self.Get().PrgRows(); })
        .def("PrgRowsSet", +[](const Self& self, int rows) { self.Get().PrgRowsSet(rows); })
        .def("TimeAsDHMS", +[](const Self& self) { return self.Get().TimeAsDHMS(); })
        .def("TimeAsDHMSSet", +[](const Self& self, bool asDhms) { self.Get().TimeAsDHMSSet(asDhms); })
        .def("Connect", +[](const Self& self, const ConnFun& slot) {
            return ScriptConnection{self, self.Get().Connect(slot)};
        });
    const auto options = +[](const Self& self) {
        const Ref<InstrNetOpt> options =
            self.Sub<InstrNetOpt>([](DviDocIStd& owner) -> InstrNetOpt& { return *owner.PINO(); });
        return options.GuardedBy([options]() -> InstrNetOpt& { return options.Get(); });
    };
    document.def("PINOC", options)
        .def("PINO", options)
        .def("NotifyThereIsAPostFromThread", +[](const Self& self) { self.Get().NotifyThereIsAPostFromThread(); })
        .def("AllThreadsMustShutDown", +[](const Self& self) { return self.Get().AllThreadsMustShutDown(); })
        .def("AllThreadsMustSuspend", +[](const Self& self) { return self.Get().AllThreadsMustSuspend(); })
        .def("SerialThreadMustShutDown", +[](const Self& self) { return self.Get().SerialThreadMustShutDown(); })
        .def("SerialThreadMustShutDown", +[](const Self& self, bool mustShutDown) {
            return self.Get().SerialThreadMustShutDown(mustShutDown);
        })
        .def("PostSignal", +[](const Self& self, int adS, int signal) {
            if (signal < 0 || signal >= docSignalCount)
                throw std::invalid_argument("No document signal " + std::to_string(signal) + ": the signals are 0 to " +
                                        std::to_string(docSignalCount - 1));
            self.Get().PostSignal(adS, static_cast<DocSignal>(signal));
        })
        .def("D2T", &ScriptHandOver)
        .def("SrLogPushMessage", +[](const Self& self, const std::wstring& text) { return self.Get().SrLogPushMessage(text); })
        .def("SrLogSize", +[](const Self& self) { return self.Get().SrLogSize(); })
        .def("SrLogAt", +[](const Self& self, unsigned index) { return self.Get().SrLogAt(index); })
        .def("GetExSafeSusp", +[](const Self& self) { return std::make_shared<ScriptSuspension>(self, "GetExSafeSusp"); });
    {
        const bp::scope within(document);
        bp::class_<ScriptSuspension, std::shared_ptr<ScriptSuspension>, boost::noncopyable>("ExSafeSusp", bp::no_init);
    }
}

// The script's change runs with the workers suspended but without the
// network lock: each edit it makes takes the lock for itself, so neither the
// watchdog nor a hook on another thread waits for the script's Python code.
// A change is all or nothing: when it raises, the network, its options and
// the modified mark are put back as they were before it (the workers still
// suspended), and the error reaches the script. When it succeeds, the windows
// of the instruments it erased are told, as by the Remove command. While a
// transfer outlasts the wait for the workers, nothing changes and the script
// gets the line's busy error.
void ModifyNetByScript(const DocRef& document, const Function& change) {
    const ScriptSuspension suspension(document, "ModifyNet");
    if (!suspension.Idle()) throw LineBusy();
    ScriptNetChange before(document.Get());
    try {
        const bp::object callable = CallableOf(change.fun_);
        if (!callable.is_none()) callable();
        DviDocIStd& doc = document.Get();
        const ScriptNetLock lock(doc.PINO());
        if (callable.is_none() && change.fun_) change.fun_();
        FixNet(doc.PINO()->NCPIN());
        doc.IsModifSet(true);
    } catch (...) {
        if (DviDocIStd* doc = suspension.Document()) before.PutBack(*doc);
        throw;
    }
    before.AnnounceRemovals(document.Get());
}

void DviDocIStdBody() {
    DefineDocument();
    bp::class_<ScriptConnection>("Connection", bp::no_init).def("disconnect", +[](ScriptConnection& held) {
        held.document.Get();
        held.connection.conn_.disconnect();
    });
    DefineCallableHolder<ConnFun>("ConnFun");
    DefineCallableHolder<Function>("Function");
    bp::class_<D2TFun_Fun_wrap>("D2TFun_Fun_wrap", bp::no_init)
        .def("__call__", +[](const D2TFun_Fun_wrap& d2t, const Function& task) { d2t.fun_(task.fun_); });
    bp::def("AskForPassIfNotLogged", +[](const DocRef& document) {
        RequireWindowThread("AskForPassIfNotLogged");
        return AskForPassIfNotLogged(document.Get());
    });
    bp::def("DviDocPassVer", &DviDocPassVer);
    bp::def("ModifyNet", &ModifyNetByScript);
    bp::def("PtrToDviDocIStd", +[](uint64_t number) { return RefToDocument(*PtrToDviDocIStd(number)); });
}

// A free Modbus request, as the Modbus instrument's window sends it.
void InsMBWinBody() {
    bp::def("PostTxPDUPy", +[](const DocRef& document, int add, int sad, const VUC& pdu) {
        DviDocIStd& doc = document.Get();
        const ScriptNetLock lock(doc.PINO());
        GetPresent(doc.PINO()->NCPIN(), add, sad);  // an absent instrument fails here, not on the executor
        PostTxPDU(&doc, add, sad, pdu);
    });
}

// Nothing happens without a sink or without a function in it.
void ActOnSink(bp::object sink, SerComm::ActionType type, const std::wstring& text) {
    if (sink.is_none()) return;
    const SerComm::SerCommAct& act = bp::extract<const SerComm::SerCommAct&>(sink);
    if (act.fun_) act.fun_(type, text);
}

void SerCommNewActionBody() {
    bp::enum_<SerComm::ActionType>("ActionType")
        .value("atDetail", SerComm::atDetail)
        .value("atMsg", SerComm::atMsg)
        .value("atWarn", SerComm::atWarn)
        .value("atErr", SerComm::atErr);
    bp::def("Act", &ActOnSink);
    DefineCallableHolder<SerComm::SerCommAct>("SerCommAct");
}

[[maybe_unused]] const int registeredDocument =
    RegisterExporter(L"Export_x571mDviDocIStdIfNotYet", &Export_x571mDviDocIStdIfNotYet);
[[maybe_unused]] const int registeredSink =
    RegisterExporter(L"Export_x571mSerCommNewActionIfNotYet", &Export_x571mSerCommNewActionIfNotYet);
[[maybe_unused]] const int registeredInsMBWin = RegisterExporter(L"Export_x571mInsMBWinIfNotYet", &Export_x571mInsMBWinIfNotYet);

}  // namespace

bp::object Export_x571mDviDocIStdIfNotYet() { return ExportModuleIfNotYet(L"_x571mDviDocIStd", &DviDocIStdBody); }
bp::object Export_x571mInsMBWinIfNotYet() { return ExportModuleIfNotYet(L"_x571mInsMBWin", &InsMBWinBody); }
bp::object Export_x571mSerCommNewActionIfNotYet() {
    return ExportModuleIfNotYet(L"_x571mSerCommNewAction", &SerCommNewActionBody);
}

}  // namespace Dravenco::Python
