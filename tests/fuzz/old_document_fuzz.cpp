// Any bytes as an older binary document file: the read either fails whole,
// leaving the document as it was, or succeeds, and then the document (unless
// it now has a user password, which that format cannot hold) writes a file
// that reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "document/OldDocFile.h"
#include "network/InstrNetOpt.h"
#include "platform/binarchive/BinArchive.h"
#include "tests/fuzz/FuzzDocument.h"

using namespace Dravenco;

namespace {

bool Read(DviDocF& content, std::string_view bytes) {
    try {
        BinReader archive(bytes);
        ReadOldDocument(content, archive);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HeadlessDoc& doc = Testing::FuzzDocument();
    DviDocF& content = doc.IStd().RDviDocF();
    const std::string before = doc.IStd().Pass().empty() ? WriteOldDocument(content) : std::string();
    if (!Read(content, std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (!before.empty() && WriteOldDocument(content) != before) __builtin_trap();
        return 0;
    }
    // A plant read with polling on would start polling a line the fuzzer has not.
    RxEn(*doc.IStd().PINO(), false);
    if (!doc.IStd().Pass().empty()) {
        doc.IStd().PassSet(L"");
        return 0;
    }
    const std::string written = WriteOldDocument(content);
    if (!Read(content, written) || WriteOldDocument(content) != written) __builtin_trap();
    return 0;
}
