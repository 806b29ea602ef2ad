#include "document/DocPointers.h"

#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "core/Assertion.h"

namespace Dravenco {
namespace {

// Window thread only, like every use of these conversions.
DocShell* openShell = nullptr;
DviDocF* openContent = nullptr;

}  // namespace

uint64_t DviDocToPtr(const DocShell* document) {
    const auto value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(document));
    DRAVENCO_ASSERT(reinterpret_cast<const DocShell*>(static_cast<uintptr_t>(value)) == document,
                    L"Bad conversion in DviDocToPtr!");
    return value;
}

DocShell* PtrToDviDoc(uint64_t value) {
    DRAVENCO_ASSERT(openShell && value == DviDocToPtr(openShell), L"Bad conversion in PtrToDviDoc!");
    return openShell;
}

DviDocIStd* DviDocIStdOf(const DocShell* document) {
    DRAVENCO_ASSERT(openShell && document == openShell, L"Not the open document in DviDocIStdOf!");
    return &*openContent->GetPIStd();
}

DviDocIStd* PtrToDviDocIStd(uint64_t value) { return DviDocIStdOf(PtrToDviDoc(value)); }

bool IsOpenDocument(const DviDocIStd* document) { return document && document == OpenDocumentIStd(); }

DviDocIStd* OpenDocumentIStd() { return openContent ? &*openContent->GetPIStd() : nullptr; }

void RegisterOpenDocument(DocShell* shell, DviDocF* content) {
    openShell = shell;
    openContent = content;
}

void UnregisterOpenDocument(const DviDocF* content) {
    if (content != openContent) return;
    openShell = nullptr;
    openContent = nullptr;
}

}  // namespace Dravenco
