// Built for one instruction set only (see arith/CMakeLists.txt).
#include "arith/lane_kernel.h"

namespace lanes {

const KernelSet& Avx512Kernels() {
    static constexpr KernelSet kSet = MakeKernelSet<64, 16>("avx512");
    return kSet;
}

} // namespace lanes
