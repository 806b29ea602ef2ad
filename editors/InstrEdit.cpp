/*
 * Edits one instrument, of either kind, on a copy taken under the network lock and merges the
 * result back after OK. EditInstrAt and EditInsMBAt fix and copy the node, then RunInstrEdit opens
 * InstrEditDialog on its own options, state and display vectors, finds the node again and writes
 * to it. One class template serves both kinds: type aliases pick the matching options, state and
 * vectors, and kIsModbus turns on the Modbus part. Callers must not hold the lock themselves: it
 * is recursive, so their hold would last while the dialog waits.
 */
#include "editors/InstrEdit.h"

#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Dictionary.h"
#include "core/TextConvert.h"
#include "core/UserPrompts.h"
#include "network/NetAddressLists.h"
#include "ui/DlgControls.h"
#include "editors/CEditFmt.h"
#include "editors/CheckedExchange.h"
#include "editors/DlgMBModbus.h"
#include "editors/EMMore.h"
#include "editors/EOMore.h"
#include "editors/InstrEditTemplate.h"
#include "editors/OptionEntries.h"
#include "editors/TemplateDialog.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

using namespace InstrEditIds;

namespace {

// The template gives these controls plain English texts, which OnInitDialog overwrites with the
// translations; a control with such a text that is left out here stays English. The two columns
// share their tokens, as the headings 1120 and 1121 tell them apart.
constexpr std::pair<int, const wchar_t*> kTexts[] = {
    {Win::IDOK, L"CTW_OK"}, {Win::IDCANCEL, L"CTW_Cancel"}, {kDefault, L"CTW_Default"},
    {kMore, L"CTW_ID_INSTR_EDIT_MORE"}, {kModbus, L"CTW_ID_INSTR_EDIT_MODBUS"},
    {kActive, L"CTW_ID_INSTR_EDIT_ACTIVE"},
    {1141, L"CTW_ID_INSTR_EDIT_COPY_BAS_FROM"}, {1133, L"CTW_ID_INSTR_EDIT_COPY_ADV_FROM"},
    {1143, L"CTW_ID_INSTR_EDIT_COPY_SUB_FROM"}, {1120, L"CTW_ID_INSTR_EDIT_READ_CAPTION"},
    {1121, L"CTW_ID_INSTR_EDIT_SET_CAPTION"}, {kXr, L"CTW_ID_INSTR_EDIT_READ_ACTIVE"},
    {kYr, L"CTW_ID_INSTR_EDIT_READ_ACTIVE"}, {kXt, L"CTW_ID_INSTR_EDIT_READ_ST_UP"},
    {kYt, L"CTW_ID_INSTR_EDIT_READ_ST_UP"}, {kGr, L"CTW_ID_INSTR_EDIT_REG_ACTIVE"}, {kHr, L"CTW_ID_INSTR_EDIT_REG_ACTIVE"},
    {kGt, L"CTW_ID_INSTR_EDIT_REG_ST_UP"}, {kHt, L"CTW_ID_INSTR_EDIT_REG_ST_UP"}, {kVr, L"CTW_ID_INSTR_EDIT_RV_ACTIVE"}, {kPr, L"CTW_ID_INSTR_EDIT_RP_ACTIVE"}, {kOnLinkAlarm, L"CTW_ID_INSTR_EDIT_NOL_ACTIVE"},
    };

// OnInitDialog pairs this list by index with delayEdits_. kPs is absent because the print interval
// goes through DDX_PrintDays, so ApplyBasicCopyRule has to name it separately.
constexpr int kDelayEdits[] = {kXs, kYs, kGs, kHs, kVs, kLostLinkDelay};

// Each edit by its row's caption, and the task columns' edits also by their column's heading.
constexpr int kReadingsHeading = 1120, kSettingsHeading = 1121;
// The numbers are the label ids of the window template and must change with them. kXs and kYs
// share the row caption 32826, and only the headings 1120 and 1121 give the two fields different
// names.
const std::pair<int, std::vector<int>> kFieldLabels[] = {
    {kAddress, {32824}}, {kName, {32825}}, {kCopyBas, {1141}}, {kCopyAdv, {1133}}, {kCopySub, {1143}},
    {kXs, {32826, kReadingsHeading}}, {kYs, {32826, kSettingsHeading}}, {kXn, {32827, kReadingsHeading}},
    {kYn, {32827, kSettingsHeading}}, {kGs, {32828, kReadingsHeading}}, {kHs, {32828, kSettingsHeading}},
    {kGn, {32829, kReadingsHeading}}, {kHn, {32829, kSettingsHeading}}, {kVs, {32830}}, {kVn, {32831}},
    {kPs, {32832}}, {kPn, {32833}}, {kLostLinkDelay, {32834}},
};
// kActive is not among them, so the activity can still be changed while the basic options are
// locked.
constexpr int kTaskBoxes[] = {kXr, kXt, kYr, kYt, kGr, kGt, kHr, kHt, kPr, kVr, kOnLinkAlarm};

// The option vectors the More page of each kind edits.
struct NodeVectors {
    std::vector<InstrParOptSt> st;
    std::vector<InstrParOptPlt> plt;
    std::vector<InstrParOptFrm> frm;
    std::vector<InstrParOptFrmSub> frmSub;
    std::vector<InstrParOptFrmGrp> frmGrp;

