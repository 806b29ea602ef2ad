/*
 * Keeps one instrument of the older network behind a pointer to its data: the catalogue model, the
 * display options, the user options, the run-time state, the latest values and the Modbus
 * instruments below it. The constructor sizes the vectors from the model, and the option setters
 * hold later assignments to those sizes. The PickOpt methods copy options from another node, while
 * readings and settings arrive separately and are spread over the model positions of their kind.
 */
#include "network/Node.h"

#include "catalogue/InstrParCodec.h"
#include "catalogue/InstrTables.h"
#include "core/Assertion.h"
#include "network/BasicOptions.h"
#include "network/CheckedAssign.h"
#include "network/FrameLayout.h"
#include "network/InsMBNet.h"
#include "network/InstrPrograms.h"

namespace Dravenco {

struct Node::Impl {
    explicit Impl(const Instr& instr) : instr_(&instr) {}
    // latest_ has one value for each parameter and is only written in place, so its size serves as
    // the parameter count.
    size_t Parameters() const { return latest_.size(); }

    // Not owned: copies of a node point to the same catalogue model, which must outlive them.
    const Instr* instr_;
    std::vector<InstrParOptSt> vIPOSt_;
    std::vector<InstrParOptPlt> vIPOPlt_;
    std::vector<InstrParOptFrm> vIPOFrm_;
    std::vector<InstrParOptFrmSub> vIPOFrmSub_;
    std::vector<InstrParOptFrmGrp> vIPOFrmGrp_;
    NodeOpt nodeOpt_;
    NodeSt nodeSt_;
    InstrParValues latest_;
    bool isValidRead_ = false;
    bool isValidSet_ = false;
    InsMBNet insMBNet_;
};

Node::Node() : Node(InstrTable().at(0)) {}

Node::Node(const std::wstring& code) : impl_(std::make_unique<Impl>(GetInstr(code))) {
    Impl& n = *impl_;
    const InstrPars pars = n.instr_->GetIP();
    for (const InstrParPure* par : pars) {
        n.vIPOSt_.push_back({par->StText(), par->StDef()});
        n.vIPOPlt_.push_back({par->StText(), par->StDef()});
    }
    // The three frame vectors come from one layout, so they match each other from the start.
    FrameLayout layout = NewFrameLayout(pars);
    n.vIPOFrm_ = std::move(layout.frm);
    n.vIPOFrmSub_ = std::move(layout.sub);
    n.vIPOFrmGrp_ = std::move(layout.grp);
    n.latest_ = NewValue(pars);
}

// Every member is copied, the sub-network included. The source must not have been moved from, as
// its data is dereferenced.
Node::Node(const Node& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}

Node& Node::operator=(const Node& other) {
    // The copy is complete before the old data is freed, so an exception leaves this node
    // unchanged. References obtained earlier from NOpt(), StOpt() and the like dangle after the
    // assignment.
    if (this != &other) impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}

// Moving leaves the source with a null pointer. The defaults stand here rather than in the header
// because destroying the data needs the complete Impl.
Node::Node(Node&& other) noexcept = default;
Node& Node::operator=(Node&& other) noexcept = default;

Node::~Node() = default;

const Instr& Node::NodeInstr() const { return *impl_->instr_; }

const std::vector<InstrParOptSt>& Node::StOpt() const { return impl_->vIPOSt_; }
// The copying setters hand a temporary to the moving ones, which keeps each size check in one
// place.
void Node::StOpt(const std::vector<InstrParOptSt>& options) { StOpt(std::vector(options)); }
void Node::StOpt(std::vector<InstrParOptSt>&& options) {
    AssignSized(impl_->vIPOSt_, std::move(options), impl_->Parameters(),
                L"Wrong assignment in DV::Node::StOpt: size of new value is incorrect");
}
const std::vector<InstrParOptPlt>& Node::PltOpt() const { return impl_->vIPOPlt_; }
void Node::PltOpt(const std::vector<InstrParOptPlt>& options) { PltOpt(std::vector(options)); }
void Node::PltOpt(std::vector<InstrParOptPlt>&& options) {
    AssignSized(impl_->vIPOPlt_, std::move(options), impl_->Parameters(),
                L"Wrong assignment in DV::Node::PltOpt: size of new value is incorrect");
}
// The run positions are derived from the model, whatever the caller held.
const std::vector<InstrParOptFrm>& Node::FrmOpt() const { return impl_->vIPOFrm_; }
void Node::FrmOpt(const std::vector<InstrParOptFrm>& options) { FrmOpt(std::vector(options)); }
void Node::FrmOpt(std::vector<InstrParOptFrm>&& options) {
    AssignSized(impl_->vIPOFrm_, std::move(options), impl_->Parameters(),
                L"Wrong assignment in DV::Node::FrmOpt: size of new value is incorrect");
    // Needed after each assignment, because the new vector may carry run positions from elsewhere.
    SetRunPositions(NodeInstr().GetIP(), impl_->vIPOFrm_, impl_->vIPOFrmSub_);
}
const std::vector<InstrParOptFrmSub>& Node::FrmOptSub() const { return impl_->vIPOFrmSub_; }
void Node::FrmOptSub(const std::vector<InstrParOptFrmSub>& options) { FrmOptSub(std::vector(options)); }
void Node::FrmOptSub(std::vector<InstrParOptFrmSub>&& options) {
    // The number of sub-frames is not the number of parameters, so the present size is the
    // measure. The groups below follow the same rule.
    AssignSized(impl_->vIPOFrmSub_, std::move(options), impl_->vIPOFrmSub_.size(),
                L"Wrong assignment in DV::Node::FrmOptSub: size of new value is incorrect");
    SetRunPositions(NodeInstr().GetIP(), impl_->vIPOFrm_, impl_->vIPOFrmSub_);
}
const std::vector<InstrParOptFrmGrp>& Node::FrmOptGrp() const { return impl_->vIPOFrmGrp_; }
void Node::FrmOptGrp(const std::vector<InstrParOptFrmGrp>& options) { FrmOptGrp(std::vector(options)); }
void Node::FrmOptGrp(std::vector<InstrParOptFrmGrp>&& options) {
    AssignSized(impl_->vIPOFrmGrp_, std::move(options), impl_->vIPOFrmGrp_.size(),
                L"Wrong assignment in DV::Node::FrmOptGrp: size of new value is incorrect");
}

const NodeOpt& Node::NOpt() const { return impl_->nodeOpt_; }
void Node::NOpt(const NodeOpt& options) { impl_->nodeOpt_ = options; }
void Node::NOpt(NodeOpt&& options) { impl_->nodeOpt_ = std::move(options); }
const NodeSt& Node::NSt() const { return impl_->nodeSt_; }
// Can be const because the constness of the node does not reach through the pointer: code with
// only a const Node can still change its state.
void Node::NSt(const NodeSt& state) const { impl_->nodeSt_ = state; }
NodeSt& Node::NStRef() { return impl_->nodeSt_; }

InsMBNet& Node::SubMBNet() { return impl_->insMBNet_; }
const InsMBNet& Node::CSubMBNet() const { return impl_->insMBNet_; }

void Node::PickOptBas(const Node& from, bool takeNameAndLinks, bool takeActive) {
    NOpt(BasicOptionsFrom(from.NOpt(), NOpt(), takeNameAndLinks, takeActive));
}

// No size is checked here, so both nodes must have the same model; otherwise the vectors would no
// longer fit latest_ and the parameters. FixOne compares the model codes before it calls this.
void Node::PickOptAdv(const Node& from) {
    impl_->vIPOSt_ = from.impl_->vIPOSt_;
    impl_->vIPOPlt_ = from.impl_->vIPOPlt_;
    impl_->vIPOFrm_ = from.impl_->vIPOFrm_;
    impl_->vIPOFrmSub_ = from.impl_->vIPOFrmSub_;
    impl_->vIPOFrmGrp_ = from.impl_->vIPOFrmGrp_;
}

// The qualified name is needed, since the member PickOptFul hides the function for networks. That
// one erases instruments that are missing in the source or have another model, updates the rest
// and creates the new ones.
void Node::PickOptSub(const Node& from) { Dravenco::PickOptFul(impl_->insMBNet_, from.impl_->insMBNet_); }

// The model, the latest values, their flags and the run-time state stay as they are, so the caller
// must ensure equal models.
void Node::PickOptFul(const Node& from, bool takeNameAndLinks, bool takeActive) {
    PickOptBas(from, takeNameAndLinks, takeActive);
    PickOptAdv(from);
    PickOptSub(from);
}

void Node::InstrProgram(DviDocIStd& document, int32_t address, bool flag) const {
    OpenInstrProgram(document, address, flag);
}

// Returned by value, so later readings do not alter what the caller holds.
InstrParValues Node::Latest() const { return impl_->latest_; }

namespace {

// Stores values[k] at the k-th parameter that `kind` accepts, after checking
// that there is one value for each.
template <typename Kind>
void StoreLatest(const InstrPars& pars, InstrParValues& latest, const InstrParValues& values, Kind kind,
                 const wchar_t* wrongSize) {
    // Counting comes before storing, so a wrong size is noticed before any value is overwritten.
    size_t count = 0;
    for (const InstrParPure* par : pars) count += kind(*par) ? 1 : 0;
    DRAVENCO_ASSERT(count == values.size(), wrongSize);
    auto value = values.begin();
    for (size_t i = 0; i < pars.size(); ++i) {
        // For kinds read, set, read, two readings go to positions 0 and 2, and the setting at 1
        // keeps its value.
        if (kind(*pars[i])) latest[i] = *value++;
    }
}

}  // namespace

void Node::LatestReadings(const InstrParValues& values) {
    StoreLatest(NodeInstr().GetIP(), impl_->latest_, values, [](const InstrParPure& p) { return p.IsRead(); },
                L"Wrong assignment in DV::Node::LatestReadings: size of new value is incorrect");
    // Set only after the values are stored; nothing in this class clears it again, short of
    // assigning the whole node.
    impl_->isValidRead_ = true;
}

void Node::LatestSettings(const InstrParValues& values) {
    StoreLatest(NodeInstr().GetIP(), impl_->latest_, values, [](const InstrParPure& p) { return p.IsSet(); },
                L"Wrong assignment in DV::Node::LatestSettings: size of new value is incorrect");
    impl_->isValidSet_ = true;
}

bool Node::IsValidRead() const { return impl_->isValidRead_; }
bool Node::IsValidSet() const { return impl_->isValidSet_; }

}  // namespace Dravenco
