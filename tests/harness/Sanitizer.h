// Whether the test runs under AddressSanitizer, whose allocator keeps glibc's memory counts from telling
// anything: GCC names it with a macro, clang with a feature test.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CRUMBELO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(CRUMBELO_ASAN)
#define CRUMBELO_ASAN 1
#endif
#ifndef CRUMBELO_ASAN
#define CRUMBELO_ASAN 0
#endif
