/*
 * Runs the page over one of two displays, a grid or the template's own controls, chosen once by
 * useGrid_. Opening builds and sizes the display first, then calls the derived page's FillCells;
 * OK goes the other way, through ReadCells, before the dialog closes. Both reach the display
 * through Cells(), so the derived pages need not know which one is in use.
 */
#include "editors/MorePage.h"

#include <wx/dialog.h>

#include "core/UserPrompts.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "ui/DlgControls.h"
#include "editors/DlgForm.h"
#include "editors/DlgUnits.h"
#include "editors/MorePageLayout.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

template <class NodeT>
MorePage<NodeT>::MorePage(MoreArgs<NodeT> args, VUC templateBytes)
    : DlgScroll(std::move(templateBytes)), args_(std::move(args)) {}

template <class NodeT>
void MorePage<NodeT>::OnInitDialog() {
    WaitCursor wait;
    // The base class goes first, as the content form and its base units are used right after; the
    // cells are filled last, when there is a grid or a set of controls to receive them.
    DlgScroll::OnInitDialog();
    DlgForm* form = Content();
    const wxSize base = form->BaseUnits();
    auto px = [&](int x) { return DialogToPixels(x, base.x, 4); };
    auto py = [&](int y) { return DialogToPixels(y, base.y, 8); };
    if (args_.useGrid_) {
        grid_.CreateGrid(form, MapItemRect(form, args_.gridItem_));
        SizeToCells(grid_.FillGrid(MapCells(form, args_.cells_), kMoreHeadingRows));
    } else {
        SetContentSize(px(args_.maxX_), py(args_.maxY_));
    }
    ShowMaximized();
    FillCells();
}

template <class NodeT>
bool MorePage<NodeT>::OnCmdMsg(unsigned id, int code, void* extra) {
    // Only clicks are matched here; another notification from the same identifiers goes on to the
    // base class, as does any other command.
    if (code == Win::BN_CLICKED) switch (id) {
            case moreOK: OnOK(); return true;
            case moreCancel: OnCancel(); return true;
            case moreDefault: SetDefaults(); return true;
            case moreRefresh: FillCells(); return true;
            default: break;
        }
    return DlgScroll::OnCmdMsg(id, code, extra);
}

template <class NodeT>
void MorePage<NodeT>::OnOK() {
    // A cell still being edited is closed first, so that ReadCells finds its text in the grid; the
    // base class ends the dialog only after the values are stored.
    grid_.EndEditing();
    ReadCells();
    DlgScroll::OnOK();
}

template <class NodeT>
OptionCells MorePage<NodeT>::Cells() {
    // The page itself serves as the cell access in dialog-control mode, through its private base,
    // which is why the choice is made inside the class.
    return OptionCells(args_.ids_, args_.useGrid_ ? static_cast<CellAccess&>(grid_) : *this);
}

// The grid at its item's place, a margin as wide as that place beyond its
// cells, and the page's content around it.
template <class NodeT>
void MorePage<NodeT>::SizeToCells(wxSize cells) {
    const wxSize base = Content()->BaseUnits();
    auto px = [&](int x) { return DialogToPixels(x, base.x, 4); };
    auto py = [&](int y) { return DialogToPixels(y, base.y, 8); };
    const InterfItem& item = args_.gridItem_;
    const int x = px(item.x_), y = py(item.y_), x2 = px(2 * item.x_), y2 = py(2 * item.y_);
    // With x = 20, x2 = 40 and cells 300 wide, the grid is 320 wide and ends at 340; the content
    // is 360 wide, leaving 20 to its right.
    grid_.Grid()->SetSize(x, y, x2 + cells.x - x, y2 + cells.y - y);
    SetContentSize(x2 + cells.x + x, y2 + cells.y + y);
}

// The texts just shown may be wider than their columns (another language,
// the catalogue's longer names): the columns widen to them.
template <class NodeT>
void MorePage<NodeT>::ShowFilled() {
    if (!args_.useGrid_) return;
    SizeToCells(grid_.Grid()->WidenColumnsToTexts());
    grid_.MarkModified();
    grid_.RedrawGrid();
}

// This and the three methods below serve dialog-control mode only, where a table identifier is
// also the identifier of a control in the template.
template <class NodeT>
void MorePage<NodeT>::SetTextById(unsigned id, const std::wstring& text) {
    EditSetText(GetWindow(), static_cast<int>(id), text);
}

template <class NodeT>
std::wstring MorePage<NodeT>::GetTextById(unsigned id) {
    return EditGetText(GetWindow(), static_cast<int>(id));
}

template <class NodeT>
void MorePage<NodeT>::SetCheckById(unsigned id, bool check) {
    ButtonSetCheck(GetWindow(), static_cast<int>(id), check ? 1 : 0);
}

template <class NodeT>
bool MorePage<NodeT>::GetCheckById(unsigned id) {
    return ButtonGetCheck(GetWindow(), static_cast<int>(id));
}

// The member definitions are in this source file, so each node type a page is made for needs its
// instantiation here, or linking fails.
template class MorePage<Node>;
template class MorePage<MBNd>;

}  // namespace Dravenco
