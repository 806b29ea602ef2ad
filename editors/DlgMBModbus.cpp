/*
 * Builds a modal options dialog in memory from one table of rows and runs it on copies of a node's
 * two option structures. The table drives the template's controls, the label ids given to
 * NameField and the translated texts, while DoDataExchange lists the fields by hand, so a new
 * option needs an entry in both. RunDlgMBModbus returns the edited copies after IDOK and the
 * starting ones after any other end.
 */
#include "editors/DlgMBModbus.h"

#include <utility>

#include "core/Dictionary.h"
#include "ui/DlgControls.h"
#include "editors/CheckedExchange.h"
#include "editors/TemplateDialog.h"
#include "editors/templates/InterfWin.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

using namespace Win;

namespace {

enum : int {
    kDefault = 1335, kIsLEnd = 1322, kIsSkip2 = 1323, kIsWrite1 = 1324, kNoCRC = 1325, kNoLen = 1326, kNoSam = 1327,
    kParity = 1328, kDiag = 1329, kHang = 1330, kNoPar = 1331, kRetries = 1332, kTimeout = 1333, kMbTmout = 1334,
};

// A row is either a check box carrying its own text or an edit with a static label beside it, and
// labelId tells which. The text is what the template is built with; OnInitDialog replaces it by
// the translation of the token.
struct Row {
    int id;
    int labelId;  // 0: the row is a check box of its own
    const wchar_t* text;
    const wchar_t* token;
};

// One per line, in this order.
constexpr Row kRows[] = {
    {kIsLEnd, 0, L"register data are in little endian format", L"CTW_ID_MOP_ISLEND"},
    {kIsSkip2, 0, L"consecutive logical addresses (Modbus IDs) differ by 2 - for strange instruments",
     L"CTW_ID_MOP_ISSKIP2"},
    {kIsWrite1, 0,
     L"accept single register writing by command 0x06, do not accept multiple registers writing  by command 0x10",
     L"CTW_ID_MOP_ISWRITE1"},
    {kNoCRC, 0, L"do not check for CRC", L"CTW_ID_MOP_NOCRC"},
    {kNoLen, 0, L"do not check for minimal length", L"CTW_ID_MOP_NOLEN"},
    {kNoSam, 0, L"do not pretend answer from same slave", L"CTW_ID_MOP_NOSAM"},
    {kParity, 1336, L"serial parity: 0=none / 1=even / 2=odd", L"CTW_ID_MOP_SPAR"},
    {kDiag, 0, L"ask the repeater for diagnostic messages", L"CTW_ID_MOP_DIAG"},
    {kHang, 0, L"hang the line after sending the first stop bit (presume biased line)", L"CTW_ID_MOP_HANG"},
    {kNoPar, 0, L"do not check for parity in incoming packets (set it anyway for outcoming ones)",
     L"CTW_ID_MOP_NOPAR"},
    {kRetries, 1337, L"number of retries", L"CTW_ID_MOP_RETRIES"},
    {kTimeout, 1338, L"timeout in seconds remaining in repeater mode", L"CTW_ID_MOP_TIMEOUT"},
    {kMbTmout, 1339, L"Modbus answer timeout in 0.256 second units", L"CTW_ID_MOP_MBTMOUT"},
};

VUC DlgMBModbusTemplate() {
    constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
    std::vector<InterfItem> items{
        InterfItem(0, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, L"Modbus Options", 0, 0, 500,
                   250, 0, 8, L"MS Shell Dlg"),
    };
    // Rows start 17 units apart. The 13 rows begin at 7, 24 and so on to 7 + 12 * 17 = 211, and
    // the last edit ends at 223, inside the height of 250. A fifteenth row would start at 245 and
    // run over the edge.
    int y = 7;
    for (const Row& row : kRows) {
        if (row.labelId == 0) {
            items.emplace_back(row.id, CLS_BUTTON, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, row.text, 7, y, 420, 10, 0,
                               0, L"");
        } else {
            // The label is 8 units high and the edit 12, so an offset of 2 centres the one on the
            // other.
            items.emplace_back(row.labelId, CLS_STATIC, kChild, row.text, 50, y + 2, 377, 8, 0, 0, L"");
            items.emplace_back(row.id, CLS_EDIT, kChild | WS_BORDER | WS_TABSTOP, L"", 7, y, 38, 12, 0, 0, L"");
        }
        y += 17;
    }
    items.emplace_back(IDOK, CLS_BUTTON, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", 440, 7, 53, 14, 0, 0, L"");
    items.emplace_back(IDCANCEL, CLS_BUTTON, kChild | WS_TABSTOP, L"Cancel", 440, 25, 53, 14, 0, 0, L"");
    items.emplace_back(kDefault, CLS_BUTTON, kChild | WS_TABSTOP, L"Default", 440, 229, 53, 14, 0, 0, L"");
    return InterfWin(std::move(items)).WinTemplate();
}

class DlgMBModbus : public TemplateDialog {
public:
    explicit DlgMBModbus(const MBNd& node) : TemplateDialog(DlgMBModbusTemplate()), node_(node) {
        for (const Row& row : kRows)
            if (row.labelId) NameField(row.id, {row.labelId});
        // The edits work on these copies. They have to be filled in the constructor, because
        // RunDlgMBModbus takes its snapshot before the dialog runs.
        pick_.prtOpt = node.NOpt().prtOpt_;
        pick_.ntwOpt = node.NOpt().ntwOpt_;
    }

    ModbusOptPick pick_;

protected:
    void OnInitDialog() override {
        TemplateDialog::OnInitDialog();
        wxDialog* window = GetWindow();
        window->SetTitle(Translate(L"CTW_ID_MOP_CAPTION"));
        EditSetText(window, IDOK, Translate(L"CTW_OK"));
        EditSetText(window, IDCANCEL, Translate(L"CTW_Cancel"));
        EditSetText(window, kDefault, Translate(L"CTW_Default"));
        // For a row with a label the text goes to the label: the edit's own text is its value, and
        // a caption written there would overwrite it.
        for (const Row& row : kRows) EditSetText(window, row.labelId ? row.labelId : row.id, Translate(row.token));
    }

    void DoDataExchange(DataExchange& dx) override {
        // These are references, so the exchange works on pick_ itself and not on a copy that would
        // be lost on return.
        MBPrtOpt& p = pick_.prtOpt;
        MBNtwOpt& n = pick_.ntwOpt;
        DDX_CheckBool(dx, kIsLEnd, p.isLEnd_);
        DDX_CheckBool(dx, kIsSkip2, p.isSkip2_);
        DDX_CheckBool(dx, kIsWrite1, p.isWrite1_);
        DDX_CheckBool(dx, kNoCRC, p.noCRC_);
        DDX_CheckBool(dx, kNoLen, p.noLen_);
        DDX_CheckBool(dx, kNoSam, p.noSam_);
        // The parity is held to the range mbN to mbO, while the three other numbers are exchanged
        // as plain bytes.
        DDX_IntInRange(dx, kParity, n.sPar_, mbN, mbO);
        DDX_CheckBool(dx, kDiag, n.diag_);
        DDX_CheckBool(dx, kHang, n.hang_);
        DDX_CheckBool(dx, kNoPar, n.noPar_);
        DDX_Byte(dx, kRetries, n.retries_);
        DDX_Byte(dx, kTimeout, n.timeout_);
        DDX_Byte(dx, kMbTmout, n.mbTmout_);
    }

    // The Default button loads the options of NodeInsMB() in place of those stored in the node,
    // and UpdateData(false) shows them over whatever was typed. Only pick_ changes, so Cancel
    // still discards them. Other commands have to reach the base class, OK and Cancel among them.
    bool OnCmdMsg(unsigned id, int code, void* extra) override {
        if (id == kDefault && code == BN_CLICKED) {
            pick_.prtOpt = node_.NodeInsMB().PrtOpt();
            pick_.ntwOpt = node_.NodeInsMB().NtwOpt();
            UpdateData(false);
            return true;
        }
        return TemplateDialog::OnCmdMsg(id, code, extra);
    }

private:
    // Held by reference for the Default button, so the node must outlive the dialog.
    const MBNd& node_;
};

}  // namespace

ModbusOptPick RunDlgMBModbus(const MBNd& node) {
    DlgMBModbus dialog(node);
    // Taken before the dialog runs because pick_ can change even when the user cancels: after
    // Default and then Cancel, pick_ holds the defaults, while this copy still has the stored
    // options.
    const ModbusOptPick stored = dialog.pick_;
    if (dialog.DoModal() != IDOK) {
        ModbusOptPick cancelled = stored;
        cancelled.ok = false;
        return cancelled;
    }
    dialog.pick_.ok = true;
    return dialog.pick_;
}

}  // namespace Dravenco
