#pragma once
// The layout both "More" pages share, in dialog units: the dialog and its four
// buttons, the two heading rows, then rows of slots placed left to right.
// Every item made takes the next control identifier from 9000 on.
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "editors/OptionCells.h"
#include "editors/PageCells.h"

namespace Dravenco {

enum MorePageButton : unsigned { moreOK = 9000, moreCancel = 9001, moreDefault = 9002, moreRefresh = 9003 };

// The fixed rows at the top of the grid: the two heading rows.
inline constexpr int kMoreHeadingRows = 2;

class MorePageLayout {
public:
    // Lays out the dialog, the buttons, the grid's place and the headings.
    MorePageLayout(bool useGrid, std::vector<GridCell>& cells, int& maxX, int& maxY, InterfItem& gridItem);

    // A new row of the table starts at (x, col).
    void RowAt(int x, int col);
    void NewRow();    // the next row below
    void EmptyRow();  // a row left empty
    // The width and column step of the slots that follow.
    void Slots(int w, int colStep);

    // An item in the next slot; its identifier.
    unsigned Edit(bool disabled);
    unsigned Check(bool disabled);
    unsigned Static(const std::wstring& text, bool narrow = false);
    // The next slot stays empty.
    void Skip();

    // The parameter row of i: option columns 0 to 18 at the table's columns 0
    // to 18; columns 12 and 17 only for a settable parameter, and 17 enabled
    // only when its password-free flag may be edited.
    void ParameterRow(IdTable& ids, size_t i, bool settable, bool freeEditable);

    // The extent of the content, the grid's size and the template's bytes.
    VUC Finish();

private:
    unsigned Add(int32_t cls, uint32_t style, const std::wstring& title, bool narrow);
    void Advance();

    bool useGrid_;
    std::vector<GridCell>& cells_;
    std::vector<InterfItem> items_;
    int& maxX_;
    int& maxY_;
    InterfItem& gridItem_;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0, col_ = 0, colStep_ = 1, row_ = 0;
    unsigned id_ = moreOK;
};

}  // namespace Dravenco
