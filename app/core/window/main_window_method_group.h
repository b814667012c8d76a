// The group "main", answered in the main window: the window registry, and the
// app-wide services a sub-window gets done by the main window.
#pragma once

#include "app/core/window/w_method_group.h"

namespace qorvi::window {

class MainWindowMethodGroup final : public WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("main");

  // Methods of the group answered by services outside the window runtime
  // (the session, the caches, statistics, the quote cache); registered by
  // those services at start-up. A name registered again gets the new function.
  static void registerMethod(const QString& name, FunctionMethodGroup::Method method);
  static void unregisterMethod(const QString& name);

  // Built in: "new_window", "is_window_open", "windowIdFor", "onWindowDestroy",
  // "subscribe_event", and, for sub-windows that may not create or move other
  // windows themselves, "open_window" and "window_op". Any other name not
  // registered: null.
  [[nodiscard]] QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

}  // namespace qorvi::window
