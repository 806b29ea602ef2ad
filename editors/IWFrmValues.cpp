/*
 * Moves values between the node's parameters and the form. Incoming lists are packed, with one
 * value per readable or settable parameter, while controls and hiddenSet_ go by parameter
 * position. EditGetSettings joins the controls and hiddenSet_ into a whole set again, and may run
 * only once EditSetSettings has marked the form valid.
 */
#include "catalogue/InstrParCodec.h"
#include "catalogue/ValueText.h"
#include "core/Assertion.h"
#include "document/DviDocIStd.h"
#include "editors/IWFrm.h"
#include "network/InstrNetOpt.h"
#include "network/MixSettings.h"
#include "network/Node.h"

namespace Dravenco {

void IWFrm::EditSetReadings(const std::vector<boost::any>& readings, bool valid) {
    const InstrPars pars = ReadLatest().pars;
    const bool timeFormat = doc_->TimeAsDHMS();
    size_t k = 0;
    for (unsigned p = 0; p < pars.size(); ++p) {
        if (!pars[p]->IsRead()) continue;
        if (HasControl(p))
            SetControlText(p, valid ? ToWString(pars[p]->RTTPure(), readings.at(k), timeFormat, timeFormat) : L"***");
        // k counts readable parameters, with or without a control. If only parameters 0 and 2 are
        // readable, parameter 2 takes readings[1].
        ++k;
    }
}

// A setting without a control is kept here, so that the whole set can still
// be read back, sent, saved and exported.
void IWFrm::EditSetSettings(const std::vector<boost::any>& settings, bool valid) {
    const InstrPars pars = ReadLatest().pars;
    const bool timeFormat = doc_->TimeAsDHMS();
    size_t k = 0;
    for (unsigned p = 0; p < pars.size(); ++p) {
        if (!pars[p]->IsSet()) continue;
        // A shown setting reads its value only when valid, but a hidden one reads it regardless,
        // so the list must reach that far even when valid is false.
        if (HasControl(p))
            SetControlText(p, valid ? ToWString(pars[p]->RTTPure(), settings.at(k), timeFormat, timeFormat) : L"***");
        else hiddenSet_[p] = settings.at(k);
        ++k;
    }
    isValidSetForm_ = valid;
}

std::vector<boost::any> IWFrm::EditGetSettings() const {
    DRAVENCO_ASSERT(isValidSetForm_.Ref(), L"isValidSetForm_");
    // This copy is the working set: entries overwrite its values and the node itself stays
    // unchanged.
    Latest latest = ReadLatest();
    const EntryForm form = doc_->TimeAsDHMS() ? EntryForm::timeText : EntryForm::plain;
    for (unsigned p = 0; p < latest.pars.size(); ++p) {
        if (!latest.pars[p]->IsSet()) continue;
        if (HasControl(p)) {
            ReadControl(p, FormEntryTarget(*latest.pars[p], latest.labels, p), form, latest.values.at(p));
            continue;
        }
        const auto hidden = hiddenSet_.find(p);
        DRAVENCO_ASSERT(hidden != hiddenSet_.end(), L"Trying to retrieve a missing value in IWFrm::EditGetSettings()!");
        latest.values.at(p) = hidden->second;
    }
    return JustSet(latest.pars, latest.values);
}

// Loaded settings are only shown: they reach the instrument when the operator sends them.
void IWFrm::MergeAndShow(const std::vector<boost::any>& loaded) {
    const Latest latest = ReadLatest();
    // Settings that are not valid are passed on as an empty list, so stale values do not enter the
    // mix.
    const InstrParValues current = latest.validSet ? JustSet(latest.pars, latest.values) : InstrParValues{};
    InstrParValues mixed;
    Node node = NodeCopy();
    if (!MixSettings(node, current, loaded, mixed, Sup())) return;
    SetMaNetAdd(JustSet(latest.pars), mixed, add_);  // the instrument keeps its own address
    // Passing true makes the form valid even if the node had no valid settings, so a loaded set
    // can be sent to it.
    EditSetSettings(mixed, true);
    ppv_->InvalidateView();
}

}  // namespace Dravenco
