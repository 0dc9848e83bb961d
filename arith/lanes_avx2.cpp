// Built for one instruction set only (see arith/CMakeLists.txt).
#include "arith/lane_kernel.h"

namespace lanes {

const KernelSet& Avx2Kernels() {
    static constexpr KernelSet kSet = MakeKernelSet<32, 12>("avx2");
    return kSet;
}

} // namespace lanes
