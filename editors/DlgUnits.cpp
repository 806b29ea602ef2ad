/*
 * Measures a window's font and scales template coordinates to pixels with it. ItemPixelRect leaves
 * the item alone, while the Map functions overwrite its coordinates with pixels, so mapping an
 * item twice would scale it twice.
 */
#include "editors/DlgUnits.h"

#include <cstdint>

namespace Dravenco {

namespace {

const wxString kAllLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

wxSize DialogBaseUnits(const wxWindow& window) {
    const int width = window.GetTextExtent(kAllLetters).x;
    // Halving after the division by 26 rounds the average: a width of 400 gives 15, then 16 / 2 =
    // 8.
    return wxSize((width / 26 + 1) / 2, window.GetCharHeight());
}

int DialogToPixels(int value, int base, int units) {
    // The product is 64 bits wide so that it cannot overflow. For -1 with base 6 and units 4 it is
    // -6, and (-6 - 2) / 4 gives -2.
    const int64_t product = static_cast<int64_t>(value) * base;
    return static_cast<int>((product >= 0 ? product + units / 2 : product - units / 2) / units);
}

wxRect ItemPixelRect(const InterfItem& item, wxSize base) {
    return wxRect(DialogToPixels(item.x_, base.x, 4), DialogToPixels(item.y_, base.y, 8),
                  DialogToPixels(item.cx_, base.x, 4), DialogToPixels(item.cy_, base.y, 8));
}

InterfItem MapItemRect(const wxWindow* dialog, InterfItem item) {
    const wxRect pixels = ItemPixelRect(item, DialogBaseUnits(*dialog));
    item.x_ = pixels.x;
    item.y_ = pixels.y;
    item.cx_ = pixels.width;
    item.cy_ = pixels.height;
    return item;
}

std::vector<InterfItem> MapItemsRect(const wxWindow* dialog, std::vector<InterfItem> items) {
    for (auto& item : items) item = MapItemRect(dialog, item);
    return items;
}

}  // namespace Dravenco
