// Built for one instruction set only (see CMakeLists.txt).
#include "arith/lane_kernel.h"
#include "peak.h"
#include "peak_loop.h"

namespace peak {

const Set kAvx512 = {"avx512", 16, 64 / 2, &Loop<64, 16>};

} // namespace peak
