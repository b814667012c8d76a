#include "app/module/utils/function/fast_trade/fast_trade_manager_window.h"

#include "app/core/window/window_manager.h"
#include "app/module/utils/function/fast_trade/fast_trade_window_methods.h"
#include "app/module/utils/function/trade_grey/trade_grey_window_methods.h"
#include "app_core/log/qorv_log.h"
#include "utils/enum_support.h"

#include <exception>
#include <functional>

namespace qorvi::module::function {

namespace {

using core::TradePageMode;
using window::WindowManager;

// Sends an update to the open window of `kind`; a window whose id cannot be
// found gets none.
using Update = std::function<QCoro::Task<Json>(qint64 windowId)>;

QCoro::Task<void> sendUpdate(QString kind, Update update) {
  try {
    QCoro::Task<std::optional<qint64>> found = WindowManager::instance().windowIdFor(kind);
    const std::optional<qint64> id = co_await std::move(found);
    if (!id) co_return;
    QCoro::Task<Json> sent = update(*id);
    co_await std::move(sent);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(kind + QStringLiteral(": the open window took no update: ") + QString::fromUtf8(e.what()));
  }
}

enum class UpdateFirst : bool { no, yes };

// The common pattern: an open window is raised and updated (in the kind's
// order); else one is made from the start arguments.
QCoro::Task<void> openOrUpdate(QString kind, Json arguments, window::WindowOptions options, Update update,
                               UpdateFirst updateFirst) {
  WindowManager& manager = WindowManager::instance();
  try {
    QCoro::Task<bool> checked = manager.isWindowOpen(kind);
    if (co_await std::move(checked)) {
      if (update && updateFirst == UpdateFirst::yes) {
        QCoro::Task<void> sent = sendUpdate(kind, update);
        co_await std::move(sent);
      }
      QCoro::Task<void> raised = WindowManager::bringToFront(kind);
      co_await std::move(raised);
      if (update && updateFirst == UpdateFirst::no) {
        QCoro::Task<void> sent = sendUpdate(kind, update);
        co_await std::move(sent);
      }
      co_return;
    }
    QCoro::Task<qint64> opening = manager.openWindow(kind, std::move(arguments), std::move(options));
    co_await std::move(opening);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(kind + QStringLiteral(": the window did not open: ") + QString::fromUtf8(e.what()));
  }
}

QString orderIdOf(const providers::TradeOrder& order) { return order.orderId.value_or(QString()); }

}  // namespace

Json FastTradeWindowFrame::windowArguments(const QString& type, const QString& symbolId, TradePageMode mode,
                                           const std::optional<providers::TradeOrder>& order) {
  const std::string_view name = utils::enumName(mode);
  Json arguments{{"type", type.toStdString()},
                 {"symbolId", symbolId.toStdString()},
                 {"tradePageMode", std::string(name)}};
  if (order) arguments["order"] = order->toJson();
  return arguments;
}

window::WindowOptions FastTradeWindowFrame::windowOptions(const QString& nativeTitle, bool newOrder) {
  window::WindowOptions o;
  o.size = kSize;
  o.center = true;
  o.title = nativeTitle;
  o.minimumSize = kSize;
  if (newOrder) {
    o.fullScreenable = false;
    o.maximumSize = kMaximumSize;
  }
  o.aspectRatio = double(kSize.width()) / double(kSize.height());
  return o;
}

QCoro::Task<void> FastTradeManagerWindow::show(QString symbol) {
  // An open window switches security: an order meant for this security
  // must not meet a panel still on another one.
  Update update;
  if (!symbol.isEmpty()) {
    update = [symbol](qint64 id) { return FastTradeWindowMethods::updateAssetId(symbol, id); };
  }
  QCoro::Task<void> opened = openOrUpdate(
      kType, FastTradeWindowFrame::windowArguments(kType, symbol, TradePageMode::normal),
      FastTradeWindowFrame::windowOptions(QStringLiteral("快捷交易"), true), std::move(update), UpdateFirst::yes);
  co_await std::move(opened);
}

QCoro::Task<void> TradeGreyManagerWindow::show(QString symbol) {
  Update update = [symbol](qint64 id) { return TradeGreyWindowMethods::updateAssetId(symbol, id); };
  QCoro::Task<void> opened = openOrUpdate(
      kType, FastTradeWindowFrame::windowArguments(kType, symbol, TradePageMode::greyMarket),
      FastTradeWindowFrame::windowOptions(QStringLiteral("暗盘交易"), true), std::move(update), UpdateFirst::no);
  co_await std::move(opened);
}

QCoro::Task<void> TradeModifyManagerWindow::show(QString symbol, providers::TradeOrder order) {
  Update update = [orderId = orderIdOf(order)](qint64 id) { return FastTradeWindowMethods::updateModifyOrder(orderId, id); };
  QCoro::Task<void> opened = openOrUpdate(
      kType, FastTradeWindowFrame::windowArguments(kType, symbol, TradePageMode::modify, order),
      FastTradeWindowFrame::windowOptions(QStringLiteral("modify"), false), std::move(update), UpdateFirst::yes);
  co_await std::move(opened);
}

QCoro::Task<void> TradeGreyModifyManagerWindow::show(QString symbol, providers::TradeOrder order) {
  Update update = [orderId = orderIdOf(order)](qint64 id) { return TradeGreyWindowMethods::updateModifyOrder(orderId, id); };
  QCoro::Task<void> opened = openOrUpdate(
      kType, FastTradeWindowFrame::windowArguments(kType, symbol, TradePageMode::greyMarketModify, order),
      FastTradeWindowFrame::windowOptions(QStringLiteral("greyMarketModify"), false), std::move(update),
      UpdateFirst::yes);
  co_await std::move(opened);
}

}  // namespace qorvi::module::function
