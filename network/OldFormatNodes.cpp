// The node bodies of the older document files.
#include <algorithm>
#include <utility>
#include <vector>

#include "catalogue/InsMB.h"
#include "catalogue/Instr.h"
#include "network/InsMBNet.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "network/OldFormat.h"
#include "platform/binarchive/BinArchive.h"

namespace Dravenco {
namespace {

// The 16 fields every body ends with; the copy links, the tasks y and h and
// the retry flags were never part of it.
template <class Options, class State>
void WriteChain(BinWriter& ar, const Options& o, const State& s) {
    // The chain carries no tags or lengths, so the order and width of these calls are the format
    // itself: ReadChain must make the matching calls in the same order. Each of the tasks x, g, v
    // and p gives its enable flag, its period and then its next due time, which comes from the
    // state and not from the options.
    ar << o.nm_.Ref();
    ar.Bool(o.act_.Ref());
    ar.Bool(o.xr_.Ref());
    ar.Int32(o.xs_.Ref());
    ar.Time(s.xn_.Ref());
    ar.Bool(o.gr_.Ref());
    ar.Int32(o.gs_.Ref());
    ar.Time(s.gn_.Ref());
    ar.Bool(o.vr_.Ref());
    ar.Int32(o.vs_.Ref());
    ar.Time(s.vn_.Ref());
    ar.Bool(o.pr_.Ref());
    ar.Int32(o.ps_.Ref());
    ar.Time(s.pn_.Ref());
    // Only the delay and the action flag of the link are stored; link_ and lostLinkTimeOut_ stay
    // out of the chain.
    ar.Int32(o.lostLinkDelay_.Ref());
    ar.Bool(o.actOnLinkAlarm_.Ref());
}

// Fields the chain lacks, such as yr_ or link_, keep what the caller put in the objects, so
// callers pass copies of the node's current ones.
template <class Options, class State>
void ReadChain(BinReader& ar, Options& o, State& s) {
    o.nm_ = ar.Text();
    o.act_ = ar.Bool();
    o.xr_ = ar.Bool();
    o.xs_ = ar.Int32();
    s.xn_ = ar.Time();
    o.gr_ = ar.Bool();
    o.gs_ = ar.Int32();
    s.gn_ = ar.Time();
    o.vr_ = ar.Bool();
    o.vs_ = ar.Int32();
    s.vn_ = ar.Time();
    o.pr_ = ar.Bool();
    o.ps_ = ar.Int32();
    s.pn_ = ar.Time();
    o.lostLinkDelay_ = ar.Int32();
    o.actOnLinkAlarm_ = ar.Bool();
}

// Where a body's status-view entries stand: the model positions of the
// readable parameters, with or without the pads among them.
std::vector<size_t> EntryPositions(const Node& node, bool withPads) {
    // With parameters readable, readable pad, not readable, readable, the result is 0, 1, 3 with
    // the pads and 0, 3 without them.
    std::vector<size_t> positions;
    const InstrPars pars = node.NodeInstr().GetIP();
    for (size_t i = 0; i < pars.size(); ++i)
        if (pars[i]->IsRead() && (withPads || !pars[i]->IsPad())) positions.push_back(i);
    return positions;
}

std::vector<size_t> EntryPositions(const MBNd& node) {
    std::vector<size_t> positions;
    const InsMBPars pars = node.NodeInsMB().GetIP();
    for (size_t i = 0; i < pars.size(); ++i)
        if (pars[i]->IsRO()) positions.push_back(i);
    return positions;
}

// The positions index the entries directly, so there must be an entry for every model parameter up
// to the highest position listed. Entries at other positions are not written.
template <class Entry>
void WriteEntries(BinWriter& ar, const std::vector<Entry>& entries, const std::vector<size_t>& positions) {
    ar.UInt32(static_cast<uint32_t>(positions.size()));
    for (size_t position : positions) {
        ar << entries[position].stTextOpt_;
        ar.Bool(entries[position].stDefOpt_);
    }
}

// A count other than the model's ends the load: the entries that follow
// would be read from the wrong bytes.
template <class Entry>
void ReadEntries(BinReader& ar, std::vector<Entry>& entries, const std::vector<size_t>& positions) {
    if (ar.UInt32() != positions.size()) throw OldFormatRefused();
    for (size_t position : positions) {
        // Entries outside the listed positions keep their present values.
        entries[position].stTextOpt_ = ar.Text();
        entries[position].stDefOpt_ = ar.Bool();
    }
}

// Which entries a body of that version holds: none, all readable
// parameters, or the readable ones without the pads.
enum class BodyEntries { none, withPads, withoutPads };

// By version: 15 to 17 none, 18 without pads, 19 to 22 with pads, 23 and 24 none, 25 and 26
// without.
BodyEntries EntriesOf(int version) {
    if (version <= 17 || version == 23 || version == 24) return BodyEntries::none;
    if (version == 18 || version >= 25) return BodyEntries::withoutPads;
    return BodyEntries::withPads;
}

}  // namespace

void Serialize(Node& node, BinWriter& archive, int version) {
    if (version < kOldFormatFirstNodes || version > kOldFormatNewest) throw OldFormatRefused();
    const BodyEntries entries = EntriesOf(version);
    // Of the versions that can be stored, only 23 and 24 get here, and they have no chain either.
    if (entries == BodyEntries::none) return;
    WriteEntries(archive, node.StOpt(), EntryPositions(node, entries == BodyEntries::withPads));
    WriteChain(archive, node.NOpt(), node.NSt());
    if (version == kOldFormatNewest) Serialize(node.SubMBNet(), archive, version);
}

void Serialize(Node& node, BinReader& archive, int version, bool load) {
    // A newer version number is read in the form of version 26.
    version = std::min(version, kOldFormatNewest);
    if (version < kOldFormatOldest) throw OldFormatRefused();
    if (version == 23 || version == 24) return;
    // Reading goes into copies, so a refusal among the entries leaves the node as it was.
    std::vector<InstrParOptSt> entries = node.StOpt();
    NodeOpt options = node.NOpt();
    NodeSt state = node.NSt();
    const BodyEntries kind = EntriesOf(version);
    // Versions 15 to 17 hold no entries but still have the chain, so only this step is skipped for
    // them.
    if (kind != BodyEntries::none) ReadEntries(archive, entries, EntryPositions(node, kind == BodyEntries::withPads));
    ReadChain(archive, options, state);
    if (load) {
        node.StOpt(std::move(entries));
        node.NOpt(std::move(options));
        node.NSt(state);
    }
    // This runs whatever load says, because the nested network's bytes must be consumed to reach
    // the next body. It comes after the node's own values are stored, so a refusal in here does
    // not undo those.
    if (version == kOldFormatNewest) Serialize(node.SubMBNet(), archive, version, load);
}

void Serialize(MBNd& node, BinWriter& archive, int version) {
    if (version != kOldFormatNewest) throw OldFormatRefused();
    WriteEntries(archive, node.StOpt(), EntryPositions(node));
    WriteChain(archive, node.NOpt(), node.NSt());
}

void Serialize(MBNd& node, BinReader& archive, int version, bool load) {
    // Version 27 passes as 26, while 25 is refused: Modbus bodies begin with version 26.
    if (std::min(version, kOldFormatNewest) != kOldFormatNewest) throw OldFormatRefused();
    std::vector<MbpOptSt> entries = node.StOpt();
    MBNdOpt options = node.NOpt();
    MBNdSt state = node.NSt();
    ReadEntries(archive, entries, EntryPositions(node));
    ReadChain(archive, options, state);
    if (load) {
        node.StOpt(std::move(entries));
        node.NOpt(std::move(options));
        node.NSt(state);
    }
}

}  // namespace Dravenco
