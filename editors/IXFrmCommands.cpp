/*
 * Carries out the window's commands. Msg turns a control id into a command number, takes a fresh
 * snapshot of the instrument and either acts on the form, calls one of the installed services or
 * opens another window through Reopen. Requests are handed over without waiting here for a result;
 * OnSignal refreshes the form when the document reports one. Saving, exporting and sending start
 * from the settings as entered in the form, while loading and importing end in ApplySettings,
 * which changes the form and not the instrument.
 */
#include "catalogue/MbpCodec.h"
#include "core/Assertion.h"
#include "core/ConstNumbers.h"
#include "core/Dictionary.h"
#include "core/UserPrompts.h"
#include "document/DviDocIStd.h"
#include "editors/CEditOpt.h"
#include "editors/IXFrm.h"
#include "network/FoundAgain.h"
#include "network/InstrNetOpt.h"
#include "network/InstrPrograms.h"
#include "network/MBNd.h"
#include "network/NetAddressLists.h"
#include "network/SettingsFiles.h"

namespace Dravenco {
namespace {

// The order is part of the interface: a value is the control id minus CI_Ctrl_First, so moving an
// entry ties its button to another action. New entries go before commandCount, which bounds the
// range test in Msg.
enum Command {
    cmdRefresh, cmdReceiveStatus, cmdReceiveSet, cmdSendSet, cmdSaveSet, cmdLoadSet, cmdFreePDU,
    cmdExport, cmdImport, cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdExpand, commandCount
};

// No and Cancel both give false, so either one stops the sending.
bool AskYesNoCancel(const std::wstring& text) { return Prompts().AskYesNoCancel(text) == Answer::yes; }

}  // namespace

bool IXFrm::Msg(unsigned nID, int nCode, void* pExtra) {
    static_assert(CI_Ctrl_First >= 0, "Wrong CI_Ctrl_First enum value");
    static_assert(CI_Ctrl_RMouse - CI_Ctrl_First == -1, "Wrong CI_Ctrl_RMouse value");
    const int k = static_cast<int>(nID) - CI_Ctrl_First;
    // The right mouse id lies one below the first button and gives k = -1, so it passes this test.
    // CI_Ctrl_First + 13 is cmdExpand; CI_Ctrl_First + 14 equals commandCount and is left to
    // others by returning false.
    if (nID < static_cast<unsigned>(CI_Ctrl_RMouse) || k >= commandCount) return false;

    const Latest latest = ReadLatest();
    // Readings and settings must together account for each parameter once; the position lists used
    // below rest on that split.
    DRAVENCO_ASSERT(latest.values.size() == latest.rp.size() + latest.sp.size(), L"Wrong sz1 in DV::IXFrm::Msg");
    const InsMBPars& pars = latest.pars;
    const IXFrmServices& services = InstalledIXFrmServices();
    // Where a step goes, seen in one hold.
    const auto stepTo = [this](auto&& where) {
        return UnderNetLock(*doc_->PINOC(),
                            [&](const InstrNet& net) { return where(net.GetPresent(add_).CSubMBNet()); });
    };

    switch (k) {
    case -1:
        return RightClick(nCode, pExtra);
    case cmdRefresh:
        ShowLatest(true, true);
        ppv_->InvalidateView();
        break;
    case cmdReceiveStatus:
        services.requestReadings(doc_, add_, sad_, ByPoss(pars, latest.rp), latest.rp);
        break;
    case cmdReceiveSet:
        services.requestSettings(doc_, add_, sad_, ByPoss(pars, latest.sp), latest.sp);
        break;
    case cmdSendSet:
        SendSettings();
        break;
    case cmdSaveSet:
        // While the form's settings are not valid there is nothing worth writing to a file, so the
        // command ends quietly, yet still counts as handled.
        if (!isValidSetForm_.Ref()) break;
        if (const auto settings = SettingsOrRefuse(L"CTW_Entry_nothing_saved"))
            {
            MBNd instrument = InstrumentCopy();
            SaveSettings(instrument, add_, sad_, *settings);
        }
        break;
    case cmdLoadSet: {
        std::vector<boost::any> values;
        MBNd instrument = InstrumentCopy();
        // A load that returns false leaves the form as it was.
        if (LoadSettings(instrument, add_, sad_, values)) ApplySettings(values, Sup());
        break;
    }
    case cmdFreePDU:
        if (const PDUPick pick = services.askPDU(); pick.ok) services.postTxPDU(doc_, add_, sad_, pick.pdu);
        break;
    case cmdExport:
        // The form's validity and the presence of the service are both tested before the entries
        // are read, so no refusal appears for a button that would do nothing.
        if (!isValidSetForm_.Ref() || !services.exportSettings) break;
        if (const auto settings = SettingsOrRefuse(L"CTW_Entry_nothing_exported")) {
            MBNd instrument = InstrumentCopy();
            services.exportSettings(*doc_, instrument, add_, sad_, JustSet(pars), *settings);
        }
        break;
    case cmdImport: {
        std::vector<boost::any> values;
        MBNd instrument = InstrumentCopy();
        if (services.importSettings && services.importSettings(*doc_, instrument, add_, sad_, JustSet(pars), values))
            ApplySettings(values, Sup());
        break;
    }
    case cmdFirst:
        // The neighbour's sub address is found under the lock, but Reopen runs after its release
        // and checks the target again.
        Reopen(add_, stepTo([](const InsMBNet& sub) { return first(sub); }), expanded_);
        break;
    case cmdPrevious:
        Reopen(add_, stepTo([this](const InsMBNet& sub) { return prev(sub, sad_); }), expanded_);
        break;
    case cmdNext:
        Reopen(add_, stepTo([this](const InsMBNet& sub) { return next(sub, sad_); }), expanded_);
        break;
    case cmdLast:
        Reopen(add_, stepTo([](const InsMBNet& sub) { return last(sub); }), expanded_);
        break;
    case cmdExpand:
        expanded_ = !expanded_;
        Reopen(add_, sad_, expanded_);
        break;
    }
    return true;
}

// Sends the settings that differ from the instrument's, or all of them in two cases: the
// instrument has no valid settings while the form does, or nothing differs and the operator agrees
// twice. Positions count within the settings until they are mapped back to the full parameter list
// for the request.
void IXFrm::SendSettings() {
    const Latest latest = ReadLatest();
    const InsMBPars setPars = ByPoss(latest.pars, latest.sp);
    const InsMBParValues current = ByPoss(latest.values, latest.sp);
    const std::optional<InsMBParValues> read = SettingsOrRefuse(L"CTW_Entry_nothing_sent");
    if (!read) return;
    const InsMBParValues& edited = *read;
    const size_t n = latest.sp.size();
    // Without valid settings in the instrument a comparison would mean nothing, so a valid form,
    // for instance one filled from a file, goes out whole.
    InsMBPoss positions = !latest.validSet && isValidSetForm_.Ref() ? Poss(setPars, false)
                                                                    : PossDiffVal(setPars, current, edited, false);
    DRAVENCO_ASSERT(setPars.size() == n, L"Wrong sz4 in DV::IXFrm::Msg");
    DRAVENCO_ASSERT(current.size() == n, L"Wrong sz5 in DV::IXFrm::Msg");
    DRAVENCO_ASSERT(edited.size() == n, L"Wrong sz6 in DV::IXFrm::Msg");
    DRAVENCO_ASSERT(positions.size() <= n, L"Wrong sz7 in DV::IXFrm::Msg");
    if (isValidSetForm_.Ref() && positions.empty()) {
        if (!AskYesNoCancel(Translate(L"CTW_No_new_param_to_send_send_them_all"))) return;
        if (!AskYesNoCancel(Translate(L"CTW_Confirm_to_send_them_all"))) return;
        positions = Poss(setPars, false);
        DRAVENCO_ASSERT(positions.size() == n, L"Wrong sz7 bis in DV::IXFrm::Msg");
    }
    // Reached with no positions only when the form is not valid; a valid one has been through the
    // questions above.
    if (positions.empty()) return;
    const InsMBPars parameters = ByPoss(setPars, positions);
    const InsMBParValues values = ByPoss(edited, positions);
    // With settings at positions 2, 5 and 7 of the full list and the first and third changed, sp
    // is {2, 5, 7}, positions is {0, 2} and full becomes {2, 7}.
    const InsMBPoss full = ByPossU(latest.sp, positions);
    DRAVENCO_ASSERT(parameters.size() == positions.size(), L"Wrong sz8 in DV::IXFrm::Msg");
    DRAVENCO_ASSERT(values.size() == positions.size(), L"Wrong sz9 in DV::IXFrm::Msg");
    DRAVENCO_ASSERT(full.size() == positions.size(), L"Wrong szA in DV::IXFrm::Msg");
    InstalledIXFrmServices().requestSend(doc_, add_, sad_, parameters, values, full);
}

// Runs in two steps for one click: nCode 0 asks for the menu items, and nCode 1, the number given
// to the single item, requests that parameter from the instrument.
bool IXFrm::RightClick(int nCode, void* pExtra) {
    auto* popup = static_cast<CEditPopup*>(pExtra);
    CEdit* edit = nullptr;
    try {
        // A popup whose edit cannot be obtained is treated as not ours rather than letting the
        // exception leave the message handler.
        edit = popup ? popup->GetPopupEdit() : nullptr;
    } catch (...) {
        return false;
    }
    if (!edit) return false;
    const unsigned p = PositionOfEdit(ppv_->EditWindow(*edit));
    // nPar_ is one past the last position and stands for an edit that belongs to no parameter.
    if (p == nPar_) return false;
    if (nCode == 0) {
        popup->SetPopupItems({{1, Translate(L"CTW_Receive_this_parameter")}});
        return true;
    }
    if (nCode != 1) return false;
    const Latest latest = ReadLatest();
    const InsMBPars one{latest.pars.at(p)};
    const IXFrmServices& services = InstalledIXFrmServices();
    if (one.front()->IsRO()) services.requestReadings(doc_, add_, sad_, one, {p});
    else services.requestSettings(doc_, add_, sad_, one, {p});
    return true;
}

// The new window opens once this command has finished; this one is closed.
void IXFrm::Reopen(int add, int sad, bool expanded, const std::optional<KeptForm>& kept) {
    // an absent target fails here, before anything changes
    UnderNetLock(*doc_->PINOC(), [add, sad](const InstrNet& net) { GetPresent(net, add, sad); });
    // The pointer is copied so that the deferred call does not capture this window, which is
    // closed by the time it runs.
    DviDocIStd* doc = doc_;
    OpenLater([doc, add, sad, expanded, kept] {
        // The instrument can vanish between the command and this call, hence the second test; then
        // no window opens.
        if (!InstrumentPresent(*doc->PINOC(), add, sad)) return;
        OpenKeeping(kept, [&] { OpenInsMBProgram(*doc, add, sad, expanded); });
    });
}

}  // namespace Dravenco
