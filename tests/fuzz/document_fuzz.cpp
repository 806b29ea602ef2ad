// Any bytes as a document file: the read either fails whole, leaving the
// document as it was, or succeeds, and then the document writes a file that
// reads back.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "document/DocFile.h"
#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "core/StoredBytes.h"
#include "core/Utf8WStreamBuf.h"
#include "network/InstrNetOpt.h"
#include "tests/fuzz/FuzzDocument.h"

using namespace Dravenco;

namespace {

bool Read(DviDocF& content, std::string_view bytes) {
    try {
        StoredBytes stored(bytes);
        ReadDocument(content, stored);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HeadlessDoc& doc = Testing::FuzzDocument();
    DviDocF& content = doc.IStd().RDviDocF();
    const int rowsBefore = doc.IStd().PrgRows();
    const unsigned nodesBefore = doc.IStd().PINO()->PIN().size();
    if (!Read(content, std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (doc.IStd().PrgRows() != rowsBefore || doc.IStd().PINO()->PIN().size() != nodesBefore) __builtin_trap();
        return 0;
    }
    std::wostringstream out;
    WriteDocument(content, out);
    if (!Read(content, WideToUtf8(out.str()))) __builtin_trap();
    return 0;
}
