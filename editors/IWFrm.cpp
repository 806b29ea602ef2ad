/*
 * Creates the window of one node, lays out its form and fills it with the node's latest values.
 * Each step finds the node again by add_ under the network lock. BuildTemplate fills controls_,
 * indexed by parameter position, and SubclassEdits and the value display depend on it. Show
 * connects to the document's signals only after the form is filled.
 */
#include "editors/IWFrm.h"

#include "catalogue/InstrParCodec.h"
#include "catalogue/ValueText.h"
#include "core/Dictionary.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "document/InstrRequests.h"
#include "editors/IWFormLayout.h"
#include "editors/Pickers.h"
#include "editors/templates/InterfWin.h"
#include "network/FoundAgain.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "network/Node.h"

namespace Dravenco {

// One object serves every window, so assigning to the returned reference changes them all. The
// last two functions start empty, and calling an empty std::function throws, so callers test them
// first.
IWFrmServices& InstalledIWFrmServices() {
    static IWFrmServices services{RequestReadings, RequestSettings, RequestSend, RequestCommand,
                                  PickAndConfirmCommand, {}, {}};
    return services;
}

IWFrm* NewIWFrm(DviDocIStd* doc, int add, bool expanded) { return new IWFrm(doc, add, expanded); }

void OpenIWFrm(DviDocIStd& doc, int add, bool expanded) { NewIWFrm(&doc, add, expanded)->Show(); }

IWFrm::IWFrm(DviDocIStd* doc, int add, bool expanded)
    : InstrForm(doc, UnsureBox::set), add_(add), expanded_(expanded) {
    // Everything the window does looks its node up: none is made for an absent one.
    const InstrPars pars = ReadLatest().pars;
    // Without the time format fmtEdits_ stays empty and SubclassEdits returns early too.
    if (!doc_->TimeAsDHMS()) return;
    // There is one entry per parameter, shown or not, so that an index means the same parameter
    // here, in controls_ and in the model.
    fmtEdits_.reserve(pars.size());
    for (const InstrParPure* par : pars)
        fmtEdits_.emplace_back(CanHaveHCntFormat(par->RTTPure()) ? DurationKind::hourCounter : DurationKind::delay);
}

IWFrm::~IWFrm() = default;

Node IWFrm::NodeCopy() const {
    // The lambda returns by value, so the copy is made while the lock is held and no reference to
    // the node leaves it.
    return UnderNetLock(*doc_->PINOC(), [this](const InstrNet& net) { return net.GetPresent(add_); });
}

IWFrm::Latest IWFrm::ReadLatest() const {
    return UnderNetLock(*doc_->PINOC(), [this](const InstrNet& net) {
        const Node& n = net.GetPresent(add_);
        // All fields are taken in one hold, so the values, their validity and the labels belong to
        // the same state of the node.
        return Latest{n.NodeInstr().GetIP(), n.Latest(), n.IsValidRead(), n.IsValidSet(), n.FrmOpt()};
    });
}

bool IWFrm::Sup() const { return doc_->IsLoggedSup() || doc_->PassSup().empty(); }

InstrPars IWFrm::SettingsPars() const { return JustSet(ReadLatest().pars); }

// Without a frame or a program view the window is gone already: nothing to show.
void IWFrm::Show() {
    if (!OpenHost()) return;
    SetStatusText(L"");
    UpdateTitle();
    RefreshFrameMenu();
    SubclassEdits();
    // One snapshot serves both calls, so the readings and settings shown belong together.
    const Latest latest = ReadLatest();
    ShowReadings(latest, latest.validRead);
    ShowSettings(latest, latest.validSet);
    // Kept entries must come after ShowSettings, which would otherwise overwrite their texts and
    // the validity flag.
    if (const std::optional<KeptForm> kept = TakeKept()) {
        ShowKept(*kept);
        isValidSetForm_ = kept->validSettings;
    }
    ppv_->FitParentFrame();
    // The handler uses this window, so it is connected last: OnSignal then finds the controls
    // already filled.
    conn_ = doc_->Connect(ConnFun{[this](int adS, DocSignal signal) { OnSignal(adS, signal); }}).conn_;
}

// JustRead and JustSet leave one value per readable or settable parameter, the packed form that
// the EditSet methods count through.
void IWFrm::ShowReadings(const Latest& latest, bool valid) { EditSetReadings(JustRead(latest.pars, latest.values), valid); }
void IWFrm::ShowSettings(const Latest& latest, bool valid) { EditSetSettings(JustSet(latest.pars, latest.values), valid); }

std::vector<unsigned char> IWFrm::BuildTemplate() {
    IWFormInput input;
    // Only the node's data is gathered under the lock; the document's options and the layout
    // itself follow after it is released.
    UnderNetLock(*doc_->PINOC(), [&](const InstrNet& net) {
        const Node& n = net.GetPresent(add_);
        const InstrPars pars = n.NodeInstr().GetIP();
        const std::vector<InstrParOptFrm>& frm = n.FrmOpt();
        for (size_t i = 0; i < pars.size(); ++i) {
            const InstrParPure& par = *pars[i];
            // The values are matched to the fields of IWFormPar by order alone. Most are bool, so
            // two swapped ones would still compile.
            input.pars.push_back({frm.at(i), par.IsPad(), par.IsSlave(), par.IsSet(), par.IsMaNetAdd(), par.IsRO(),
                                  par.RTTPure().Bits() == 1, par.IsBitMain(), par.IsBitSub()});
        }
        input.subs = n.FrmOptSub();
        input.groups = n.FrmOptGrp();
        input.hasCommands = !n.NodeInstr().GetIC().empty();
    });
    const LogFontW& font = doc_->RDviDocF().GetPIMFC().pLF_.Ref();
    input.title = Translate(L"CTW_Program_Title");
    input.fontSize = FormFontSize(font.lfHeight);
    input.fontName = font.FaceName();
    input.buttons = ButtonCaptions(L"CTW_Command", expanded_);
    input.sup = Sup();
    input.expanded = expanded_;
    input.rowsPerColumn = doc_->PrgRows();
    input.timeAsDHMS = doc_->TimeAsDHMS();
    FormLayout layout = LayOutIWForm(input);
    // The slots are kept for the window's life: HasControl and the value methods go by parameter
    // position, not by control id.
    controls_ = std::move(layout.controls);
    return InterfWin(std::move(layout.items)).WinTemplate();
}

// Delays and hour counters typed freely are written again as time texts.
void IWFrm::SubclassEdits() {
    if (!doc_->TimeAsDHMS()) return;
    const InstrPars pars = ReadLatest().pars;
    // Both bounds are tested because the two vectors are filled at different times, controls_ by
    // BuildTemplate and fmtEdits_ by the constructor.
    for (unsigned i = 0; i < controls_.size() && i < fmtEdits_.size(); ++i) {
        if (!HasControl(i)) continue;
        const RTTypePure& type = pars.at(i)->RTTPure();
        if (CanHaveTimeFormat(type) || CanHaveHCntFormat(type))
            ppv_->SubclassItem(fmtEdits_[i], static_cast<unsigned>(controls_[i].id));
    }
}

void IWFrm::SetStatusText(const std::wstring& text) { ppv_->SetStatusText(text); }

// The document's title, the caption and the node's name, with no separators.
void IWFrm::UpdateTitle() {
    // The name is copied out under the lock, and the frame is called only after its release.
    const std::wstring name =
        UnderNetLock(*doc_->PINOC(), [this](const InstrNet& net) { return net.GetPresent(add_).NOpt().nm_.Ref(); });
    ppv_->SetTitle(ppv_->DocTitle() + Translate(L"CTW_Program_Title") + name);
}

void IWFrm::RefreshFrameMenu() { ppv_->RefreshMenu(); }

void IWFrm::CloseWindow() { CloseParentFrame(); }

}  // namespace Dravenco
