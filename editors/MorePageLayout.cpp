/*
 * Places items with a cursor that holds both a position in dialog units and a row and column of
 * the table, so that one walk serves the grid and the dialog controls alike. The constructor lays
 * out the buttons and headings, the caller then adds its rows, and Finish must come last because
 * it takes the extent from where the cursor stopped. Extents and the grid's place are written
 * straight into the caller's variables through references.
 */
#include "editors/MorePageLayout.h"

#include <algorithm>

#include "core/Dictionary.h"
#include "editors/templates/InterfWin.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

using namespace Win;

namespace {

// Popup, visible, caption, system menu, sizing frame, maximise box, both
// scroll bars, the template's font.
constexpr uint32_t kPageStyle = 0x90FD0040;
constexpr uint32_t kPageButtonStyle = 0x50010000;
constexpr uint32_t kPageEditStyle = 0x50010004;
constexpr uint32_t kCheckStyle = 0x50010003;
constexpr uint32_t kStaticStyle = 0x50000200;  // one line, vertically centred

constexpr int kPageRowHeight = 9;
constexpr int kFirstColumnX = 50;

}  // namespace

MorePageLayout::MorePageLayout(bool useGrid, std::vector<GridCell>& cells, int& maxX, int& maxY, InterfItem& gridItem)
    : useGrid_(useGrid), cells_(cells), maxX_(maxX), maxY_(maxY), gridItem_(gridItem) {
    items_.emplace_back(0, 0, kPageStyle, Translate(L"CTW_MoreInOpt"), 0, 0, 356, 250, 0, 0, L"");
    x_ = 10, y_ = 1, w_ = 50, h_ = 16;
    // The order must match MorePageButton: the identifiers are counted up from moreOK, so the
    // third caption gets moreDefault.
    for (const wchar_t* text : {L"CTW_OK", L"CTW_Cancel", L"CTW_Default", L"CTW_Refresh"}) {
        items_.emplace_back(id_++, CLS_BUTTON, kPageButtonStyle, Translate(text), x_, y_, w_ - 10, h_ - 1, 0, 0, L"");
        x_ += w_;
    }
    y_ += 16;
    maxX_ = std::max(maxX_, x_);

    gridItem_.x_ = 10;
    gridItem_.y_ = y_;
    gridItem_.cx_ = maxX_;
    gridItem_.cy_ = y_;

    h_ = kPageRowHeight;
    RowAt(kFirstColumnX, 1);
    // Each heading spans whole cells of ParameterRow: 216 = 90 + 18 + 90 + 18 over four columns.
    // Changing a width or step there means changing it here, or the headings drift from their
    // columns.
    Slots(216, 4);
    Static(Translate(L"CTW_Status_W"));
    Static(Translate(L"CTW_Graphic_W"));
    Slots(108, 2);
    Static(Translate(L"CTW_Form_W"));
    Slots(18, 1);
    Static(L"+", true);
    Static(Translate(L"CTW_Pass_free"), true);
    Slots(126, 3);
    Static(L"|->|", true);
    Slots(18, 1);
    Static(L"+", true);
    Static(Translate(L"CTW_Pass_free"), true);
    Static(L"|->|", true);
    NewRow();

    RowAt(kFirstColumnX, 1);
    Slots(108, 2);
    for (int k = 0; k < 2; ++k) {
        Static(Translate(L"CTW_Default"));
        Static(Translate(L"CTW_Option"));
    }
    // 162 = 90 + 4 * 18 covers columns 9 to 13, so the last heading starts at x 644, column 14,
    // where the window's text cell stands.
    Slots(162, 5);
    Static(Translate(L"CTW_Default"));
    Static(Translate(L"CTW_Option"));
    NewRow();
    // Leaves out the gap of 10 at the end of the last slot: 806 - 10 = 796.
    maxX_ = std::max(maxX_, x_ - 10);
}

void MorePageLayout::RowAt(int x, int col) {
    x_ = x;
    col_ = col;
}

// Moves down only; x and the column stay where they were, so RowAt has to be called before the
// next row is filled.
void MorePageLayout::NewRow() {
    y_ += h_;
    row_ += 1;
}

void MorePageLayout::EmptyRow() { NewRow(); }

void MorePageLayout::Slots(int w, int colStep) {
    w_ = w;
    colStep_ = colStep;
}

unsigned MorePageLayout::Edit(bool disabled) {
    return Add(CLS_EDIT, kPageEditStyle | (disabled ? WS_DISABLED : 0), L".", false);
}

unsigned MorePageLayout::Check(bool disabled) {
    return Add(CLS_BUTTON, kCheckStyle | (disabled ? WS_DISABLED : 0), L"", false);
}

unsigned MorePageLayout::Static(const std::wstring& text, bool narrow) {
    return Add(CLS_STATIC, kStaticStyle, text, narrow);
}

void MorePageLayout::ParameterRow(IdTable& ids, size_t i, bool settable, bool freeEditable) {
    RowAt(10, 0);
    for (size_t c = 0; c <= 18; ++c) {
        const bool edit = c == 0 || c == 1 || c == 3 || c == 5 || c == 7 || c == 9 || c == 14;
        Slots(c == 0 ? 40 : edit ? 90 : 18, 1);
        // The skipped places keep identifier 0 in the table, which makes OptionCells pass over
        // them.
        if ((c == 12 || c == 17) && !settable) {
            Skip();
            continue;
        }
        // What stays enabled are the columns ParameterOptionColumns stores: 3, 4, 7, 8, 14 to 16,
        // 18, and 17 on condition.
        const bool disabled = c <= 2 || c == 5 || c == 6 || (c >= 9 && c <= 13) || (c == 17 && !freeEditable);
        ids[c].at(i) = edit ? Edit(disabled) : Check(disabled);
    }
    NewRow();
}

// Moves on without taking an identifier, so the columns that follow keep their places.
void MorePageLayout::Skip() { Advance(); }

unsigned MorePageLayout::Add(int32_t cls, uint32_t style, const std::wstring& title, bool narrow) {
    const unsigned id = id_++;
    PageCells(useGrid_, cells_, items_)
        .Add(row_, col_, InterfItem(static_cast<int32_t>(id), cls, style, title, x_, y_, w_ - (narrow ? 2 : 10),
                                    h_ - 1, 0, 0, L""));
    Advance();
    return id;
}

void MorePageLayout::Advance() {
    x_ += w_;
    col_ += colStep_;
}

// The last NewRow has already put y_ below the final row, so it is the bottom edge.
VUC MorePageLayout::Finish() {
    maxY_ = std::max(maxY_, y_);
    gridItem_.cx_ = maxX_ - gridItem_.x_;
    gridItem_.cy_ = maxY_ - gridItem_.y_;
    return InterfWin(items_).WinTemplate();
}

}  // namespace Dravenco
