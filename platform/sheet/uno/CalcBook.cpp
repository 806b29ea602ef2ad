/*
 * Drives one open Calc document through UNO. The public methods reach it through the Impl helpers,
 * which look up sheets, names and cell blocks afresh on each call, so the document reference is
 * the state they share. The helpers throw UNO exceptions and are therefore called inside Wrap,
 * which turns those into BadAutoWrap. Cell contents pass through ToAny on the way in and FromAny
 * on the way out, and named ranges change between R1C1 and Calc's own notation here. Close()
 * clears the reference, after which the other methods must not be called.
 */
#include "platform/sheet/uno/CalcBook.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XNamedRange.hpp>
#include <com/sun/star/sheet/XNamedRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/CellAddress.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <stdexcept>
#include <type_traits>

#include "core/QuotedExcerpt.h"
#include "platform/sheet/CalcRefs.h"
#include "platform/sheet/uno/CalcBookImpl.h"
#include "platform/sheet/uno/UnoCalls.h"

namespace Dravenco {

using namespace css;
using Uno::FileUrl;
using Uno::FromOU;
using Uno::Property;
using Uno::ToOU;
using Uno::Wrap;

namespace {

// Picks the UNO value by the type the variant holds. The character branch must stand before the
// numeric fallback: a char of 65 is written as the text "A", where the last branch would write the
// number 65. A date goes in as its serial number, so the cell's format decides whether it shows as
// a date.
uno::Any ToAny(const SheetVariant& value) {
    return std::visit(
        [](const auto& v) -> uno::Any {
            using T = std::decay_t<decltype(v)>;
            // Calc empties a cell given an empty text; a void value would mark it "not available".
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, SheetNull>)
                return uno::Any(rtl::OUString());
            else if constexpr (std::is_same_v<T, std::wstring>) return uno::Any(ToOU(v));
            else if constexpr (std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>)
                return uno::Any(rtl::OUString(sal_Unicode(v)));
            else if constexpr (std::is_same_v<T, SheetDate>) return uno::Any(v.serial);
            else return uno::Any(static_cast<double>(v));
        },
        value);
}

// An empty text gives a default SheetVariant, the same answer as a value that is neither text nor
// number, so the caller cannot tell an empty cell from an empty text.
SheetVariant FromAny(const uno::Any& value) {
    if (rtl::OUString text; value >>= text) return text.isEmpty() ? SheetVariant() : SheetVariant(FromOU(text));
    if (double number; value >>= number) return number;
    return {};
}

// Calc's own format for any other extension.
rtl::OUString SaveFilterFor(const std::wstring& path) {
    const rtl::OUString filter = Uno::FilterFor(path);
    return filter.isEmpty() ? rtl::OUString("calc8") : filter;
}

}  // namespace

uno::Reference<container::XIndexAccess> CalcBook::Impl::Sheets() const {
    return uno::Reference<container::XIndexAccess>(document->getSheets(), uno::UNO_QUERY_THROW);
}

uno::Reference<sheet::XSpreadsheet> CalcBook::Impl::Sheet(int index) const {
    // Sheets count from 0: of three sheets, 0 to 2 pass. The exception is a UNO one so that the
    // caller's Wrap reports it like a refusal by Calc.
    if (index < 0 || index >= Sheets()->getCount()) throw lang::IndexOutOfBoundsException("no such sheet");
    return uno::Reference<sheet::XSpreadsheet>(Sheets()->getByIndex(index), uno::UNO_QUERY_THROW);
}

uno::Reference<sheet::XNamedRanges> CalcBook::Impl::Names() const {
    uno::Reference<beans::XPropertySet> properties(document, uno::UNO_QUERY_THROW);
    return uno::Reference<sheet::XNamedRanges>(properties->getPropertyValue("NamedRanges"), uno::UNO_QUERY_THROW);
}

uno::Reference<sheet::XCellRangeData> CalcBook::Impl::Block(int sheet, int row, int column, int rows,
                                                            int columns) const {
    // UNO counts cells from 0 and wants left, top, right and bottom, both ends included. Four rows
    // by two columns at row 2, column 3 become (2, 1, 3, 4). With no rows or no columns the end
    // would fall before the start, which is why PutValues returns early on an empty matrix.
    return uno::Reference<sheet::XCellRangeData>(
        Sheet(sheet)->getCellRangeByPosition(column - 1, row - 1, column + columns - 2, row + rows - 2),
        uno::UNO_QUERY_THROW);
}

