#include "app/module/utils/ticks/statistics/statistics_view_model.h"

#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "app/quote/http/fetcher/market_trading_fetch_handler.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/models/security_static_info.h"
#include "async/spawn.h"
#include "async/when_all.h"
#include "clock/clock.h"

#include <QPointer>
#include <algorithm>

namespace qorvi::module::ticks {

using quote::MarketType;

namespace {

const QString kDayPattern = QStringLiteral("yyyy-MM-dd");

std::optional<int> usSession(MarketType market, std::optional<int> given, int stored) {
  if (market != MarketType::us) return std::nullopt;
  return given.value_or(stored);
}

}  // namespace

StatisticsViewModel::StatisticsViewModel(QObject* parent) : StatisticsViewModel(clock::defaultClock(), parent) {}

StatisticsViewModel::StatisticsViewModel(clock::Clock& clock, QObject* parent)
    : view_model::ViewModelNotifier(parent), _clock(clock) {}

StatisticsViewModel::~StatisticsViewModel() = default;

QString StatisticsViewModel::todayText(MarketType market) const {
  return statisticsDateText(marketToday(market, _clock));
}

QCoro::Task<void> StatisticsViewModel::initPage(MarketType market, QString symbol, std::optional<QString> date) {
  QPointer<StatisticsViewModel> self(this);
  QCoro::Task<QStringList> asking = fetchLastTradeDays(market);
  const QStringList days = co_await std::move(asking);
  if (!self) co_return;
  QString day;
  if (date) {
    day = *date;
  } else {
    if (days.isEmpty()) co_return;
    day = days.front();
  }
  QCoro::Task<void> loading = fetchStatisticsByDate(day, market, symbol);
  co_await std::move(loading);
  if (!self) co_return;
  async::spawn(_filterTradeDays(symbol));
}

QCoro::Task<QStringList> StatisticsViewModel::fetchLastTradeDays(MarketType market) {
  QPointer<StatisticsViewModel> self(this);
  const auto ticket = _tradeDayFetches.next();
  QCoro::Task<QStringList> asking = quote::MarketTradingFetchHandler::fetchLastTradeDays(market);
  QStringList days = co_await std::move(asking);
  if (self && ticket.isCurrent()) tradingDays = days;
  co_return days;
}

QCoro::Task<void> StatisticsViewModel::fetchStatisticsByDate(QString date, MarketType market, QString symbol,
                                                             std::optional<int> period) {
  this->date = date;
  std::vector<QCoro::Task<void>> both;
  both.push_back(fetchStatisticsOverview(date, market, symbol, period));
  both.push_back(fetchStatisticsDetails(market, symbol, {.date = date, .tradingPeriod = period}));
  co_await async::whenAll(std::move(both));
}

QCoro::Task<void> StatisticsViewModel::fetchStatisticsOverview(QString date, MarketType market, QString symbol,
                                                               std::optional<int> period) {
  QPointer<StatisticsViewModel> self(this);
  const auto ticket = _overviewFetches.next();
  QCoro::Task<quote::QuoteResult<StatisticsOverview>> asking =
      requestStatisticsOverview(market, symbol, date, usSession(market, period, tradingPeriod.value()));
  auto result = co_await std::move(asking);
  if (!self || !ticket.isCurrent() || !result.isSuccess()) co_return;
  overview = std::optional<StatisticsOverview>(result.success());
}

QCoro::Task<void> StatisticsViewModel::fetchStatisticsDetails(MarketType market, QString symbol, DetailsOptions options) {
  QPointer<StatisticsViewModel> self(this);
  StatisticsDetailsQuery query;
  query.symbol = symbol;
  query.date = options.date ? *options.date : date.value() ? *date.value() : todayText(market);
  query.sortField = options.sortField.value_or(sortField.value());
  query.pageSize = options.pageSize.value_or(pageSize.value());
  query.sessionId = usSession(market, options.tradingPeriod, tradingPeriod.value());
  const auto ticket = _detailFetches.next();
  async::spawn(_fetchPreClose(symbol, query.date));
  QCoro::Task<quote::QuoteResult<std::vector<StatisticsDetails>>> asking = requestStatisticsDetails(market, query);
  auto result = co_await std::move(asking);
  if (!self || !ticket.isCurrent() || !result.isSuccess()) co_return;
  std::vector<StatisticsDetails> levels = std::move(result).success();
  sortByPriceDescending(levels);
  pageSize.onlyUpdateValue(query.pageSize);
  sortField.onlyUpdateValue(query.sortField);
  if (query.sessionId) tradingPeriod.onlyUpdateValue(*query.sessionId);
  details = std::move(levels);
}

QCoro::Task<void> StatisticsViewModel::_fetchPreClose(QString symbol, QString date) {
  QPointer<StatisticsViewModel> self(this);
  const auto ticket = _preCloseFetches.next();
  QCoro::Task<quote::QuoteResult<std::vector<quote::KlineModel>>> asking =
      quote::KlineFetchHandler::getKlineData(symbol, date, 5);
  auto result = co_await std::move(asking);
  if (!self || !ticket.isCurrent() || !result.isSuccess() || result.success().empty()) co_return;
  // The asked day's bar wherever the service puts it; else the first.
  const auto& bars = result.success();
  const auto dayBar = std::find_if(bars.begin(), bars.end(),
                                   [&](const quote::KlineModel& bar) { return bar.date && bar.date->left(10) == date; });
  preClose = (dayBar != bars.end() ? *dayBar : bars.front()).preClose.value_or(0.0);
}

QCoro::Task<void> StatisticsViewModel::_filterTradeDays(QString symbol) {
  QPointer<StatisticsViewModel> self(this);
  QCoro::Task<quote::QuoteModels> asking = quote::QuoteFetchHandler::getSecurityStaticInfo({symbol});
  const quote::QuoteModels models = co_await std::move(asking);
  if (!self || models.empty() || !models.front() || !models.front()->staticInfo) co_return;
  const auto& listing = models.front()->staticInfo->listingDate;
  if (!listing) co_return;
  const QDate listed = QDate::fromString(listing->left(10), kDayPattern);
  if (!listed.isValid()) co_return;
  QStringList kept;
  for (const QString& day : tradingDays.value()) {
    const QDate d = QDate::fromString(day, kDayPattern);
    if (!d.isValid()) co_return;
    if (d >= listed) kept.append(day);
  }
  tradingDays = kept;
}

}  // namespace qorvi::module::ticks
