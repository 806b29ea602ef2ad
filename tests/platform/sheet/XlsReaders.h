#pragma once
// Reading a written workbook back with an independent reader (python3-xlrd),
// as lines "sheet, row, column, kind, value, bold, number format" joined by tabs.
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace Dravenco::Testing {

inline std::string XlrdDump(const std::filesystem::path& workbook) {
    const std::string script = std::string(X571M_SOURCE_DIR) + "/tests/platform/sheet/xls_dump.py";
    const std::string command = "/usr/bin/python3 -B '" + script + "' '" + workbook.string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot start the independent reader");
    std::string out;
    std::array<char, 4096> buffer;
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) out.append(buffer.data(), n);
    return out;
}

}  // namespace Dravenco::Testing
