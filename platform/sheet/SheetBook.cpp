#include "platform/sheet/SheetBook.h"

namespace Dravenco {

int FindSheetByName(const SheetBook& book, const std::wstring& name) {
    for (int sheet = 0; sheet < book.SheetCount(); ++sheet)
        if (book.SheetName(sheet) == name) return sheet;
    return -1;
}

}  // namespace Dravenco
