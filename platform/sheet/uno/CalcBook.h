#pragma once
// A workbook open in our LibreOffice instance, with the named ranges the
// exports steer their data by. Names are given and answered in R1C1 form.
#include <memory>
#include <optional>
#include <string>

#include "platform/sheet/SheetBook.h"

namespace Dravenco {

class CalcBook final : public SheetBook {
public:
    struct Impl;
    explicit CalcBook(std::unique_ptr<Impl> impl);
    // Close(): a workbook is never left open in the instance.
    ~CalcBook() override;
    CalcBook(const CalcBook&) = delete;
    CalcBook& operator=(const CalcBook&) = delete;

    // Every call below throws BadAutoWrap when the instance refuses it.
    int SheetCount() const override;
    std::wstring SheetName(int sheet) const override;
    int AddSheet(const std::wstring& name) override;
    void RenameSheet(int sheet, const std::wstring& name) override;
    void PutValues(int sheet, int row, int column, const VariantMatrix& values) override;
    VariantMatrix Values(int sheet, const NamedRangeRef& range) const override;
    void Save() override;
    // The file format follows the extension: ".xls" the Excel 97-2003 format,
    // ".xlsx" the newer one, anything else Calc's own.
    void SaveAs(const std::wstring& path) override;

    // The R1C1 reference ("=sheet!R1C1:R2C2") of the workbook-wide name spelt
    // exactly so; none when there is no such name. A name that is not one
    // rectangle of cells throws std::invalid_argument.
    std::optional<std::wstring> FindNameR1C1(const std::wstring& name) const;
    // The reference may start with "=" or not.
    void AddNameR1C1(const std::wstring& name, const std::wstring& reference);
    void SetNameR1C1(const std::wstring& name, const std::wstring& reference);

    // Marks the workbook as unchanged, so that closing it asks nothing.
    void MarkSaved();
    // Closes the workbook without saving it. Idempotent; never throws.
    void Close();

private:
    std::unique_ptr<Impl> impl_;
};

// The reference of the name, its old contents emptied when `clear`; a record
// that is not valid when the workbook has no such name.
NamedRangeRef GetNamedRange(CalcBook& book, const std::wstring& name, bool clear);

}  // namespace Dravenco
