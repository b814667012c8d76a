#include "app/module/utils/tables/trade_order_detail/order_detail_view_model.h"

#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/tables/trade_order_detail/trade_order_detail_method_group.h"
#include "app/module/utils/tables/trade_order_list/order_cells.h"
#include "app/quote/cache/cache_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

#include <exception>

namespace qorvi::module::tables {

namespace {

quote::QuoteModel quoteFrom(const Json& answer, const QString& symbol) {
  std::optional<quote::QuoteModel> parsed = quote::QuoteModel::fromJson(answer);
  return parsed ? std::move(*parsed) : quote::QuoteModel(symbol);
}

// The view model is there and this load is still its newest.
template <class VM>
bool alive(const QPointer<VM>& self, int generation) {
  return self && self->generation() == generation;
}

}  // namespace

OrderDetailSource OrderDetailSource::windowMethods() {
  OrderDetailSource s;
  s.accountNo = [] { return TradeOrderDetailWindowMethods::getAccountNo(); };
  s.tradeSession = [] { return TradeOrderDetailWindowMethods::getTradeSession(); };
  s.tradeOrder = [](QString a, QString o, QString t) { return TradeOrderDetailWindowMethods::tradeOrder(a, o, t); };
  s.dealItemList = [](QString a, QString o, QString t) { return TradeOrderDetailWindowMethods::dealItemList(a, o, t); };
  s.quoteModel = [](QString symbol) { return window::MainWindowMethods::quoteModel(symbol); };
  return s;
}

OrderDetailSource OrderDetailSource::mainWindow() {
  OrderDetailSource s;
  s.accountNo = []() -> QCoro::Task<QString> { co_return TradeOrderDetailMethodGroup::accountNo(); };
  s.tradeSession = []() -> QCoro::Task<QString> { co_return TradeOrderDetailMethodGroup::tradeSession(); };
  s.tradeOrder = [](QString a, QString o, QString) { return TradeOrderDetailMethodGroup::fetchOrderData(a, o); };
  s.dealItemList = [](QString a, QString o, QString) { return TradeOrderDetailMethodGroup::fetchOrderDetail(a, o); };
  s.quoteModel = [](QString symbol) -> QCoro::Task<Json> {
    co_return quote::CacheManager::shared().getQuoteModel(symbol)->toJson();
  };
  return s;
}

OrderDetailSource OrderDetailSource::forThisEngine() {
  return window::WindowManager::instance().isSubWindow() ? windowMethods() : mainWindow();
}

// --- today

OrderDetailViewModel::OrderDetailViewModel(QString orderNo, OrderDetailSource source, QObject* parent)
    : ViewModelNotifier(parent), _orderNo(std::move(orderNo)), _source(std::move(source)) {
  _selectOrderNo = _orderNo;
}

QCoro::Task<void> OrderDetailViewModel::fetchData() {
  QCoro::Task<void> loaded = load(QPointer<OrderDetailViewModel>(this), ++_generation);
  co_await std::move(loaded);
}

void OrderDetailViewModel::updateOrderNo(const QString& orderNo) {
  _selectOrderNo = orderNo;
  async::spawn(fetchData());
}

QCoro::Task<void> OrderDetailViewModel::load(QPointer<OrderDetailViewModel> self, int generation) {
  self->_loadStatus = LoadStatus::loading;
  const OrderDetailSource source = self->_source;
  const QString orderNo = self->selectOrderNo();
  try {
    QCoro::Task<QString> askedAccount = source.accountNo();
    const QString accountNo = co_await std::move(askedAccount);
    QCoro::Task<QString> askedSession = source.tradeSession();
    const QString session = co_await std::move(askedSession);
    if (!alive(self, generation)) co_return;
    if (accountNo.isEmpty()) {
      self->_loadStatus = LoadStatus::noData;
      co_return;
    }
    QCoro::Task<Json> askedOrder = source.tradeOrder(accountNo, orderNo, session);
    const Json orderJson = co_await std::move(askedOrder);
    if (!alive(self, generation)) co_return;
    const providers::TradeOrder order = providers::TradeOrder::fromJson(orderJson);
    self->_selectOrder = order;
    const QString symbol = OrderCells::symbolOf(order);
    QCoro::Task<Json> askedQuote = source.quoteModel(symbol);
    const Json quoteJson = co_await std::move(askedQuote);
    if (!alive(self, generation)) co_return;
    self->_quoteModel = quoteFrom(quoteJson, symbol);
    QCoro::Task<QString> askedDeals = source.dealItemList(accountNo, orderNo, session);
    const QString dealsText = co_await std::move(askedDeals);
    if (!alive(self, generation)) co_return;
    self->_dealItems = dealListFromText(dealsText);
    self->_loadStatus = LoadStatus::success;
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("order detail: the load failed: ") + QString::fromUtf8(e.what()));
    if (alive(self, generation)) self->_loadStatus = LoadStatus::failed;
  }
}

// --- history

HistoryOrderDetailViewModel::HistoryOrderDetailViewModel(providers::TradeOrder order,
                                                         std::function<QCoro::Task<Json>(QString)> quoteSource,
                                                         QObject* parent)
    : ViewModelNotifier(parent), _orderData(std::move(order)), _quoteSource(std::move(quoteSource)) {
  _selectOrder = _orderData;
}

QCoro::Task<void> HistoryOrderDetailViewModel::fetchData() {
  QCoro::Task<void> loaded = load(QPointer<HistoryOrderDetailViewModel>(this), ++_generation);
  co_await std::move(loaded);
}

void HistoryOrderDetailViewModel::updateOrder(const providers::TradeOrder& order) {
  _selectOrder = order;
  async::spawn(fetchData());
}

QCoro::Task<void> HistoryOrderDetailViewModel::load(QPointer<HistoryOrderDetailViewModel> self, int generation) {
  if (!self->_quoteSource) co_return;
  const QString symbol = OrderCells::symbolOf(self->selectOrder());
  try {
    QCoro::Task<Json> asked = self->_quoteSource(symbol);
    const Json answer = co_await std::move(asked);
    // Only the newest order's quote applies.
    if (!alive(self, generation)) co_return;
    self->_quoteModel = quoteFrom(answer, symbol);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("history order detail: no quote: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace qorvi::module::tables
