/*
 * Builds and fills the window in which an operator works on one Modbus instrument. Show sets the
 * order: the host window is opened, SubclassEdits attaches edit objects to its value controls,
 * ShowLatest writes the values, and the document connection comes last. The instrument is looked
 * up afresh by add_ and sad_ under the network lock, and what is needed is copied out before the
 * lock is released. A parameter's position in the instrument's list is the shared index of
 * controls_, edits_ and validByPos_.
 */
#include "editors/IXFrm.h"

#include <mutex>

#include "catalogue/MbpCodec.h"
#include "catalogue/ValueText.h"
#include "core/Assertion.h"
#include "core/Dictionary.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "document/MBRequests.h"
#include "editors/CEditOpt.h"
#include "editors/MBFormLayout.h"
#include "editors/templates/InterfWin.h"
#include "network/FoundAgain.h"
#include "network/InstrNetOpt.h"
#include "network/MBNd.h"
#include "network/NetAddressLists.h"

namespace Dravenco {

IXFrmServices& InstalledIXFrmServices() {
    // Built on the first call and returned by reference, so a replacement assigned to it serves
    // every later command. The two empty entries are exportSettings and importSettings.
    static IXFrmServices services{RequestReadings, RequestSettings, RequestSend, PostTxPDU, AskPDU, {}, {}};
    return services;
}

IXFrm* NewIXFrm(DviDocIStd* doc, int add, int sad, bool expanded) { return new IXFrm(doc, add, sad, expanded); }

void OpenIXFrm(DviDocIStd& doc, int add, int sad, bool expanded) { NewIXFrm(&doc, add, sad, expanded)->Show(); }

// The member order in the class matters here: ReadLatest needs add_ and sad_, and edits_ and
// validByPos_ take their size from nPar_.
IXFrm::IXFrm(DviDocIStd* doc, int add, int sad, bool expanded)
    : InstrForm(doc, UnsureBox::unknown),
      add_(add),
      sad_(sad),
      expanded_(expanded),
      // Everything the window does looks its instrument up: none is made for an absent one.
      nPar_(static_cast<unsigned>(ReadLatest().pars.size())),
      edits_(nPar_),
      validByPos_(nPar_, false) {}

IXFrm::~IXFrm() = default;

MBNd IXFrm::InstrumentCopy() const {
    return UnderNetLock(*doc_->PINOC(), [this](const InstrNet& net) { return GetPresent(net, add_, sad_); });
}

IXFrm::Latest IXFrm::ReadLatest() const {
    // One hold covers the whole snapshot, so values, positions and validity flags describe the
    // same moment.
    std::lock_guard lock(doc_->PINOC()->NetLock());
    const MBNd& n = GetPresent(doc_->PINOC()->PIN(), add_, sad_);
    Latest latest;
    latest.pars = n.NodeInsMB().GetIP();
    latest.values = n.Latest();
    latest.rp = PossReadings(latest.pars, false);
    latest.sp = PossSettings(latest.pars, false);
    latest.validRead = n.IsValidRead();
    latest.validSet = n.IsValidSet();
    latest.received = n.ValidByPos();
    return latest;
}

// An empty PassSup() counts as being logged in. The result widens what BuildTemplate offers and is
// handed on to ApplySettings.
bool IXFrm::Sup() const { return doc_->IsLoggedSup() || doc_->PassSup().empty(); }

void IXFrm::Show() {
    const bool hosted = OpenHost();
    // Without a host the window is gone already: only the assertion may follow.
    DRAVENCO_ASSERT(hosted, L"Failure in void DV::IXFrm::Show(), !ppv_.");
    ppv_->SetStatusText(L"");
    ppv_->SetTitle(WindowTitle());
    ppv_->RefreshMenu();
    SubclassEdits();
    const Latest latest = ReadLatest();
    isValidSetForm_ = latest.validSet;
    // Seeds every position, because EditSetValues skips parameters that have no control.
    validByPos_ = latest.received;
    ShowLatest(true, true);
    // Must follow ShowLatest, which would otherwise overwrite the kept entries and their validity
    // flag with the instrument's own.
    if (const std::optional<KeptForm> kept = TakeKept()) {
        ShowKept(*kept);
        isValidSetForm_ = kept->validSettings;
    }
    ppv_->FitParentFrame();
    // Connected last, so that OnSignal cannot run before the controls exist and are filled.
    conn_ = doc_->Connect(ConnFun{[this](int adS, DocSignal signal) { OnSignal(adS, signal); }}).conn_;
}

void IXFrm::ShowLatest(bool readings, bool settings) {
    const Latest l = ReadLatest();
    // The values are the instrument's full list here, so one position list serves for both value
    // and control.
    if (readings) EditSetValues(l.pars, l.values, l.rp, l.rp, l.validRead, false, l.received);
    if (settings) EditSetValues(l.pars, l.values, l.sp, l.sp, l.validSet, true, l.received);
}

std::vector<unsigned char> IXFrm::BuildTemplate() {
    MBFormInput input;
    const bool sup = Sup();
    {
        std::lock_guard lock(doc_->PINOC()->NetLock());
        const MBNd& n = GetPresent(doc_->PINOC()->PIN(), add_, sad_);
        const InsMBPars pars = n.NodeInsMB().GetIP();
        const std::vector<MbpOptFrm>& frm = n.FrmOpt();
        for (size_t i = 0; i < pars.size(); ++i) {
            const MbpOptFrm& o = frm.at(i);
            const MbpPure& par = *pars[i];
            // A row is added for each parameter, shown or not, so row i stays parameter i. Example
            // for the second value: without Sup(), a parameter with frmDefOpt_ and frmAdvOpt_ both
            // set gives true only in the expanded window. The last value is false for IsRO() and
            // IsNetAdd() parameters even with Sup().
            input.rows.push_back({o.frmTextOpt_, (sup || o.frmDefOpt_) && (expanded_ || !o.frmAdvOpt_),
                                  o.frmNewCol_, par.IsBit(), (o.frmFreeOpt_ || sup) && !par.IsRO() && !par.IsNetAdd()});
        }
    }
    const LogFontW font = ProgramFont(*doc_);
    input.title = Translate(L"CTW_Program_Title");
    input.fontSize = FormFontSize(font.lfHeight);
    input.fontName = font.FaceName();
    input.buttons = ButtonCaptions(L"CTW_PDUMsg", expanded_);
    input.rowsPerColumn = doc_->PrgRows();
    input.timeAsDHMS = doc_->TimeAsDHMS();
    FormLayout layout = LayOutMBForm(input);
    controls_ = std::move(layout.controls);
    return InterfWin(std::move(layout.items)).WinTemplate();
}

// Null for a position out of range, for one without an edit object, such as a check box, and for
// an edit of another class.
CEditOpt* IXFrm::MarkingEdit(unsigned position) const {
    return position < edits_.size() && edits_[position] ? dynamic_cast<CEditOpt*>(edits_[position]->GetEdit())
                                                        : nullptr;
}

void IXFrm::SubclassEdits() {
    const InsMBPars pars = ReadLatest().pars;
    for (unsigned i = 0; i < controls_.size() && i < edits_.size(); ++i) {
        if (!HasControl(i) || controls_[i].isCheck) continue;
        const RTTypePure& type = pars.at(i)->MRTPure();
        std::optional<DurationKind> duration;
        if (doc_->TimeAsDHMS() && CanHaveTimeFormat(type)) duration = DurationKind::delay;
        // Tested second, so the hour counter wins if a type passes both tests. Without
        // TimeAsDHMS() the duration stays empty.
        if (doc_->TimeAsDHMS() && CanHaveHCntFormat(type)) duration = DurationKind::hourCounter;
        edits_[i] = boost::shared_ptr<CEFInd>(NewCEditOpt(duration, true).release());
        ppv_->SubclassItem(*edits_[i]->GetEdit(), static_cast<unsigned>(controls_[i].id));
    }
}

std::wstring IXFrm::WindowTitle() const {
    std::wstring node, sub;
    {
        // Both names come from one hold, so they belong to the same state of the network.
        std::lock_guard lock(doc_->PINOC()->NetLock());
        node = doc_->PINOC()->PIN().GetPresent(add_).NOpt().nm_.Ref();
        sub = GetPresent(doc_->PINOC()->PIN(), add_, sad_).NOpt().nm_.Ref();
    }
    return ppv_->DocTitle() + Translate(L"CTW_Program_Title") + node + L" - " + sub;
}

}  // namespace Dravenco
