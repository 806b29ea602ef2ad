// The network options and the two networks of the older document files.
#include <algorithm>
#include <vector>

#include "catalogue/InsMB.h"
#include "catalogue/Instr.h"
#include "network/InstrNet.h"
#include "network/NetOpt.h"
#include "network/OldFormat.h"
#include "platform/binarchive/BinArchive.h"

namespace Dravenco {
namespace {

// No network holds more instruments than it has addresses.
constexpr int32_t kMostNodes = kHighestAddress;

void WriteOptions(BinWriter& ar, const NetOpt& o, int version) {
    if (version == 23 || version == 24) return;
    if (version >= 25) {
        for (int i = 0; i < nBroadcast; ++i) {
            ar.Int32(o.periodicBroadcastAddr_[i].Ref());
            ar.Bool(o.periodicBroadcastEn_[i].Ref());
            ar.Int32(o.periodicBroadcastInt_[i].Ref());
        }
        ar.Bool(o.rxEn_.Ref());
        ar.Bool(o.onNetAlarm_.Ref());
        ar.UInt32(static_cast<uint32_t>(o.intNetAlarm_.Ref()));
        return;
    }
    if (version >= 17)
        for (int i = 0; i < nBroadcast; ++i) ar.Int32(o.periodicBroadcastAddr_[i].Ref());
    if (version >= 16) {
        for (int i = 1; i < nBroadcast; ++i) {
            ar.Bool(o.periodicBroadcastEn_[i].Ref());
            ar.Int32(o.periodicBroadcastInt_[i].Ref());
        }
    }
    ar.Bool(o.rxEn_.Ref());
    ar.Bool(o.periodicBroadcastEn_[0].Ref());
    ar.Int32(o.periodicBroadcastInt_[0].Ref());
    ar.Bool(o.onNetAlarm_.Ref());
    ar.UInt32(static_cast<uint32_t>(o.intNetAlarm_.Ref()));
}

void ReadOptions(BinReader& ar, NetOpt& o, int version) {
    if (version == 23 || version == 24) return;
    if (version >= 25) {
        for (int i = 0; i < nBroadcast; ++i) {
            o.periodicBroadcastAddr_[i] = ar.Int32();
            o.periodicBroadcastEn_[i] = ar.Bool();
            o.periodicBroadcastInt_[i] = ar.Int32();
        }
        o.rxEn_ = ar.Bool();
        o.onNetAlarm_ = ar.Bool();
        o.intNetAlarm_ = static_cast<int32_t>(ar.UInt32());
        return;
    }
    if (version >= 17)
        for (int i = 0; i < nBroadcast; ++i) o.periodicBroadcastAddr_[i] = ar.Int32();
    if (version >= 16) {
        for (int i = 1; i < nBroadcast; ++i) {
            o.periodicBroadcastEn_[i] = ar.Bool();
            o.periodicBroadcastInt_[i] = ar.Int32();
        }
    }
    o.rxEn_ = ar.Bool();
    o.periodicBroadcastEn_[0] = ar.Bool();
    o.periodicBroadcastInt_[0] = ar.Int32();
    o.onNetAlarm_ = ar.Bool();
    o.intNetAlarm_ = static_cast<int32_t>(ar.UInt32());
}

const std::wstring Code(const Node& node) { return node.NodeInstr().Code(); }
const std::wstring Code(const MBNd& node) { return node.NodeInsMB().Code(); }

int32_t ReadCount(BinReader& ar) {
    const int32_t count = ar.Int32();
    if (count < 0 || count > kMostNodes) throw OldFormatRefused();
    return count;
}

// The stored networks' rule: an address outside 1..254 fails the network.
// The file keeps it as the signed number it writes.
int ReadAddress(BinReader& ar) {
    const int32_t address = ar.Int32();
    CheckStoredAddress(address);
    return static_cast<int>(address);
}

// The heads (address and code) of every node, then every body in address order.
template <class Net>
void WriteHeadsThenBodies(BinWriter& ar, Net& net, int version) {
    ar.Int32(static_cast<int32_t>(net.size()));
    for (const auto& [address, node] : net.Map().Elements()) {
        ar.Int32(address);
        ar << Code(node);
    }
    for (auto* element = net.begin(); element != net.end(); element = net.next(element))
        Serialize(element->second, ar, version);
}

template <class Net>
void ReadHeadsThenBodies(BinReader& ar, Net& net, int version, bool load) {
    const int32_t count = ReadCount(ar);
    // A repeated address keeps the node read first: the bodies that follow
    // are those of the nodes kept.
    for (int32_t i = 0; i < count; ++i) {
        const int address = ReadAddress(ar);
        typename Net::node_type node(ar.String());
        // A part passed over says nothing of its repeats: the part read says them.
        if (!load && net.IsPresent(address)) continue;
        net.Map().InsertAsStored(address, std::move(node));
    }
    for (auto* element = net.begin(); element != net.end(); element = net.next(element))
        Serialize(element->second, ar, version, load);
    // A part read only to pass over it leaves nothing behind.
    if (!load) net.Map() = {};
}

}  // namespace

void Serialize(NetOpt& options, InstrNet& net, BinWriter& archive, int version) {
    if (version < kOldFormatFirstNodes || version > kOldFormatNewest) throw OldFormatRefused();
    WriteOptions(archive, options, version);
    Serialize(net, archive, version);
}

void Serialize(NetOpt& options, InstrNet& net, BinReader& archive, int version, bool load) {
    version = std::min(version, kOldFormatNewest);
    if (version < kOldFormatOldest) throw OldFormatRefused();
    // The options are in place before the network is read: a file of a
    // version that kept no readable network still gives them.
    NetOpt read = options;
    ReadOptions(archive, read, version);
    if (load) options = read;
    Serialize(net, archive, version, load);
}

void Serialize(InstrNet& net, BinWriter& archive, int version) {
    if (version < kOldFormatFirstNodes || version > kOldFormatNewest) throw OldFormatRefused();
    FixNet(net);
    if (version == 23 || version == 24) return;
    if (version >= 25) return WriteHeadsThenBodies(archive, net, version);
    archive.Int32(static_cast<int32_t>(net.size()));
    for (auto* element = net.begin(); element != net.end(); element = net.next(element)) {
        archive.Int32(element->first);
        archive << Code(element->second);
        Serialize(element->second, archive, version);
    }
}

void Serialize(InstrNet& net, BinReader& archive, int version, bool load) {
    version = std::min(version, kOldFormatNewest);
    if (version < kOldFormatFirstNodes) throw OldFormatRefused();
    if (version >= 25) return ReadHeadsThenBodies(archive, net, version, load);
    if (version == 23 || version == 24) {
        if (!load) net.Map() = {};
        return;
    }
    const int32_t count = ReadCount(archive);
    for (int32_t i = 0; i < count; ++i) {
        const int address = ReadAddress(archive);
        Node node(archive.String());
        // A node dropped for its repeated address has its body read and left.
        Serialize(node, archive, version, load);
        if (load) net.Map().InsertAsStored(address, std::move(node));
    }
}

void Serialize(InsMBNet& net, BinWriter& archive, int version) {
    if (version != kOldFormatNewest) throw OldFormatRefused();
    FixMBNt(net);
    WriteHeadsThenBodies(archive, net, version);
}

void Serialize(InsMBNet& net, BinReader& archive, int version, bool load) {
    if (std::min(version, kOldFormatNewest) != kOldFormatNewest) throw OldFormatRefused();
    ReadHeadsThenBodies(archive, net, kOldFormatNewest, load);
}

}  // namespace Dravenco
