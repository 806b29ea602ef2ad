#include "platform/sheet/XlsWrite.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdint>
#include <map>
#include <type_traits>
#include <unordered_map>

#include "core/Utf8WStreamBuf.h"
#include "platform/sheet/CompoundFile.h"
#include "platform/sheet/LittleEndianOut.h"
#include "platform/sheet/SheetRefs.h"

namespace Dravenco {
namespace {

constexpr size_t maxRecordData = 8224;
// The first 15 formats are the style formats every workbook carries; cell formats follow.
constexpr uint16_t firstCellXf = 15;
constexpr uint16_t firstCustomNumberFormat = 164;
constexpr uint16_t plainFont = 0, boldFont = 5;  // font index 4 does not exist in the format
constexpr size_t maxTextUnits = 32767;

namespace Rec {
constexpr uint16_t bof = 0x0809, eof = 0x000A, codepage = 0x0042, window1 = 0x003D, dateMode = 0x0022;
constexpr uint16_t font = 0x0031, format = 0x041E, xf = 0x00E0, style = 0x0293, boundSheet = 0x0085;
constexpr uint16_t sst = 0x00FC, extSst = 0x00FF, continueRec = 0x003C, dimensions = 0x0200, window2 = 0x023E;
constexpr uint16_t number = 0x0203, labelSst = 0x00FD, boolErr = 0x0205, blank = 0x0201;
}  // namespace Rec

void PutDouble(std::string& out, double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    Put32(out, uint32_t(bits & 0xFFFFFFFF));
    Put32(out, uint32_t(bits >> 32));
}

std::u16string Utf16(const std::wstring& text) {
    std::u16string units;
    for (wchar_t c : text) {
        const auto code = static_cast<uint32_t>(c);
        if (code >= 0x10000) {
            units += char16_t(0xD800 + ((code - 0x10000) >> 10));
            units += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += char16_t(code);
        }
    }
    return units;
}

void PutUnits(std::string& out, const std::u16string& units) {
    for (char16_t unit : units) Put16(out, unit);
}

// A string with a one-byte length, always stored as UTF-16.
void PutShortString(std::string& out, const std::u16string& units) {
    Put8(out, uint8_t(units.size()));
    Put8(out, 1);
    PutUnits(out, units);
}

void PutRecord(std::string& out, uint16_t type, const std::string& data) {
    Put16(out, type);
    Put16(out, uint16_t(data.size()));
    out += data;
}

std::string Bof(uint16_t kind) {
    std::string data;
    Put16(data, 0x0600);  // BIFF8
    Put16(data, kind);
    Put16(data, 0x0DBB);  // build
    Put16(data, 0x07CC);  // year
    Put32(data, 0);
    Put32(data, 0x06);  // lowest version that can read it
    return data;
}

std::string Font(bool bold) {
    std::string data;
    Put16(data, 200);  // height in twentieths of a point
    Put16(data, 0);
    Put16(data, 0x7FFF);  // automatic colour
    Put16(data, bold ? 700 : 400);
    Put16(data, 0);
    Put8(data, 0);
    Put8(data, 0);
    Put8(data, 0);
    Put8(data, 0);
    PutShortString(data, u"Arial");
    return data;
}

std::string Xf(uint16_t font, uint16_t numberFormat, bool styleXf) {
    std::string data;
    Put16(data, font);
    Put16(data, numberFormat);
    Put16(data, styleXf ? 0xFFF5 : 0x0001);  // style: its own parent; cell: locked, parent style 0
    Put8(data, 0x20);                         // general alignment, bottom
    Put8(data, 0);
    Put8(data, 0);
    Put8(data, styleXf ? 0x00 : 0xF8);  // a cell format sets its own font, format and look
    Put32(data, 0);
    Put32(data, 0);
    Put16(data, 0x20C0);  // pattern colours: automatic
    return data;
}

// The shared string table, split into a record and its continuations where it
// outgrows one record; a string cut in two starts its continuation with its
// character-size flag again, and is never cut inside a surrogate pair (readers
// decode each record's part on its own). The table starts `at` bytes into the stream: the
// index that follows it (EXTSST, which the format requires after the table)
// gives where the first string of each bucket of strings starts.
void PutSst(std::string& out, const std::vector<std::u16string>& strings, uint32_t total, size_t at) {
    // About 128 buckets; a bucket's size is a 16-bit field.
    const size_t perBucket = std::clamp<size_t>((strings.size() + 127) / 128, 8, 0xFFFF);
    struct BucketStart {
        size_t piece;
        size_t offset;  // in the piece's data
    };
    std::vector<BucketStart> buckets;
    std::vector<std::string> pieces(1);
    Put32(pieces[0], total);
    Put32(pieces[0], uint32_t(strings.size()));
    for (size_t k = 0; k < strings.size(); ++k) {
        const auto& units = strings[k];
        if (pieces.back().size() + 3 + 2 > maxRecordData) pieces.emplace_back();
        if (k % perBucket == 0) buckets.push_back({pieces.size() - 1, pieces.back().size()});
        Put16(pieces.back(), uint16_t(units.size()));
        Put8(pieces.back(), 1);
        for (size_t i = 0; i < units.size(); ++i) {
            const bool pairStarts = units[i] >= 0xD800 && units[i] <= 0xDBFF;
            if (pieces.back().size() + (pairStarts ? 4 : 2) > maxRecordData) {
                pieces.emplace_back();
                Put8(pieces.back(), 1);
            }
            Put16(pieces.back(), units[i]);
        }
    }
    std::vector<size_t> pieceStarts;
    for (const auto& piece : pieces) {
        pieceStarts.push_back(at);
        at += 4 + piece.size();
    }
    PutRecord(out, Rec::sst, pieces[0]);
    for (size_t i = 1; i < pieces.size(); ++i) PutRecord(out, Rec::continueRec, pieces[i]);
    std::string index;
    Put16(index, uint16_t(perBucket));
    for (const BucketStart& bucket : buckets) {
        const size_t inRecord = 4 + bucket.offset;
        Put32(index, uint32_t(pieceStarts[bucket.piece] + inRecord));
        Put16(index, uint16_t(inRecord));
        Put16(index, 0);
    }
    PutRecord(out, Rec::extSst, index);
}

bool IsNumber(const SheetVariant& value) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            return std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
        },
        value);
}

