#include "app/module/utils/tables/bridge/current_stock_bridge_handlers.h"

#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/menu/menu_util.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/menu/dt_menu_config.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

#include <QVariantMap>
#include <QWidget>
#include <chrono>

namespace qorvi::module {

namespace {

using namespace std::chrono_literals;
using Ctrl = std::shared_ptr<webview::CefWebViewController>;

const QString kShowRightAction = QStringLiteral("action_show_right");

void logParseError(const QString& command, const QString& why) {
  app_core::QORVLog::debug(QStringLiteral("参数解析错误 %1: %2").arg(command, why));
}

bool isTextOrNull(const Json& value) { return value.is_null() || value.is_string(); }

// A present value must be a truth value; absent or null gives the default.
std::optional<bool> flag(const Json& map, const char* key, bool fallback) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return fallback;
  if (!it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

QCoro::Task<Json> stockDetail(QWidget*, Ctrl, Json params) {
  const l10n::L10n t{};
  if (!params.is_array() || params.empty()) co_return webview::bridgeStatusReply(0, t.tradeTab_unknown_error());
  if (params.size() < 3 || !isTextOrNull(params[0]) || !isTextOrNull(params[1]) ||
      !(params[2].is_null() || params[2].is_number_integer())) {
    logParseError(QStringLiteral("stock_detail"), QString::fromStdString(params.dump()));
    co_return webview::bridgeStatusReply(0, t.tradeTab_parse_params_error());
  }
  const QString assetId = params[0].is_string() ? json::qstr(params[0]) : QString();
  if (assetId.isEmpty()) {
    ui::QORVLoading::showInfo(t.tradeTab_open_detail_fail(), {.duration = 2000ms});
    co_return webview::bridgeStatusReply(0, t.tradeTab_open_detail_fail());
  }
  CurrentStockManager::instance().updateSelectedStock(assetId);
  if (controller::AppController* app = controller::AppController::instance()) {
    if (const std::shared_ptr<controller::Action> action = app->getAction(kShowRightAction)) {
      async::spawn([action, assetId]() -> QCoro::Task<void> {
        QCoro::Task<QVariant> shown = action->invoke(QVariantMap{{QStringLiteral("assetId"), assetId}});
        co_await std::move(shown);
      });
    }
  }
  co_return webview::bridgeStatusReply(1, t.tradeTab_view_detail_success(assetId));
}

QCoro::Task<Json> updateSelectAsset(QWidget*, Ctrl, Json params) {
  const QString command = QStringLiteral("updateSelectAsset");
  if (!params.is_array() || params.empty() || !params[0].is_object()) {
    logParseError(command, QStringLiteral("no map"));
    co_return Json(nullptr);
  }
  const Json& map = params[0];
  const auto symbol = map.find("symbol");
  if (symbol == map.end() || symbol->is_null()) co_return Json(nullptr);
  const std::optional<bool> positioning = flag(map, "positioning", false);
  const std::optional<bool> recently = flag(map, "addToRecentlyViewed", true);
  const std::optional<bool> toRecentlyViewed = flag(map, "toRecentlyViewed", false);
  if (!symbol->is_string() || !positioning || !recently || !toRecentlyViewed) {
    logParseError(command, QString::fromStdString(map.dump()));
    co_return Json(nullptr);
  }
  CurrentStockManager::instance().updateSelectedStock(
      json::qstr(*symbol), {.addToRecentlyViewed = *recently, .positioning = *positioning});
  if (!*toRecentlyViewed) co_return Json(nullptr);
  if (window::inMainWindow()) {
    main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("home"));
    co_return Json(nullptr);
  }
  try {
    QCoro::Task<Json> changed = window::MainWindowMethods::changeTab();
    co_await std::move(changed);
    QCoro::Task<void> front = window::WindowManager::bringMainToFront();
    co_await std::move(front);
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("updateSelectAsset: the main window did not switch: ") +
                             QString::fromUtf8(e.what()));
  }
  co_return Json(nullptr);
}

QCoro::Task<Json> openFundDrawerWebview(QWidget*, Ctrl, Json params) {
  const QString id = webview::bridgeStringParam(params, 0);
  if (!id.isEmpty()) CurrentStockManager::instance().updateSelectedStock(id);
  co_return Json(nullptr);
}

QCoro::Task<Json> openContextMenu(QWidget* context, Ctrl, Json params) {
  const Json done{{"status", 1}};
  const QString command = QStringLiteral("openContextMenu");
  if (!params.is_array() || params.empty() || !params[0].is_object()) {
    logParseError(command, QStringLiteral("no map"));
    co_return done;
  }
  const Json& map = params[0];
  const auto read = [&map](const char* key) { return map.find(key); };
  const auto x = read("x");
  const auto y = read("y");
  const auto isin = read("isin");
  const auto assetId = read("assetId");
  if (x == map.end() || !x->is_number_integer() || y == map.end() || !y->is_number_integer() || isin == map.end() ||
      !isin->is_string() || assetId == map.end() || !assetId->is_string()) {
    logParseError(command, QString::fromStdString(map.dump()));
    co_return done;
  }
  if (context == nullptr) {
    app_core::QORVLog::debug(QStringLiteral("openContextMenu: no window to show the menu in"));
    co_return done;
  }
  const QString symbol = json::qstr(*assetId);
  const QString fund = json::qstr(*isin);
  std::vector<menu::DTMenuItem> items;
  items.push_back(MenuUtil::createSymbolDetailItem(context, symbol));
  items.push_back(MenuUtil::createFundBuyItem(context, fund));
  items.push_back(MenuUtil::createFundSellItem(context, fund));
  if (std::optional<menu::DTMenuItem> watch = MenuUtil::createWatchStockItem(context, symbol)) {
    items.push_back(std::move(*watch));
  }
  menu::DTMenuConfig::show(context, std::move(items),
                           QPointF(static_cast<qreal>(x->get<qint64>() + 60), static_cast<qreal>(y->get<qint64>() + 72)));
  co_return done;
}

}  // namespace

void registerCurrentStockBridgeHandlers() {
  using webview::JsHandlers;
  JsHandlers::registerHandler(QStringLiteral("stock_detail"), stockDetail);
  JsHandlers::registerHandler(QStringLiteral("updateSelectAsset"), updateSelectAsset);
  JsHandlers::registerHandler(QStringLiteral("openFundDrawerWebview"), openFundDrawerWebview);
  JsHandlers::registerHandler(QStringLiteral("openContextMenu"), openContextMenu);
}

}  // namespace qorvi::module
