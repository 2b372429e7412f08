// Counts heap allocations made through operator new, so benchmarks can report them per frame.
#pragma once

namespace Zorvello {

long AllocationCount();

}  // namespace Zorvello
