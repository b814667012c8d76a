// The view models of the order-detail screens. Today's detail knows only the
// order number and asks the main window for the account, the order record,
// the quote and the deals; the history detail gets the whole record and asks
// only for the quote.
//
// Loads run one after another's steps, each under a generation: a new order
// number (or a retry) starts a new one, and an older load stops applying at
// its next step, so the deals of two orders never mix. A window call that
// fails (main window gone, time-out) ends the load as failed; its retry
// loads again.
#pragma once

#include "app/module/utils/base/load_status_view.h"
#include "app/module/utils/tables/trade_order_detail/deal_item.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_content.h"
#include "app/providers/trade_models/trade_items.h"
#include "app/quote/models/quote_model.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <functional>

namespace qorvi::module::tables {

using finance::LoadStatus;

// Where a detail screen gets its data: from the main window by window
// methods in a sub-window, directly in the main window (the routed page).
struct OrderDetailSource {
  std::function<QCoro::Task<QString>()> accountNo;
  std::function<QCoro::Task<QString>()> tradeSession;
  std::function<QCoro::Task<Json>(QString accountNo, QString orderNo, QString tradeSession)> tradeOrder;
  std::function<QCoro::Task<QString>(QString accountNo, QString orderNo, QString tradeSession)> dealItemList;
  std::function<QCoro::Task<Json>(QString symbol)> quoteModel;

  [[nodiscard]] static OrderDetailSource windowMethods();
  [[nodiscard]] static OrderDetailSource mainWindow();
  // The one for this engine.
  [[nodiscard]] static OrderDetailSource forThisEngine();
};

class OrderDetailViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit OrderDetailViewModel(QString orderNo, OrderDetailSource source = OrderDetailSource::forThisEngine(),
                                QObject* parent = nullptr);

  [[nodiscard]] const QString& orderNo() const { return _orderNo; }
  [[nodiscard]] const QString& selectOrderNo() const { return _selectOrderNo.value(); }
  [[nodiscard]] const providers::TradeOrder& selectOrder() const { return _selectOrder.value(); }
  [[nodiscard]] const std::vector<DealItem>& dealItems() const { return _dealItems.value(); }
  [[nodiscard]] LoadStatus loadStatus() const { return _loadStatus.value(); }
  [[nodiscard]] const quote::QuoteModel& quoteModel() const { return _quoteModel.value(); }
  [[nodiscard]] SummaryPrice summaryPrice() const { return SummaryPrice::of(selectOrder()); }

  // Started, not awaited, by its callers; the outcome is in loadStatus.
  QCoro::Task<void> fetchData();
  // The new number, then a load of it.
  void updateOrderNo(const QString& orderNo);
  // Of the newest load.
  [[nodiscard]] int generation() const { return _generation; }

private:
  static QCoro::Task<void> load(QPointer<OrderDetailViewModel> self, int generation);

  QString _orderNo;
  OrderDetailSource _source;
  int _generation = 0;
  view_model::ValueState<providers::TradeOrder> _selectOrder = state<providers::TradeOrder>();
  view_model::ValueState<std::vector<DealItem>> _dealItems = state<std::vector<DealItem>>();
  view_model::ValueState<LoadStatus> _loadStatus = state(LoadStatus::loading);
  view_model::ValueState<QString> _selectOrderNo = state<QString>();
  view_model::ValueState<quote::QuoteModel> _quoteModel = state(quote::QuoteModel(QString()));
};

class HistoryOrderDetailViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  // Without a quote source nothing is loaded: the routed page shows the
  // record's own name and the code's decimals.
  explicit HistoryOrderDetailViewModel(providers::TradeOrder order,
                                       std::function<QCoro::Task<Json>(QString symbol)> quoteSource = {},
                                       QObject* parent = nullptr);

  [[nodiscard]] const providers::TradeOrder& orderData() const { return _orderData; }
  [[nodiscard]] const providers::TradeOrder& selectOrder() const { return _selectOrder.value(); }
  [[nodiscard]] const quote::QuoteModel& quoteModel() const { return _quoteModel.value(); }
  [[nodiscard]] QString selectOrderId() const { return selectOrder().orderId.value_or(QString()); }

  QCoro::Task<void> fetchData();
  void updateOrder(const providers::TradeOrder& order);
  [[nodiscard]] int generation() const { return _generation; }

private:
  static QCoro::Task<void> load(QPointer<HistoryOrderDetailViewModel> self, int generation);

  providers::TradeOrder _orderData;
  std::function<QCoro::Task<Json>(QString symbol)> _quoteSource;
  int _generation = 0;
  view_model::ValueState<providers::TradeOrder> _selectOrder = state<providers::TradeOrder>();
  view_model::ValueState<quote::QuoteModel> _quoteModel = state(quote::QuoteModel(QString()));
};

}  // namespace qorvi::module::tables