    explicit NodeVectors(const Node& node)
        : st(node.StOpt()), plt(node.PltOpt()), frm(node.FrmOpt()), frmSub(node.FrmOptSub()),
          frmGrp(node.FrmOptGrp()) {}
    // Has to cover the same vectors as the constructor: one that is copied in but not written here
    // would lose its edits after OK.
    void WriteBack(Node& node) const {
        node.StOpt(st);
        node.PltOpt(plt);
        node.FrmOpt(frm);
        node.FrmOptSub(frmSub);
        node.FrmOptGrp(frmGrp);
    }
    bool RunMore(const Node& node, int flags) { return RunEOMore(st, plt, frm, frmSub, frmGrp, node, flags); }
};

// Offers the same constructor, WriteBack and RunMore as NodeVectors, so that the dialog and
// RunInstrEdit can use either without asking for the kind.
struct MBVectors {
    std::vector<MbpOptSt> st;
    std::vector<MbpOptPlt> plt;
    std::vector<MbpOptFrm> frm;

    explicit MBVectors(const MBNd& node) : st(node.StOpt()), plt(node.PltOpt()), frm(node.FrmOpt()) {}
    void WriteBack(MBNd& node) const {
        node.StOpt(st);
        node.PltOpt(plt);
        node.FrmOpt(frm);
    }
    bool RunMore(const MBNd& node, int flags) { return RunEMMore(st, plt, frm, node, flags); }
};

template <class NodeT>
constexpr bool kIsModbus = std::is_same_v<NodeT, MBNd>;

// Taken from the getter's return type without its reference and const, so that a variable of this
// type is a writable object of its own.
template <class NodeT>
using OptOf = std::remove_cvref_t<decltype(std::declval<NodeT>().NOpt())>;
template <class NodeT>
using StOf = std::remove_cvref_t<decltype(std::declval<NodeT>().NSt())>;
template <class NodeT>
using VectorsOf = std::conditional_t<kIsModbus<NodeT>, MBVectors, NodeVectors>;

// Filled by position in EditInstrAt and EditInsMBAt. Four bools in a row can be swapped without a
// compile error, so a new order here must be followed there.
struct EditFlags {
    bool supervisor;
    bool timeAsDHMS;
    bool subCopied;
    bool useGrid;
};

template <class NodeT>
class InstrEditDialog : public TemplateDialog {
public:
    // The dialog edits opt, st and vectors in place and keeps node by reference, so the caller's
    // objects must outlive it.
    InstrEditDialog(OptOf<NodeT>* opt, StOf<NodeT>* st, VectorsOf<NodeT>* vectors, const NodeT& node, int shownAddress,
                    EditFlags flags)
        : TemplateDialog(InstrEditTemplate()), opt_(opt), st_(st), vectors_(vectors), node_(node),
          shownAddress_(shownAddress), flags_(flags), delayEdits_(std::size(kDelayEdits)) {
        for (const auto& [id, labels] : kFieldLabels) NameField(id, labels);
    }

