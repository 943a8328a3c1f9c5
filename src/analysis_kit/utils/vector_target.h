#pragma once

// The frame conversion's vector code is written one way: GCC's vector extensions (GCC and clang
// alike), or plain loops left to the vectoriser, so that one source serves SSE2 and AVX2 on x86
// and NEON on arm64, with no intrinsics of a single instruction set. On x86 what gains from
// AVX2's wider registers is built a second time for AVX2 and picked at run time with
// VectorTarget::hasAvx2(); not with target_clones, whose resolvers the loader runs before a
// sanitizer's runtime is up (a ThreadSanitizer build crashed in them before main).
#if defined(__x86_64__) && defined(__GNUC__)
#define KIT_AVX2 __attribute__((target("avx2")))
#define KIT_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
#endif

namespace kit {

class VectorTarget {
public:
    // Whether the processor runs AVX2 (never off x86); asked once.
    static bool hasAvx2();
};

}  // namespace kit
