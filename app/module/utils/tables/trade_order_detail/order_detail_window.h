// The two order-detail window kinds. "order_detail" shows one of today's
// orders by its number, "history_order_detail" a past order whose record
// travels with it. Of each kind at most one window is open: asking for
// another order brings it to the front and hands it the order by an event
// sent to that window alone.
#pragma once

#include "app/core/window/w_event_handler.h"
#include "app/core/window/window_info.h"
#include "app/core/window/window_manager.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::module::tables {

// The window's order number; screens listen to it.
class OrderDetailManagerEventHandler final : public window::WEventHandler {
  Q_OBJECT

public:
  inline static const QString kUpdate = QStringLiteral("orderNo_update");

  explicit OrderDetailManagerEventHandler(QString orderNo) : _orderNo(std::move(orderNo)) {}
  [[nodiscard]] const QString& orderNo() const { return _orderNo; }
  // "orderNo_update": the number at "orderNo" ("" when absent), then notifies.
  QCoro::Task<void> onEvent(window::WEvent event) override;

private:
  QString _orderNo;
};

class HistoryOrderDetailManagerEventHandler final : public window::WEventHandler {
  Q_OBJECT

public:
  inline static const QString kUpdate = QStringLiteral("orderNo_history_update");

  explicit HistoryOrderDetailManagerEventHandler(Json order) : _order(std::move(order)) {}
  [[nodiscard]] const Json& order() const { return _order; }
  // "orderNo_history_update": the object at "order" (an empty one when
  // absent or no object), then notifies.
  QCoro::Task<void> onEvent(window::WEvent event) override;

private:
  Json _order;
};

class OrderDetailWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  inline static const QString kType = QStringLiteral("order_detail");

  explicit OrderDetailWindowInfo(QString orderNo);

  [[nodiscard]] QString type() const override { return kType; }
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] std::shared_ptr<window::WEventHandler> eventHandler() override { return _eventHandler; }
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

  [[nodiscard]] const QString& orderNo() const { return _orderNo; }

private:
  QString _orderNo;
  std::shared_ptr<OrderDetailManagerEventHandler> _eventHandler;
};

class HistoryOrderDetailWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  inline static const QString kType = QStringLiteral("history_order_detail");

  explicit HistoryOrderDetailWindowInfo(Json order);

  [[nodiscard]] QString type() const override { return kType; }
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] std::shared_ptr<window::WEventHandler> eventHandler() override { return _eventHandler; }
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

  [[nodiscard]] const Json& order() const { return _order; }

private:
  Json _order;
  std::shared_ptr<HistoryOrderDetailManagerEventHandler> _eventHandler;
};

// The creators of the two kinds from their start arguments.
[[nodiscard]] std::shared_ptr<window::WindowInfo> orderDetailWindowInfoCreator(const Json& arguments);
[[nodiscard]] std::shared_ptr<window::WindowInfo> historyOrderDetailWindowInfoCreator(const Json& arguments);
// Registers both kinds with this engine's window manager.
void registerOrderDetailWindows();

// (500, 0) 420 × 776, centred, at least 420 × 776 and at most 630 × 1164,
// kept at 420 : 776, no full screen.
[[nodiscard]] window::WindowOptions orderDetailWindowOptions();

class TodayOrderDetailEvent final {
public:
  TodayOrderDetailEvent() = delete;
  // To the open "order_detail" window only; nothing when none is open.
  static QCoro::Task<void> updateOrderNo(QString orderNo);
};

class HistoryOrderDetailEvent final {
public:
  HistoryOrderDetailEvent() = delete;
  static QCoro::Task<void> updateHistoryOrder(Json order);
};

class OrderDetailManagerWindow final {
public:
  OrderDetailManagerWindow() = delete;
  // Any window: brings the open window to the front with the new number, or
  // opens one.
  static QCoro::Task<void> show(QString orderNo);
};

class HistoryOrderDetailManagerWindow final {
public:
  HistoryOrderDetailManagerWindow() = delete;
  // `order` is the record's JSON (TradeOrder::toJson).
  static QCoro::Task<void> show(Json order);
};

}  // namespace qorvi::module::tables