    // Whether More ended with OK, so that its vectors are to be written back.
    bool MoreEdited() const { return moreEdited_; }

protected:
    void OnInitDialog() override {
        wxDialog* window = GetWindow();
        // The edits are attached only under this flag, the same one that DoDataExchange passes on
        // as asText; the two have to agree on how a delay is written.
        if (flags_.timeAsDHMS)
            for (size_t i = 0; i < delayEdits_.size(); ++i) delayEdits_[i].SubclassDlgItem(kDelayEdits[i], window);
        TemplateDialog::OnInitDialog();
        window->SetTitle(Translate(L"CTW_ID_EDINSTR_CAPTION"));
        for (const auto& [id, token] : kTexts) EditSetText(window, id, Translate(token));
        // In a sub network that is itself copied, the name and the three copy links can be read
        // but not typed over.
        if (flags_.subCopied)
            for (int id : {kName, kCopyBas, kCopyAdv, kCopySub}) EditSetReadOnly(window, id, true);
        ApplyBasicCopyRule();
        ButtonSetVisible(window, kModbus, kIsModbus<NodeT>);
        if (!kIsModbus<NodeT>) WndSetEnabled(window, kModbus, false);
        ApplyAdvancedCopyRule();
    }

    // Runs in both directions, with dx deciding whether the controls are filled or read. Ticks and
    // intervals go to opt_, the next due times to st_; this split lets RunInstrEdit merge the due
    // times one by one.
    void DoDataExchange(DataExchange& dx) override {
        OptOf<NodeT>& o = *opt_;
        // The address passes through a local that is dropped afterwards, so nothing read from that
        // edit can move the instrument.
        int address = shownAddress_;
        DDX_Int(dx, kAddress, address);
        DDX_TextW(dx, kName, o.nm_.Ref());
        DDX_CheckBool(dx, kActive, o.act_.Ref());
        DDX_Int(dx, kCopyBas, o.cpyBasFrm_.Ref());
        DDX_Int(dx, kCopyAdv, o.cpyAdvFrm_.Ref());
        DDX_Int(dx, kCopySub, o.cpySubFrm_.Ref());
        const bool asText = flags_.timeAsDHMS;
        const auto task = [&](int rId, bool& r, int sId, int& s, int nId, time_t& n) {
            DDX_CheckBool(dx, rId, r);
            DDX_DelayEntry(dx, sId, s, asText);
            DDX_TimeT(dx, nId, n);
        };
        task(kXr, o.xr_.Ref(), kXs, o.xs_.Ref(), kXn, st_->xn_.Ref());
        task(kYr, o.yr_.Ref(), kYs, o.ys_.Ref(), kYn, st_->yn_.Ref());
        task(kGr, o.gr_.Ref(), kGs, o.gs_.Ref(), kGn, st_->gn_.Ref());
        task(kHr, o.hr_.Ref(), kHs, o.hs_.Ref(), kHn, st_->hn_.Ref());
        task(kVr, o.vr_.Ref(), kVs, o.vs_.Ref(), kVn, st_->vn_.Ref());
        DDX_CheckBool(dx, kXt, o.xt_.Ref());
        DDX_CheckBool(dx, kYt, o.yt_.Ref());
        DDX_CheckBool(dx, kGt, o.gt_.Ref());
        DDX_CheckBool(dx, kHt, o.ht_.Ref());
        DDX_CheckBool(dx, kPr, o.pr_.Ref());
        // The print task is spelled out because its interval takes DDX_PrintDays, where `task`
        // would use DDX_DelayEntry.
        DDX_PrintDays(dx, kPs, o.ps_.Ref());
        DDX_TimeT(dx, kPn, st_->pn_.Ref());
        DDX_CheckBool(dx, kOnLinkAlarm, o.actOnLinkAlarm_.Ref());
        DDX_DelayEntry(dx, kLostLinkDelay, o.lostLinkDelay_.Ref(), asText);
    }

    bool OnCmdMsg(unsigned id, int code, void* extra) override {
        // The message counts as handled even when nothing is read. The exchange covers the whole
        // form, not just the link, but it reaches only the dialog's copy, so a later Cancel still
        // drops it.
        if (code == Win::EN_KILLFOCUS && (id == kCopyBas || id == kCopyAdv)) {
            // A copy link typed in changes what may be edited at once; an
            // entry refused here is said when OK reads it again.
            if (GetWindow()->IsModal() && UpdateDataQuietly())
                id == kCopyBas ? ApplyBasicCopyRule() : ApplyAdvancedCopyRule();
            return true;
        }
        if (code == Win::BN_CLICKED) {
            if (id == kDefault) return OnDefault(), true;
            if (id == kMore) return OnMore(), true;
            if (id == kModbus && kIsModbus<NodeT>) return OnModbus(), true;
        }
        return TemplateDialog::OnCmdMsg(id, code, extra);
    }

private:
    // Works both ways, so clearing the link unlocks the fields again. The edits of the next due
    // times are left alone: they belong to the instrument's state and not to its options.
    void ApplyBasicCopyRule() {
        wxDialog* window = GetWindow();
        const bool locked = BasicOptionsLocked(opt_->cpyBasFrm_.Ref(), flags_.subCopied);
        for (int id : kDelayEdits) EditSetReadOnly(window, id, locked);
        EditSetReadOnly(window, kPs, locked);
        for (int id : kTaskBoxes) WndSetEnabled(window, id, !locked);
        WndSetEnabled(window, kModbus, kIsModbus<NodeT> && !locked);
    }

