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
// Whether this is the standard interface of the document open now: what a
// script holds is checked with it before every use.
bool IsOpenDocument(const DviDocIStd* document);
// The standard interface of the document open now, or null.
DviDocIStd* OpenDocumentIStd();

// Kept by the document content for its life.
void RegisterOpenDocument(DocShell* shell, DviDocF* content);
void UnregisterOpenDocument(const DviDocF* content);

}  // namespace Dravenco
