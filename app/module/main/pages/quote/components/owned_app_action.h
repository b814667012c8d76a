// An app action a screen holds while it lives: registered under its name when
// made, unregistered when released or destroyed — only while the name is
// still its own, since a newer screen may have taken it. invokeAppAction
// runs a registered action by name and does nothing when none is.
#pragma once

#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "async/spawn.h"

#include <QString>
#include <QVariantMap>
#include <memory>

namespace qorvi::module::main {

class OwnedAppAction final {
public:
  OwnedAppAction() = default;
  OwnedAppAction(QString name, controller::ActionCallback callback) { hold(std::move(name), std::move(callback)); }
  OwnedAppAction(const OwnedAppAction&) = delete;
  OwnedAppAction& operator=(const OwnedAppAction&) = delete;
  ~OwnedAppAction() { release(); }

  // Gives up what it held, then registers `callback` under `name`.
  void hold(QString name, controller::ActionCallback callback) {
    release();
    _name = std::move(name);
    if (controller::AppController* app = controller::AppController::instance()) {
      _action = std::make_shared<controller::Action>(_name, std::move(callback));
      app->registerAction(_action);
    }
  }

  void release() {
    controller::AppController* app = controller::AppController::instance();
    if (app && _action && app->getAction(_name) == _action) app->unregisterAction(_name);
    _action.reset();
  }
  [[nodiscard]] bool isRegistered() const { return _action != nullptr; }

private:
  QString _name;
  std::shared_ptr<controller::Action> _action;
};

// True when an action of that name was found and started.
inline bool invokeAppAction(const QString& name, QVariantMap arguments = {}) {
  controller::AppController* app = controller::AppController::instance();
  std::shared_ptr<controller::Action> action = app ? app->getAction(name) : nullptr;
  if (!action) return false;
  async::spawn([action, arguments = std::move(arguments)]() -> QCoro::Task<void> { (void)co_await action->invoke(arguments); });
  return true;
}

}  // namespace qorvi::module::main