double NumberOf(const SheetVariant& value) {
    return std::visit(
        [](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(v);
            else if constexpr (std::is_same_v<T, SheetDate>) return v.serial;
            else return 0;
        },
        value);
}

size_t Utf16Length(const std::wstring& text) {
    return text.size() + size_t(std::count_if(text.begin(), text.end(), [](wchar_t c) { return uint32_t(c) >= 0x10000; }));
}

// A surrogate on its own or a code beyond Unicode has no UTF-16 form that a
// reader decodes: the whole workbook would be refused when read back.
bool IsUnicodeCharacter(wchar_t c) {
    const auto code = static_cast<uint32_t>(c);
    return code < 0xD800 || (code > 0xDFFF && code <= 0x10FFFF);
}

void CheckCellText(const std::wstring& text, const std::wstring& sheet, std::pair<int, int> where) {
    const auto refuse = [&](const std::string& why) {
        throw XlsError("The text of cell " + WideToUtf8(A1CellText(where.first, where.second)) + " of sheet \"" +
                       WideToUtf8(sheet) + "\" " + why + ": nothing was written");
    };
    if (Utf16Length(text) > maxTextUnits) refuse("is longer than 32767 characters, which a cell holds at most");
    const auto bad = std::find_if_not(text.begin(), text.end(), IsUnicodeCharacter);
    if (bad != text.end()) {
        char code[16];
        std::snprintf(code, sizeof code, "%X", static_cast<unsigned>(static_cast<uint32_t>(*bad)));
        refuse(std::string("holds the code ") + code + " at character " + std::to_string(bad - text.begin() + 1) +
               ", which is no Unicode character");
    }
}

struct TextUse {
    uint32_t first = 0;  // the order of its first cell
    uint32_t uses = 0;
    uint32_t shared = 0;  // its place in the shared string table
};

// The formats and texts every sheet's cells refer to, gathered first.
struct Tables {
    std::map<CellFormat, uint16_t> xfs;
    std::map<std::wstring, uint16_t> numberFormats;
    std::unordered_map<std::wstring, TextUse> texts;
    std::vector<std::u16string> strings;  // the shared string table
    uint32_t stringUses = 0;              // cells that refer to it

    uint16_t XfOf(const CellFormat& format) const {
        return format == CellFormat{} ? firstCellXf : xfs.at(format);
    }
};

