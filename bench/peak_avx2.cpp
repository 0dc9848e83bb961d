// Built for one instruction set only (see CMakeLists.txt).
#include "arith/lane_kernel.h"
#include "peak.h"
#include "peak_loop.h"

namespace peak {

const Set kAvx2 = {"avx2", 12, 32 / 2, &Loop<32, 12>};

} // namespace peak
