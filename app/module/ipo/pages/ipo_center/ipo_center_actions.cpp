#include "app/module/ipo/pages/ipo_center/ipo_center_actions.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/main_window_methods.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

#include <exception>

namespace qorvi::module::ipo {

void showStockAtHome(const QString& code) {
  CurrentStockManager::UpdateOptions options;
  options.positioning = true;
  CurrentStockManager::instance().updateSelectedStock(core::SymbolUtils::symbolWithHk(code), options);
  async::spawn([]() -> QCoro::Task<void> {
    try {
      (void)co_await window::MainWindowMethods::changeTab();
    } catch (const std::exception& e) {
      app_core::QORVLog::warning(QStringLiteral("ipo centre: change_tab: ") + QString::fromUtf8(e.what()));
    }
  });
}

void pushIpoRoute(const QString& path, QVariantMap arguments) {
  controller::AppController* app = controller::AppController::instance();
  if (!app) return;
  async::spawn([](QCoro::Task<QVariant> pushed, QString path) -> QCoro::Task<void> {
    try {
      (void)co_await std::move(pushed);
    } catch (const std::exception& e) {
      app_core::QORVLog::warning(QStringLiteral("ipo centre: ") + path + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
  }(app->push(path, controller::RouteArguments(std::move(arguments))), path));
}

}  // namespace qorvi::module::ipo
