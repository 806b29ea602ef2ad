#include "network/NetNodeByNode.h"

#include <malloc.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Dravenco {
namespace {

std::vector<int> Addresses(const InstrNetOpt& network) {
    const std::lock_guard lock(network.NetLock());
    std::vector<int> addresses;
    for (const auto& element : network.PIN().Map().Elements()) addresses.push_back(element.first);
    return addresses;
}

// Runs the work for each address under the network lock, in slices of about a
// millisecond with a pause between them. A thread that lets the lock go and
// takes it again at once keeps it from a thread woken to wait for it: the
// executor would wait for the whole walk, not for one node.
template <typename Work>
void InSlicesUnderLock(const InstrNetOpt& network, const std::vector<int>& addresses, Work work) {
    constexpr auto slice = std::chrono::milliseconds(1);
    constexpr auto pause = std::chrono::microseconds(200);
    for (size_t i = 0; i < addresses.size();) {
        {
            const std::lock_guard lock(network.NetLock());
            const auto end = std::chrono::steady_clock::now() + slice;
            do work(addresses[i++]);
            while (i < addresses.size() && std::chrono::steady_clock::now() < end);
        }
        if (i < addresses.size()) std::this_thread::sleep_for(pause);
    }
}

}  // namespace

void FixNetNodeByNode(InstrNetOpt& network) {
    const std::vector<int> addresses = Addresses(network);
    InstrNet& net = network.NCPIN();
    InSlicesUnderLock(network, addresses, [&](int address) {
        if (auto* element = net.Map().Find(address)) FixMBNt(element->second.SubMBNet());
    });
    InSlicesUnderLock(network, addresses, [&](int address) {
        if (net.IsPresent(address)) FixNode(net, address);
    });
}

std::unique_ptr<InstrNet> CopyNetNodeByNode(const InstrNetOpt& network) {
    // The allocator gathers the small blocks freed since it last did so at the
    // first larger block asked of it, which after a load (the replaced plant
    // freed) takes several milliseconds: it gathers them here, before the lock
    // is taken, rather than for the copy of the first node under it.
    malloc_trim(0);
    auto copy = std::make_unique<InstrNet>();
    const InstrNet& net = network.PIN();
    InSlicesUnderLock(network, Addresses(network), [&](int address) {
        if (const auto* element = net.Map().Find(address)) copy->Map().InsertNew(address, element->second);
    });
    return copy;
}

namespace {

// For its lifetime a script's change of the network waits; set and cleared
// under the lock, so a change either ended before or starts after.
class ScriptChangesHeldOff {
public:
    explicit ScriptChangesHeldOff(InstrNetOpt& network) : network_(network) { HeldOff(true); }
    ~ScriptChangesHeldOff() { HeldOff(false); }
    ScriptChangesHeldOff(const ScriptChangesHeldOff&) = delete;
    ScriptChangesHeldOff& operator=(const ScriptChangesHeldOff&) = delete;

private:
    void HeldOff(bool heldOff) {
        const std::lock_guard lock(network_.NetLock());
        network_.ScriptChangesHeldOff(heldOff);
    }
    InstrNetOpt& network_;
};

}  // namespace

NetAsOneState RepairAndCopyNet(InstrNetOpt& network) {
    // Between the slices a script may change the plant (a hook on the
    // executor, a thread of its own): the nodes copied before the change and
    // those after would make a plant that never was, so a walk that a
    // script's change crossed is walked again (a script that only read leaves
    // it standing). The last walk holds a script's changes off until it ends,
    // still letting the lock go between slices, so the workers keep polling
    // and a script is kept waiting one walk at most.
    constexpr int walks = 3;
    for (int walk = 1;; ++walk) {
        std::optional<ScriptChangesHeldOff> heldOff;
        if (walk == walks) heldOff.emplace(network);
        const unsigned long changesBefore = network.ScriptChanges();
        FixNetNodeByNode(network);
        std::unique_ptr<InstrNet> nodes = CopyNetNodeByNode(network);
        const std::lock_guard lock(network.NetLock());
        if (heldOff || network.ScriptChanges() == changesBefore) return {std::move(nodes), network.NetO()};
    }
}

}  // namespace Dravenco
