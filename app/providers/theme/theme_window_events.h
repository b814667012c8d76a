// Theme changes across windows. The window where the user changes the theme
// (settings, the title bar's skin button, the "changeSkin" hot key) applies
// it to its own AppTheme and then posts "theme_update" {"isDark"} or
// "raise_fall_color_update" {"reverse"}; every other window applies what it
// receives without posting again.
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>
#include <functional>

namespace qorvi::window {
struct WEvent;
}

namespace qorvi::theme {

class AppTheme;
class ThemeType;

class ThemeWindowEvents final {
public:
  using Poster = std::function<QCoro::Task<void>(window::WEvent event, bool toMainWindow)>;

  // Registers this engine's appliers of the two events for `theme`.
  static void install(AppTheme& theme);
  static void uninstall();

  // Runs before a received theme is applied (the shell removes its tracked
  // popovers, which were drawn in the old colours).
  static void setBeforeThemeApply(std::function<void()> hook);
  // Replaces the window runtime's sender (tests).
  static void setPoster(Poster poster);

  // A local change: applied here, then posted to the other windows. From the
  // main window the event goes to the sub-windows only.
  static QCoro::Task<void> changeTheme(AppTheme& theme, const ThemeType& type);
  static QCoro::Task<void> changeRaiseFallReverse(AppTheme& theme, bool reverse);
  // Light to dark and back (the skin button and the "changeSkin" hot key).
  static QCoro::Task<void> toggleSkin(AppTheme& theme);

  // Receipt. Data that is not the event's map of a boolean is logged and changes nothing.
  static void applyThemeUpdate(AppTheme& theme, const Json& data);
  static void applyRaiseFallColorUpdate(AppTheme& theme, const Json& data);
};

}  // namespace qorvi::theme
