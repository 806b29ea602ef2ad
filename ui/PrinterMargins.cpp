/*
 * Works out how far a printer's unprintable border reaches in from each edge. PageOfPrinter reads
 * the context into a plain PrinterPage; MarginsOfPage then computes from those numbers alone,
 * going from pixels through thousandths of an inch to inches.
 */
#include "ui/PrinterMargins.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Dravenco {

namespace {

// value × numerator ÷ denominator, rounded half away from zero.
int MulDivRounded(int value, int numerator, int denominator) {
    // Also keeps a zero resolution out of the division for the thousandths.
    if (denominator == 0) throw std::invalid_argument("MarginsOfPage: a printer resolution of 0");
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

int HundredthsMmToPixels(int hundredthsMm, int dotsPerInch) { return MulDivRounded(hundredthsMm, dotsPerInch, 2540); }

int PixelsToThousandthsInch(int pixels, int dotsPerInch) { return MulDivRounded(pixels, 1000, dotsPerInch); }

// With the thousandth added by the caller, 250 thousandths give 251 / 1000 + 0.01 = 0.261 inches.
float Inches(int thousandths) { return static_cast<float>(thousandths) / 1000.0f + 0.01f; }

}  // namespace

PrinterMarginsInches MarginsOfPage(const PrinterPage& page) {
    // 200 mm at 600 dots per inch: 19999 × 600 / 2540 rounds to 4724, less one is 4723.
    const int printableWidth = HundredthsMmToPixels(page.printableWidthMm * 100 - 1, page.dotsPerInchX) - 1;
    const int printableHeight = HundredthsMmToPixels(page.printableHeightMm * 100 - 1, page.dotsPerInchY) - 1;
    const int left = page.offsetX;
    const int top = page.offsetY;
    // A sheet 4960 pixels wide with offset 118 then leaves 4960 - 4723 - 118 = 119.
    const int right = page.physicalWidth - printableWidth - page.offsetX;
    const int bottom = page.physicalHeight - printableHeight - page.offsetY;
    // Left and right keep their sign: a printable area wider than the sheet
    // less its offset shows as a negative right margin.
    return {Inches(PixelsToThousandthsInch(left, page.dotsPerInchX) + 1),
            Inches(PixelsToThousandthsInch(right, page.dotsPerInchX) + 1),
            Inches(std::abs(PixelsToThousandthsInch(bottom, page.dotsPerInchY)) + 1),
            Inches(std::abs(PixelsToThousandthsInch(top, page.dotsPerInchY)) + 1)};
}

PrinterPage PageOfPrinter(wxDC& dc) {
    // The paper rectangle is measured from the printable area's corner, so its origin is zero or
    // negative; negating it gives the offset.
    const wxRect paper = dc.GetImpl()->GetPaperRect();
    const wxSize millimetres = dc.GetSizeMM();
    const wxSize resolution = dc.GetPPI();
    return {paper.width, paper.height, -paper.x, -paper.y, millimetres.x, millimetres.y, resolution.x, resolution.y};
}

PrinterMarginsInches PrinterMargins(wxDC& dc) { return MarginsOfPage(PageOfPrinter(dc)); }

}  // namespace Dravenco
