// The main window's description: kind "main", no title, and the group table
// that every sub-window may call.
#pragma once

#include "app/core/window/window_info.h"

#include <functional>

namespace qorvi::window {

class MainWindowInfo final : public WindowInfo {
  Q_OBJECT

public:
  using GroupFactory = std::function<std::shared_ptr<WMethodGroup>()>;

  inline static const QString kType = QStringLiteral("main");

  using WindowInfo::WindowInfo;

  // A feature's group in the main window ("watchlist", "setting",
  // "quote_server", ...), registered at start-up. The factory runs for every
  // incoming call (it may hand out one long-lived group). "main" and
  // "ChangeNotifierShared" are built in.
  static void registerMethodGroup(const QString& name, GroupFactory factory);
  static void unregisterMethodGroup(const QString& name);

  [[nodiscard]] QString type() const override { return kType; }
  [[nodiscard]] MethodGroupTable methodGroups() override;
};

}  // namespace qorvi::window