// Every reader takes an empty cell for an empty text, and ours refuses an
// empty text in the shared table: such a cell keeps only its look.
const std::wstring* TextOf(const XlsCell& cell) {
    const auto* text = std::get_if<std::wstring>(&cell.value);
    return text && !text->empty() ? text : nullptr;
}

// The shared table takes the texts in the order of their first cells.
void ShareTexts(Tables& tables) {
    std::vector<std::pair<const std::wstring*, TextUse*>> byFirstUse;
    byFirstUse.reserve(tables.texts.size());
    for (auto& [text, use] : tables.texts) byFirstUse.emplace_back(&text, &use);
    std::sort(byFirstUse.begin(), byFirstUse.end(),
              [](const auto& a, const auto& b) { return a.second->first < b.second->first; });
    tables.strings.reserve(byFirstUse.size());
    for (const auto& [text, use] : byFirstUse) {
        use->shared = uint32_t(tables.strings.size());
        tables.stringUses += use->uses;
        tables.strings.push_back(Utf16(*text));
    }
}

const std::wstring defaultDateFormat = L"YYYY-MM-DD hh:mm:ss";

CellFormat EffectiveFormat(const XlsCell& cell) {
    CellFormat format = cell.format;
    if (std::holds_alternative<SheetDate>(cell.value) && format.numberFormat.empty())
        format.numberFormat = defaultDateFormat;
    return format;
}

Tables GatherTables(const std::vector<XlsSheet>& sheets) {
    Tables tables;
    uint32_t textCells = 0;
    for (const auto& sheet : sheets) {
        for (const auto& [where, cell] : sheet.cells) {
            const CellFormat format = EffectiveFormat(cell);
            if (!(format == CellFormat{}) && !tables.xfs.contains(format)) {
                const auto index = firstCellXf + 1 + tables.xfs.size();
                if (index > 4000) throw XlsError("Too many cell formats for the Excel 97-2003 format");
                tables.xfs.emplace(format, uint16_t(index));
            }
            if (!format.numberFormat.empty() && !tables.numberFormats.contains(format.numberFormat))
                tables.numberFormats.emplace(format.numberFormat,
                                             uint16_t(firstCustomNumberFormat + tables.numberFormats.size()));
            if (const auto* text = TextOf(cell)) {
                auto [entry, added] = tables.texts.try_emplace(*text);
                TextUse& use = entry->second;
                if (added) {
                    use.first = textCells;
                    CheckCellText(*text, sheet.name, where);
                }
                ++use.uses;
                ++textCells;
            }
        }
    }
    ShareTexts(tables);
    return tables;
}

std::string CellRecords(const XlsSheet& sheet, const Tables& tables) {
    std::string out;
    for (const auto& [where, cell] : sheet.cells) {
        const auto [row, column] = where;
        std::string data;
        Put16(data, uint16_t(row - 1));
        Put16(data, uint16_t(column - 1));
        Put16(data, tables.XfOf(EffectiveFormat(cell)));
        if (IsNumber(cell.value) || std::holds_alternative<SheetDate>(cell.value)) {
            PutDouble(data, NumberOf(cell.value));
            PutRecord(out, Rec::number, data);
        } else if (const auto* text = TextOf(cell)) {
            Put32(data, tables.texts.at(*text).shared);
            PutRecord(out, Rec::labelSst, data);
        } else if (const auto* flag = std::get_if<bool>(&cell.value)) {
            Put8(data, *flag ? 1 : 0);
            Put8(data, 0);
            PutRecord(out, Rec::boolErr, data);
        } else if (!(cell.format == CellFormat{})) {
            PutRecord(out, Rec::blank, data);  // an empty cell that keeps its look
        }
    }
    return out;
}

std::string SheetStream(const XlsSheet& sheet, const Tables& tables, bool first) {
    std::string out;
    PutRecord(out, Rec::bof, Bof(0x0010));
    std::string dimensions;
    int lastRow = 0, firstColumn = XlsMaxColumns, lastColumn = 0;
    for (const auto& [where, cell] : sheet.cells) {
        lastRow = std::max(lastRow, where.first);
        firstColumn = std::min(firstColumn, where.second);
        lastColumn = std::max(lastColumn, where.second);
    }
    const bool empty = sheet.cells.empty();
    Put32(dimensions, empty ? 0 : uint32_t(sheet.cells.begin()->first.first - 1));
    Put32(dimensions, uint32_t(lastRow));
    Put16(dimensions, empty ? 0 : uint16_t(firstColumn - 1));
    Put16(dimensions, uint16_t(lastColumn));
    Put16(dimensions, 0);
    PutRecord(out, Rec::dimensions, dimensions);
    std::string window;
    Put16(window, first ? 0x06B6 : 0x00B6);  // grid, headers, zeros, outline; the first sheet selected
    Put16(window, 0);
    Put16(window, 0);
    Put32(window, 0x40);
    Put16(window, 0);
    Put16(window, 0);
    Put32(window, 0);
    PutRecord(out, Rec::window2, window);
    out += CellRecords(sheet, tables);
    PutRecord(out, Rec::eof, {});
    return out;
}

}  // namespace

