#include "network/NodeArchive.h"

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/archive/text_wiarchive.hpp>
#include <boost/archive/text_woarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>

#include "catalogue/InsMBTables.h"
#include "core/Assertion.h"
#include "network/InstrNet.h"
#include "network/MBNd.h"
#include "network/Node.h"

BOOST_CLASS_VERSION(Dravenco::NodeOpt, 2)
BOOST_CLASS_VERSION(Dravenco::NodeSt, 1)
BOOST_CLASS_VERSION(Dravenco::InstrParOptSt, 1)
BOOST_CLASS_VERSION(Dravenco::InstrParOptPlt, 1)
BOOST_CLASS_VERSION(Dravenco::InstrParOptFrm, 1)
BOOST_CLASS_VERSION(Dravenco::InstrParOptFrmSub, 1)
BOOST_CLASS_VERSION(Dravenco::InstrParOptFrmGrp, 1)
BOOST_CLASS_VERSION(Dravenco::MBNdOpt, 3)
BOOST_CLASS_VERSION(Dravenco::MBNdSt, 1)
BOOST_CLASS_VERSION(Dravenco::MbpOptSt, 1)
BOOST_CLASS_VERSION(Dravenco::MbpOptPlt, 1)
BOOST_CLASS_VERSION(Dravenco::MbpOptFrm, 2)

namespace Dravenco {

using boost::serialization::make_nvp;

namespace {

// A display-option vector whose stored count must equal the model's.
template <typename T>
struct SizedVector {
    std::vector<T>& entries;
    size_t modelSize;
    const wchar_t* sizeText;

