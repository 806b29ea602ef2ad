/*
 * Carries out the form's button commands. Requests go to the installed services, whose results
 * come back later as signals. Sending, saving and exporting need a valid set in the form, while
 * loading and importing end in MergeAndShow, which changes only the form. Stepping to another node
 * and switching the expanded view both go through Reopen, which opens a new window later.
 */
#include "core/ConstNumbers.h"
#include "document/DviDocIStd.h"
#include "editors/IWFrm.h"
#include "network/FoundAgain.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "network/InstrPrograms.h"
#include "network/Node.h"
#include "network/SettingsFiles.h"

namespace Dravenco {
namespace {

// The order is that of the button ids: enumerator n belongs to CI_Ctrl_First + n. iwCmdCommand
// must stay 6, the position that the layout leaves out for a model without commands.
enum IWCommand {
    iwCmdRefresh, iwCmdReceiveStatus, iwCmdReceiveSet, iwCmdSendSet, iwCmdSaveSet, iwCmdLoadSet, iwCmdCommand,
    iwCmdExport, iwCmdImport, iwCmdFirst, iwCmdPrevious, iwCmdNext, iwCmdLast, iwCmdExpand, iwCommandCount
};

}  // namespace

// Every other id, the right-click request of an edit among them, goes on to the view.
bool IWFrm::Msg(unsigned nID, int, void*) {
    // The range ends before CI_Ctrl_First + 14, where the ids of the value controls begin.
    if (nID < static_cast<unsigned>(CI_Ctrl_First) || nID >= static_cast<unsigned>(CI_Ctrl_First + iwCommandCount))
        return false;
    // This runs for every command, so an absent node fails here before anything is done.
    const Latest latest = ReadLatest();
    const IWFrmServices& services = InstalledIWFrmServices();
    // Where a step goes, seen in one hold.
    const auto stepTo = [this](auto&& where) { return UnderNetLock(*doc_->PINOC(), where); };

    switch (static_cast<int>(nID) - CI_Ctrl_First) {
    case iwCmdRefresh:
        ShowReadings(latest, latest.validRead);
        ShowSettings(latest, latest.validSet);
        ppv_->InvalidateView();
        break;
    case iwCmdReceiveStatus:
        services.requestReadings(*doc_, add_);
        break;
    case iwCmdReceiveSet:
        services.requestSettings(*doc_, add_);
        break;
    case iwCmdSendSet:  // always the whole set, unasked
        // Without valid settings the edits show "***" and EditGetSettings would assert, so the
        // command ends quietly. Saving and exporting do the same.
        if (!isValidSetForm_.Ref()) break;
        if (const auto settings = SettingsOrRefuse(L"CTW_Entry_nothing_sent"))
            services.requestSend(*doc_, add_, *settings);
        break;
    case iwCmdSaveSet:
        if (!isValidSetForm_.Ref()) break;
        if (const auto settings = SettingsOrRefuse(L"CTW_Entry_nothing_saved"))
            {
            Node node = NodeCopy();
            SaveSettings(node, add_, *settings);
        }
        break;
    case iwCmdLoadSet: {
        std::vector<boost::any> values;
        Node node = NodeCopy();
        // On false the form keeps its entries, since values is only merged after a successful
        // load.
        if (LoadSettings(node, add_, values)) MergeAndShow(values);
        break;
    }
    case iwCmdCommand:
        if (services.pickAndConfirmCommand)
            if (const InstrCommandPure* command = services.pickAndConfirmCommand(NodeCopy()))
                services.requestCommand(*doc_, add_, command);
        break;
    case iwCmdExport:
        // Until an export service is installed the button does nothing.
        if (!isValidSetForm_.Ref() || !services.exportSettings) break;
        if (const auto settings = SettingsOrRefuse(L"CTW_Entry_nothing_exported")) {
            Node node = NodeCopy();
            services.exportSettings(*doc_, node, add_, SettingsPars(), *settings);
        }
        break;
    case iwCmdImport: {
        std::vector<boost::any> values;
        Node node = NodeCopy();
        if (services.importSettings && services.importSettings(*doc_, node, add_, SettingsPars(), values))
            MergeAndShow(values);
        break;
    }
    case iwCmdFirst:
        // The step is worked out as an argument, so its hold of the lock ends before Reopen takes
        // the lock itself. No kept form is passed, so entries not yet sent are not handed to the
        // new window.
        Reopen(stepTo([](const InstrNet& net) { return first(net); }), expanded_);
        break;
    case iwCmdPrevious:
        Reopen(stepTo([this](const InstrNet& net) { return prev(net, add_); }), expanded_);
        break;
    case iwCmdNext:
        Reopen(stepTo([this](const InstrNet& net) { return next(net, add_); }), expanded_);
        break;
    case iwCmdLast:
        Reopen(stepTo([](const InstrNet& net) { return last(net); }), expanded_);
        break;
    case iwCmdExpand:
        expanded_ = !expanded_;
        Reopen(add_, expanded_);
        break;
    }
    return true;
}

// The new window opens once this command has finished; this one is closed.
void IWFrm::Reopen(int address, bool expanded, const std::optional<KeptForm>& kept) {
    // an absent target fails here, before anything changes
    UnderNetLock(*doc_->PINOC(), [address](const InstrNet& net) { net.GetPresent(address); });
    // The deferred call captures the document and plain values but not this window, which may be
    // gone when it runs.
    DviDocIStd* doc = doc_;
    OpenLater([doc, address, expanded, kept] {
        // The node may have been removed between the command and this call, so its presence is
        // tested again.
        if (!InstrumentPresent(*doc->PINOC(), address, 0)) return;
        OpenKeeping(kept, [&] { OpenInstrProgram(*doc, address, expanded); });
    });
}

}  // namespace Dravenco
