"""Prints every cell of a workbook as an independent reader sees it, one line
per cell: sheet, row, column (both from 1), kind, value, bold, number format."""
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for sheet in book.sheets():
    for row in range(sheet.nrows):
        for column in range(sheet.ncols):
            cell = sheet.cell(row, column)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            xf = book.xf_list[cell.xf_index]
            bold = book.font_list[xf.font_index].weight >= 700
            fmt = book.format_map[xf.format_key].format_str
            kind = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_DATE: "date",
                    xlrd.XL_CELL_BOOLEAN: "bool", xlrd.XL_CELL_BLANK: "blank"}.get(cell.ctype, str(cell.ctype))
            value = repr(float(cell.value)) if kind in ("number", "date", "bool") else cell.value
            print("\t".join([sheet.name, str(row + 1), str(column + 1), kind, value, str(int(bold)), fmt]))
