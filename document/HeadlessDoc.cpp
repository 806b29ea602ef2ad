/*
 * Owns the content's lifetime between Open and Close; the accessors dereference that content, so
 * they need Open first.
 */
#include "document/HeadlessDoc.h"

#include "document/DviDocIStd.h"

namespace Dravenco {

void HeadlessDoc::Open() {
    // Ends the old content before its successor is constructed, so the two never coexist.
    content_.reset(nullptr);
    content_.reset(new DviDocF(*this));
}

void HeadlessDoc::Close() { content_.reset(nullptr); }

DviDocIStd& HeadlessDoc::IStd() const { return *content_->GetPIStd(); }
ImmScoped<DviDocIStd>& HeadlessDoc::GetPIStd() const { return content_->GetPIStd(); }

}  // namespace Dravenco
