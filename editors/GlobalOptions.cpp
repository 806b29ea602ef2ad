/*
 * Edits the broadcast settings and the network alarm of a NetOpt in a modal dialog. Values travel
 * from the options into plain members in the constructor, between members and controls in
 * DoDataExchange, and back through WriteInto after OK. EditGlobalOptions puts one more copy around
 * this, so the network's options change in a single assignment or not at all. The id tables tie
 * template, field names and exchange together, so a new field has to be added in each of them.
 */
#include "editors/GlobalOptions.h"

#include "core/Dictionary.h"
#include "ui/DlgControls.h"
#include "editors/CheckedExchange.h"
#include "editors/SmallTemplates.h"
#include "editors/TemplateDialog.h"
#include "editors/templates/InterfWin.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

using namespace Win;
using namespace SmallTemplates;

namespace {

constexpr int kBlackoutBox = 1210, kBlackoutTimeout = 1211, kBlackoutLabel = 32841;
// The captions of a broadcast's interval and address, two per broadcast from this id.
constexpr int kFirstBroadcastLabel = 32835;
// Per broadcast: its tick box, interval and address; the labels' ids follow.
constexpr int kBroadcastIds[nBroadcast][3] = {{1201, 1202, 1203}, {1204, 1205, 1206}, {1207, 1208, 1209}};
// In the same order as kBroadcastIds: OnInitDialog pairs the two by index.
constexpr const wchar_t* kBroadcastTokens[nBroadcast] = {
    L"CTW_ID_GLOB_OPT_BROAD_ACTIVE", L"CTW_ID_GLOB_OPT_BROAD_ACTIVE2", L"CTW_ID_GLOB_OPT_BROAD_ACTIVE3"};

InterfItem OptionEdit(int id, int x, int y, int cx) {
    return Control(id, CLS_EDIT, WS_BORDER | WS_TABSTOP, L"", x, y, cx, 12);
}
InterfItem OptionBox(int id, int x, int y, int cx) {
    return Control(id, CLS_BUTTON, WS_TABSTOP | BS_AUTOCHECKBOX, L"", x, y, cx, 10);
}

VUC GlobalTemplate() {
    std::vector<InterfItem> items{Container(L"Global Options", 222, 160)};
    int y = 7;
    // Labels are numbered as they are placed, interval before address, and the constructor works
    // out the same ids again. Changing the order here would name the edits by the wrong captions.
    int labelId = kFirstBroadcastLabel;
    for (const auto& ids : kBroadcastIds) {
        items.push_back(OptionBox(ids[0], 7, y, 150));
        items.push_back(Caption(labelId++, L"CTW_ID_GLOPT_BROADC_INT", 17, y + 12, 90));
        items.push_back(OptionEdit(ids[1], 110, y + 12, 50));
        items.push_back(Caption(labelId++, L"CTW_ID_GLOPT_BROADC_ADD", 17, y + 26, 90));
        items.push_back(OptionEdit(ids[2], 110, y + 26, 50));
        // Each broadcast takes 42 units, so the blocks start at 7, 49 and 91 and the alarm at 133
        // when there are three. Its edit then ends at 157, just inside the container's height of
        // 160.
        y += 42;
    }
    items.push_back(OptionBox(kBlackoutBox, 7, y, 150));
    items.push_back(Caption(kBlackoutLabel, L"CTW_ID_GLOPT_BLACK_TO", 17, y + 12, 90));
    items.push_back(OptionEdit(kBlackoutTimeout, 110, y + 12, 50));
    OkCancel(items, 165, 7);
    return InterfWin(std::move(items)).WinTemplate();
}

class InstrEditGlobal : public TemplateDialog {
public:
    explicit InstrEditGlobal(const NetOpt& opt) : TemplateDialog(GlobalTemplate()) {
        // Each edit by its caption and the tick box of the broadcast or alarm it belongs to.
        for (int i = 0; i < nBroadcast; ++i) {
            // For the third broadcast, i = 2, the captions are 32839 and 32840, directly below
            // kBlackoutLabel at 32841. A fourth would collide with that id.
            NameField(kBroadcastIds[i][1], {kFirstBroadcastLabel + 2 * i, kBroadcastIds[i][0]});
            NameField(kBroadcastIds[i][2], {kFirstBroadcastLabel + 2 * i + 1, kBroadcastIds[i][0]});
        }
        NameField(kBlackoutTimeout, {kBlackoutLabel, kBlackoutBox});
        for (int i = 0; i < nBroadcast; ++i) {
            enabled_[i] = opt.periodicBroadcastEn_[i].Ref();
            interval_[i] = opt.periodicBroadcastInt_[i].Ref();
            address_[i] = opt.periodicBroadcastAddr_[i].Ref();
        }
        onNetAlarm_ = opt.onNetAlarm_.Ref();
        intNetAlarm_ = opt.intNetAlarm_.Ref();
    }

