// Loading any bytes as a workbook (a template or an import source): a clear
// error or a workbook, never a crash; what loads is written again by our kit
// and reads back with the same sheets.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Utf8WStreamBuf.h"
#include "platform/sheet/XlsBook.h"
#include "platform/sheet/XlsWrite.h"

using namespace Dravenco;

namespace {

// The bytes as a file the reader can open by name, without touching the disk.
std::wstring AsFile(int fd, const uint8_t* data, size_t size) {
    ftruncate(fd, 0);
    pwrite(fd, data, size, 0);
    return Utf8ToWide("/proc/self/fd/" + std::to_string(fd));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int input = memfd_create("workbook", 0);
    static const int again = memfd_create("again", 0);
    try {
        const XlsBook book = XlsBook::Load(AsFile(input, data, size));
        const std::string bytes = XlsFileBytes(book.Sheets());
        const XlsBook reread =
            XlsBook::Load(AsFile(again, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        if (reread.SheetCount() != book.SheetCount()) std::abort();
    } catch (const XlsError&) {
    }
    return 0;
}
