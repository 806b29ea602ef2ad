#include "document/DviDocIStd.h"

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include <boost/signals2/signal.hpp>

#include "document/DocShell.h"
#include "document/DocSignalHook.h"
#include "document/DviDocF.h"
#include "document/PostTarget.h"
#include "document/threads/CommSteps.h"
#include "document/threads/CommThreads.h"
#include "document/threads/WorkerShare.h"
#include "core/Clock.h"
#include "core/ConstDefaults.h"
#include "core/Dictionary.h"
#include "core/FileHelpers.h"
#include "core/NoInit.h"
#include "core/Tokens.h"
#include "core/TextLineBuffer.h"
#include "core/Utf8WStreamBuf.h"
#include "core/WindowThread.h"
#include "core/TimeStamps.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "network/PeriodicPrints.h"
#include "network/SerCommSink.h"

namespace Dravenco {
namespace {

// The windows are served this often while the window thread waits for the
// workers: often enough for a repaint to look immediate.
constexpr long waitSliceMs = 100;

void ServeWindowsWhileWaiting() {
    if (const auto target = CurrentPostTarget()) target->ServeWindowsWhileWaiting();
}

// A worker whose end the window thread can await in slices, serving the
// windows between them, rather than in one blocking join.
class WorkerThread {
public:
    template <typename Body>
    void Start(Body body) {
        std::packaged_task<void()> task(std::move(body));
        ended_ = task.get_future();
        thread_ = std::thread(std::move(task));
    }
    // Waits one slice at most; true once the body has returned (or never started).
    bool Ended() const {
        return !ended_.valid() ||
               ended_.wait_for(std::chrono::milliseconds(waitSliceMs)) == std::future_status::ready;
    }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
    std::future<void> ended_;
};

}  // namespace

namespace {

boost::function<void()>& LanguageApplied() {
    static boost::function<void()> hook;
    return hook;
}

}  // namespace

void SetLanguageAppliedHook(boost::function<void()> hook) { LanguageApplied() = std::move(hook); }

struct DviDocIStd::Impl {
    Impl(DviDocIStd& self, DviDocF& owner)
        : self_(self),
          lng_(static_cast<unsigned>(GetLanguage())),
          owner_(owner),
          srLog_(10000, 1000, [] { return ClockTimeStamp() + L"_ "; }) {}

    DviDocIStd& self_;
    NoInit<bool, false> isModif_;
    NoInit<bool, false> isLogged_;
    NoInit<bool, false> isLoggedSup_;
    std::wstring pass_;
    std::wstring passSup_;
    unsigned lng_;
    NoInitS<int, CI_Prg_Rows> prgRows_;
    NoInitS<bool, CB_Time_As_ddhhmmss> tm_dhms_;
    int suspensions_ = 0;      // window thread only
    int idleSuspensions_ = 0;  // of them, those that found the workers idle
    DviDocF& owner_;
    boost::signals2::signal<void(int, DocSignal)> signal_;
    TextLineBuffer srLog_;
    CommThreadTimes times_;
    std::shared_ptr<InstrNetOpt> network_;
    // The network, the thread flags, the folder and the post queue, shared
    // with the workers.
    std::shared_ptr<WorkerShare> share_;
    WorkerThread serialThread_;
    WorkerThread redrawThread_;

    void StartThreads() {
        times_ = InstalledCommThreadSettings().times_;
        network_ = std::make_shared<InstrNetOpt>(self_);
        network_->SecondTickSet(SecondTickChecks);
        share_ = std::make_shared<WorkerShare>(
            network_, DocFolder(self_), [] { return CurrentPostTarget() != nullptr; },
            [] {
                if (const auto target = CurrentPostTarget()) target->PostThereIsAPost();
            });
        const D2TFun_Fun_wrap handOver = share_->WeakHandOver();
        try {
            serialThread_.Start([share = share_] { SerialThread(share); });
            redrawThread_.Start([&self = self_, handOver] { RedrawThread(&self, handOver); });
        } catch (...) {
            StopThreads();
            throw;
        }
    }

    // The watchdog first waits for the executor to end its turn, which may
    // take seconds.
    void StopThreads() {
        share_->AllThreadsMustShutDownSet();
        while (!redrawThread_.Ended() || !serialThread_.Ended()) ServeWindowsWhileWaiting();
        redrawThread_.Join();
        serialThread_.Join();
    }

