/*
 * Turns font measures and row counts into positions, heights and page ranges by arithmetic on the
 * arguments alone, keeping no state between calls.
 */
#include "views/TableGeometry.h"

#include <algorithm>
#include <cstdlib>

#include <boost/numeric/conversion/converter.hpp>

namespace Dravenco {
namespace {

using Truncate = boost::numeric::converter<int, double, boost::numeric::conversion_traits<int, double>,
                                           boost::numeric::def_overflow_handler, boost::numeric::Trunc<double>>;

}  // namespace

int ColumnX(double p, int charWidth) { return Truncate::convert(p * 0.06 * charWidth); }

// A text height of 50 gives -55 - 1 = -56.
int RowPitch(int textHeight) { return Truncate::convert(textHeight / 100.0 * -110.0 - 1.0); }

int ContentHeight(unsigned rows, int rowPitch) {
    return Truncate::convert(10.0 - (static_cast<double>(rows) + 2.0) * rowPitch);
}

int LinesPerPage(int pageHeight, int divisor) {
    // The divisor must not be 0. A page height of 2700 with rows 56 apart leaves 2460 / 56 = 43,
    // less one: 42 lines.
    return (std::abs(pageHeight) - 10 - 120 - 110) / divisor - 1;
}

unsigned PageCount(unsigned rows, int linesPerPage) {
    if (linesPerPage <= 0) return 1;
    const auto lpp = static_cast<unsigned>(linesPerPage);
    return (rows + lpp - 1) / lpp;
}

std::pair<unsigned, unsigned> PageRows(int page, int linesPerPage, unsigned rows) {
    const auto lpp = static_cast<unsigned>(std::max(linesPerPage, 0));
    const auto p = static_cast<unsigned>(std::max(page, 1));
    const unsigned end = std::min(p * lpp, rows);
    // With 81 rows and 40 lines, page 3 is [80, 81) and page 4 is [81, 81), which is empty.
    return {std::min((p - 1) * lpp, end), end};
}

}  // namespace Dravenco
