#pragma once
// The hand-over of a transfer's completion to the window thread. The
// completion names its instrument by address and finds it there, at the
// moment it runs: when the instrument has been removed meanwhile (a suspension
// that gave up waiting, then an edit of the network), the completion is dropped.
#include <boost/function.hpp>

#include "core/HandOver.h"

namespace Dravenco {

class InstrNetOpt;
class MBNd;
class Node;

void HandOverNodeCompletion(const D2TFun_Fun_wrap& d2t, InstrNetOpt& p, int add,
                            const boost::function<void(Node&)>& completion);
void HandOverMBNdCompletion(const D2TFun_Fun_wrap& d2t, InstrNetOpt& p, int add, int sad,
                            const boost::function<void(MBNd&)>& completion);

}  // namespace Dravenco
