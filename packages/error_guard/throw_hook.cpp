// Remembers where recent exceptions were thrown, so a report shows the throw
// site rather than only the place the guard caught it (after a coroutine hop
// that place says nothing). Only code linked into the same module as this file
// is covered: the hook is hidden, other libraries keep the runtime's own.
//
// Built without the shared precompiled header, and declared before any
// include: the compiler declares __cxa_throw itself at the first throw it sees,
// and this declaration must come first so the hook stays hidden. A visible hook
// would be picked over the C++ runtime's by every library in the process.
extern "C" __attribute__((visibility("hidden"), noreturn)) void __cxa_throw(void* object, void* type,
                                                                             void (*destructor)(void*));

#include <array>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <exception>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace qorvi::detail {

struct CapturedStack;
std::shared_ptr<const CapturedStack> captureStack(int skip);
std::shared_ptr<const CapturedStack> thrownStack(const std::exception_ptr& error);

namespace {

struct ThrowRecord {
  const void* object = nullptr;
  const std::type_info* type = nullptr;
  std::shared_ptr<const CapturedStack> stack;
};

constexpr std::size_t kRecords = 64;

std::mutex& recordsMutex() {
  static std::mutex m;
  return m;
}
std::array<ThrowRecord, kRecords>& records() {
  static std::array<ThrowRecord, kRecords> r;
  return r;
}
std::size_t g_next = 0;
thread_local bool t_capturing = false;

// Not inlined, so the stack starts at __cxa_throw whatever the optimiser does.
[[gnu::noinline]] void rememberThrow(const void* object, const std::type_info* type) noexcept {
  if (t_capturing) {
    return;  // an exception while capturing: do not recurse
  }
  t_capturing = true;
  try {
    auto stack = captureStack(1);
    ThrowRecord old;
    {
      std::lock_guard lock(recordsMutex());
      ThrowRecord& slot = records()[g_next++ % kRecords];
      old = std::move(slot);  // freed outside the lock
      slot = ThrowRecord{object, type, std::move(stack)};
    }
  } catch (...) {
  }
  t_capturing = false;
}

}  // namespace

std::shared_ptr<const CapturedStack> thrownStack(const std::exception_ptr& error) {
  if (!error) {
    return {};
  }
  // libstdc++'s exception_ptr is the address of the thrown object.
  static_assert(sizeof(std::exception_ptr) == sizeof(void*));
  const void* object = nullptr;
  std::memcpy(&object, static_cast<const void*>(&error), sizeof object);
  const std::type_info* type = error.__cxa_exception_type();
  std::lock_guard lock(recordsMutex());
  for (std::size_t i = 0; i < kRecords; ++i) {
    const ThrowRecord& r = records()[(g_next + kRecords - 1 - i) % kRecords];
    if (r.object == object && r.type && type && *r.type == *type) {
      return r.stack;
    }
  }
  return {};
}

}  // namespace qorvi::detail

extern "C" {

void __cxa_throw(void* object, void* type, void (*destructor)(void*)) {
  using Real = void (*)(void*, void*, void (*)(void*));
  // Our definition is hidden, so the global lookup finds the C++ runtime's.
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_DEFAULT, "__cxa_throw"));
  if (!real) {
    std::abort();
  }
  qorvi::detail::rememberThrow(object, static_cast<const std::type_info*>(type));
  real(object, type, destructor);
  __builtin_unreachable();
}

}  // extern "C"
