#pragma once
// A script's change of the network (ModifyNet) is all or nothing: what it
// puts back when the change raises, and what it announces when it succeeds.
// Taken on the window thread with the workers suspended, before the change.
#include <utility>
#include <vector>

#include "core/DocSignal.h"
#include "network/MAP.h"
#include "network/NetOpt.h"
#include "network/Node.h"

namespace Dravenco {
class DviDocIStd;
}

namespace Dravenco::Python {

class ScriptNetChange {
public:
    // The nodes with their Modbus instruments, the network's options and the
    // modified mark, as they are before the change.
    explicit ScriptNetChange(DviDocIStd& document);
    ~ScriptNetChange();
    ScriptNetChange(const ScriptNetChange&) = delete;
    ScriptNetChange& operator=(const ScriptNetChange&) = delete;

    // After the change raised: all three as they were, also where a change
    // inside it succeeded.
    void PutBack(DviDocIStd& document);
    // After the change succeeded: each instrument it erased (or replaced by
    // one of another model) gets the signal the Remove command posts, so that
    // its windows close; a node erased with its Modbus instruments gets the
    // node's signal only. A change inside another is announced by the outer
    // one, which may still put everything back.
    void AnnounceRemovals(DviDocIStd& document) const;

private:
    MAP<Node> nodes_;
    NetOpt options_;
    bool modified_;
    bool outermost_ = false;
};

}  // namespace Dravenco::Python
