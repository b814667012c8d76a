// The screens of the order-detail windows and of the routed detail pages:
// today's detail (loading, empty and failed states over the rows, the deal
// table and the fee block) and the history detail (the rows alone).
#pragma once

#include "app/module/utils/tables/trade_order_detail/order_detail_view_model.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::module::finance {
class LoadStatusView;
}

namespace qorvi::module::tables {

class OrderDetailBody;
class OrderDetailManagerEventHandler;
class HistoryOrderDetailManagerEventHandler;

class TradeOrderDetailPage final : public QWidget {
  Q_OBJECT

public:
  explicit TradeOrderDetailPage(OrderDetailViewModel& model, QWidget* parent = nullptr);

  // Follows the view model's values.
  void refresh();

  [[nodiscard]] finance::LoadStatusView* statusView() const { return _status; }
  [[nodiscard]] OrderDetailBody* body() const { return _body; }

private:
  OrderDetailViewModel& _model;
  finance::LoadStatusView* _status;
  OrderDetailBody* _body;
};

// The "order_detail" window's entry (and the routed page): makes the view
// model, loads, and reloads for every number the window's handler takes.
class OrderDetailContainer final : public QWidget {
  Q_OBJECT

public:
  // `handler` null: the window's handler from the providers, if any.
  OrderDetailContainer(QString orderNo, OrderDetailManagerEventHandler* handler, OrderDetailSource source,
                       QWidget* parent = nullptr);

  [[nodiscard]] OrderDetailViewModel& model() const { return *_model; }
  [[nodiscard]] TradeOrderDetailPage* page() const { return _page; }

private:
  std::shared_ptr<OrderDetailViewModel> _model;
  TradeOrderDetailPage* _page;
};

class TradeHistoryDetailPage final : public QWidget {
  Q_OBJECT

public:
  explicit TradeHistoryDetailPage(HistoryOrderDetailViewModel& model, QWidget* parent = nullptr);

  void refresh();
  [[nodiscard]] OrderDetailBody* body() const { return _body; }

private:
  HistoryOrderDetailViewModel& _model;
  OrderDetailBody* _body;
};

// The "history_order_detail" window's entry and the routed page. Without a
// quote source (the routed page) nothing is loaded.
class HistoryOrderDetailContainer final : public QWidget {
  Q_OBJECT

public:
  HistoryOrderDetailContainer(const Json& order, HistoryOrderDetailManagerEventHandler* handler,
                              std::function<QCoro::Task<Json>(QString symbol)> quoteSource, QWidget* parent = nullptr);

  [[nodiscard]] HistoryOrderDetailViewModel& model() const { return *_model; }
  [[nodiscard]] TradeHistoryDetailPage* page() const { return _page; }

private:
  std::shared_ptr<HistoryOrderDetailViewModel> _model;
  TradeHistoryDetailPage* _page;
};

}  // namespace qorvi::module::tables
