#pragma once
// The text tables' geometry in tenths of a millimetre (y growing upwards):
// column positions and the row pitch from the font's measures, the content
// height, and the pages of a printed table.
#include <utility>

namespace Dravenco {

// x = trunc(p × 0.06 × charWidth); std::overflow_error subclasses when the
// result does not fit an int.
int ColumnX(double p, int charWidth);
// 1.1 times the height of "Xgy" plus one unit, downwards (negative).
int RowPitch(int textHeight);
// The top of row r (rows counted from 1, the headers at row 0).
inline int RowY(int r, int rowPitch) { return r * rowPitch - 10; }
int ContentHeight(unsigned rows, int rowPitch);

// Lines on a page |pageHeight| high, after the title and footer bands, with
// rows `divisor` apart.
int LinesPerPage(int pageHeight, int divisor);
// The maximum page of a print job: 1 when no line fits, 0 for no rows.
unsigned PageCount(unsigned rows, int linesPerPage);
// The half-open row range printed on a page (pages from 1; page 0 and a
// negative lpp count as page 1 and lpp 0).
std::pair<unsigned, unsigned> PageRows(int page, int linesPerPage, unsigned rows);

}  // namespace Dravenco
