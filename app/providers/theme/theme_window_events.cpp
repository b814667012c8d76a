#include "app/providers/theme/theme_window_events.h"

#include "app/core/window/common_event_handler.h"
#include "app/core/window/w_method.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"

#include <QPointer>

namespace qorvi::theme {

namespace {

struct Wiring {
  QPointer<AppTheme> theme;
  std::function<void()> beforeThemeApply;
  ThemeWindowEvents::Poster poster;
};

Wiring& wiring() {
  static Wiring w;
  return w;
}

QCoro::Task<void> post(const QString& name, Json data, bool toMainWindow) {
  window::WEvent event{name, window::CommonEventHandler::kGroup, std::move(data)};
  if (const auto& poster = wiring().poster) {
    co_await poster(std::move(event), toMainWindow);
  } else {
    co_await window::WindowManager::instance().postEvent(std::move(event), toMainWindow);
  }
}

std::optional<bool> flag(const Json& data, const char* key) {
  if (!data.is_object()) return std::nullopt;
  const auto it = data.find(key);
  if (it == data.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

void reject(const QString& event, const Json& data) {
  app_core::QORVLog::warning(QStringLiteral("window event %1 ignored, unusable data: %2")
                       .arg(event, QString::fromStdString(data.dump())));
}

}  // namespace

void ThemeWindowEvents::install(AppTheme& theme) {
  wiring().theme = &theme;
  using window::CommonEventHandler;
  CommonEventHandler::registerEvent(CommonEventHandler::kThemeUpdate, [](const Json& data) {
    if (AppTheme* t = wiring().theme) applyThemeUpdate(*t, data);
  });
  CommonEventHandler::registerEvent(CommonEventHandler::kRaiseFallColorUpdate, [](const Json& data) {
    if (AppTheme* t = wiring().theme) applyRaiseFallColorUpdate(*t, data);
  });
}

void ThemeWindowEvents::uninstall() {
  using window::CommonEventHandler;
  CommonEventHandler::unregisterEvent(CommonEventHandler::kThemeUpdate);
  CommonEventHandler::unregisterEvent(CommonEventHandler::kRaiseFallColorUpdate);
  wiring().theme = nullptr;
}

void ThemeWindowEvents::setBeforeThemeApply(std::function<void()> hook) { wiring().beforeThemeApply = std::move(hook); }

void ThemeWindowEvents::setPoster(Poster poster) { wiring().poster = std::move(poster); }

QCoro::Task<void> ThemeWindowEvents::changeTheme(AppTheme& theme, const ThemeType& type) {
  theme.setThemeType(type);
  Json data = Json::object();
  data["isDark"] = !type.isLight();
  // The main window has applied it; the sub-windows (the sender included)
  // get it from any window, the main window only from a sub-window.
  co_await post(window::CommonEventHandler::kThemeUpdate, std::move(data), !window::inMainWindow());
}

QCoro::Task<void> ThemeWindowEvents::changeRaiseFallReverse(AppTheme& theme, bool reverse) {
  theme.setReverseRaiseFallColor(reverse);
  Json data = Json::object();
  data["reverse"] = reverse;
  co_await post(window::CommonEventHandler::kRaiseFallColorUpdate, std::move(data), !window::inMainWindow());
}

QCoro::Task<void> ThemeWindowEvents::toggleSkin(AppTheme& theme) {
  const ThemeType& next = theme.isLight() ? theme.defaultDarkTheme() : theme.defaultLightTheme();
  co_await changeTheme(theme, next);
}

void ThemeWindowEvents::applyThemeUpdate(AppTheme& theme, const Json& data) {
  const auto isDark = flag(data, "isDark");
  if (!isDark) {
    reject(window::CommonEventHandler::kThemeUpdate, data);
    return;
  }
  if (const auto& hook = wiring().beforeThemeApply) hook();
  theme.setThemeType(*isDark ? theme.defaultDarkTheme() : theme.defaultLightTheme());
}

void ThemeWindowEvents::applyRaiseFallColorUpdate(AppTheme& theme, const Json& data) {
  const auto reverse = flag(data, "reverse");
  if (!reverse) {
    reject(window::CommonEventHandler::kRaiseFallColorUpdate, data);
    return;
  }
  // The sender hears its own event too; an unchanged setting needs no repaint.
  if (theme.raiseFallReverseSetting() == reverse) return;
  theme.setReverseRaiseFallColor(*reverse);
}

}  // namespace qorvi::theme
