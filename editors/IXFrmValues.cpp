/*
 * Moves values between the instrument's typed list and the texts in the controls. EditSetValues
 * writes them out, EditGetSettings reads the settings back, and ApplySettings merges loaded
 * settings and shows them through EditSetValues. The text "***" marks an unknown value in both
 * directions.
 */
#include <mutex>

#include "catalogue/MbpCodec.h"
#include "catalogue/ValueText.h"
#include "core/Assertion.h"
#include "document/DviDocIStd.h"
#include "editors/IXFrm.h"
#include "network/InstrNetOpt.h"
#include "network/MBNd.h"
#include "network/MixSettings.h"
#include "network/NetAddressLists.h"

namespace Dravenco {

// pos picks the value and filter the control. With settings at full positions 3 and 5,
// ApplySettings passes pos {0, 1} and filter {3, 5}, so value 1 lands in control 5.
void IXFrm::EditSetValues(const InsMBPars& iP, const std::vector<boost::any>& iV, const InsMBPoss& pos,
                          const InsMBPoss& filter, bool valid, bool isSettings, const std::vector<bool>& received) {
    DRAVENCO_ASSERT(iP.size() == iV.size(), L"iP and iV have different size in void DV::IXFrm::EditSetValues");
    DRAVENCO_ASSERT(pos.size() == filter.size(),
                    L"filter and pos have different size in void DV::IXFrm::EditSetValues");
    const bool timeFormat = doc_->TimeAsDHMS();
    for (size_t k = 0; k < pos.size(); ++k) {
        const unsigned f = filter[k], p = pos[k];
        if (!HasControl(f)) continue;
        validByPos_.at(p) = received.at(p);
        const std::wstring text =
            valid || received.at(p) ? ToWString(iP.at(p)->MRTPure(), iV.at(p), timeFormat, timeFormat) : L"***";
        SetControlText(f, text);
    }
    // A pass over the readings must not touch the flag that saving, exporting and sending depend
    // on.
    if (isSettings) isValidSetForm_ = valid;
}

std::vector<boost::any> IXFrm::EditGetSettings() const {
    InsMBPars pars;
    std::vector<boost::any> values;
    std::vector<MbpOptFrm> labels;
    {
        std::lock_guard lock(doc_->PINOC()->NetLock());
        const MBNd& n = GetPresent(doc_->PINOC()->PIN(), add_, sad_);
        DRAVENCO_ASSERT(!n.IsValidSet() || isValidSetForm_.Ref(), L"isValidSetForm_");
        pars = n.NodeInsMB().GetIP();
        // Starting from the instrument's latest gives settings without a control a value too.
        values = JustSet(pars, n.Latest());
        labels = n.FrmOpt();
    }
    const EntryForm form = doc_->TimeAsDHMS() ? EntryForm::timeText : EntryForm::plain;
    const InsMBPoss sp = PossSettings(pars, false);
    for (size_t k = 0; k < sp.size(); ++k) {
        const unsigned p = sp[k];
        // Two indexes run side by side: p for controls and labels, k for the shorter settings
        // list.
        if (!HasControl(p)) continue;
        // An unknown value stays the instrument's latest.
        if (GetControlText(p) != L"***") ReadControl(p, FormEntryTarget(*pars[p], labels, p), form, values.at(k));
    }
    return values;
}

void IXFrm::ApplySettings(const std::vector<boost::any>& loaded, bool sup) {
    MBNd n = InstrumentCopy();
    const InsMBPars pars = n.NodeInsMB().GetIP();
    const InsMBPars settable = JustSet(pars);
    // Settings that are not valid are passed on as an empty list, not as stale values.
    const std::vector<boost::any> current = n.IsValidSet() ? JustSet(pars, n.Latest()) : std::vector<boost::any>{};
    std::vector<boost::any> mixed;
    if (!MixSettings(n, current, loaded, mixed, sup)) return;
    // Done after mixing, so the address shown is this window's sad_ whatever the loaded settings
    // held.
    SetNetAdd(settable, mixed, sad_);
    // Marks the form's settings as valid, which lets them be saved, exported or sent; nothing has
    // gone to the instrument yet.
    EditSetValues(settable, mixed, Poss(settable, false), PossSettings(pars, false), true, true, n.ValidByPos());
    ppv_->InvalidateView();
}

unsigned IXFrm::PositionOfEdit(const void* edit) { return PositionOfWindow(edit, nPar_); }

}  // namespace Dravenco
