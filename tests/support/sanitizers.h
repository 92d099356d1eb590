// Whether this build runs under AddressSanitizer, for the few tests whose
// real solver runs are too slow there (an unoptimised Eigen under the
// sanitizers is a hundred times slower).
#pragma once

namespace planwright::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderSanitizers = true;
#else
inline constexpr bool kUnderSanitizers = false;
#endif
#else
inline constexpr bool kUnderSanitizers = false;
#endif

}  // namespace planwright::testing
