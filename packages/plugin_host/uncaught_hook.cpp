#include "plugin_host/uncaught_hook.h"

namespace qorvi::host {

namespace {
struct Hook {
  UncaughtHandlerFn fn = nullptr;
  void* context = nullptr;
};
Hook& hook() {
  static Hook h;
  return h;
}
}  // namespace

void setUncaughtHandler(UncaughtHandlerFn handler, void* handlerContext) {
  hook() = Hook{handler, handler != nullptr ? handlerContext : nullptr};
}

bool deliverUncaught(std::exception_ptr error) {
  const Hook h = hook();
  if (h.fn == nullptr) {
    return false;
  }
  h.fn(h.context, &error);
  return true;
}

}  // namespace qorvi::host
