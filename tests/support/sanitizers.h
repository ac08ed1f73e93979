// Whether the tests run under AddressSanitizer, which cannot run under a limit
// of address space and keeps freed memory aside: the tests of the machine's
// limits skip themselves there.
#pragma once

namespace graphcomp::test {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRAPHCOMP_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GRAPHCOMP_TEST_UNDER_ASAN 1
#endif

#if defined(GRAPHCOMP_TEST_UNDER_ASAN)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

}  // namespace graphcomp::test
