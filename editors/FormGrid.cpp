/*
 * Builds a form as a list of dialog items: a container, a button row and columns of labelled
 * values below it. FormGrid keeps a cursor of x, y, row count and next id; the caller places a
 * row, adds its items and ends it, and calls Finish last. The container must already be the first
 * item by then, because its size is written there. The grid refers to the caller's list, which
 * must outlive it.
 */
#include "editors/FormGrid.h"

#include <algorithm>

#include "core/Assertion.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {
namespace {

using namespace Win;

constexpr uint32_t kContainerStyle = WS_CHILD | DS_SETFONT | 0x8;  // DS_FIXEDSYS
constexpr uint32_t kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr uint32_t kLabelStyle = WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE;
constexpr uint32_t kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_RIGHT;
constexpr int kButtonY = -1;
constexpr int kButtonHeight = 13;
constexpr int kTop = kButtonY + kButtonHeight + 1;
constexpr int kRowHeight = 9;
constexpr int kValueX = 82;  // from the column's left edge

InterfItem FormGridItem(int id, int cls, uint32_t style, std::wstring text, int x, int y, int cx, int cy,
                uint32_t exStyle = 0) {
    return InterfItem(id, cls, style, std::move(text), x, y, cx, cy, exStyle, 0, L"");
}

}  // namespace

// Font heights are negative for a character height, hence the sign change. Integer division
// truncates: -18 gives 216 / 27 = 8.
int FormFontSize(int lfHeight) { return (-lfHeight * 12) / 27; }

InterfItem FormContainer(const std::wstring& title, int fontSize, const std::wstring& fontName) {
    return InterfItem(0, 0, kContainerStyle, title, 0, 0, 0, 0, 0, fontSize, fontName);
}

int PlaceButtons(std::vector<InterfItem>& items, const std::vector<FormButton>& buttons) {
    int x = 2;
    for (const FormButton& b : buttons) {
        items.push_back(FormGridItem(b.id, CLS_BUTTON, kButtonStyle, b.text, x, kButtonY, b.width, kButtonHeight));
        x += b.width + 2;
    }
    return x;
}

FormGrid::FormGrid(std::vector<InterfItem>& items, int rowsPerColumn, bool timeAsDHMS, int firstId)
    : items_(items), rowsPerColumn_(rowsPerColumn), valueWidth_(timeAsDHMS ? 50 : 32), y_(kTop), id_(firstId) {
    DRAVENCO_ASSERT(rowsPerColumn >= 1, L"At least one row per column");
}

void FormGrid::NewColumn() {
    // A column still at its top is reused, so repeated requests leave no empty column.
    if (y_ == kTop) return;
    x_ += valueWidth_ + 87;
    y_ = kTop;
    // Rounds up to a full column so that the wrap test starts afresh: with 10 rows per column, 13
    // becomes 20, while 20 stays 20.
    rows_ = (rows_ + rowsPerColumn_ - 1) / rowsPerColumn_ * rowsPerColumn_;
}

void FormGrid::WrapIfNeeded(int extra) {
    // With 10 rows per column, 8 rows placed and extra 2, k = 2 reaches 10 and the block starts a
    // new column instead of being split. At k = 0 a count of 0 also matches, but NewColumn then
    // returns at once.
    for (int k = 0; k <= extra; ++k)
        if ((rows_ + k) % rowsPerColumn_ == 0) return NewColumn();
}

void FormGrid::PlaceRow(int extra, bool newColumn) {
    if (newColumn) NewColumn();
    else WrapIfNeeded(extra);
}

void FormGrid::SkipRowUnlessAtTop() {
    if (y_ != kTop) y_ += kRowHeight;
}

int FormGrid::Label(const std::wstring& text, int width) {
    items_.push_back(FormGridItem(id_, CLS_STATIC, kLabelStyle, text, x_, y_, width, 10));
    return id_++;
}

int FormGrid::TickBox(bool readOnly, int dx) {
    const uint32_t kind = readOnly ? BS_3STATE : BS_AUTO3STATE;  // the operator cannot toggle a read-only one
    items_.push_back(FormGridItem(id_, CLS_BUTTON, kButtonStyle | kind, L"", x_ + kValueX + dx, y_, 9, 10));
    return id_++;
}

int FormGrid::Edit(bool readOnly) {
    items_.push_back(FormGridItem(id_, CLS_EDIT, kEditStyle | (readOnly ? ES_READONLY : 0), L".", x_ + kValueX, y_,
                          valueWidth_, 11, WS_EX_CLIENTEDGE));
    return id_++;
}

void FormGrid::EndRow() {
    y_ += kRowHeight;
    ++rows_;
    // Keeps the deepest column's end, since the last column may be shorter than an earlier one.
    lowest_ = std::max(lowest_, y_);
}

void FormGrid::Finish(int minWidth) {
    InterfItem& container = items_.front();
    container.cx_ = std::max(minWidth, x_ + valueWidth_ + 87);
    container.cy_ = lowest_ + 1;
}

}  // namespace Dravenco
