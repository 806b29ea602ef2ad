/*
 * Takes a snapshot of the network before a script's change, then either puts it back or compares
 * it with the result and posts the removals. A counter of the changes under way tells the
 * outermost change, which alone announces. The network is touched under short locks, and signals
 * are posted with none of them held here.
 */
#include "scripting/ScriptNetChange.h"

#include "document/DviDocIStd.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "scripting/ScriptNetLock.h"

namespace Dravenco::Python {
namespace {

// The changes under way, one inside the other; window thread only.
int changesUnderWay = 0;

struct Removal {
    int add, sad;
};

// With node 5 holding Modbus 3 and node 6 before, and node 5 alone now, this gives {5, 3} and {6,
// 0}. A sad of 0 means the node itself, whose instruments are then not listed.
std::vector<Removal> Removals(const MAP<Node>& before, const InstrNet& now) {
    std::vector<Removal> removals;
    for (const auto& [add, node] : before.Elements()) {
        const InstrNet::value_type* kept = now.Map().Find(add);
        if (!kept || kept->second.NodeInstr().Code() != node.NodeInstr().Code()) {
            removals.push_back({add, 0});
            continue;
        }
        for (const auto& [sad, instrument] : node.CSubMBNet().Map().Elements()) {
            const auto* keptInstrument = kept->second.CSubMBNet().Map().Find(sad);
            if (!keptInstrument || keptInstrument->second.NodeInsMB().Code() != instrument.NodeInsMB().Code())
                removals.push_back({add, sad});
        }
    }
    return removals;
}

}  // namespace

ScriptNetChange::ScriptNetChange(DviDocIStd& document) : modified_(document.IsModif()) {
    {
        const ScriptNetLock lock(document.PINO());
        nodes_ = document.PINOC()->PIN().Map();
        options_ = document.PINOC()->NetO();
    }
    outermost_ = changesUnderWay++ == 0;  // last: a constructor that threw counts nothing
}

ScriptNetChange::~ScriptNetChange() { --changesUnderWay; }

void ScriptNetChange::PutBack(DviDocIStd& document) {
    {
        const ScriptNetLock lock(document.PINO());
        // The snapshot is moved out, so it can be put back only once and compared with nothing
        // afterwards.
        document.PINO()->NCPIN().Map() = std::move(nodes_);
        document.PINO()->NetO(options_);
    }
    document.IsModifSet(modified_);
}

void ScriptNetChange::AnnounceRemovals(DviDocIStd& document) const {
    if (!outermost_) return;
    std::vector<Removal> removals;
    {
        const ScriptNetLock lock(document.PINO());
        removals = Removals(nodes_, document.PINOC()->PIN());
    }
    for (const Removal& removal : removals)
        if (removal.sad == 0)
            PostSignalAt(document, removal.add, dsRemoved);
        else
            PostSignalSub(document, removal.add, removal.sad, dsMbRemoved);
}

}  // namespace Dravenco::Python
