// A named in-process function: called with a map of named values, it yields
// its result when done.
#pragma once

#include "app/core/controller/target.h"

#include <QCoro/QCoroTask>
#include <functional>

namespace qorvi::controller {

using ActionCallback = std::function<QCoro::Task<QVariant>(QVariantMap arguments)>;

class Action final : public Target {
public:
  Action(QString path, ActionCallback callback, std::optional<ExtData> extData = std::nullopt);

  [[nodiscard]] TargetKind kind() const override { return TargetKind::action; }
  [[nodiscard]] const ActionCallback& callback() const { return _callback; }

  // Through the running controller: interceptors first, then the callback
  // with the arguments (an empty map for none). Nothing when stopped.
  QCoro::Task<QVariant> invoke(std::optional<QVariantMap> arguments = std::nullopt);

private:
  ActionCallback _callback;
};

}  // namespace qorvi::controller
