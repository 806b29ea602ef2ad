#pragma once
// The hand-over of a transfer's completion to the window thread. The
// completion names its instrument by address and finds it again there, at the
// moment it runs, under the network's lock: `store` runs on it inside that
// hold, then `after` (the history line, the signal) with the lock let go. When
// the instrument has been removed meanwhile (an edit of the network by the
// window thread or a script), neither runs.
#include <boost/function.hpp>

#include "core/HandOver.h"

namespace Dravenco {

class InstrNetOpt;
class MBNd;
class Node;

void HandOverNodeCompletion(const D2TFun_Fun_wrap& d2t, InstrNetOpt& p, int add,
                            const boost::function<void(Node&)>& store, const boost::function<void()>& after);
void HandOverMBNdCompletion(const D2TFun_Fun_wrap& d2t, InstrNetOpt& p, int add, int sad,
                            const boost::function<void(MBNd&)>& store, const boost::function<void()>& after);

}  // namespace Dravenco
