// Built for one instruction set only (see CMakeLists.txt).
#include "arith/lane_kernel.h"
#include "peak.h"
#include "peak_loop.h"

namespace peak {

const Set kBaseline = {"baseline", 8, 16 / 2, &Loop<16, 8>};

} // namespace peak
