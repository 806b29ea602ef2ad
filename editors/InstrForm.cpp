#include "editors/InstrForm.h"

#include <utility>

#include "core/Assertion.h"
#include "document/DviDocIStd.h"

namespace Dravenco {
namespace {

PrgFrameOpener& Opener() {
    static PrgFrameOpener opener;
    return opener;
}

}  // namespace

void SetPrgFrameOpener(PrgFrameOpener opener) { Opener() = std::move(opener); }

PrgHost* OpenPrgFrame(DviDocIStd& document, std::unique_ptr<InstrWBase> window) {
    return Opener() ? Opener()(document, std::move(window)) : nullptr;
}

bool InstrForm::HasControl(unsigned position) const { return controls_.at(position).id != 0; }

void InstrForm::SetControlText(unsigned position, const std::wstring& text) {
    const ControlSlot& slot = controls_.at(position);
    if (slot.id == 0) return;
    if (!slot.isCheck) return ppv_->SetItemText(slot.id, text);
    ppv_->SetItemCheck(slot.id, text == L"***" ? 2 : text == L"1" ? 1 : 0);
}

std::wstring InstrForm::GetControlText(unsigned position) const {
    const ControlSlot& slot = controls_.at(position);
    if (slot.id == 0) return L"";
    if (!slot.isCheck) return ppv_->ItemText(slot.id);
    const int state = ppv_->ItemCheck(slot.id);
    return state == 1 ? L"1" : state == 0 ? L"0" : L"***";
}

void InstrForm::OpenHost(const wchar_t* failure) {
    PrgHost* host = OpenPrgFrame(*doc_, std::unique_ptr<InstrWBase>(this));
    // Without a host the window is gone already: no member may be touched.
    DRAVENCO_ASSERT(host, failure);
    ppv_ = host;
}

unsigned InstrForm::PositionOfWindow(const void* window, unsigned none) {
    if (!window) return none;
    if (editPos_.empty())
        for (unsigned i = 0; i < controls_.size(); ++i)
            if (HasControl(i)) editPos_[ppv_->ItemWindow(controls_[i].id)] = i;
    const auto found = editPos_.find(window);
    return found == editPos_.end() ? none : found->second;
}

void InstrForm::OpenLater(const boost::function<void()>& open) {
    doc_->D2T().fun_(open);
    CloseParentFrame();
}

// Signals that arrive before the frame is gone find nobody listening.
void InstrForm::CloseParentFrame() {
    conn_.disconnect();
    ppv_->CloseParentFrame();
}

}  // namespace Dravenco