    // Judges opt_ and not the control, so a link typed in must have been exchanged first, as
    // OnCmdMsg does.
    void ApplyAdvancedCopyRule() {
        WndSetEnabled(GetWindow(), kMore, MoreOptionsEditable(opt_->cpyAdvFrm_.Ref(), flags_.subCopied));
    }

    // Replaces the options and the state of the copy and then fills the controls from them. The
    // network sees nothing of it before OK, and vectors_ keeps what More has changed.
    void OnDefault() {
        OptOf<NodeT> fresh;
        fresh.nm_ = opt_->nm_.Ref();
        // The protocol and network options are taken from the instrument's NodeInsMB() and not
        // from the default constructor.
        if constexpr (kIsModbus<NodeT>) {
            fresh.prtOpt_ = node_.NodeInsMB().PrtOpt();
            fresh.ntwOpt_ = node_.NodeInsMB().NtwOpt();
        }
        *opt_ = fresh;
        *st_ = StOf<NodeT>();
        UpdateData(false);
    }

    void OnMore() {
        // The flag is set but never cleared: a Cancel in a second visit to More does not take back
        // the OK of the first.
        if (vectors_->RunMore(node_, EncodeMoreFlags(flags_.supervisor, flags_.timeAsDHMS, flags_.useGrid)))
            moreEdited_ = true;
    }

    void OnModbus() {
        if constexpr (kIsModbus<NodeT>) {
            const ModbusOptPick pick = RunDlgMBModbus(node_);
            // Cancel leaves opt_ as it was. A pick travels with the other options and is written
            // only when the outer dialog ends with OK.
            if (!pick.ok) return;
            opt_->prtOpt_ = pick.prtOpt;
            opt_->ntwOpt_ = pick.ntwOpt;
        }
    }

    OptOf<NodeT>* opt_;
    StOf<NodeT>* st_;
    VectorsOf<NodeT>* vectors_;
    const NodeT& node_;
    int shownAddress_;
    EditFlags flags_;
    std::vector<CEditFmt> delayEdits_;
    bool moreEdited_ = false;
};

// The state holds what the workers keep (link state, alarm memory, time-outs)
// beside the due times the dialog shows: only a due time the operator changed
// (or Default cleared) replaces the one the workers have moved on since.
template <class StateT>
void WriteDueTimes(StateT& state, const StateT& opened, const StateT& edited) {
    // Suppose xn_ was 100 at opening and the workers have since moved it to 160. Left at 100 in
    // the dialog, it stays 160; changed to 500, it becomes 500. The comparison is with the value
    // at opening, never with the current one.
    for (auto member : {&StateT::xn_, &StateT::yn_, &StateT::gn_, &StateT::hn_, &StateT::pn_, &StateT::vn_})
        if (edited.*member != opened.*member) state.*member = edited.*member;
}

// The instrument the dialog edited, found again by address: null once it is
// gone, or once an instrument of another model took its place (the display
// options edited by More would not fit it).
Node* FoundAgain(InstrNet& net, int add, const std::wstring& code) {
    // The pointer leads into the network's own map, so it may be used only under the hold in which
    // it was found.
    InstrNet::value_type* found = net.Map().Find(add);
    return found && found->second.NodeInstr().Code() == code ? &found->second : nullptr;
}

// Both levels are looked up anew, since the instrument at `add` may have gone as well as the one
// at `sad` below it.
MBNd* FoundAgain(InstrNet& net, int add, int sad, const std::wstring& code) {
    InstrNet::value_type* node = net.Map().Find(add);
    if (!node) return nullptr;
    auto* found = node->second.SubMBNet().Map().Find(sad);
    return found && found->second.NodeInsMB().Code() == code ? &found->second : nullptr;
}

// The dialog works on a copy of the instrument taken under the network lock,
// which is never held while it waits for the operator: a script may erase the
// instrument meanwhile. OK finds it again by address under a new hold and
// writes back only what the dialog edits; when it is gone nothing changes and
// the operator is told which instrument it was (`shownAs`).
template <class NodeT, class Find>
bool RunInstrEdit(const NodeT& copy, std::recursive_mutex& netLock, Find findAgain, const std::wstring& shownAs,
                  int shownAddress, EditFlags flags) {
    OptOf<NodeT> opt = copy.NOpt();
    // The baseline for WriteDueTimes: it must stay untouched while the dialog edits `st`, or a
    // change could no longer be told.
    const StOf<NodeT> opened = copy.NSt();
    StOf<NodeT> st = opened;
    VectorsOf<NodeT> vectors(copy);
    InstrEditDialog<NodeT> dialog(&opt, &st, &vectors, copy, shownAddress, flags);
    if (dialog.DoModal() != Win::IDOK) return false;
    {
        // The hold ends with this block, before the message below, which waits for the operator
        // just as the dialog did.
        const std::lock_guard lock(netLock);
        if (NodeT* node = findAgain()) {
            // The options go back whole. The state is read afresh from the node and only its
            // changed due times are replaced, so that what the workers wrote meanwhile stays.
            node->NOpt(opt);
            StOf<NodeT> state = node->NSt();
            WriteDueTimes(state, opened, st);
            node->NSt(state);
            if (dialog.MoreEdited()) vectors.WriteBack(*node);
            return true;
        }
    }
    Prompts().MessageBox(Translate(L"CTW_Edited_instrument_gone", {shownAs}), L"", BoxIcon::stop);
    return false;
}

}  // namespace

