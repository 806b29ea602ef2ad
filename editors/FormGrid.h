#pragma once
// What the forms of both instrument windows are made of: the container, a row
// of command buttons, and the rows of labels and value controls below it, in
// columns of at most the document's rows per column. Dialog units throughout.
#include <string>
#include <vector>

#include "editors/templates/InterfItem.h"

namespace Dravenco {

// The dialog id of a parameter's value control (0: none in this form) and
// whether it is a tick box.
struct ControlSlot {
    int id = 0;
    bool isCheck = false;
};

struct FormLayout {
    std::vector<InterfItem> items;      // the container first
    std::vector<ControlSlot> controls;  // one per parameter position
};

// The point size of the form's font for a font height in logical units.
int FormFontSize(int lfHeight);

// The container, sized once the rows are laid out.
InterfItem FormContainer(const std::wstring& title, int fontSize, const std::wstring& fontName);

struct FormButton {
    int id;
    int width;
    std::wstring text;
};
// From x 2, each button `width` + 2 after the one before; the x where the row ends.
int PlaceButtons(std::vector<InterfItem>& items, const std::vector<FormButton>& buttons);

class FormGrid {
public:
    // rowsPerColumn must be at least 1.
    FormGrid(std::vector<InterfItem>& items, int rowsPerColumn, bool timeAsDHMS, int firstId);

    // A new column when asked; otherwise when this row or one of the `extra`
    // rows after it would end a column.
    void PlaceRow(int extra, bool newColumn);
    // An empty row that the column count does not see, unless the column is still empty.
    void SkipRowUnlessAtTop();

    // Items at the current row, each taking the next id, which they return.
    int Label(const std::wstring& text, int width);
    int Heading(const std::wstring& text) { return Label(text, valueWidth_ + 82); }
    // At the value column, moved right by dx.
    int TickBox(bool readOnly, int dx = 0);
    int Edit(bool readOnly);
    // The next row down.
    void EndRow();

    // Sets the container (items' first) to the grid's extent, at least `minWidth` wide.
    void Finish(int minWidth);

private:
    void NewColumn();
    void WrapIfNeeded(int extra);

    std::vector<InterfItem>& items_;
    const int rowsPerColumn_;
    const int valueWidth_;
    int x_ = 2, y_, rows_ = 0, lowest_ = 0, id_;
};

}  // namespace Dravenco