    void ProcessPosts() {
        // The workers name their files by the folder the window thread last saw.
        share_->FolderSet(DocFolder(self_));
        share_->ProcessPosts();
    }

    // The flag is read again after the queue: the executor may have taken the
    // last request between the two reads and be running it.
    bool NetworkBusy() const { return network_->RxPrg() || !network_->QueueIsEmpty() || network_->RxPrg(); }

    // True when the workers were found idle: no turn of the executor under
    // way and no request waiting. The wait runs on the monotonic clock.
    bool SuspendAndWait() {
        ++suspensions_;
        share_->AllThreadsMustSuspendSet(true);
        const MonotonicTime deadline = MonotonicNow() + std::chrono::seconds(times_.suspendWait_);
        bool idle = true;
        while (NetworkBusy()) {
            if (MonotonicNow() >= deadline) {
                idle = false;
                break;
            }
            SleepMilliseconds(waitSliceMs);
            ServeWindowsWhileWaiting();
            ProcessPosts();
        }
        ProcessPosts();
        if (idle) ++idleSuspensions_;
        return idle;
    }

    void Resume(bool idle) {
        if (idle) --idleSuspensions_;
        if (--suspensions_ == 0) share_->AllThreadsMustSuspendSet(false);
    }
};

DviDocIStd::DviDocIStd(DviDocF& owner) : impl_(new Impl(*this, owner)) {
    // The network and the threads reach this interface, so they come once the members exist.
    impl_->StartThreads();
}

DviDocIStd::~DviDocIStd() {
    // Closing goes on even when a transfer outlasts the wait: the watchdog
    // gives the executor its shut-down time.
    impl_->SuspendAndWait();
    impl_->StopThreads();
    impl_->share_->Close();
    // The sink lets go of the network; an executor that outlives the close keeps its own share.
    SerCommSink(nullptr, nullptr, true);
}

DviDocF& DviDocIStd::RDviDocF() const { return impl_->owner_; }

bool DviDocIStd::IsModif() const { return impl_->isModif_.Ref(); }
void DviDocIStd::IsModifSet(bool modified) { impl_->isModif_ = modified; }
bool DviDocIStd::IsLogged() const { return impl_->isLogged_.Ref(); }
void DviDocIStd::IsLoggedSet(bool logged) { impl_->isLogged_ = logged; }
bool DviDocIStd::IsLoggedSup() const { return impl_->isLoggedSup_.Ref(); }
void DviDocIStd::IsLoggedSupSet(bool logged) { impl_->isLoggedSup_ = logged; }

unsigned DviDocIStd::Lng() const { return impl_->lng_; }

void DviDocIStd::LngSet(unsigned language) {
    IsModifSet(true);
    impl_->lng_ = language;
    // The dictionary shows language 0 for an index it does not know; the document keeps the index.
    SetLanguage(static_cast<int>(language));
    if (LanguageApplied()) LanguageApplied()();
    PostSignal(0, dsLanguage);
}

void DviDocIStd::LngLoad(unsigned language) { impl_->lng_ = language; }

std::wstring DviDocIStd::Pass() const { return impl_->pass_; }
std::wstring DviDocIStd::PassSup() const { return impl_->passSup_; }
void DviDocIStd::PassSet(const std::wstring& password) {
    IsModifSet(true);
    impl_->pass_ = password;
}
void DviDocIStd::PassSupSet(const std::wstring& password) {
    IsModifSet(true);
    impl_->passSup_ = password;
}

int DviDocIStd::PrgRows() const { return impl_->prgRows_.Ref(); }
void DviDocIStd::PrgRowsSet(int rows) { impl_->prgRows_ = rows; }
bool DviDocIStd::TimeAsDHMS() const { return impl_->tm_dhms_.Ref(); }
void DviDocIStd::TimeAsDHMSSet(bool asDhms) { impl_->tm_dhms_ = asDhms; }

InstrNetOpt* DviDocIStd::PINO() { return impl_->network_.get(); }
const InstrNetOpt* DviDocIStd::PINOC() const { return impl_->network_.get(); }

Connection DviDocIStd::Connect(const ConnFun& slot) {
    return {impl_->signal_.connect(boost::signals2::at_back, slot.fun_)};
}

// Slots draw windows, so a signal from any other thread (a script's own) is
// handed to the window thread, hook and all, as the workers hand over their
// completions; once the document has closed it is dropped.
void DviDocIStd::PostSignal(int adS, DocSignal signal) const {
    if (!IsWindowThread()) {
        impl_->share_->WeakHandOver().fun_([this, adS, signal] { PostSignal(adS, signal); });
        return;
    }
    RunPostSignalHook({this, adS, AddFromAdS(adS), SadFromAdS(adS), signal, DocFolder(*this)});
}

void DviDocIStd::EmitSignal(int adS, DocSignal signal) const {
    if (!IsWindowThread()) {
        impl_->share_->WeakHandOver().fun_([this, adS, signal] { EmitSignal(adS, signal); });
        return;
    }
    impl_->signal_(adS, signal);
}

D2TFun_Fun_wrap DviDocIStd::D2T() { return impl_->share_->WeakHandOver(); }

void DviDocIStd::NotifyThereIsAPostFromThread() { impl_->ProcessPosts(); }

bool DviDocIStd::AllThreadsMustShutDown() const { return impl_->share_->AllThreadsMustShutDown(); }
bool DviDocIStd::AllThreadsMustSuspend() const { return impl_->share_->AllThreadsMustSuspend(); }
bool DviDocIStd::SerialThreadMustShutDown() const { return impl_->share_->SerialThreadMustShutDown(); }
bool DviDocIStd::SerialThreadMustShutDown(bool mustShutDown) {
    return impl_->share_->SerialThreadMustShutDown(mustShutDown);
}
std::wstring DviDocIStd::Folder() const { return DocFolder(*this); }

DviDocIStd::ExSafeSusp::ExSafeSusp(DviDocIStd& document)
    : document_(&document), idle_(document.impl_->SuspendAndWait()) {}
DviDocIStd::ExSafeSusp::ExSafeSusp(ExSafeSusp&& other) noexcept
    : document_(std::exchange(other.document_, nullptr)), idle_(other.idle_) {}
DviDocIStd::ExSafeSusp::~ExSafeSusp() {
    if (document_) document_->impl_->Resume(idle_);
}

bool DviDocIStd::WorkersSuspended() const { return impl_->idleSuspensions_ > 0; }

DviDocIStd::ExSafeSusp DviDocIStd::GetExSafeSusp() { return ExSafeSusp(*this); }

bool DviDocIStd::SrLogPushMessage(const std::wstring& text) { return impl_->srLog_.Append(text); }
unsigned DviDocIStd::SrLogSize() const { return static_cast<unsigned>(impl_->srLog_.LineCount()); }
std::wstring DviDocIStd::SrLogAt(unsigned i) const { return impl_->srLog_.LineAt(static_cast<int>(i)); }

LogFontW OptionsFont(const DviDocIStd& document) { return document.RDviDocF().GetPIMFC().oLF_.Ref(); }
LogFontW StatusFont(const DviDocIStd& document) { return document.RDviDocF().GetPIMFC().sLF_.Ref(); }
LogFontW ProgramFont(const DviDocIStd& document) { return document.RDviDocF().GetPIMFC().pLF_.Ref(); }

std::wstring DocFolder(const DviDocIStd& document) {
    const std::wstring path = document.RDviDocF().RDviDoc().PathName();
    return path.empty() ? L"." : PathDir(path);
}

void PostSignalAt(DviDocIStd& document, int adS, DocSignal signal) { document.PostSignal(adS, signal); }

void PostSignalSub(DviDocIStd& document, int add, int sad, DocSignal signal) {
    document.PostSignal(AdSFromAddSad(add, sad), signal);
}

LineBusy::LineBusy()
    : std::runtime_error(WideToUtf8(IsTokenKnown(CTW_Line_Busy) ? Translate(CTW_Line_Busy) : CTW_Line_Busy)) {}

void ReplaceNetAsRead(const ImmScoped<DviDocIStd>& document, const boost::function<void()>& change) {
    const auto suspension = document->GetExSafeSusp();
    if (!suspension.Idle()) throw LineBusy();
    // The watchdog is not suspended: it reads the network under its lock every second.
    const std::lock_guard lock(document->PINO()->NetLock());
    change();
}

void ModifyNet(const ImmScoped<DviDocIStd>& document, const boost::function<void()>& change) {
    ReplaceNetAsRead(document, [&] {
        change();
        document->IsModifSet(true);
        FixNet(document->PINO()->NCPIN());
    });
}

}  // namespace Dravenco
