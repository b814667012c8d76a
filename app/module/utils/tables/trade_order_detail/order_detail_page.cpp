#include "app/module/utils/tables/trade_order_detail/order_detail_page.h"

#include "app/module/utils/base/load_status_view.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_content.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_window.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"
#include "state/provider_scope.h"
#include "state/watch.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::tables {

namespace {

QScrollArea* detailScroll(QWidget* content, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(content);
  return scroll;
}

QVBoxLayout* fillLayout(QWidget* widget) {
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

}  // namespace

// --- today

TradeOrderDetailPage::TradeOrderDetailPage(OrderDetailViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model), _body(new OrderDetailBody) {
  setObjectName(QStringLiteral("tradeOrderDetailPage"));
  _status = new finance::LoadStatusView(model.loadStatus(), detailScroll(_body, nullptr),
                                        {.retry = [this] { async::spawn(_model.fetchData()); }}, this);
  fillLayout(this)->addWidget(_status);
  state::watchNotifier(this, &model, [this](state::ChangeNotifier&) { refresh(); });
  refresh();
}

void TradeOrderDetailPage::refresh() {
  _status->setStatus(_model.loadStatus());
  const providers::TradeOrder& order = _model.selectOrder();
  _body->setRows(orderDetailRows(order, _model.quoteModel(), this, false));
  _body->setDeals(_model.dealItems());
  _body->setFees(OrderHelper::orderStatusHasFilled(order.clientOrderStatus) ? std::optional(_model.summaryPrice())
                                                                            : std::nullopt);
}

OrderDetailContainer::OrderDetailContainer(QString orderNo, OrderDetailManagerEventHandler* handler,
                                           OrderDetailSource source, QWidget* parent)
    : QWidget(parent), _model(std::make_shared<OrderDetailViewModel>(std::move(orderNo), std::move(source))) {
  setObjectName(QStringLiteral("orderDetailContainer"));
  if (!handler) handler = state::maybeRead<OrderDetailManagerEventHandler>(this);
  _page = new TradeOrderDetailPage(*_model, this);
  fillLayout(this)->addWidget(_page);
  if (handler) {
    handler->listen(this, [this, h = QPointer<OrderDetailManagerEventHandler>(handler)] {
      if (h) _model->updateOrderNo(h->orderNo());
    });
  }
  async::spawn(_model->fetchData());
}

// --- history

TradeHistoryDetailPage::TradeHistoryDetailPage(HistoryOrderDetailViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model), _body(new OrderDetailBody) {
  setObjectName(QStringLiteral("tradeHistoryDetailPage"));
  fillLayout(this)->addWidget(detailScroll(_body, this));
  state::watchNotifier(this, &model, [this](state::ChangeNotifier&) { refresh(); });
  refresh();
}

void TradeHistoryDetailPage::refresh() {
  _body->setRows(orderDetailRows(_model.selectOrder(), _model.quoteModel(), this, true));
}

HistoryOrderDetailContainer::HistoryOrderDetailContainer(const Json& order,
                                                         HistoryOrderDetailManagerEventHandler* handler,
                                                         std::function<QCoro::Task<Json>(QString)> quoteSource,
                                                         QWidget* parent)
    : QWidget(parent),
      _model(std::make_shared<HistoryOrderDetailViewModel>(providers::TradeOrder::fromJson(order),
                                                           std::move(quoteSource))) {
  setObjectName(QStringLiteral("historyOrderDetailContainer"));
  if (!handler) handler = state::maybeRead<HistoryOrderDetailManagerEventHandler>(this);
  _page = new TradeHistoryDetailPage(*_model, this);
  fillLayout(this)->addWidget(_page);
  if (handler) {
    handler->listen(this, [this, h = QPointer<HistoryOrderDetailManagerEventHandler>(handler)] {
      if (h) _model->updateOrder(providers::TradeOrder::fromJson(h->order()));
    });
  }
  async::spawn(_model->fetchData());
}

}  // namespace qorvi::module::tables
