// The action registry of an engine: module actions under their full paths and
// the actions screens register under ids of their own while they live.
#pragma once

#include "app/core/controller/action.h"

#include <QHash>
#include <memory>

namespace qorvi::navigator {
class NavigatorKey;
}

namespace qorvi::controller {

class AppActions final {
public:
  explicit AppActions(navigator::NavigatorKey& key);

  [[nodiscard]] std::shared_ptr<Action> get(const QString& id) const { return _actions.value(id); }
  // Under the action's path; replaces an earlier action of that id.
  void registerAction(std::shared_ptr<Action> action);
  // A module's action: the first one defined under a path stays.
  void registerModuleAction(std::shared_ptr<Action> action);
  void unregisterAction(const QString& id) { _actions.remove(id); }

  // Fails with "请先初始化！" before the root navigator exists; runs the
  // interceptors (nothing when they stop it), then the callback with the
  // arguments or an empty map.
  QCoro::Task<QVariant> invoke(std::shared_ptr<Action> action, std::optional<QVariantMap> arguments);

private:
  navigator::NavigatorKey* _key;
  QHash<QString, std::shared_ptr<Action>> _actions;
};

}  // namespace qorvi::controller
