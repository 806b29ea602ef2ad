/*
 * Answers questions about instruments on both levels of the network, nodes and the Modbus
 * instruments below them. Two finders return null for an absent address, which lets the queries
 * built on them answer false, zero or an empty list. The picker lists of both levels share one
 * template and one table of selections. NetAddSadList fixes the order of the entries, and the page
 * ranges are positions in that list, so they hold only while the network keeps the same
 * instruments.
 */
#include "network/NetAddressLists.h"

#include "catalogue/MbpPure.h"
#include "core/Assertion.h"

namespace Dravenco {

namespace {

// A plain entry shows the number alone; a key entry adds the name of the instrument, if one is
// there.
enum class Entry { none, plain, key };

// What a selection lists for an address: the network level is a sub level
// whose parent always has an independent sub-network.
Entry Chosen(NMLOpt selection, bool present, bool independent, bool parentIndependent) {
    // Independent means that the sub-network is not copied from another address. A present node
    // that copies its sub-network is therefore listed by nmlExisting but not by nmlExWithIndSub.
    switch (selection) {
        case nmlAll:
            return Entry::key;
        case nmlFree:
            return present ? Entry::none : Entry::plain;
        case nmlFreeOfIndSub:
            return parentIndependent && !present ? Entry::plain : Entry::none;
        case nmlExisting:
            return present ? Entry::key : Entry::none;
        case nmlExOfIndSub:
            return parentIndependent && present ? Entry::key : Entry::none;
        case nmlExWithIndSub:
            return parentIndependent && present && independent ? Entry::key : Entry::none;
        default:
            return Entry::none;
    }
}

template <typename Net>
NetMapType AddressList(const Net& net, NMLOpt selection, bool padded, bool parentIndependent) {
    NetMapType list;
    // Addresses start at 1 because 0 means "no link" in the copy options and the node itself in
    // NetAddSad.
    for (int k = 1; k <= kHighestAddress; ++k) {
        const auto* element = net.Map().Find(k);
        const bool independent = element && element->second.NOpt().cpySubFrm_.Ref() == 0;
        const std::wstring plain = std::to_wstring(k);
        switch (Chosen(selection, element != nullptr, independent, parentIndependent)) {
            case Entry::none:
                break;
            case Entry::plain:
                list.emplace(plain, k);
                break;
            case Entry::key: {
                // Padding gives three digits: 7 becomes 1007, then "007". The map sorts by text,
                // so unpadded "10" would come before "2".
                std::wstring key = padded ? std::to_wstring(k + 1000).substr(1) : plain;
                // Under nmlAll a free address also arrives here and keeps its bare number.
                if (element) key += L" - " + element->second.NOpt().nm_.Ref();
                list.emplace(key, k);
                break;
            }
        }
    }
    return list;
}

const Node* FindNode(const InstrNet& net, int add) {
    const auto* element = net.Map().Find(add);
    return element ? &element->second : nullptr;
}

const MBNd* FindSub(const InstrNet& net, int add, int sad) {
    const Node* node = FindNode(net, add);
    const auto* element = node ? node->CSubMBNet().Map().Find(sad) : nullptr;
    return element ? &element->second : nullptr;
}

}  // namespace

bool IsPresent(const InstrNet& net, int add, int sad) { return FindSub(net, add, sad) != nullptr; }

void InsertNew(InstrNet& net, int add, int sad, const std::wstring& code) {
    net.GetPresent(add).SubMBNet().InsertNew(sad, MBNd(code));
}

MBNd& GetPresent(InstrNet& net, int add, int sad) { return net.GetPresent(add).SubMBNet().GetPresent(sad); }
const MBNd& GetPresent(const InstrNet& net, int add, int sad) {
    return net.GetPresent(add).CSubMBNet().GetPresent(sad);
}

bool EraseSubIfPresent(InstrNet& net, int add, int sad) {
    // The presence test runs first, so the node is looked up for change only when it exists.
    return net.IsPresent(add) && net.GetPresent(add).SubMBNet().EraseIfPresent(sad);
}

NetMapType NetMapList(const InstrNet& net, NMLOpt selection, bool padded) {
    // With the parent taken as independent, nmlFreeOfIndSub gives the same list as nmlFree here,
    // and nmlExOfIndSub the same as nmlExisting.
    return AddressList(net, selection, padded, true);
}

NetMapType NetMapListSub(const InstrNet& net, NMLOpt selection, int add, bool padded) {
    const Node* node = FindNode(net, add);
    // An absent node gives an empty list, even for the selections of free addresses.
    if (!node) return {};
    return AddressList(node->CSubMBNet(), selection, padded, node->NOpt().cpySubFrm_.Ref() == 0);
}

unsigned int NetAndSubSize(const InstrNet& net) {
    unsigned int size = 0;
    // Nodes with three and no Modbus instruments count 4 + 1 = 5; SubNodesSize then takes off the
    // two nodes and gives 3.
    for (const auto& [add, node] : net.Map().Elements()) size += 1 + node.CSubMBNet().size();
    return size;
}

int SubNodesSize(const InstrNet& net) { return static_cast<int>(NetAndSubSize(net) - net.size()); }

unsigned int ActiveNetAndSubSize(const InstrNet& net) {
    unsigned int size = 0;
    for (const auto& [add, node] : net.Map().Elements()) {
        // An inactive node drops its whole sub-network from the count, in line with IsActive.
        if (node.NOpt().act_.Ref()) size += 1 + node.CSubMBNet().ActiveSize();
    }
    return size;
}

unsigned int NetSubSize(const InstrNet& net, int add, int sad) {
    const MBNd* sub = FindSub(net, add, sad);
    // This is the number of parameters in the instrument's model, not a number of instruments.
    return sub ? static_cast<unsigned int>(sub->NodeInsMB().GetIP().size()) : 0;
}

std::vector<int> NetAddList(const InstrNet& net) {
    std::vector<int> list;
    list.reserve(net.size());
    for (const auto* p = net.begin(); p != net.end(); p = net.next(p)) list.push_back(p->first);
    DRAVENCO_ASSERT(list.size() == net.size(), L"Wrong InstrNet size in DV::NetAddList(const InstrNet& iN)");
    return list;
}

std::vector<NetAddSad> NetAddSadList(const InstrNet& net) {
    std::vector<NetAddSad> list;
    list.reserve(NetAndSubSize(net));
    for (const auto* p = net.begin(); p != net.end(); p = net.next(p)) {
        list.push_back({p->first, 0, false});
        const InsMBNet& sub = p->second.CSubMBNet();
        for (const auto* s = sub.begin(); s != sub.end(); s = sub.next(s)) list.push_back({p->first, s->first, true});
    }
    DRAVENCO_ASSERT(list.size() == NetAndSubSize(net),
                    L"Wrong NetAndSubSize in DV::NetAddSadList(const InstrNet& iN)");
    return list;
}

bool IsActive(const InstrNet& net, const NetAddSad& entry) {
    const Node* node = FindNode(net, entry.add_);
    if (!node || !node->NOpt().act_.Ref()) return false;
    if (!entry.sub_) return true;
    const MBNd* sub = FindSub(net, entry.add_, entry.sad_);
    return sub && sub->NOpt().act_.Ref();
}

// Only the link of the first instrument is followed, so the order of the arguments matters. If
// node 5 copies its sub-network from 3, then 5/2 is relative to 3/2, but 3/2 is relative to 5/2
// only through a link of its own.
bool Relative(const InstrNet& net, int add, int sad, int add2, int sad2) {
    if (sad == sad2) {
        if (add == add2) return true;
        const Node* node = FindNode(net, add);
        return node && node->NOpt().cpySubFrm_.Ref() == add2;
    }
    if (add != add2) return false;
    const MBNd* sub = FindSub(net, add, sad);
    // With sad2 = 0, the node itself, this holds for a Modbus instrument whose link is 0.
    return sub && sub->NOpt().cpySubFrm_.Ref() == sad2;
}

nmlr_t ActiveNetRange(const InstrNet& net, nmlr_t range) {
    const std::vector<NetAddSad> list = NetAddSadList(net);
    // The bound is the number of all entries, not of the active ones, so a last page may reach
    // past the last active entry.
    DRAVENCO_ASSERT(range.first >= 0 && range.first <= range.second && range.second <= static_cast<int>(list.size()),
                    L"Incorrect range in DV::ActiveNetRange(const InstrNet& iN,DV::nmlr_t range)");
    // Each page starts at the entry of its first active entry and ends where
    // the next page starts, so pages tile the list; past the last active entry
    // a page ends at the end of the list.
    std::vector<int> active;
    for (size_t i = 0; i < list.size(); ++i) {
        if (IsActive(net, list[i])) active.push_back(static_cast<int>(i));
    }
    const auto entryOf = [&](int number) {
        return number < static_cast<int>(active.size()) ? active[number] : static_cast<int>(list.size());
    };
    // With five entries, of which 1, 3 and 4 are active, range {0, 2} gives {1, 4}, inactive entry
    // 2 included, and {2, 5} gives {4, 5}.
    return {entryOf(range.first), entryOf(range.second)};
}

}  // namespace Dravenco
