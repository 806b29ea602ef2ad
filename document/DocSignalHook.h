#pragma once
// Every document signal passes through one hook, so that scripts can run
// around its delivery or replace it. The default step emits the signal.
#include <string>

#include <boost/function.hpp>

#include "core/DocSignal.h"

namespace Dravenco {

class DviDocIStd;

struct PostSignalDoArgs {
    const DviDocIStd* doc_;
    int adS_;
    int add_;
    int sad_;
    DocSignal sig_;
    std::wstring path_;  // the document's folder
};

// The default step: emits the signal to the document's slots.
void PostSignalDo(const DviDocIStd* document, int adS, DocSignal signal);

using PostSignalHook = boost::function<void(const PostSignalDoArgs& args)>;
// Installed by the scripting layer; an empty hook restores the default step.
void SetPostSignalHook(PostSignalHook hook);
void RunPostSignalHook(const PostSignalDoArgs& args);

}  // namespace Dravenco
