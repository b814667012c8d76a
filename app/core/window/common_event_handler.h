// Events of the group "common", applied in every window: the locale, the
// theme type and the rise/fall colouring.
#pragma once

#include "app/core/window/w_event_handler.h"

#include <functional>

namespace qorvi::window {

class CommonEventHandler final : public WEventHandler {
  Q_OBJECT

public:
  inline static const QString kGroup = QStringLiteral("common");
  inline static const QString kL10nUpdate = QStringLiteral("l10n_update");
  inline static const QString kThemeUpdate = QStringLiteral("theme_update");
  inline static const QString kRaiseFallColorUpdate = QStringLiteral("raise_fall_color_update");

  using Apply = std::function<void(const Json& data)>;

  using WEventHandler::WEventHandler;

  // How this engine applies an event by name: localisation registers
  // "l10n_update", the theme "theme_update" and "raise_fall_color_update"
  // once they exist in the window. An event without one changes nothing.
  static void registerEvent(const QString& name, Apply apply);
  static void unregisterEvent(const QString& name);

  QCoro::Task<void> onEvent(WEvent event) override;
};

}  // namespace qorvi::window
