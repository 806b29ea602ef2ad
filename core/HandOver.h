#pragma once
// The one-member records under which tasks, signal slots, signal connections
// and the hand-over of a task to the window thread travel between the layers
// (and reach scripts under these names).
#include <boost/function.hpp>
#include <boost/signals2/connection.hpp>

#include "core/DocSignal.h"

namespace Dravenco {

// A task: no arguments, no result.
struct Function {
    boost::function<void()> fun_;
};

// A slot of the document signal: the packed address and the signal number.
struct ConnFun {
    boost::function<void(int adS, DocSignal signal)> fun_;
};

// What connecting a slot returns. Copying it does not disconnect; a subscriber
// keeps it in a scoped connection.
struct Connection {
    boost::signals2::connection conn_;
};

// Hands a task from a worker thread to the window thread, where it runs later.
// Calling it while `fun_` is empty throws boost::bad_function_call.
struct D2TFun_Fun_wrap {
    boost::function<void(const boost::function<void()>& task)> fun_;
};

}  // namespace Dravenco
