#pragma once
// Reading a workbook of the Excel 97-2003 format: sheet names and cell values.
// Fonts, formats, names and charts are not read. python3-xlrd does the reading
// in a process of its own (x571m-xlsread), so that a damaged workbook that
// brings the reader down is an error here, never a crash.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sheet/XlsSheet.h"

namespace Dravenco {

// The environment variable that names the reader program in place of the
// x571m-xlsread beside the running program.
constexpr const char* XlsReaderVariable = "X571M_XLSREAD";
std::filesystem::path XlsReaderProgram();

// Numbers come back as doubles (whole ones as int32_t), texts as texts, and
// cells shown as dates or times as the text the reader gives them. Throws
// XlsError naming the file and the reason when it is no regular file (nothing
// then opens it) or cannot be read, the reader cannot be started, or it
// crashes, hangs, floods or answers out of form.
std::vector<XlsSheet> ReadXlsWorkbook(const std::filesystem::path& file);

}  // namespace Dravenco