std::string BiffWorkbookStream(const std::vector<XlsSheet>& sheets) {
    if (sheets.empty()) throw XlsError("A workbook needs at least one sheet");
    const Tables tables = GatherTables(sheets);

    std::string globals;
    PutRecord(globals, Rec::bof, Bof(0x0005));
    std::string data;
    Put16(data, 1200);  // UTF-16
    PutRecord(globals, Rec::codepage, data);
    data.clear();
    for (uint16_t value : {0, 0, 0x4000, 0x2000, 0x38, 0, 0, 1, 0x258}) Put16(data, value);
    PutRecord(globals, Rec::window1, data);
    data.clear();
    Put16(data, 0);  // dates count from 1899-12-30
    PutRecord(globals, Rec::dateMode, data);
    for (int i = 0; i < 4; ++i) PutRecord(globals, Rec::font, Font(false));
    PutRecord(globals, Rec::font, Font(true));
    for (const auto& [code, index] : tables.numberFormats) {
        data.clear();
        Put16(data, index);
        const auto units = Utf16(code);
        Put16(data, uint16_t(units.size()));
        Put8(data, 1);
        PutUnits(data, units);
        PutRecord(globals, Rec::format, data);
    }
    for (int i = 0; i < firstCellXf; ++i) PutRecord(globals, Rec::xf, Xf(plainFont, 0, true));
    PutRecord(globals, Rec::xf, Xf(plainFont, 0, false));
    std::vector<std::pair<uint16_t, CellFormat>> byIndex;
    for (const auto& [format, index] : tables.xfs) byIndex.emplace_back(index, format);
    std::sort(byIndex.begin(), byIndex.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, format] : byIndex)
        PutRecord(globals, Rec::xf,
                  Xf(format.bold ? boldFont : plainFont,
                     format.numberFormat.empty() ? 0 : tables.numberFormats.at(format.numberFormat), false));
    data.clear();
    Put16(data, 0x8000);  // built-in style "Normal" on the first format
    Put8(data, 0);
    Put8(data, 0xFF);
    PutRecord(globals, Rec::style, data);

    // The sheet records name the offsets of their sheets, known once the rest is sized.
    std::vector<std::string> sheetStreams;
    for (size_t i = 0; i < sheets.size(); ++i) sheetStreams.push_back(SheetStream(sheets[i], tables, i == 0));
    size_t boundSheetsSize = 0;
    std::vector<std::u16string> names;
    for (const auto& sheet : sheets) {
        if (!std::all_of(sheet.name.begin(), sheet.name.end(), IsUnicodeCharacter))
            throw XlsError("The name of sheet " + std::to_string(names.size() + 1) +
                           " holds a code that is no Unicode character: nothing was written");
        names.push_back(Utf16(sheet.name));
        boundSheetsSize += 4 + 4 + 2 + 2 + names.back().size() * 2;
    }
    std::string tail;
    PutSst(tail, tables.strings, tables.stringUses, globals.size() + boundSheetsSize);
    PutRecord(tail, Rec::eof, {});

    size_t offset = globals.size() + boundSheetsSize + tail.size();
    for (size_t i = 0; i < sheets.size(); ++i) {
        data.clear();
        Put32(data, uint32_t(offset));
        Put8(data, 0);  // visible
        Put8(data, 0);  // worksheet
        PutShortString(data, names[i]);
        PutRecord(globals, Rec::boundSheet, data);
        offset += sheetStreams[i].size();
    }
    globals += tail;
    for (const auto& stream : sheetStreams) globals += stream;
    return globals;
}

std::string XlsFileBytes(const std::vector<XlsSheet>& sheets) {
    return CompoundFileBytes(u"Workbook", BiffWorkbookStream(sheets));
}

}  // namespace Dravenco
