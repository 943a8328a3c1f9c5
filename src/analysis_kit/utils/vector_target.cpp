/*
 * Tells at run time whether the AVX2 code paths may run.
 */
#include "analysis_kit/utils/vector_target.h"

namespace kit {

bool VectorTarget::hasAvx2() {
#ifdef KIT_AVX2
    // Probed once, on the first call.
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return bool(__builtin_cpu_supports("avx2"));
    }();
    return avx2;
#else
    return false;
#endif
}

}  // namespace kit
