#include "network/SerCommSink.h"

#include <memory>
#include <mutex>

#include "core/LogStreams.h"
#include "network/InstrNetOpt.h"
#include "network/NetDoc.h"

namespace Dravenco {
namespace {

struct Binding {
    InstrNetOpt* p;
    D2TFun_Fun_wrap d2t;  // a copy: the binder's own may go before the sink does
};

// The binding is replaced whole, so that a text arriving from an executor that
// outlived its document's close never sees half of a new binding.
std::mutex bindingLock;
std::shared_ptr<const Binding> binding;

std::shared_ptr<const Binding> CurrentBinding() {
    std::lock_guard lock(bindingLock);
    return binding;
}

}  // namespace

SerComm::SerCommAct& SerCommSink(InstrNetOpt* p, const D2TFun_Fun_wrap* d2t, bool bind) {
    static SerComm::SerCommAct sink;
    static std::once_flag forwarding;
    if (bind) {
        {
            std::lock_guard lock(bindingLock);
            binding = std::make_shared<const Binding>(Binding{p, d2t ? *d2t : D2TFun_Fun_wrap{}});
        }
        std::call_once(forwarding, [] {
            sink.fun_ = [](SerComm::ActionType type, const std::wstring& text) {
                const auto current = CurrentBinding();
                ForwardToSerialLog(current->p, current->d2t, type, text);
            };
        });
    }
    return sink;
}

void ForwardToSerialLog(InstrNetOpt* p, const D2TFun_Fun_wrap& d2t, SerComm::ActionType type,
                        const std::wstring& text) {
    if (!p || !TroubleshootSComm(*p)) return;
    d2t.fun_([p, type, text] { AppendToSerialLog(p, type, text); });
}

void AppendToSerialLog(InstrNetOpt* p, SerComm::ActionType /*type: all weights are logged alike*/,
                       const std::wstring& text) {
    LogSerComm(text);
    NetDoc& doc = p->RDviDocIStd();
    const bool dropped = doc.SrLogPushMessage(text);
    doc.PostSignal(0, dropped ? dsSrLogDropped : dsSrLogLine);
}

}  // namespace Dravenco
