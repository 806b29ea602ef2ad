/*
 * Holds one document's network together with the state its threads share, and walks the polling
 * loop over it. The cursor is an address looked up afresh on each step, so erasing a node cannot
 * leave it dangling. Invalidation only raises flags; the next cursor step, under the network lock,
 * does the seating. Options are copied out, changed and stored whole under that same lock. A
 * separate gate with its own mutex lets threads wait for script changes to be let in without
 * holding the network lock.
 */
#include "network/InstrNetOpt.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <boost/signals2/connection.hpp>

#include "core/LogStreams.h"
#include "core/TaskQueue.h"
#include "core/TimeStamps.h"
#include "network/NetAddressLists.h"
#include "network/NetDoc.h"

namespace Dravenco {

struct InstrNetOpt::Impl {
    Impl(InstrNetOpt& owner, NetDoc& doc)
        : owner_(owner),
          doc_(doc),
          pNetSt_(new NetSt),
          pIN_(new InstrNet),
          pQueue_(new ThreadSafePriorityQueue(std::chrono::seconds(60), 10000)) {}

    // Members are destroyed in reverse: the queue (tasks discarded unrun),
    // then the signal connection, the network and the state.
    InstrNetOpt& owner_;
    NetDoc& doc_;
    // Recursive because callers such as RxEn hold it while calling NetO, which locks it again on
    // the same thread.
    mutable std::recursive_mutex lock_;
    NetOpt netOpt_;
    ImmScoped<NetSt> pNetSt_;
    ImmScoped<InstrNet> pIN_;
    std::atomic<bool> rxPrg_{false};
    std::atomic<unsigned long> scriptChanges_{0};
    // Guards only scriptChangesHeldOff_. It is separate from lock_ so that the thread that reopens
    // the gate never needs a lock a waiting script holds.
    mutable std::mutex gate_;
    mutable std::condition_variable gateOpened_;
    bool scriptChangesHeldOff_ = false;
    std::atomic<bool> commAlive_{false};
    boost::function<void(InstrNetOpt&, const std::wstring&)> secondTick_;
    boost::signals2::scoped_connection sigConn_;
    ImmScoped<ThreadSafePriorityQueue> pQueue_;
    // The cursors are the executor's, under the lock: the address of the node
    // under the cursor and the sub address the walk below it goes on from
    // (none: past the end). The flags may also be read from scripts.
    std::optional<int> actual_;
    std::optional<int> subCursor_;
    // Starts out true, so the first cursor step seats the loop on the first node.
    std::atomic<bool> invalidLoop_{true};
    std::atomic<bool> invalidSubLoop_{true};
    std::atomic<bool> firstLoopComplete_{false};

