#include "network/Node.h"

#include "catalogue/Groups.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/InstrTables.h"
#include "core/Assertion.h"
#include "core/Dictionary.h"
#include "network/InsMBNet.h"
#include "network/InstrPrograms.h"

namespace Dravenco {

struct Node::Impl {
    explicit Impl(const Instr& instr) : instr_(&instr) {}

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

namespace {

// Where the window's sub-group and group runs begin: a parameter opens a
// sub-group run when its sub-group differs from the one before, and that
// sub-group opens a group run when its group differs from the current one.
struct RunStart {
    bool subGroup = false;
    bool group = false;
};

std::vector<RunStart> RunStarts(const InstrPars& pars) {
    std::vector<RunStart> starts(pars.size());
    const GroupSubXML* currentSub = nullptr;
    const GroupXML* currentGroup = nullptr;
    for (size_t i = 0; i < pars.size(); ++i) {
        const GroupSubXML& sub = pars[i]->SubGroup();
        if (currentSub && sub.groupSubId == currentSub->groupSubId) continue;
        const GroupXML& group = GroupAt(sub.groupSubGroup);
        starts[i].subGroup = true;
        starts[i].group = !currentGroup || group.groupId != currentGroup->groupId;
        currentSub = &sub;
        currentGroup = &group;
    }
    return starts;
}

// Each parameter's sub-group run and each sub-group run's group run, counted
// from 0; captions and flags are left alone.
void SetRunPositions(const InstrPars& pars, std::vector<InstrParOptFrm>& frm, std::vector<InstrParOptFrmSub>& frmSub) {
    const std::vector<RunStart> starts = RunStarts(pars);
    int sub = -1;
    int group = -1;
    for (size_t i = 0; i < pars.size(); ++i) {
        if (starts[i].group) ++group;
        if (starts[i].subGroup) {
            ++sub;
            frmSub.at(sub).frmGrpPos_ = group;
        }
        frm.at(i).frmSubPos_ = sub;
    }
}

}  // namespace

Node::Node() : Node(InstrTable().at(0)) {}

Node::Node(const std::wstring& code) : impl_(std::make_unique<Impl>(GetInstr(code))) {
    Impl& n = *impl_;
    const InstrPars pars = n.instr_->GetIP();
    const std::vector<RunStart> starts = RunStarts(pars);
    for (size_t i = 0; i < pars.size(); ++i) {
        const InstrParPure& par = *pars[i];
        const bool changed = i > 0 && par.IsSet() != pars[i - 1]->IsSet();
        n.vIPOSt_.push_back({par.StText(), par.StDef()});
        n.vIPOPlt_.push_back({par.StText(), par.StDef()});
        n.vIPOFrm_.push_back({.frmTextOpt_ = par.DlgText()});
        if (starts[i].group) {
            const GroupXML& group = GroupAt(par.SubGroup().groupSubGroup);
            n.vIPOFrmGrp_.push_back({TranslateAt(group.groupDlg), par.IsSet(), changed && par.IsSet(), false});
        }
        if (starts[i].subGroup) {
            n.vIPOFrmSub_.push_back({.frmTextOptSub_ = TranslateAt(par.SubGroup().groupSubDlg),
                                     .frmDefOptSub_ = par.IsRead(),
                                     .frmSubNewCol_ = changed && !par.IsSet()});
        }
    }
    n.latest_ = NewValue(pars);
    SetRunPositions(pars, n.vIPOFrm_, n.vIPOFrmSub_);
}

Node::Node(const Node& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}

Node& Node::operator=(const Node& other) {
    if (this != &other) impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}

Node::~Node() = default;

const Instr& Node::NodeInstr() const { return *impl_->instr_; }

const std::vector<InstrParOptSt>& Node::StOpt() const { return impl_->vIPOSt_; }
void Node::StOpt(const std::vector<InstrParOptSt>& options) { impl_->vIPOSt_ = options; }
const std::vector<InstrParOptPlt>& Node::PltOpt() const { return impl_->vIPOPlt_; }
void Node::PltOpt(const std::vector<InstrParOptPlt>& options) { impl_->vIPOPlt_ = options; }
const std::vector<InstrParOptFrm>& Node::FrmOpt() const { return impl_->vIPOFrm_; }
void Node::FrmOpt(const std::vector<InstrParOptFrm>& options) { impl_->vIPOFrm_ = options; }
const std::vector<InstrParOptFrmSub>& Node::FrmOptSub() const { return impl_->vIPOFrmSub_; }
void Node::FrmOptSub(const std::vector<InstrParOptFrmSub>& options) { impl_->vIPOFrmSub_ = options; }
const std::vector<InstrParOptFrmGrp>& Node::FrmOptGrp() const { return impl_->vIPOFrmGrp_; }
void Node::FrmOptGrp(const std::vector<InstrParOptFrmGrp>& options) { impl_->vIPOFrmGrp_ = options; }

const NodeOpt& Node::NOpt() const { return impl_->nodeOpt_; }
void Node::NOpt(const NodeOpt& options) { impl_->nodeOpt_ = options; }
const NodeSt& Node::NSt() const { return impl_->nodeSt_; }
void Node::NSt(const NodeSt& state) const { impl_->nodeSt_ = state; }
NodeSt& Node::NStRef() { return impl_->nodeSt_; }

InsMBNet& Node::SubMBNet() { return impl_->insMBNet_; }
const InsMBNet& Node::CSubMBNet() const { return impl_->insMBNet_; }

void Node::PickOptBas(const Node& from, bool takeNameAndLinks, bool takeActive) {
    NodeOpt taken = from.NOpt();
    const NodeOpt& own = NOpt();
    if (!takeNameAndLinks) {
        taken.nm_ = own.nm_;
        taken.cpyBasFrm_ = own.cpyBasFrm_;
        taken.cpyAdvFrm_ = own.cpyAdvFrm_;
        taken.cpySubFrm_ = own.cpySubFrm_;
    }
    if (!takeActive) taken.act_ = own.act_;
    NOpt(taken);
}

void Node::PickOptAdv(const Node& from) {
    impl_->vIPOSt_ = from.impl_->vIPOSt_;
    impl_->vIPOPlt_ = from.impl_->vIPOPlt_;
    impl_->vIPOFrm_ = from.impl_->vIPOFrm_;
    impl_->vIPOFrmSub_ = from.impl_->vIPOFrmSub_;
    impl_->vIPOFrmGrp_ = from.impl_->vIPOFrmGrp_;
}

void Node::PickOptSub(const Node& from) { Dravenco::PickOptFul(impl_->insMBNet_, from.impl_->insMBNet_); }

void Node::PickOptFul(const Node& from, bool takeNameAndLinks, bool takeActive) {
    PickOptBas(from, takeNameAndLinks, takeActive);
    PickOptAdv(from);
    PickOptSub(from);
}

void Node::InstrProgram(DviDocIStd& document, int32_t address, bool flag) const {
    OpenInstrProgram(document, address, flag);
}

InstrParValues Node::Latest() const { return impl_->latest_; }

namespace {

// Stores values[k] at the k-th parameter that `kind` accepts, after checking
// that there is one value for each.
template <typename Kind>
void StoreLatest(const InstrPars& pars, InstrParValues& latest, const InstrParValues& values, Kind kind,
                 const wchar_t* wrongSize) {
    size_t count = 0;
    for (const InstrParPure* par : pars) count += kind(*par) ? 1 : 0;
    DRAVENCO_ASSERT(count == values.size(), wrongSize);
    auto value = values.begin();
    for (size_t i = 0; i < pars.size(); ++i) {
        if (kind(*pars[i])) latest[i] = *value++;
    }
}

}  // namespace

void Node::LatestReadings(const InstrParValues& values) {
    StoreLatest(NodeInstr().GetIP(), impl_->latest_, values, [](const InstrParPure& p) { return p.IsRead(); },
                L"Wrong assignment in DV::Node::LatestReadings: size of new value is incorrect");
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
