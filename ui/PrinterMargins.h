#pragma once
// The unprintable margins of a printer's page, in inches.
#include <wx/dc.h>

namespace Dravenco {

struct PrinterMarginsInches {
    float left, right, bottom, top;
};

// What a printer tells of its page: the whole sheet and the offset of the
// printable area in device pixels, the printable area in whole millimetres,
// and the resolution.
struct PrinterPage {
    int physicalWidth, physicalHeight;
    int offsetX, offsetY;
    int printableWidthMm, printableHeightMm;
    int dotsPerInchX, dotsPerInchY;
};

// The printable millimetres come back to pixels less a pixel each way, so a
// margin is never under-estimated; each margin gets a thousandth of an inch
// and a hundredth more.
PrinterMarginsInches MarginsOfPage(const PrinterPage& page);

// The paper a page is drawn for: the printer's margins, and the context's
// pixels per inch of that paper (the printer's own, or fewer on a preview's
// smaller picture of the same page).
struct PrintedPaper {
    PrinterMarginsInches margins{};
    wxRealPoint pixelsPerInch;
};
PrinterPage PageOfPrinter(wxDC& dc);
// The context's mapping mode is not touched.
PrinterMarginsInches PrinterMargins(wxDC& dc);

}  // namespace Dravenco
