#pragma once
// A request on the network's action queue that takes a node of the network and
// holds it across a transfer lasting until it is released, as the program's
// own steps once held the nodes they walked: at its end it reads the node's
// name again, from freed memory if the node had been erased meanwhile (the
// address sanitizer tree tells). Each slice of its wait is handed to the test.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "core/Clock.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"

namespace Dravenco::Testing {

class HeldNodeRequest {
public:
    HeldNodeRequest(InstrNetOpt& network, int add, std::function<void(int slice)> eachSlice = {}) {
        network.QueuePush({[this, &network, add, eachSlice] {
            Node* held;
            {
                const std::lock_guard lock(network.NetLock());
                held = &network.NCPIN().GetPresent(add);
            }
            onTheLine_ = true;
            for (int slice = 0; !released_; ++slice) {
                if (eachSlice) eachSlice(slice);
                SleepMilliseconds(10);
            }
            const std::lock_guard lock(network.NetLock());
            nameAtTheEnd_ = held->NOpt().nm_.Ref();
            ended_ = true;
        }});
    }
    // A request still queued or on the line must not outlive the test.
    ~HeldNodeRequest() { released_ = true; }
    HeldNodeRequest(const HeldNodeRequest&) = delete;
    HeldNodeRequest& operator=(const HeldNodeRequest&) = delete;

    bool OnTheLine() const { return onTheLine_; }
    void Release() { released_ = true; }
    bool Ended() const { return ended_; }
    // Read once it has ended.
    const std::wstring& NameAtTheEnd() const { return nameAtTheEnd_; }

private:
    std::atomic<bool> onTheLine_{false}, released_{false}, ended_{false};
    std::wstring nameAtTheEnd_;
};

}  // namespace Dravenco::Testing
