// Any bytes as a table file: the parse either gives a document that the row
// walk reads, or no document, and never reads another file.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/FileHelpers.h"
#include "core/XmlParse.h"
#include "core/XmlRows.h"

using namespace Dravenco;

namespace {

// One file per fuzzing process, removed when the process ends.
struct ScratchFile {
    ScratchFile() : path("/tmp/x571m-fuzz-table-" + std::to_string(getpid()) + ".xml") {}
    ~ScratchFile() { unlink(path.c_str()); }
    std::string path;
};

const std::string& TableFile() {
    static const ScratchFile file;
    return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Keeps the platform up between inputs; each parse still pairs its own use.
    static XmlPlatformUse keepAlive;
    std::ofstream(TableFile(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                        static_cast<std::streamsize>(size));
    const XmlParseResult parsed = ParseXmlFile(PathText(TableFile()));
    if (!parsed.Document()) return 0;
    for (const auto* row : TableRows(*parsed.Document(), L"trTok")) {
        (void)RowField(*row, L"tokRef");
        (void)RowHasField(*row, L"tokTr");
    }
    return 0;
}
