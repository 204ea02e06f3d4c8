#pragma once
// The C++20 coroutine names the engine uses, from whichever header the standard library
// has: GCC's has <coroutine>; the WebAssembly toolchain's libc++ still has only
// <experimental/coroutine>, whose names (and the traits the compiler looks up) live in
// std::experimental. There they are brought into std, so one source serves both builds.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