    // Writes each edited field whether or not it changed, and leaves the rest of opt alone. It
    // belongs after OK, since the members may hold a partly completed exchange while the dialog is
    // open.
    void WriteInto(NetOpt& opt) const {
        for (int i = 0; i < nBroadcast; ++i) {
            opt.periodicBroadcastEn_[i] = enabled_[i];
            opt.periodicBroadcastInt_[i] = interval_[i];
            opt.periodicBroadcastAddr_[i] = address_[i];
        }
        opt.onNetAlarm_ = onNetAlarm_;
        opt.intNetAlarm_ = intNetAlarm_;
    }

protected:
    void OnInitDialog() override {
        TemplateDialog::OnInitDialog();
        wxDialog* window = GetWindow();
        window->SetTitle(Translate(L"CTW_ID_GLOBAL_OPTIONS"));
        EditSetText(window, IDOK, Translate(L"CTW_OK"));
        EditSetText(window, IDCANCEL, Translate(L"CTW_Cancel"));
        for (int i = 0; i < nBroadcast; ++i) EditSetText(window, kBroadcastIds[i][0], Translate(kBroadcastTokens[i]));
        EditSetText(window, kBlackoutBox, Translate(L"CTW_ID_GLOB_OPT_NET_ALARM_EN"));
    }

    void DoDataExchange(DataExchange& dx) override {
        for (int i = 0; i < nBroadcast; ++i) {
            DDX_CheckBool(dx, kBroadcastIds[i][0], enabled_[i]);
            DDX_Int(dx, kBroadcastIds[i][1], interval_[i]);
            DDX_Int(dx, kBroadcastIds[i][2], address_[i]);
        }
        DDX_CheckBool(dx, kBlackoutBox, onNetAlarm_);
        // The timeout must lie between 0 and maxIntNetAlarm.
        DDX_IntInRange(dx, kBlackoutTimeout, intNetAlarm_, 0, maxIntNetAlarm);
    }

private:
    // Declared without initial values; the constructor body fills all of them before DoModal can
    // exchange them. A member added here must be filled there too.
    bool enabled_[nBroadcast];
    int interval_[nBroadcast];
    int address_[nBroadcast];
    bool onNetAlarm_;
    int intNetAlarm_;
};

}  // namespace

bool RunInstrEditGlobal(NetOpt& opt) {
    InstrEditGlobal dialog(opt);
    if (dialog.DoModal() != IDOK) return false;
    dialog.WriteInto(opt);
    return true;
}

bool EditGlobalOptions(InstrNetOpt& netOpt) {
    // The dialog edits this copy, so Cancel returns before netOpt is touched, and OK hands over
    // the complete set in one call.
    NetOpt copy = netOpt.NetO();
    if (!RunInstrEditGlobal(copy)) return false;
    netOpt.NetO(copy);
    return true;
}

}  // namespace Dravenco
