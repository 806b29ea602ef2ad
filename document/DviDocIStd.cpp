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
#include "document/threads/CommThreads.h"
#include "core/Clock.h"
#include "core/ConstDefaults.h"
#include "core/Dictionary.h"
#include "core/FileHelpers.h"
#include "core/NoInit.h"
#include "core/TaskQueue.h"
#include "core/TextLineBuffer.h"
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
    explicit Impl(DviDocF& owner)
        : lng_(static_cast<unsigned>(GetLanguage())),
          owner_(owner),
          posts_(std::chrono::seconds(60), 10000),
          srLog_(10000, 1000, [] { return ClockTimeStamp() + L"_ "; }) {}

    NoInit<bool, false> isModif_;
    NoInit<bool, false> isLogged_;
    NoInit<bool, false> isLoggedSup_;
    std::wstring pass_;
    std::wstring passSup_;
    unsigned lng_;
    NoInitS<int, CI_Prg_Rows> prgRows_;
    NoInitS<bool, CB_Time_As_ddhhmmss> tm_dhms_;
    std::atomic<bool> mustSuspend_{false};
    std::atomic<bool> mustShutDown_{false};
    std::atomic<bool> serialMustShutDown_{false};
    int suspensions_ = 0;  // window thread only
    DviDocF& owner_;
    boost::signals2::signal<void(int, DocSignal)> signal_;
    ThreadSafePriorityQueue posts_;
    // Set by the first hand-over after the window thread last looked, so a
    // burst of tasks costs one wake-up.
    std::atomic<bool> wakeRequested_{false};
    TextLineBuffer srLog_;
    ImmScoped<InstrNetOpt> pINO_;
    WorkerThread serialThread_;
    WorkerThread redrawThread_;

    void StartThreads(DviDocIStd& self) {
        pINO_.reset(new InstrNetOpt(self));
        pINO_->SecondTickSet(SecondTickChecks);
        const D2TFun_Fun_wrap handOver{[this](const boost::function<void()>& task) { PostToGui(task); }};
        try {
            serialThread_.Start([&self, handOver] { SerialThread(&self, handOver); });
            redrawThread_.Start([&self, handOver] { RedrawThread(&self, handOver); });
        } catch (...) {
            StopThreads();
            throw;
        }
    }

    // The watchdog first waits for the executor to end its turn, which may
    // take seconds.
    void StopThreads() {
        mustShutDown_ = true;
        while (!redrawThread_.Ended() || !serialThread_.Ended()) ServeWindowsWhileWaiting();
        redrawThread_.Join();
        serialThread_.Join();
    }

    void PostToGui(const boost::function<void()>& task) {
        const auto target = CurrentPostTarget();
        if (!target) return;
        posts_.PushTask(task);
        if (!wakeRequested_.exchange(true)) target->PostThereIsAPost();
    }

    void ProcessPosts() {
        // Cleared before the queue is drained: a task pushed after the drain wakes us again.
        wakeRequested_ = false;
        RunAll(posts_);
    }

    // The flag is read again after the queue: the executor may have taken the
    // last request between the two reads and be running it.
    bool NetworkBusy() const { return pINO_->RxPrg() || !pINO_->QueueIsEmpty() || pINO_->RxPrg(); }

    void SuspendAndWait() {
        ++suspensions_;
        mustSuspend_ = true;
        const time_t deadline = Now() + 60;
        while (Now() < deadline && NetworkBusy()) {
            SleepMilliseconds(waitSliceMs);
            ServeWindowsWhileWaiting();
            ProcessPosts();
        }
        ProcessPosts();
    }

    void Resume() {
        if (--suspensions_ == 0) mustSuspend_ = false;
    }
};

DviDocIStd::DviDocIStd(DviDocF& owner) : impl_(new Impl(owner)) {
    // The network and the threads reach this interface, so they come once the members exist.
    impl_->StartThreads(*this);
}

DviDocIStd::~DviDocIStd() {
    impl_->SuspendAndWait();
    impl_->StopThreads();
    // The sink must not point at a network that is about to go.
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

InstrNetOpt* DviDocIStd::PINO() { return &*impl_->pINO_; }
const InstrNetOpt* DviDocIStd::PINOC() const { return &*impl_->pINO_; }

Connection DviDocIStd::Connect(const ConnFun& slot) {
    return {impl_->signal_.connect(boost::signals2::at_back, slot.fun_)};
}

void DviDocIStd::PostSignal(int adS, DocSignal signal) const {
    RunPostSignalHook({this, adS, AddFromAdS(adS), SadFromAdS(adS), signal, DocFolder(*this)});
}

void DviDocIStd::EmitSignal(int adS, DocSignal signal) const { impl_->signal_(adS, signal); }

D2TFun_Fun_wrap DviDocIStd::D2T() {
    return {[impl = impl_.Get()](const boost::function<void()>& task) { impl->PostToGui(task); }};
}

void DviDocIStd::NotifyThereIsAPostFromThread() { impl_->ProcessPosts(); }

bool DviDocIStd::AllThreadsMustShutDown() const { return impl_->mustShutDown_; }
bool DviDocIStd::AllThreadsMustSuspend() const { return impl_->mustSuspend_; }
bool DviDocIStd::SerialThreadMustShutDown() const { return impl_->serialMustShutDown_; }
bool DviDocIStd::SerialThreadMustShutDown(bool mustShutDown) {
    return impl_->serialMustShutDown_.exchange(mustShutDown);
}
std::wstring DviDocIStd::Folder() const { return DocFolder(*this); }

DviDocIStd::ExSafeSusp::ExSafeSusp(DviDocIStd& document) : document_(&document) {
    document.impl_->SuspendAndWait();
}
DviDocIStd::ExSafeSusp::ExSafeSusp(ExSafeSusp&& other) noexcept : document_(std::exchange(other.document_, nullptr)) {}
DviDocIStd::ExSafeSusp::~ExSafeSusp() {
    if (document_) document_->impl_->Resume();
}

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

void ReplaceNetAsRead(const ImmScoped<DviDocIStd>& document, const boost::function<void()>& change) {
    const auto suspension = document->GetExSafeSusp();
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
