#pragma once
// "From ... to ...": the time range of a plot, and whether the plot follows
// the readings as they come.
#include <ctime>

namespace Dravenco {

// Proposes the last week up to now. periodic may be null: the tick box is
// then hidden and *periodic never written. Nothing is written after Cancel;
// a start later than the end is refused and the dialog stays open.
bool PickFromTo(time_t* from, time_t* to, bool* periodic);

}  // namespace Dravenco
