#pragma once
// The one open document that a fuzz target reads into, with the demo
// catalogue loaded and the logs silenced; it lives as long as the process,
// because its threads must not end at exit.
#include "document/HeadlessDoc.h"
#include "catalogue/LoadXMLResources.h"
#include "core/LogStreams.h"
#include "core/Utf8WStreamBuf.h"

namespace Dravenco::Testing {

inline HeadlessDoc& FuzzDocument() {
    static HeadlessDoc* document = [] {
        ErrorLogStream.RedirectToFile("/dev/null");
        ActivityLogStream.RedirectToFile("/dev/null");
        if (!LoadXMLResourcesCatch(Utf8ToWide(X571M_SOURCE_DIR), false).empty()) __builtin_trap();
        auto* doc = new HeadlessDoc();
        doc->Open();
        return doc;
    }();
    return *document;
}

}  // namespace Dravenco::Testing
