#include "app/core/engine_host.h"

#include "plugin_host/engine_abi.h"
#include "error_guard/error_guard.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"

#include <stdexcept>

namespace qorvi::core {

namespace {
// Never destroyed at exit: the launcher's host goes first, and App's handlers
// must not call into it from a static destructor.
std::unique_ptr<EngineHost>& slot() {
  static auto* host = new std::unique_ptr<EngineHost>();
  return *host;
}
}  // namespace

EngineHost::EngineHost(const QorviEngineHost* host)
    : _abi(host),
      _messenger(std::make_unique<host::EngineMessenger>(host)),
      _view(static_cast<QWidget*>(host->view)) {}

EngineHost& EngineHost::attach(const QorviEngineHost* host) {
  if (host == nullptr || host->abiVersion != QORVI_ENGINE_ABI_VERSION) {
    throw std::invalid_argument("engine host missing or of another ABI version");
  }
  host::setDefaultMessenger(nullptr);
  slot().reset(new EngineHost(host));
  host::setDefaultMessenger(&slot()->messenger());
  return *slot();
}

EngineHost& EngineHost::instance() {
  if (!slot()) {
    throw std::logic_error("the engine host is not attached");
  }
  return *slot();
}

bool EngineHost::attached() { return slot() != nullptr; }

void EngineHost::routeUncaughtToGuard() {
  if (!attached()) {
    return;
  }
  const QorviEngineHost* abi = instance().abi();
  if (abi == nullptr || abi->setUncaughtHandler == nullptr) {
    return;
  }
  abi->setUncaughtHandler(
      abi->context,
      [](void*, void* exception) { ErrorGuard::instance().report(*static_cast<std::exception_ptr*>(exception)); },
      nullptr);
}

void EngineHost::detach() {
  host::setDefaultMessenger(nullptr);
  slot().reset();
}

}  // namespace qorvi::core
