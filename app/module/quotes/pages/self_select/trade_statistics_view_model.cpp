#include "app/module/quotes/pages/self_select/trade_statistics_view_model.h"

#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "app/quote/http/fetcher/market_trading_fetch_handler.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/models/security_static_info.h"
#include "app/quote/utils/string_extend.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "async/when_all.h"
#include "clock/clock.h"

#include <QPointer>
#include <QTimeZone>
#include <algorithm>

namespace qorvi::module::quotes {

using ticks::StatisticsDetails;
using ticks::StatisticsOverview;

namespace {

const QString kDayPattern = QStringLiteral("yyyy-MM-dd");

}  // namespace

TradeStatisticsViewModel::TradeStatisticsViewModel(QString symbol, bool startLoading, QObject* parent)
    : TradeStatisticsViewModel(std::move(symbol), clock::defaultClock(), startLoading, parent) {}

TradeStatisticsViewModel::TradeStatisticsViewModel(QString symbol, clock::Clock& clock, bool startLoading,
                                                   QObject* parent)
    : view_model::ViewModelNotifier(parent),
      _symbol(std::move(symbol)),
      _market(quote::StringExtend::market(_symbol)),
      _clock(clock) {
  if (startLoading) {
    QPointer<TradeStatisticsViewModel> self(this);
    async::spawn([self]() -> QCoro::Task<> {
      if (!self) co_return;
      QCoro::Task<void> starting = self->start();
      co_await std::move(starting);
    });
  }
}

TradeStatisticsViewModel::~TradeStatisticsViewModel() = default;

QString TradeStatisticsViewModel::todayText() const {
  return _clock.nowUtc().toLocalTime().date().toString(kDayPattern);
}

void TradeStatisticsViewModel::init() {
  _columns = {{QStringLiteral("dealPrice"), 88, Qt::AlignRight, false},
              {QStringLiteral("buyVolume"), 88, Qt::AlignRight, false},
              {QStringLiteral("sellVolume"), 88, Qt::AlignRight, false},
              {QStringLiteral("volume"), 114, Qt::AlignRight, false},
              {QStringLiteral("percent"), 100, Qt::AlignLeft, true}};
  notifyListeners();
}

bool TradeStatisticsViewModel::isEmpty() const {
  if (!_overview) return true;
  return _overview->totalBuyVolume == 0.0 && _overview->totalSellVolume == 0.0 && _overview->totalNeutralVolume == 0.0;
}

double TradeStatisticsViewModel::percentOf(const std::optional<double>& total) const {
  if (!_overview) return 0;
  const double whole = _overview->totalVolume.value_or(1.0);
  // A day of no volume has no shares (and no division by zero).
  if (whole <= 0) return 0;
  return total.value_or(0.0) / whole * 100.0;
}

double TradeStatisticsViewModel::buyPercent() const { return _overview ? percentOf(_overview->totalBuyVolume) : 0; }
double TradeStatisticsViewModel::sellPercent() const { return _overview ? percentOf(_overview->totalSellVolume) : 0; }
double TradeStatisticsViewModel::neutralPercent() const {
  return _overview ? percentOf(_overview->totalNeutralVolume) : 0;
}

std::optional<int> TradeStatisticsViewModel::usSession() const {
  if (!isUsMarket()) return std::nullopt;
  return _sessionId;
}

QCoro::Task<void> TradeStatisticsViewModel::start() {
  QPointer<TradeStatisticsViewModel> self(this);
  QCoro::Task<QStringList> asking = quote::MarketTradingFetchHandler::fetchLastTradeDays(_market);
  QStringList days = co_await std::move(asking);
  if (!self) co_return;
  _tradeDays = days;
  if (days.isEmpty()) {
    notifyListeners();
    co_return;
  }
  _date = days.front();
  async::spawn(loadStatistics());
  async::spawn(updateTradeDaysBySymbol());
  notifyListeners();
}

QCoro::Task<void> TradeStatisticsViewModel::loadStatistics() {
  std::vector<QCoro::Task<void>> both;
  both.push_back(fetchStatisticsOverview());
  both.push_back(fetchStatisticsDetails());
  co_await async::whenAll(std::move(both));
}

QCoro::Task<void> TradeStatisticsViewModel::selectDay(QString day) {
  _date = day;
  notifyListeners();
  async::spawn(updateTradeDaysBySymbol());
  QCoro::Task<void> loading = loadStatistics();
  co_await std::move(loading);
}

QCoro::Task<void> TradeStatisticsViewModel::changePageSize(int pageSize) {
  _pageSize = pageSize;
  _sortField = pageSize > 50 ? ticks::kSortByPrice : ticks::kSortByVolume;
  notifyListeners();
  QCoro::Task<void> loading = fetchStatisticsDetails();
  co_await std::move(loading);
}

QCoro::Task<void> TradeStatisticsViewModel::changeTradingPeriod(std::optional<int> sessionId) {
  if (!sessionId) co_return;
  _sessionId = *sessionId;
  notifyListeners();
  QCoro::Task<void> loading = loadStatistics();
  co_await std::move(loading);
}

QCoro::Task<void> TradeStatisticsViewModel::refresh() {
  QCoro::Task<void> loading = loadStatistics();
  co_await std::move(loading);
}

void TradeStatisticsViewModel::applyRows(std::vector<StatisticsDetails> rows) {
  ticks::sortByPriceDescending(rows);
  _rows = std::move(rows);
  ++_rowsVersion;
  if (!_rows.empty()) _maxVolume = ticks::largestVolume(_rows);
}

void TradeStatisticsViewModel::applyOverview(std::optional<StatisticsOverview> overview) {
  _overview = std::move(overview);
  notifyListeners();
}

void TradeStatisticsViewModel::applyPreClose(double preClose) {
  _preClose = preClose;
  notifyListeners();
}

void TradeStatisticsViewModel::applyTradeDays(QStringList days, std::optional<QString> date) {
  _tradeDays = std::move(days);
  _date = std::move(date);
  notifyListeners();
}

QCoro::Task<void> TradeStatisticsViewModel::fetchStatisticsDetails() {
  if (!_date) _date = todayText();
  QPointer<TradeStatisticsViewModel> self(this);
  const auto ticket = _detailLoads.next();
  async::spawn(fetchPreClose(*_date));
  ticks::StatisticsDetailsQuery query;
  query.symbol = _symbol;
  query.date = *_date;
  query.sortField = _sortField;
  query.pageSize = _pageSize;
  query.sessionId = usSession();
  QCoro::Task<quote::QuoteResult<std::vector<StatisticsDetails>>> asking =
      ticks::requestStatisticsDetails(_market, std::move(query));
  auto result = co_await std::move(asking);
  if (!self || !ticket.isCurrent()) co_return;
  if (result.isSuccess()) applyRows(std::move(result).success());
  notifyListeners();
}

QCoro::Task<void> TradeStatisticsViewModel::fetchStatisticsOverview() {
  if (!_date) _date = todayText();
  QPointer<TradeStatisticsViewModel> self(this);
  const auto ticket = _overviewLoads.next();
  QCoro::Task<quote::QuoteResult<StatisticsOverview>> asking =
      ticks::requestStatisticsOverview(_market, _symbol, *_date, usSession());
  auto result = co_await std::move(asking);
  if (!self || !ticket.isCurrent()) co_return;
  if (result.isSuccess()) _overview = std::move(result).success();
  notifyListeners();
}

QCoro::Task<void> TradeStatisticsViewModel::fetchPreClose(QString date) {
  QPointer<TradeStatisticsViewModel> self(this);
  const auto ticket = _preCloseLoads.next();
  QCoro::Task<quote::QuoteResult<std::vector<quote::KlineModel>>> asking =
      quote::KlineFetchHandler::getKlineData(_symbol, date, 5);
  auto result = co_await std::move(asking);
  if (!self || !ticket.isCurrent() || !result.isSuccess() || result.success().empty()) co_return;
  // The asked day's bar wherever the service puts it; else the first.
  const auto& bars = result.success();
  const auto dayBar = std::find_if(bars.begin(), bars.end(),
                                   [&](const quote::KlineModel& bar) { return bar.date && bar.date->left(10) == date; });
  _preClose = (dayBar != bars.end() ? *dayBar : bars.front()).preClose.value_or(0.0);
  // No notification of its own: the next redraw takes it, as the levels
  // that come with it do.
}

QCoro::Task<void> TradeStatisticsViewModel::updateTradeDaysBySymbol() {
  QPointer<TradeStatisticsViewModel> self(this);
  if (!_listingDate) {
    QCoro::Task<quote::QuoteModels> asking = quote::QuoteFetchHandler::getSecurityStaticInfo({_symbol});
    quote::QuoteModels models;
    try {
      models = co_await std::move(asking);
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    QString listed;
    if (!models.empty() && models.front() && models.front()->staticInfo && models.front()->staticInfo->listingDate) {
      listed = *models.front()->staticInfo->listingDate;
    }
    _listingDate = listed;
  }
  const QDate listed = QDate::fromString(_listingDate->left(10), kDayPattern);
  if (!listed.isValid()) {
    app_core::QORVLog::warning(QStringLiteral("_updateTradeDaysBySymbol error, msg:") +
                               QStringLiteral("listing date \"%1\" is not a date").arg(*_listingDate));
    co_return;
  }
  QStringList kept;
  for (const QString& day : std::as_const(_tradeDays)) {
    const QDate d = QDate::fromString(day, kDayPattern);
    if (d.isValid() && d >= listed) kept.append(day);
  }
  _tradeDays = kept;
  notifyListeners();
}

}  // namespace qorvi::module::quotes
