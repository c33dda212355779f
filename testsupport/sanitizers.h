#pragma once

namespace staffmerge::testsupport {

// Whether the address sanitizer is built in. Its allocator keeps its own books: mallinfo2()
// then reports nothing of what the program holds, so a test that measures the heap by it could
// never fail and has to say it was skipped instead.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace staffmerge::testsupport