bool EditInstrAt(InstrNet& net, std::recursive_mutex& netLock, int add, bool supervisor, bool timeAsDHMS,
                 bool useGrid) {
    std::optional<Node> copy;
    {
        const std::lock_guard lock(netLock);
        if (!net.IsPresent(add)) return false;
        FixNode(net, add);
        copy.emplace(net.GetPresent(add));
    }
    // Taken from the copy, so that FoundAgain compares with the model the operator saw and not
    // with whatever is at the address by then.
    const std::wstring code = copy->NodeInstr().Code();
    const bool edited = RunInstrEdit(
        *copy, netLock, [&] { return FoundAgain(net, add, code); }, std::to_wstring(add), add,
        EditFlags{supervisor, timeAsDHMS, false, useGrid});
    // Runs after Cancel too. The earlier hold has ended, so the instrument may be gone and its
    // presence is asked again.
    const std::lock_guard lock(netLock);
    if (net.IsPresent(add)) FixNode(net, add);
    return edited;
}

bool EditInsMBAt(InstrNet& net, std::recursive_mutex& netLock, int add, int sad, bool supervisor, bool timeAsDHMS,
                 bool useGrid) {
    int copiedFrom = 0;
    std::optional<MBNd> copy;
    {
        const std::lock_guard lock(netLock);
        if (!net.IsPresent(add)) return false;
        // The order matters: the link is read after the first FixNode, the source's sub network is
        // fixed next, and FixNode then runs again. Only after that is `sad` looked up, so its
        // presence is judged on the outcome of these steps.
        FixNode(net, add);
        copiedFrom = net.GetPresent(add).NOpt().cpySubFrm_.Ref();
        if (copiedFrom != 0 && net.IsPresent(copiedFrom)) FixMBNt(net.GetPresent(copiedFrom).SubMBNet());
        FixNode(net, add);
        InsMBNet& sub = net.GetPresent(add).SubMBNet();
        if (!sub.IsPresent(sad)) return false;
        FixMBNd(sub, sad);
        copy.emplace(sub.GetPresent(sad));
    }
    const std::wstring code = copy->NodeInsMB().Code();
    // For addresses 3 and 5 the message would name "3.5", while the address edit shows 5. A
    // non-zero link alone sets subCopied, even if no instrument is at the address it names.
    const bool edited = RunInstrEdit(
        *copy, netLock, [&] { return FoundAgain(net, add, sad, code); },
        std::to_wstring(add) + L"." + std::to_wstring(sad), sad,
        EditFlags{supervisor, timeAsDHMS, copiedFrom != 0, useGrid});
    const std::lock_guard lock(netLock);
    if (IsPresent(net, add, sad)) FixMBNd(net.GetPresent(add).SubMBNet(), sad);
    return edited;
}

}  // namespace Dravenco
