// The group "common", answered by every window whatever its kind.
#pragma once

#include "app/core/window/w_method_group.h"

namespace qorvi::window {

class CommonMethodHandler final : public WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("common");
  inline static const QString kRegisterHotKey = QStringLiteral("register_hotkey");
  inline static const QString kRegisterDefault = QStringLiteral("register_default");
  inline static const QString kResetHotKeys = QStringLiteral("reset_hotkeys");
  inline static const QString kCloseSelf = QStringLiteral("close_self");

  // Methods answered by this engine's services (the hot-key manager registers
  // "register_hotkey", "register_default" and "reset_hotkeys"); a name
  // registered again gets the new function.
  static void registerMethod(const QString& name, FunctionMethodGroup::Method method);
  static void unregisterMethod(const QString& name);

  // "close_self" closes this window and answers true; a registered name runs
  // its function; any other name answers null.
  [[nodiscard]] QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

}  // namespace qorvi::window