    template <class Archive>
    void serialize(Archive& ar, unsigned /*version*/) {
            boost::serialization::collection_size_type count(entries.size());
        ar& make_nvp("count", count);
        boost::serialization::item_version_type itemVersion(boost::serialization::version<T>::value);
        if (Archive::is_saving::value || ar.get_library_version() > boost::archive::library_version_type(3))
            ar& make_nvp("item_version", itemVersion);
        if constexpr (Archive::is_loading::value) {
            DRAVENCO_ASSERT(count == modelSize, sizeText);
            entries.assign(count, T{});
        }
        for (T& entry : entries) ar& make_nvp("item", entry);
    }
};

// Chosen members of a referenced object, for the text inside "AnySer".
template <typename T>
struct SerRef {
    T& ref;
    template <class Archive>
    void serialize(Archive& ar, unsigned /*version*/) {
        ar& make_nvp("prtOpt_", ref.prtOpt_);
        ar& make_nvp("ntwOpt_", ref.ntwOpt_);
    }
};

template <class Archive>
void AnySerLineOptions(Archive& ar, MBNdOpt& options) {
    std::wstring text;
    SerRef<MBNdOpt> ref{options};
    if constexpr (Archive::is_saving::value) {
        std::wostringstream out;
        {
            boost::archive::text_woarchive inner(out);
            inner << static_cast<const SerRef<MBNdOpt>&>(ref);
        }
        text = out.str();
    }
    ar& make_nvp("AnySer", text);
    if constexpr (Archive::is_loading::value) {
        std::wistringstream in(std::move(text));
        boost::archive::text_wiarchive inner(in);
        inner >> ref;
    }
}

}  // namespace

template <class Archive>
void serialize(Archive& ar, MBPrtOpt& o, unsigned) {
    ar& make_nvp("isLEnd_", o.isLEnd_) & make_nvp("isSkip2_", o.isSkip2_) & make_nvp("isWrite1_", o.isWrite1_) &
        make_nvp("noCRC_", o.noCRC_) & make_nvp("noLen_", o.noLen_) & make_nvp("noSam_", o.noSam_);
}

template <class Archive>
void serialize(Archive& ar, MBNtwOpt& o, unsigned) {
    ar& make_nvp("sPar_", o.sPar_) & make_nvp("diag_", o.diag_) & make_nvp("hang_", o.hang_) &
        make_nvp("noPar_", o.noPar_) & make_nvp("retries_", o.retries_) & make_nvp("timeout_", o.timeout_) &
        make_nvp("mbTmout_", o.mbTmout_);
}

template <class Archive, class Options>
void SerializeNodeOptions(Archive& ar, Options& o, unsigned version) {
    ar& make_nvp("nm_", o.nm_) & make_nvp("act_", o.act_) & make_nvp("cpyAdvFrm_", o.cpyAdvFrm_) &
        make_nvp("lostLinkDelay_", o.lostLinkDelay_) & make_nvp("actOnLinkAlarm_", o.actOnLinkAlarm_);
    ar& make_nvp("xr_", o.xr_) & make_nvp("xs_", o.xs_) & make_nvp("xt_", o.xt_);
    ar& make_nvp("yr_", o.yr_) & make_nvp("ys_", o.ys_) & make_nvp("yt_", o.yt_);
    ar& make_nvp("gr_", o.gr_) & make_nvp("gs_", o.gs_) & make_nvp("gt_", o.gt_);
    ar& make_nvp("hr_", o.hr_) & make_nvp("hs_", o.hs_) & make_nvp("ht_", o.ht_);
    ar& make_nvp("pr_", o.pr_) & make_nvp("ps_", o.ps_) & make_nvp("vr_", o.vr_) & make_nvp("vs_", o.vs_);
    if (version >= 1) ar& make_nvp("cpyBasFrm_", o.cpyBasFrm_) & make_nvp("cpySubFrm_", o.cpySubFrm_);
}

template <class Archive>
void serialize(Archive& ar, NodeOpt& o, unsigned version) {
    SerializeNodeOptions(ar, o, version);
    if (version >= 2) AnySerIgnored(ar);
}

template <class Archive>
void serialize(Archive& ar, MBNdOpt& o, unsigned version) {
    SerializeNodeOptions(ar, o, version);
    if (version == 2) AnySerIgnored(ar);
    if (version >= 3) AnySerLineOptions(ar, o);
}

template <class Archive, class State>
void SerializeNodeState(Archive& ar, State& s, unsigned version) {
    ar& make_nvp("xn_", s.xn_) & make_nvp("yn_", s.yn_) & make_nvp("gn_", s.gn_) & make_nvp("hn_", s.hn_) &
        make_nvp("pn_", s.pn_) & make_nvp("vn_", s.vn_);
    if (version >= 1) AnySerIgnored(ar);
}
template <class Archive>
void serialize(Archive& ar, NodeSt& s, unsigned version) { SerializeNodeState(ar, s, version); }
template <class Archive>
void serialize(Archive& ar, MBNdSt& s, unsigned version) { SerializeNodeState(ar, s, version); }

// Members in the file's order, then the "AnySer" text that versions from
// anySerFrom carry.
template <class Archive, class... Members>
void SerializeMembers(Archive& ar, unsigned version, unsigned anySerFrom, const Members&... members) {
    (ar & ... & members);
    if (version >= anySerFrom) AnySerIgnored(ar);
}

// A frame run's members; its "advanced" flag came with version 1, so an
// older file leaves it off.
template <class Archive, class... Members>
void SerializeRun(Archive& ar, unsigned version, unsigned anySerFrom, const char* advancedName, bool& advanced,
                  const Members&... members) {
    (ar & ... & members);
    advanced = version >= 1 && advanced;
    if (version >= 1) ar& make_nvp(advancedName, advanced);
    if (version >= anySerFrom) AnySerIgnored(ar);
}

template <class Archive>
void serialize(Archive& ar, InstrParOptSt& o, unsigned version) {
    SerializeMembers(ar, version, 1, make_nvp("stTextOpt_", o.stTextOpt_), make_nvp("stDefOpt_", o.stDefOpt_));
}
template <class Archive>
void serialize(Archive& ar, InstrParOptPlt& o, unsigned version) {
    SerializeMembers(ar, version, 1, make_nvp("pltTextOpt_", o.pltTextOpt_), make_nvp("pltDefOpt_", o.pltDefOpt_));
}
// A Modbus instrument's status and plot options are stored as an older node's.
template <class Archive>
void serialize(Archive& ar, MbpOptSt& o, unsigned version) { serialize(ar, static_cast<InstrParOptSt&>(o), version); }
template <class Archive>
void serialize(Archive& ar, MbpOptPlt& o, unsigned version) { serialize(ar, static_cast<InstrParOptPlt&>(o), version); }

template <class Archive, class Frame>
void SerializeFrame(Archive& ar, Frame& o, unsigned version, unsigned anySerFrom) {
    SerializeRun(ar, version, anySerFrom, "frmAdvOpt_", o.frmAdvOpt_, make_nvp("frmTextOpt_", o.frmTextOpt_),
                 make_nvp("frmDefOpt_", o.frmDefOpt_), make_nvp("frmFreeOpt_", o.frmFreeOpt_),
                 make_nvp("frmNewCol_", o.frmNewCol_));
}
template <class Archive>
void serialize(Archive& ar, InstrParOptFrm& o, unsigned version) { SerializeFrame(ar, o, version, 1); }
template <class Archive>
void serialize(Archive& ar, MbpOptFrm& o, unsigned version) { SerializeFrame(ar, o, version, 2); }

template <class Archive>
void serialize(Archive& ar, InstrParOptFrmSub& o, unsigned version) {
    SerializeRun(ar, version, 1, "frmAdvOptSub_", o.frmAdvOptSub_, make_nvp("frmTextOptSub_", o.frmTextOptSub_),
                 make_nvp("frmDefOptSub_", o.frmDefOptSub_), make_nvp("frmSubNewCol_", o.frmSubNewCol_));
}
template <class Archive>
void serialize(Archive& ar, InstrParOptFrmGrp& o, unsigned version) {
    SerializeRun(ar, version, 1, "frmAdvOptGrp_", o.frmAdvOptGrp_, make_nvp("frmTextOptGrp_", o.frmTextOptGrp_),
                 make_nvp("frmDefOptGrp_", o.frmDefOptGrp_), make_nvp("frmGrpNewCol_", o.frmGrpNewCol_));
}

// The ordered map under a network, in the layout of the archive's own map form.
template <class Archive, typename T>
void serialize(Archive& ar, std::map<int, T>& elements, unsigned /*version*/) {
    static_assert(Archive::is_saving::value, "maps are read through MapShell");
    boost::serialization::collection_size_type count(elements.size());
    boost::serialization::item_version_type itemVersion(0);
    ar << make_nvp("count", count) << make_nvp("item_version", itemVersion);
    for (const auto& element : elements) ar << make_nvp("item", element);
}

// The network and its maps are written through pointers, but the library
// would take the class id of a pointer's element as an index into its own
// tables, unchecked: one changed digit crashes the program or reads one class
// as another. They are read as tracked objects instead, whose class id the
// library reads and drops; the object ids keep the meaning they have in the
// file. A shell that names an object read before is left unread.
template <typename Target>
struct ReadShell {
    Target& target;
    bool read = false;
};

template <typename ShellType, class Archive>
void ReadThroughShell(Archive& ar, const char* name, ShellType shell) {
    ar >> boost::serialization::make_nvp(name, shell);
    if (!shell.read) throw std::runtime_error("A stored pointer names an object read before");
}

template <typename T>
struct MapShell : ReadShell<MAP<T>> {
    // Refuses what no saved network can hold; a repeated address keeps the
    // instrument read first.
    template <class Archive>
    void serialize(Archive& ar, unsigned /*version*/) {
        using boost::serialization::make_nvp;
        this->read = true;
        MAP<T>& map = this->target;
        boost::serialization::collection_size_type count;
        ar >> make_nvp("count", count);
        boost::serialization::item_version_type itemVersion(0);
        if (ar.get_library_version() > boost::archive::library_version_type(3))
            ar >> make_nvp("item_version", itemVersion);
        if (count > kHighestAddress) throw std::runtime_error("More than 254 instruments in a stored network");
        for (size_t i = 0; i < count; ++i) {
            std::pair<int, T> element;
            ar >> make_nvp("item", element);
            map.InsertAsStored(element.first, std::move(element.second));
        }
    }
};

template <class Archive, class Net>
void SerializeNet(Archive& ar, Net& net, unsigned version) {
    using Node = typename Net::node_type;
    if constexpr (Archive::is_saving::value) {
        const std::map<int, Node>* elements = &net.Map().Elements();
        ar << make_nvp("mapImpl_", elements);
    } else {
        MAP<Node> map;
        ReadThroughShell(ar, "mapImpl_", MapShell<Node>{{map}});
        net.Map() = std::move(map);
    }
    if (version > 0) AnySerIgnored(ar);
}

struct NetShell : ReadShell<InstrNet> {
    template <class Archive>
    void serialize(Archive& ar, unsigned version) {
        read = true;
        SerializeNet(ar, target, version);
    }
};

template <class Archive>
void serialize(Archive& ar, InstrNet& net, unsigned version) { SerializeNet(ar, net, version); }
template <class Archive>
void serialize(Archive& ar, InsMBNet& net, unsigned version) { SerializeNet(ar, net, version); }

template <class Archive, typename T>
void SerializeVector(Archive& ar, const char* name, std::vector<T>& entries, size_t modelSize, const wchar_t* sizeText) {
    SizedVector<T> sized{entries, modelSize, sizeText};
    ar& make_nvp(name, sized);
}

// The display vectors of a node in the file's order, each checked against
// the size its model gives; a load puts what it read into the node.
template <class Archive>
void SerializeDisplayVectors(Archive& ar, Node& n) {
    auto st = n.StOpt();
    auto plt = n.PltOpt();
    auto frm = n.FrmOpt();
    auto sub = n.FrmOptSub();
    auto grp = n.FrmOptGrp();
    SerializeVector(ar, "vIPOSt_", st, st.size(), L"vIPOSt_    .size()==size");
    SerializeVector(ar, "vIPOPlt_", plt, plt.size(), L"vIPOPlt_   .size()==size");
    SerializeVector(ar, "vIPOFrm_", frm, frm.size(), L"vIPOFrm_   .size()==size");
    SerializeVector(ar, "vIPOFrmSub_", sub, sub.size(), L"vIPOFrmSub_.size()==size");
    SerializeVector(ar, "vIPOFrmGrp_", grp, grp.size(), L"vIPOFrmGrp_.size()==size");
    if constexpr (Archive::is_loading::value) {
        // The run positions follow from the model alone: the node has them.
        for (size_t i = 0; i < frm.size(); ++i) frm[i].frmSubPos_ = n.FrmOpt()[i].frmSubPos_;
        for (size_t i = 0; i < sub.size(); ++i) sub[i].frmGrpPos_ = n.FrmOptSub()[i].frmGrpPos_;
        n.StOpt(std::move(st));
        n.PltOpt(std::move(plt));
        n.FrmOpt(std::move(frm));
        n.FrmOptSub(std::move(sub));
        n.FrmOptGrp(std::move(grp));
    }
}

template <class Archive>
void SerializeDisplayVectors(Archive& ar, MBNd& n) {
    auto st = n.StOpt();
    auto plt = n.PltOpt();
    auto frm = n.FrmOpt();
    SerializeVector(ar, "vMPOSt_", st, st.size(), L"vMPOSt_    .size()==size");
    SerializeVector(ar, "vMPOPlt_", plt, plt.size(), L"vMPOPlt_   .size()==size");
    SerializeVector(ar, "vMPOFrm_", frm, frm.size(), L"vMPOFrm_   .size()==size");
    if constexpr (Archive::is_loading::value) {
        n.StOpt(std::move(st));
        n.PltOpt(std::move(plt));
        n.FrmOpt(std::move(frm));
    }
}

std::wstring CodeOf(const Node& n) { return n.NodeInstr().Code(); }
std::wstring CodeOf(const MBNd& n) { return n.NodeInsMB().Code(); }

// What follows a node's state: an instrument node carries its Modbus network.
template <class Archive>
void SerializeNodeTail(Archive& ar, Node& n, unsigned version) {
    if constexpr (Archive::is_saving::value) {
        if (version >= 1) ar << make_nvp("insMBNet_", n.CSubMBNet());
    } else {
        if (version >= 1) ar >> make_nvp("insMBNet_", n.SubMBNet());
    }
    if (version >= 2) AnySerIgnored(ar);
}
template <class Archive>
void SerializeNodeTail(Archive& ar, MBNd& /*n*/, unsigned version) {
    if (version >= 1) AnySerIgnored(ar);
}

template <class Archive, class AnyNode>
void SaveNode(Archive& ar, AnyNode& n, unsigned version) {
    std::wstring code = CodeOf(n);
    ar << make_nvp("code", code);
    SerializeDisplayVectors(ar, n);
    const auto options = n.NOpt();
    const auto state = n.NSt();
    ar << make_nvp("nodeOpt_", options) << make_nvp("nodeSt_", state);
    SerializeNodeTail(ar, n, version);
}

// Read into a fresh node of the stored model, so that a failure leaves the
// node in the document as it was.
template <class Archive, class AnyNode>
void LoadNode(Archive& ar, AnyNode& n, unsigned version) {
    std::wstring code;
    ar >> make_nvp("code", code);
    AnyNode fresh(code);
    SerializeDisplayVectors(ar, fresh);
    auto options = fresh.NOpt();
    auto state = fresh.NSt();
    ar >> make_nvp("nodeOpt_", options) >> make_nvp("nodeSt_", state);
    fresh.NOpt(std::move(options));
    fresh.NSt(state);
    SerializeNodeTail(ar, fresh, version);
    n = std::move(fresh);
}

template <class Archive, typename T, size_t N>
void SerializeSlots(Archive& ar, const char* name, std::array<T, N>& slots) {
    T(&asArray)[N] = *reinterpret_cast<T(*)[N]>(slots.data());
    ar& make_nvp(name, asArray);
}

template <class Archive>
void SerializeNetOpt(Archive& ar, NetOptForm& form, unsigned version) {
    NetOpt& o = form.options;
    ar& make_nvp("rxEn_", o.rxEn_);
    SerializeSlots(ar, "periodicBroadcastEn_", o.periodicBroadcastEn_);
    SerializeSlots(ar, "periodicBroadcastInt_", o.periodicBroadcastInt_);
    SerializeSlots(ar, "periodicBroadcastAddr_", o.periodicBroadcastAddr_);
    ar& make_nvp("onNetAlarm_", o.onNetAlarm_) & make_nvp("intNetAlarm_", o.intNetAlarm_);
    if constexpr (Archive::is_saving::value) {
        const InstrNet* net = form.saved;
        ar << make_nvp("pIN_", net);
    } else {
        form.loaded = std::make_unique<InstrNet>();
        ReadThroughShell(ar, "pIN_", NetShell{{*form.loaded}});
    }
    if (version > 0) AnySerIgnored(ar);
}

NetOptForm::NetOptForm() = default;
NetOptForm::~NetOptForm() = default;

void serialize(DocOArchive& ar, NetOptForm& form, unsigned version) { SerializeNetOpt(ar, form, version); }
void serialize(DocIArchive& ar, NetOptForm& form, unsigned version) { SerializeNetOpt(ar, form, version); }
void serialize(DocOArchive& ar, Node& node, unsigned version) { SaveNode(ar, node, version); }
void serialize(DocIArchive& ar, Node& node, unsigned version) { LoadNode(ar, node, version); }
void serialize(DocOArchive& ar, MBNd& node, unsigned version) { SaveNode(ar, node, version); }
void serialize(DocIArchive& ar, MBNd& node, unsigned version) { LoadNode(ar, node, version); }

}  // namespace Dravenco

