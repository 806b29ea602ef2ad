/*
 * Implements one Modbus instrument: its model, its options for each parameter, its state and the
 * latest values received. The constructor sizes each per-parameter vector from the model's
 * parameter list, and the setters and LatestByPos check against that size, so one position means
 * the same parameter in all of them. LatestByPos stores partial transfers and works out when all
 * settings or all readings have arrived at least once. The PickOpt methods take over options from
 * another instrument and leave values and validity alone.
 */
#include "network/MBNd.h"

#include <algorithm>

#include "catalogue/InsMBTables.h"
#include "catalogue/MbpCodec.h"
#include "core/Assertion.h"
#include "network/BasicOptions.h"
#include "network/CheckedAssign.h"
#include "network/InstrPrograms.h"

namespace Dravenco {

struct MBNd::Impl {
    explicit Impl(const InsMB& insMB) : insMB_(&insMB) {}
    // latest_ serves as the reference for the parameter count, because it gets its size in the
    // constructor and is afterwards changed only element by element.
    size_t Parameters() const { return latest_.size(); }

    // Points to the model without owning it; copies of the instrument share the pointer, so the
    // model must outlive them all.
    const InsMB* insMB_;
    std::vector<MbpOptSt> vMPOSt_;
    std::vector<MbpOptPlt> vMPOPlt_;
    std::vector<MbpOptFrm> vMPOFrm_;
    MBNdOpt nodeOpt_;
    MBNdSt nodeSt_;
    InsMBParValues latest_;
    bool isValidRead_ = false;
    bool isValidSet_ = false;
    // Marks the positions that have received a value since construction; a copied instrument takes
    // the marks along.
    std::vector<bool> validByPos_;
};

// Builds the instrument from entry 0 of the model table, so a default-constructed one still has a
// model and vectors of matching size.
MBNd::MBNd() : MBNd(InsMBTable().at(0)) {}

MBNd::MBNd(const std::wstring& code) : impl_(std::make_unique<Impl>(*GetInsMB(code))) {
    Impl& n = *impl_;
    const InsMBPars pars = n.insMB_->GetIP();
    n.nodeOpt_.prtOpt_ = n.insMB_->PrtOpt();
    n.nodeOpt_.ntwOpt_ = n.insMB_->NtwOpt();
    for (const MbpPure* par : pars) {
        n.vMPOSt_.push_back({{par->DlgText(), false}});
        n.vMPOPlt_.push_back({{par->DlgText(), false}});
        n.vMPOFrm_.push_back({.frmTextOpt_ = par->DlgText()});
    }
    n.latest_ = NewValue(pars);
    n.validByPos_.assign(pars.size(), false);
}

MBNd::MBNd(const MBNd& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}

MBNd& MBNd::operator=(const MBNd& other) {
    // The new Impl is complete before the old one is released, so an exception while copying
    // leaves this instrument unchanged.
    if (this != &other) impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}

// A moved-from instrument has a null impl_ and may only be assigned to or destroyed; nearly all
// other methods dereference it.
MBNd::MBNd(MBNd&& other) noexcept = default;
MBNd& MBNd::operator=(MBNd&& other) noexcept = default;

MBNd::~MBNd() = default;

const InsMB& MBNd::NodeInsMB() const { return *impl_->insMB_; }

const std::vector<MbpOptSt>& MBNd::StOpt() const { return impl_->vMPOSt_; }
// Copies the argument and passes the temporary on to the rvalue overload, so the size check stands
// in one place. PltOpt and FrmOpt work the same way.
void MBNd::StOpt(const std::vector<MbpOptSt>& options) { StOpt(std::vector(options)); }
void MBNd::StOpt(std::vector<MbpOptSt>&& options) {
    AssignSized(impl_->vMPOSt_, std::move(options), impl_->Parameters(),
                L"Wrong assignment in DV::MBNd::StOpt: size of new value is incorrect");
}
const std::vector<MbpOptPlt>& MBNd::PltOpt() const { return impl_->vMPOPlt_; }
void MBNd::PltOpt(const std::vector<MbpOptPlt>& options) { PltOpt(std::vector(options)); }
void MBNd::PltOpt(std::vector<MbpOptPlt>&& options) {
    AssignSized(impl_->vMPOPlt_, std::move(options), impl_->Parameters(),
                L"Wrong assignment in DV::MBNd::PltOpt: size of new value is incorrect");
}
const std::vector<MbpOptFrm>& MBNd::FrmOpt() const { return impl_->vMPOFrm_; }
void MBNd::FrmOpt(const std::vector<MbpOptFrm>& options) { FrmOpt(std::vector(options)); }
void MBNd::FrmOpt(std::vector<MbpOptFrm>&& options) {
    AssignSized(impl_->vMPOFrm_, std::move(options), impl_->Parameters(),
                L"Wrong assignment in DV::MBNd::FrmOpt: size of new value is incorrect");
}

const MBNdOpt& MBNd::NOpt() const { return impl_->nodeOpt_; }
void MBNd::NOpt(const MBNdOpt& options) { impl_->nodeOpt_ = options; }
void MBNd::NOpt(MBNdOpt&& options) { impl_->nodeOpt_ = std::move(options); }
const MBNdSt& MBNd::NSt() const { return impl_->nodeSt_; }
// Can be const although it stores the state, because constness does not reach through impl_ to the
// object it points to.
void MBNd::NSt(const MBNdSt& state) const { impl_->nodeSt_ = state; }
MBNdSt& MBNd::NStRef() { return impl_->nodeSt_; }

void MBNd::PickOptBas(const MBNd& from, bool takeNameAndLinks, bool takeActive) {
    NOpt(BasicOptionsFrom(from.NOpt(), NOpt(), takeNameAndLinks, takeActive));
}

// Copies the three vectors whole without comparing sizes, so from must have as many parameters as
// this instrument for the positions to stay valid.
void MBNd::PickOptAdv(const MBNd& from) {
    impl_->vMPOSt_ = from.impl_->vMPOSt_;
    impl_->vMPOPlt_ = from.impl_->vMPOPlt_;
    impl_->vMPOFrm_ = from.impl_->vMPOFrm_;
}

void MBNd::PickOptSub(const MBNd&) {}

void MBNd::PickOptFul(const MBNd& from, bool takeNameAndLinks, bool takeActive) {
    PickOptBas(from, takeNameAndLinks, takeActive);
    PickOptAdv(from);
    PickOptSub(from);
}

void MBNd::InsMBProgram(DviDocIStd& document, int32_t address, int32_t subAddress, bool flag) const {
    OpenInsMBProgram(document, address, subAddress, flag);
}

InsMBParValues MBNd::Latest() const { return impl_->latest_; }

void MBNd::LatestByPos(const InsMBParValues& values, const InsMBPoss& positions) {
    Impl& n = *impl_;
    DRAVENCO_ASSERT(values.size() == positions.size(),
                    L"Wrong assignment in DV::MBNd::LatestByPos: size of new value is incorrect");
    // Both checks stand before the loop so that they cover the whole transfer before its first
    // value is stored.
    DRAVENCO_ASSERT(std::ranges::all_of(positions, [&n](unsigned p) { return p < n.Parameters(); }),
                    L"Wrong assignment in DV::MBNd::LatestByPos: position out of range");
    // Values pair with positions by index: values 5 and 8 with positions 2 and 0 put 5 at position
    // 2 and 8 at position 0. If a position is repeated, the last value stays.
    for (size_t k = 0; k < positions.size(); ++k) {
        n.validByPos_[positions[k]] = true;
        n.latest_[positions[k]] = values[k];
    }
    // An empty position list counts as received, so a model without settings has valid settings
    // after the first call.
    const auto allReceived = [&n](const InsMBPoss& poss) {
        return std::ranges::all_of(poss, [&n](unsigned p) { return n.validByPos_[p]; });
    };
    const InsMBPars pars = n.insMB_->GetIP();
    // Once true, a flag stays true and is not worked out again. If the settings are at positions 0
    // and 2, a call with 0 leaves it false, and a later call with 2 sets it.
    if (!n.isValidSet_) n.isValidSet_ = allReceived(PossSettings(pars, false));
    if (!n.isValidRead_) n.isValidRead_ = allReceived(PossReadings(pars, false));
}

bool MBNd::IsValidRead() const { return impl_->isValidRead_; }
bool MBNd::IsValidSet() const { return impl_->isValidSet_; }
std::vector<bool> MBNd::ValidByPos() const { return impl_->validByPos_; }

}  // namespace Dravenco