    // Keeps the address and drops the pointer; a null position becomes nullopt, which means past
    // the end.
    void SeatOn(Position position) { actual_ = position ? std::optional<int>(position->first) : std::nullopt; }
    // Call with lock_ held, as it moves the cursor. It does nothing unless an invalidation is
    // pending; otherwise the walk below the node must start afresh too, because the node under the
    // cursor may be another one.
    void RevalidateLoop() {
        if (!invalidLoop_) return;
        invalidLoop_ = false;
        invalidSubLoop_ = true;
        SeatOn(pIN_->begin());
    }
};

InstrNetOpt::InstrNetOpt(NetDoc& doc) : impl_(new Impl(*this, doc)) {
    // The handler captures this, so the connection is kept in a scoped_connection, which
    // disconnects when the Impl is destroyed.
    impl_->sigConn_ = doc.Connect({[this](int adS, DocSignal signal) { OnDocSignal(adS, signal); }}).conn_;
}

InstrNetOpt::~InstrNetOpt() = default;

const InstrNet& InstrNetOpt::PIN() const { return *impl_->pIN_; }
InstrNet& InstrNetOpt::NCPIN() { return *impl_->pIN_; }

NetOpt InstrNetOpt::NetO() const {
    std::lock_guard lock(impl_->lock_);
    return impl_->netOpt_;
}
void InstrNetOpt::NetO(const NetOpt& options) {
    std::lock_guard lock(impl_->lock_);
    impl_->netOpt_ = options;
    // The alarm interval passes through its bounds on each store, so NetO() can return a different
    // value from the one handed in.
    impl_->netOpt_.intNetAlarm_ = BoundedIntNetAlarm(options.intNetAlarm_.Ref());
}
NetSt InstrNetOpt::NetS() const {
    std::lock_guard lock(impl_->lock_);
    return *impl_->pNetSt_;
}
void InstrNetOpt::NetS(const NetSt& state) const {
    std::lock_guard lock(impl_->lock_);
    *impl_->pNetSt_ = state;
}

bool InstrNetOpt::RxPrg() const { return impl_->rxPrg_; }
void InstrNetOpt::RxPrgSet(bool inProgress) { impl_->rxPrg_ = inProgress; }
NetDoc& InstrNetOpt::RDviDocIStd() const { return impl_->doc_; }

void InstrNetOpt::QueuePush(const Function& task) { impl_->pQueue_->PushTask(task.fun_); }
bool InstrNetOpt::QueueServeFirst() { return impl_->pQueue_->RunOne(); }
bool InstrNetOpt::QueueIsEmpty() const { return impl_->pQueue_->QueueEmpty(); }

bool InstrNetOpt::CommIsAlive() const { return impl_->commAlive_; }
// The exchange reads and sets in one atomic step, so a heartbeat set by another thread cannot get
// lost between the reading and the clearing.
bool InstrNetOpt::CommIsAlive(bool alive) { return impl_->commAlive_.exchange(alive); }

// Touches only atomics and needs no lock. The cursor keeps its old address until Actual, Next or
// RestartLoop seats it again.
void InstrNetOpt::InvalidateLoop() {
    impl_->invalidLoop_ = true;
    impl_->firstLoopComplete_ = false;
}

// Goes back to the first node but leaves firstLoopComplete_ as it is, unlike InvalidateLoop.
// Revalidating first uses up a pending invalidation, which would otherwise seat the cursor a
// second time on the next step.
void InstrNetOpt::RestartLoop() {
    std::lock_guard lock(impl_->lock_);
    impl_->RevalidateLoop();
    impl_->SeatOn(impl_->pIN_->begin());
    impl_->invalidSubLoop_ = true;
}

bool InstrNetOpt::FirstLoopComplete() const { return impl_->firstLoopComplete_; }
bool InstrNetOpt::IsInvalidLoop() const { return impl_->invalidLoop_; }
// A request is reported to one caller only, since the exchange clears it; whoever receives true
// has to re-seat the sub-cursor.
bool InstrNetOpt::IsInvalidSubLoop() { return impl_->invalidSubLoop_.exchange(false); }

InstrNetOpt::Position InstrNetOpt::Actual() {
    std::lock_guard lock(impl_->lock_);
    impl_->RevalidateLoop();
    if (!impl_->actual_) return end();
    // With nodes 3, 7 and 9 and the cursor on 7, erasing 7 makes FindFrom(7) return 9, and the
    // cursor moves there. If 9 is gone as well, the result is null and the loop is past its end.
    const Position position = impl_->pIN_->Map().FindFrom(*impl_->actual_);
    // The node under the cursor was erased: the walk goes on below the next one from its start.
    if (!position || position->first != *impl_->actual_) impl_->invalidSubLoop_ = true;
    impl_->SeatOn(position);
    return position;
}

InstrNetOpt::Position InstrNetOpt::end() const { return impl_->pIN_->end(); }

void InstrNetOpt::Next() {
    std::lock_guard lock(impl_->lock_);
    impl_->RevalidateLoop();
    // The loop stops at the end, where the map's own walk would wrap round.
    if (impl_->actual_) impl_->SeatOn(impl_->pIN_->Map().FindAfter(*impl_->actual_));
    // The sub-cursor belongs to the node just left, so the walk below the new one must be seated
    // again.
    impl_->invalidSubLoop_ = true;
    // Reaching the end completes the first loop. In an empty network the first call already does
    // so, and further calls at the end change nothing in the cursor.
    if (!impl_->actual_) impl_->firstLoopComplete_ = true;
}

std::optional<int> InstrNetOpt::SubCursor() const {
    std::lock_guard lock(impl_->lock_);
    return impl_->subCursor_;
}

void InstrNetOpt::SubCursorSet(std::optional<int> sad) {
    std::lock_guard lock(impl_->lock_);
    impl_->subCursor_ = sad;
}

std::recursive_mutex& InstrNetOpt::NetLock() const { return impl_->lock_; }
void InstrNetOpt::NoteScriptChange() { ++impl_->scriptChanges_; }
unsigned long InstrNetOpt::ScriptChanges() const { return impl_->scriptChanges_; }

void InstrNetOpt::ScriptChangesHeldOff(bool heldOff) {
    {
        const std::lock_guard gate(impl_->gate_);
        impl_->scriptChangesHeldOff_ = heldOff;
    }
    // Notifies after gate_ is released, so the woken threads need not wait for it again. Closing
    // the gate gives waiters nothing to act on and wakes nobody.
    if (!heldOff) impl_->gateOpened_.notify_all();
}

bool InstrNetOpt::ScriptChangesHeldOff() const {
    const std::lock_guard gate(impl_->gate_);
    return impl_->scriptChangesHeldOff_;
}

void InstrNetOpt::WaitUntilScriptChangesLetIn() const {
    std::unique_lock gate(impl_->gate_);
    // The predicate returns at once when the gate is open and puts the thread back to sleep after
    // a spurious wake-up. The gate may close again after the return, so a caller has to check it
    // again under the network lock.
    impl_->gateOpened_.wait(gate, [this] { return !impl_->scriptChangesHeldOff_; });
}

void InstrNetOpt::SecondTickSet(boost::function<void(InstrNetOpt&, const std::wstring&)> checks) {
    impl_->secondTick_ = std::move(checks);
}

void InstrNetOpt::OnDocSignal(int adS, DocSignal signal) {
    // Only a redraw with address 0 is the tick; signals about a single instrument are ignored, as
    // is each tick while no checks are installed.
    if (adS != 0 || signal != dsRedraw || !impl_->secondTick_) return;
    impl_->secondTick_(*this, impl_->doc_.Folder());
}

bool InstrumentPresent(const InstrNetOpt& p, int add, int sad) {
    const std::lock_guard lock(p.NetLock());
    return sad == 0 ? p.PIN().IsPresent(add) : IsPresent(p.PIN(), add, sad);
}

bool RxEn(const InstrNetOpt& p) { return p.NetO().rxEn_.Ref(); }

bool RxEn(InstrNetOpt& p, bool on) {
    // One lock spans the read, the change and the store. Without it, an option set by another
    // thread in between would be overwritten by this older copy.
    std::lock_guard lock(p.NetLock());
    NetOpt options = p.NetO();
    const bool previous = options.rxEn_.Ref();
    options.rxEn_ = on;
    p.NetO(options);
    return previous;
}

bool TroubleshootSComm(const InstrNetOpt& p) { return p.NetO().troubleshootSComm_.Ref(); }

bool TroubleshootSCommSet(InstrNetOpt& p, bool on) {
    bool previous;
    {
        // The block ends the lock before the logging below, so other threads can reach the network
        // while the line is being written.
        std::lock_guard lock(p.NetLock());
        NetOpt options = p.NetO();
        previous = options.troubleshootSComm_.Ref();
        options.troubleshootSComm_ = on;
        p.NetO(options);
    }
    const std::wstring line = L"\n" + LogTimeStamp() + L" " +
                              (on ? L"Troubleshooting serial communication set to on"
                                  : L"Troubleshooting serial communication set to off") +
                              L"\n";
    LogSerComm(line);
    p.RDviDocIStd().SrLogPushMessage(line);
    LogActivity(line);
    return previous;
}

}  // namespace Dravenco