// Takes over impl, which must not be null: Close() and the other methods use it unchecked.
CalcBook::CalcBook(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

CalcBook::~CalcBook() { Close(); }

int CalcBook::SheetCount() const {
    return Wrap(L"Count", [&] { return int(impl_->Sheets()->getCount()); });
}

std::wstring CalcBook::SheetName(int sheet) const {
    return Wrap(L"Name", [&] {
        return FromOU(uno::Reference<container::XNamed>(impl_->Sheet(sheet), uno::UNO_QUERY_THROW)->getName());
    });
}

int CalcBook::AddSheet(const std::wstring& name) {
    return Wrap(L"Add", [&] {
        // The count before the insertion is both the position after the last sheet and the index
        // of the new one: with three sheets, it goes in at 3 and 3 is returned.
        const auto count = impl_->Sheets()->getCount();
        impl_->document->getSheets()->insertNewByName(ToOU(name), sal_Int16(count));
        return int(count);
    });
}

void CalcBook::RenameSheet(int sheet, const std::wstring& name) {
    // Calc keeps the old name, silently, where it refuses the new one.
    const bool taken = Wrap(L"Name", [&] {
        const uno::Reference<container::XNamed> named(impl_->Sheet(sheet), uno::UNO_QUERY_THROW);
        named->setName(ToOU(name));
        return FromOU(named->getName()) == name;
    });
    if (!taken) throw std::invalid_argument("Not a sheet name that Calc accepts: " + QuotedExcerpt(name));
}

void CalcBook::PutValues(int sheet, int row, int column, const VariantMatrix& values) {
    if (values.rows == 0 || values.columns == 0) return;
    Wrap(L"Value", [&] {
        // setDataArray wants data in the exact shape of the range, so the sizes here must match
        // those given to Block below. The whole matrix then goes over in one call.
        uno::Sequence<uno::Sequence<uno::Any>> data(values.rows);
        auto* rows = data.getArray();
        for (int i = 0; i < values.rows; ++i) {
            rows[i].realloc(values.columns);
            auto* cells = rows[i].getArray();
            for (int j = 0; j < values.columns; ++j) cells[j] = ToAny(MatrixGet(values, i, j));
        }
        impl_->Block(sheet, row, column, values.rows, values.columns)->setDataArray(data);
    });
}

VariantMatrix CalcBook::Values(int sheet, const NamedRangeRef& range) const {
    return Wrap(L"Value", [&] {
        const auto data =
            impl_->Block(sheet, range.firstRow, range.firstCol, range.Rows(), range.Columns())->getDataArray();
        // The width is that of the first row. A shorter row leaves its remaining cells as
        // MakeVariantMatrix made them.
        VariantMatrix values = MakeVariantMatrix(data.getLength(), data.getLength() ? data[0].getLength() : 0);
        for (int i = 0; i < values.rows; ++i)
            for (int j = 0; j < values.columns && j < data[i].getLength(); ++j) MatrixPut(values, i, j, FromAny(data[i][j]));
        return values;
    });
}

void CalcBook::Save() {
    Wrap(L"Save", [&] { uno::Reference<frame::XStorable>(impl_->document, uno::UNO_QUERY_THROW)->store(); });
}

void CalcBook::SaveAs(const std::wstring& path) {
    Wrap(L"SaveAs", [&] {
        const auto arguments = Uno::Properties({Property("FilterName", uno::Any(SaveFilterFor(path))),
                                                      Property("Overwrite", uno::Any(true))});
        uno::Reference<frame::XStorable>(impl_->document, uno::UNO_QUERY_THROW)
            ->storeAsURL(FileUrl(path), arguments);
    });
}

std::optional<std::wstring> CalcBook::FindNameR1C1(const std::wstring& name) const {
    const auto content = Wrap(L"Item", [&]() -> std::optional<rtl::OUString> {
        const auto names = impl_->Names();
        // Calc matches names whatever their letter case; the exports want them exact.
        for (const auto& candidate : names->getElementNames())
            if (candidate == ToOU(name))
                return uno::Reference<sheet::XNamedRange>(names->getByName(candidate), uno::UNO_QUERY_THROW)->getContent();
        return std::nullopt;
    });
    if (!content) return std::nullopt;
    return CalcRangeToR1C1(FromOU(*content));
}

void CalcBook::AddNameR1C1(const std::wstring& name, const std::wstring& reference) {
    const std::wstring content = CalcRangeText(ParseRefersToR1C1(reference));
    // CellAddress(0, 0, 0) is A1 of the first sheet, the base from which relative references would
    // be read. The final 0 gives the name no special type, such as a print area.
    Wrap(L"Add", [&] { impl_->Names()->addNewByName(ToOU(name), ToOU(content), table::CellAddress(0, 0, 0), 0); });
}

void CalcBook::SetNameR1C1(const std::wstring& name, const std::wstring& reference) {
    const std::wstring content = CalcRangeText(ParseRefersToR1C1(reference));
    // The name must exist already: getByName throws for an unknown one, and Wrap reports that as
    // BadAutoWrap.
    Wrap(L"RefersToR1C1", [&] {
        uno::Reference<sheet::XNamedRange>(impl_->Names()->getByName(ToOU(name)), uno::UNO_QUERY_THROW)
            ->setContent(ToOU(content));
    });
}

void CalcBook::MarkSaved() {
    Wrap(L"Saved", [&] {
        uno::Reference<util::XModifiable>(impl_->document, uno::UNO_QUERY_THROW)->setModified(false);
    });
}

void CalcBook::Close() {
    if (!impl_->document.is()) return;
    try {
        uno::Reference<util::XCloseable> closeable(impl_->document, uno::UNO_QUERY);
        // With true, whoever vetoes the close takes on the duty of closing the document later.
        if (closeable.is()) closeable->close(true);
    } catch (...) {
        // A closed or vanished instance has nothing left to close; the instance's own end follows.
    }
    impl_->document.clear();
}

NamedRangeRef GetNamedRange(CalcBook& book, const std::wstring& name, bool clear) {
    const auto reference = book.FindNameR1C1(name);
    if (!reference) return {};
    // An unknown name has returned by now, so `clear` touches no cell in that case.
    const NamedRangeRef range = ParseRefersToR1C1(*reference);
    if (clear) ClearRange(book, SheetOfRange(book, range), range);
    return range;
}

}  // namespace Dravenco
