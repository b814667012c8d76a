#include "app/root/window/window_hot_keys.h"

#include "app/core/cache/user_cache.h"
#include "app/core/controller/app_controller.h"
#include "app/core/hot_key/hot_key_config.h"
#include "app/core/hot_key/hot_key_init.h"
#include "app/core/hot_key/hot_key_user_cache.h"
#include "app/core/window/window_manager.h"
#include "app/providers/theme/theme_window_events.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"
#include "statistic/click_event_message.h"

#include <QPointer>

namespace qorvi {

namespace {

// The multi-window platform's view of all windows at once.
class AppWindows final : public core::WindowVisibility {
public:
  QCoro::Task<std::optional<bool>> anyWindowVisible() override {
    try {
      QCoro::Task<bool> asking = window::WindowManager::anyVisible();
      const bool visible = co_await std::move(asking);
      co_return visible;
    } catch (const std::exception& e) {
      app_core::QORVLog::warning(QStringLiteral("window visibility unknown: ") + QString::fromUtf8(e.what()));
      co_return std::nullopt;
    }
  }
  void hideAllWindows() override { async::spawn(window::WindowManager::hideAll()); }
  void showAllWindows() override { async::spawn(window::WindowManager::showAll()); }
};

}  // namespace

void installHotKeyServices(bool mainWindow) {
  core::HotKeyConfig::Services services;
  if (mainWindow) {
    static AppWindows windows;
    services.userCache = &cache::UserCache::current();
    services.windows = &windows;
  } else {
    static core::SubWindowHotKeyUserCache fromMainWindow;
    services.userCache = &fromMainWindow;
  }
  services.reportEvent = [](const QString& name, const QString& description) {
    (void)statistic::EventMessage(name, description).report();
  };
  core::HotKeyConfig::instance().setServices(std::move(services));
}

QWidget* wrapInHotKeyScope(QWidget* content, QWidget* parent, bool mainWindow) {
  const QPointer<QWidget> inside(content);
  core::HotKeyInit::Actions actions;
  actions.changeSkin = [inside] {
    if (inside) {
      async::spawn(theme::ThemeWindowEvents::toggleSkin(theme::AppTheme::of(inside.data())));
    }
  };
  actions.tradeFastPage = [] {
    async::spawn([]() -> QCoro::Task<void> {
      try {
        QCoro::Task<QVariant> ran = controller::AppController::invokePath(QStringLiteral("/function/fast_trade"), {});
        (void)co_await std::move(ran);
      } catch (const std::exception& e) {
        app_core::QORVLog::warning(QStringLiteral("fast-trade hot key: ") + QString::fromUtf8(e.what()));
      }
    });
  };
  return new core::HotKeyInit(content, mainWindow, std::move(actions), parent);
}

}  // namespace qorvi
