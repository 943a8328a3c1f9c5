#pragma once

// Marks a loop written for the vectoriser. On x86 it is built twice, for AVX2 and for the
// baseline, and the loader picks the one the processor runs; elsewhere the baseline (NEON on
// arm64) is the vector code.
#if defined(__x86_64__) && defined(__GNUC__)
#define VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VECTOR_CLONES
#endif
