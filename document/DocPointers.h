#pragma once
// The open document as a number, for scripts, and back. Only the value of the
// document open at the time converts back: any other number is refused with
// the program's assertion, so a script cannot hand in a stale or made-up address.
#include <cstdint>

namespace Dravenco {

class DocShell;
class DviDocF;
class DviDocIStd;

uint64_t DviDocToPtr(const DocShell* document);
DocShell* PtrToDviDoc(uint64_t value);
DviDocIStd* DviDocIStdOf(const DocShell* document);
DviDocIStd* PtrToDviDocIStd(uint64_t value);
// One opening of a document: what a script holds names its document so. A
// document opened later, even at the same address, is another opening.
struct DocOpening {
    DviDocIStd* document = nullptr;
    uint64_t number = 0;  // 0: not an open document
};
// The opening of this document when it is the one open now, else an opening of none.
DocOpening OpeningOf(DviDocIStd& document);
// The document of the opening while it is still open, else null (from any
// thread). A script's call may use it to its end: the close waits for it.
DviDocIStd* StillOpen(const DocOpening& opening);
// The standard interface of the document open now, or null.
DviDocIStd* OpenDocumentIStd();

// Kept by the document content for its life. Unregistering waits, once the
// document is no longer open, for the script calls that found it open.
void RegisterOpenDocument(DocShell* shell, DviDocF* content);
void UnregisterOpenDocument(const DviDocF* content);
// Installed by the scripting layer when the interpreter starts: returns when no
// script call of another thread is under way.
void SetScriptCallsWait(void (*wait)());

}  // namespace Dravenco
