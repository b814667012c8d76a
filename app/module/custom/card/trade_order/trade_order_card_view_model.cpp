#include "app/module/custom/card/trade_order/trade_order_card_view_model.h"

#include "app/module/custom/card/trade_order/history_order_card_info.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "ccview/cc_link_manager.h"

#include <QPointer>

namespace qorvi::module::custom {

namespace {

using tables::OrderDateType;
using tables::OrderDirect;

constexpr int kDirectCount = 3;
constexpr int kStatusCount = 5;
constexpr int kDateCount = 5;

int indexIn(const std::optional<int>& stored, int count) {
  return stored && *stored >= 0 && *stored < count ? *stored : 0;
}

QDateTime defaultStart() { return QDateTime(QDate(2010, 1, 1), QTime(0, 0)); }

// ISO-8601 as written (with or without milliseconds), or a bare day.
QDateTime readDate(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return {};
  QDateTime date = QDateTime::fromString(*text, Qt::ISODateWithMs);
  if (!date.isValid()) date = QDateTime::fromString(*text, Qt::ISODate);
  if (!date.isValid()) {
    const QDate day = QDate::fromString(*text, Qt::ISODate);
    if (day.isValid()) date = QDateTime(day, QTime(0, 0));
  }
  return date;
}

QString writeDate(const QDateTime& date) { return date.toString(Qt::ISODateWithMs); }

}  // namespace

TradeOrderCardViewModel::TradeOrderCardViewModel(ccview::CCCardConfig config)
    : BaseCardViewModel(std::move(config)),
      _dateType(this->config().type == kHistoryOrderCardType ? OrderDateType::history : OrderDateType::today) {}

QDateTime TradeOrderCardViewModel::now() const {
  return providers::TradeManager::shared().clock().nowUtc().toLocalTime();
}

int TradeOrderCardViewModel::selectDirect() const { return indexIn(data().selectDirect, kDirectCount); }
int TradeOrderCardViewModel::selectStatus() const { return indexIn(data().selectStatus, kStatusCount); }
int TradeOrderCardViewModel::selectDate() const { return indexIn(data().selectDate, kDateCount); }

QDateTime TradeOrderCardViewModel::startDate() const {
  const QDateTime stored = readDate(data().startDate);
  return stored.isValid() ? stored : defaultStart();
}

QDateTime TradeOrderCardViewModel::endDate() const {
  const QDateTime stored = readDate(data().endDate);
  return stored.isValid() ? stored : now();
}

void TradeOrderCardViewModel::store() {
  saveData();
  notifyListeners();
}

void TradeOrderCardViewModel::changeDirectItem(int index) {
  if (index < 0 || index >= kDirectCount || index == selectDirect()) return;
  data().selectDirect = index;
  store();
}

void TradeOrderCardViewModel::changeStatusItem(int index) {
  if (index < 0 || index >= kStatusCount || index == selectStatus()) return;
  data().selectStatus = index;
  store();
}

void TradeOrderCardViewModel::changeDateItem(int index) {
  if (index < 0 || index >= kDateCount || index == selectDate()) return;
  data().selectDate = index;
  store();
}

void TradeOrderCardViewModel::changeStartDate(const QDateTime& date) {
  if (!date.isValid() || date == startDate()) return;
  data().startDate = writeDate(date);
  store();
}

void TradeOrderCardViewModel::changeEndDate(const QDateTime& date) {
  if (!date.isValid() || date == endDate()) return;
  data().endDate = writeDate(date);
  store();
}

void TradeOrderCardViewModel::updateAssetId(QWidget* context, const QString& symbol) {
  // The table names a row without security "--".
  const QString tapped = symbol == u"--" ? QString() : symbol;
  if (tapped == _tappedSymbol) return;
  _tappedSymbol = tapped;
  if (const auto event = symbolEvent(); event && context) ccview::CCLinkManager::publishEvent(context, event);
}

std::shared_ptr<const ccview::CCLinkSymbolEvent> TradeOrderCardViewModel::symbolEvent() const {
  if (_tappedSymbol.isEmpty()) return nullptr;
  return std::make_shared<ccview::CCLinkSymbolEvent>(_tappedSymbol);
}

QMap<QString, QString> TradeOrderCardViewModel::historyFilter() const {
  const OrderDirect side = utils::enumValues<OrderDirect>()[std::size_t(selectDirect())];
  return {{QStringLiteral("startDate"), tables::OrderHistoryDateExtend::requestDay(startDate())},
          {QStringLiteral("endDate"), tables::OrderHistoryDateExtend::requestDay(endDate())},
          {QStringLiteral("orderSide"), tables::OrderDirectExtend::requestValue(side)}};
}

QCoro::Task<void> TradeOrderCardViewModel::fetchTodayOrder() {
  if (!providers::AccountManager::shared().isAccountLogin()) co_return;
  QCoro::Task<providers::ListLoadStatus> loading = providers::TradeManager::shared().requestAccountOrders();
  (void)co_await std::move(loading);
}

QCoro::Task<void> TradeOrderCardViewModel::fetchHistoryOrder() {
  if (!providers::AccountManager::shared().isAccountLogin()) co_return;
  QCoro::Task<providers::ListLoadStatus> loading =
      providers::TradeManager::shared().requestAccountHistoryOrders(historyFilter(), QString(), true);
  (void)co_await std::move(loading);
}

QCoro::Task<void> TradeOrderCardViewModel::refresh() {
  const QPointer<TradeOrderCardViewModel> self(this);
  QCoro::Task<void> fetching = _dateType == OrderDateType::history ? fetchHistoryOrder() : fetchTodayOrder();
  co_await std::move(fetching);
  if (!self || self->isDisposedCard()) co_return;
  QCoro::Task<void> views = BaseCardViewModel::refresh();
  co_await std::move(views);
}

}  // namespace qorvi::module::custom
