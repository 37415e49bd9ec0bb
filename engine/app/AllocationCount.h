// Heap allocations of the calling thread, counted by the program's operator new, so a frame can tell how
// many it made (steady frames make none): the worker threads' own allocations are not the frame's. Sanitizer
// builds keep their own allocator and count nothing.
#pragma once

namespace eng {

// Allocations (operator new, every form that reaches the plain one) made so far by the calling thread;
// -1 where not counted.
long long allocationsSoFar();

}  // namespace eng
