#pragma once
// How the instance hands a loaded document to a CalcBook (inside the layer only).
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XNamedRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>

#include "platform/sheet/uno/CalcBook.h"

namespace Dravenco {

struct CalcBook::Impl {
    css::uno::Reference<css::container::XIndexAccess> Sheets() const;
    css::uno::Reference<css::sheet::XSpreadsheet> Sheet(int index) const;
    css::uno::Reference<css::sheet::XNamedRanges> Names() const;
    // The block of cells of that size whose top-left cell is (row, column), both from 1.
    css::uno::Reference<css::sheet::XCellRangeData> Block(int sheet, int row, int column, int rows, int columns) const;

    css::uno::Reference<css::sheet::XSpreadsheetDocument> document;
};

}  // namespace Dravenco
