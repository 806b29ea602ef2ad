/*
 * Reads a whole .xls workbook through libfreexl into a list of XlsSheet. One handle serves all the
 * sheets: each is first selected as the active one, and the size and cell calls that follow refer
 * to it. A call that fails throws XlsError with the text from Reason(), so the caller gets the
 * complete list or none, and the handle closes itself on either way out.
 */
#include "platform/sheet/xlsread/FreeXlWorkbook.h"

#include <freexl.h>

#include <memory>

#include "core/Utf8WStreamBuf.h"

namespace Dravenco {
namespace {

std::string Reason(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND: return "no such file";
    case FREEXL_INSUFFICIENT_MEMORY: return "not enough memory";
    case FREEXL_BIFF_OBFUSCATED: return "the workbook is protected by a password";
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY: return "not a workbook of the Excel 97-2003 format, or a damaged one";
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return "the file holds no workbook";
    // Codes without a text of their own keep their number, so that the cause can still be looked
    // up.
    default: return "the workbook is damaged (code " + std::to_string(code) + ")";
    }
}

using Handle = std::unique_ptr<const void, int (*)(const void*)>;

}  // namespace

std::vector<XlsSheet> ReadWithFreeXl(const std::filesystem::path& file) {
    const auto fail = [](int code) { return XlsError(Reason(code)); };
    const void* raw = nullptr;
    const int opened = freexl_open(file.c_str(), &raw);
    // Built before the check, so that whatever freexl_open left in raw after a failure is closed
    // too; unique_ptr does not call its deleter on null.
    Handle handle(raw, freexl_close);
    if (opened != FREEXL_OK) throw fail(opened);
    unsigned int count = 0;
    if (int code = freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &count); code != FREEXL_OK) throw fail(code);

    std::vector<XlsSheet> sheets;
    for (unsigned short index = 0; index < count; ++index) {
        XlsSheet sheet;
        const char* name = nullptr;
        if (int code = freexl_get_worksheet_name(raw, index, &name); code != FREEXL_OK) throw fail(code);
        sheet.name = Utf8ToWide(name ? name : "");
        if (int code = freexl_select_active_worksheet(raw, index); code != FREEXL_OK) throw fail(code);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (int code = freexl_worksheet_dimensions(raw, &rows, &columns); code != FREEXL_OK) throw fail(code);
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue cell;
                if (int code = freexl_get_cell_value(raw, row, column, &cell); code != FREEXL_OK) throw fail(code);
                SheetVariant value;
                switch (cell.type) {
                case FREEXL_CELL_INT: value = int32_t(cell.value.int_value); break;
                case FREEXL_CELL_DOUBLE: value = cell.value.double_value; break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: value = Utf8ToWide(cell.value.text_value ? cell.value.text_value : ""); break;
                // This continue belongs to the column loop, not to the switch: an empty cell, or
                // one of another type, gets no entry in sheet.cells.
                default: continue;
                }
                // libfreexl counts from 0 and the keys here from 1: row 0, column 2 is stored
                // under {1, 3}.
                sheet.cells[{int(row) + 1, int(column) + 1}] = {std::move(value), {}};
            }
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

}  // namespace Dravenco
