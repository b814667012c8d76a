#include "app/module/utils/tables/trade_order_detail/order_detail_window.h"

#include "app/core/utils/safe_convert.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_page.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <exception>

namespace qorvi::module::tables {

namespace {

QCoro::Task<void> showOrOpen(QString kind, Json arguments, std::function<QCoro::Task<void>()> update) {
  window::WindowManager& manager = window::WindowManager::instance();
  try {
    QCoro::Task<bool> checked = manager.isWindowOpen(kind);
    if (co_await std::move(checked)) {
      // Neither awaited: the window comes up while it loads the new order.
      async::spawn(window::WindowManager::bringToFront(kind));
      async::spawn(update());
      co_return;
    }
    QCoro::Task<qint64> opening = manager.openWindow(kind, std::move(arguments), orderDetailWindowOptions());
    co_await std::move(opening);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("order detail: the window did not open: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

QCoro::Task<void> OrderDetailManagerEventHandler::onEvent(window::WEvent event) {
  if (event.name != kUpdate) co_return;
  _orderNo = core::asString(event.data, "orderNo");
  notifyListeners();
}

QCoro::Task<void> HistoryOrderDetailManagerEventHandler::onEvent(window::WEvent event) {
  if (event.name != kUpdate) co_return;
  _order = core::asMap(event.data, "order");
  notifyListeners();
}

OrderDetailWindowInfo::OrderDetailWindowInfo(QString orderNo)
    : _orderNo(std::move(orderNo)), _eventHandler(std::make_shared<OrderDetailManagerEventHandler>(_orderNo)) {}

QString OrderDetailWindowInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).window_order_detail_title();
}

void OrderDetailWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<OrderDetailManagerEventHandler>(_eventHandler);
}

QWidget* OrderDetailWindowInfo::windowEntry(QWidget* parent) {
  return new OrderDetailContainer(_orderNo, _eventHandler.get(), OrderDetailSource::forThisEngine(), parent);
}

HistoryOrderDetailWindowInfo::HistoryOrderDetailWindowInfo(Json order)
    : _order(std::move(order)), _eventHandler(std::make_shared<HistoryOrderDetailManagerEventHandler>(_order)) {}

QString HistoryOrderDetailWindowInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).window_his_order_detail_title();
}

void HistoryOrderDetailWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<HistoryOrderDetailManagerEventHandler>(_eventHandler);
}

QWidget* HistoryOrderDetailWindowInfo::windowEntry(QWidget* parent) {
  return new HistoryOrderDetailContainer(_order, _eventHandler.get(), OrderDetailSource::forThisEngine().quoteModel,
                                         parent);
}

std::shared_ptr<window::WindowInfo> orderDetailWindowInfoCreator(const Json& arguments) {
  return std::make_shared<OrderDetailWindowInfo>(core::asString(arguments, "orderNo"));
}

std::shared_ptr<window::WindowInfo> historyOrderDetailWindowInfoCreator(const Json& arguments) {
  return std::make_shared<HistoryOrderDetailWindowInfo>(core::asMap(arguments, "order"));
}

void registerOrderDetailWindows() {
  window::WindowManager& manager = window::WindowManager::instance();
  manager.registerWindow(OrderDetailWindowInfo::kType, &orderDetailWindowInfoCreator);
  manager.registerWindow(HistoryOrderDetailWindowInfo::kType, &historyOrderDetailWindowInfoCreator);
}

window::WindowOptions orderDetailWindowOptions() {
  window::WindowOptions o;
  o.size = QSize(420, 776);
  o.minimumSize = QSize(420, 776);
  o.maximumSize = QSize(630, 1164);
  o.fullScreenable = false;
  o.aspectRatio = 420.0 / 776.0;
  o.center = true;
  return o;
}

QCoro::Task<void> TodayOrderDetailEvent::updateOrderNo(QString orderNo) {
  window::WEvent event{OrderDetailManagerEventHandler::kUpdate, QStringLiteral("trade_order_sub"),
                       Json{{"orderNo", orderNo.toStdString()}}};
  QCoro::Task<void> sent =
      window::WindowManager::instance().sendEventToFirstOf(OrderDetailWindowInfo::kType, std::move(event));
  co_await std::move(sent);
}

QCoro::Task<void> HistoryOrderDetailEvent::updateHistoryOrder(Json order) {
  window::WEvent event{HistoryOrderDetailManagerEventHandler::kUpdate, QStringLiteral("trade_history_order_sub"),
                       Json{{"order", std::move(order)}}};
  QCoro::Task<void> sent =
      window::WindowManager::instance().sendEventToFirstOf(HistoryOrderDetailWindowInfo::kType, std::move(event));
  co_await std::move(sent);
}

QCoro::Task<void> OrderDetailManagerWindow::show(QString orderNo) {
  Json arguments{{"type", OrderDetailWindowInfo::kType.toStdString()}, {"orderNo", orderNo.toStdString()}};
  QCoro::Task<void> shown = showOrOpen(OrderDetailWindowInfo::kType, std::move(arguments),
                                       [orderNo] { return TodayOrderDetailEvent::updateOrderNo(orderNo); });
  co_await std::move(shown);
}

QCoro::Task<void> HistoryOrderDetailManagerWindow::show(Json order) {
  Json arguments{{"type", HistoryOrderDetailWindowInfo::kType.toStdString()}, {"order", order}};
  QCoro::Task<void> shown = showOrOpen(HistoryOrderDetailWindowInfo::kType, std::move(arguments),
                                       [order] { return HistoryOrderDetailEvent::updateHistoryOrder(order); });
  co_await std::move(shown);
}

}  // namespace qorvi::module::tables
