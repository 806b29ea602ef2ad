#include "document/DocPointers.h"

#include <atomic>
#include <mutex>

#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "core/Assertion.h"

namespace Dravenco {
namespace {

// Written on the window thread; read from any thread through StillOpen,
// as scripts of the executor's hooks use what they hold.
std::mutex openLock;
DocShell* openShell = nullptr;
DviDocF* openContent = nullptr;
uint64_t openingNow = 0;
uint64_t openings = 0;
std::atomic<void (*)()> scriptCallsWait{nullptr};

}  // namespace

uint64_t DviDocToPtr(const DocShell* document) {
    const auto value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(document));
    DRAVENCO_ASSERT(reinterpret_cast<const DocShell*>(static_cast<uintptr_t>(value)) == document,
                    L"Bad conversion in DviDocToPtr!");
    return value;
}

DocShell* PtrToDviDoc(uint64_t value) {
    DocShell* const shell = [] {
        const std::lock_guard lock(openLock);
        return openShell;
    }();
    DRAVENCO_ASSERT(shell && value == DviDocToPtr(shell), L"Bad conversion in PtrToDviDoc!");
    return shell;
}

DviDocIStd* DviDocIStdOf(const DocShell* document) {
    const std::lock_guard lock(openLock);
    DRAVENCO_ASSERT(openShell && document == openShell, L"Not the open document in DviDocIStdOf!");
    return &*openContent->GetPIStd();
}

DviDocIStd* PtrToDviDocIStd(uint64_t value) { return DviDocIStdOf(PtrToDviDoc(value)); }

DocOpening OpeningOf(DviDocIStd& document) {
    const std::lock_guard lock(openLock);
    if (!openContent || &*openContent->GetPIStd() != &document) return {};
    return {&document, openingNow};
}

DviDocIStd* StillOpen(const DocOpening& opening) {
    const std::lock_guard lock(openLock);
    return opening.number != 0 && opening.number == openingNow ? opening.document : nullptr;
}

DviDocIStd* OpenDocumentIStd() {
    const std::lock_guard lock(openLock);
    return openContent ? &*openContent->GetPIStd() : nullptr;
}

void RegisterOpenDocument(DocShell* shell, DviDocF* content) {
    const std::lock_guard lock(openLock);
    openShell = shell;
    openContent = content;
    openingNow = ++openings;
}

void UnregisterOpenDocument(const DviDocF* content) {
    {
        const std::lock_guard lock(openLock);
        if (content != openContent) return;
        openShell = nullptr;
        openContent = nullptr;
        openingNow = 0;
    }
    // A script's call on another thread may have found the document open just
    // before and still be using it: the content goes only after such calls.
    if (void (*const wait)() = scriptCallsWait.load()) wait();
}

void SetScriptCallsWait(void (*wait)()) { scriptCallsWait = wait; }

}  // namespace Dravenco
