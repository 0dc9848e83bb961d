// Built for one instruction set only (see arith/CMakeLists.txt).
#include "arith/lane_kernel.h"

namespace lanes {

const KernelSet& BaselineKernels() {
    static constexpr KernelSet kSet = MakeKernelSet<16, 8>("baseline");
    return kSet;
}

} // namespace lanes
