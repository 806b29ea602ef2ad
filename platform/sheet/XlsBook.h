#pragma once
// The direct kit: a workbook of the Excel 97-2003 format held in memory,
// loaded from a file and written back by our own writer, without any
// spreadsheet application.
#include <string>
#include <vector>

#include "platform/sheet/SheetBook.h"
#include "platform/sheet/XlsSheet.h"

namespace Dravenco {

class XlsBook final : public SheetBook {
public:
    // A new workbook with one empty sheet.
    explicit XlsBook(const std::wstring& firstSheet);
    // The sheets and values of the file (see ReadXlsWorkbook); throws XlsError.
    static XlsBook Load(const std::wstring& path);

    int SheetCount() const override;
    std::wstring SheetName(int sheet) const override;
    int AddSheet(const std::wstring& name) override;
    void RenameSheet(int sheet, const std::wstring& name) override;
    void PutValues(int sheet, int row, int column, const VariantMatrix& values) override;
    VariantMatrix Values(int sheet, const NamedRangeRef& range) const override;
    // Both write the whole file safely; they throw XlsError when it cannot be written.
    void Save() override;
    void SaveAs(const std::wstring& path) override;

    // One cell with its look. A cell outside the format's sheet throws std::out_of_range.
    void PutCell(int sheet, int row, int column, SheetVariant value, CellFormat format = {});
    const std::vector<XlsSheet>& Sheets() const { return sheets_; }

private:
    XlsBook() = default;
    XlsSheet& Sheet(int sheet);
    const XlsSheet& Sheet(int sheet) const;

    std::vector<XlsSheet> sheets_;
    std::wstring path_;
};

}  // namespace Dravenco
