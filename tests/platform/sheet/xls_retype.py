"""Copies a workbook with an independent reader and writer (xlrd, xlwt), as a
spreadsheet program saves what a person retyped: every cell as it was, but one
(sheet 1, row and column from 1) becomes a number or a text.

usage: xls_retype.py <from> <to> <row> <column> number|text <value>"""
import sys

import xlrd
import xlwt

source, target, row, column, kind, value = sys.argv[1:7]
row, column = int(row) - 1, int(column) - 1
book = xlrd.open_workbook(source)
copy = xlwt.Workbook(encoding="utf-8")
for index, sheet in enumerate(book.sheets()):
    written = copy.add_sheet(sheet.name)
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if index == 0 and (r, c) == (row, column):
                written.write(r, c, float(value) if kind == "number" else value)
            elif cell.ctype != xlrd.XL_CELL_EMPTY:
                written.write(r, c, cell.value)
copy.save(target)
print("ok")
