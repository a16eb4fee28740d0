#pragma once

// The coroutine names the engine uses. A standard library with only the Coroutines TS
// header (the web build's libc++) has the same types under std::experimental, and its
// compiler looks the promise traits up there.
#if __has_include(<coroutine>)
#include <coroutine>
#define CG_COROUTINE_NAMESPACE std
#else
#include <experimental/coroutine>
#define CG_COROUTINE_NAMESPACE std::experimental
#endif

namespace engine {

template <typename Promise = void>
using CoroutineHandle = CG_COROUTINE_NAMESPACE::coroutine_handle<Promise>;
using SuspendAlways = CG_COROUTINE_NAMESPACE::suspend_always;

}  // namespace engine

#undef CG_COROUTINE_NAMESPACE
