#include "app/module/utils/market/hsg/market_hsg_connection_vm.h"

#include "app/providers/permission/permission_manager.h"
#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "app/quote/http/fetcher/ranking_fetch_handler.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "async/when_all.h"
#include "clock/clock.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace qorvi::module::market::hsg {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const QTimeZone& connectZone() {
  static const QTimeZone zone = clock::timeZone(clock::kHongKong);
  return zone;
}

// A minute as one number: the day and the minute of the day.
qint64 minuteKey(QDate day, int minuteOfDay) { return day.toJulianDay() * 1440 + minuteOfDay; }


int digits(const QString& s, int from, int count) {
  int v = 0;
  for (int i = from; i < from + count; ++i) {
    const char16_t c = s[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    v = v * 10 + (c - u'0');
  }
  return v;
}

// "yyyy-MM-dd HH:mm[...]" (also with a "T") as its minute, read without a
// zone: the wire's wall time is the key.
std::optional<qint64> wireMinute(const QString& s) {
  if (s.size() < 16 || s[4] != u'-' || s[7] != u'-' || (s[10] != u' ' && s[10] != u'T') || s[13] != u':') {
    return std::nullopt;
  }
  const int y = digits(s, 0, 4), mo = digits(s, 5, 2), d = digits(s, 8, 2), h = digits(s, 11, 2), mi = digits(s, 14, 2);
  if (y < 0 || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59) return std::nullopt;
  const QDate day(y, mo, d);
  if (!day.isValid()) return std::nullopt;
  return minuteKey(day, h * 60 + mi);
}

QString minuteLabel(int minuteOfDay) {
  const int h = minuteOfDay / 60, m = minuteOfDay % 60;
  const QChar text[5] = {QChar(u'0' + h / 10), QChar(u'0' + h % 10), QChar(u':'), QChar(u'0' + m / 10), QChar(u'0' + m % 10)};
  return QString(text, 5);
}

// Minute to values, in the order the minutes were first set.
class MinuteMap {
public:
  explicit MinuteMap(std::size_t width) : _width(width) {}
  void set(qint64 key, std::size_t slot, double value) {
    auto it = _values.find(key);
    if (it == _values.end()) {
      it = _values.insert(key, std::vector<double>(_width, kNaN));
      if (!_first) _first = key;
    }
    (*it)[slot] = value;
  }
  [[nodiscard]] bool empty() const { return _values.isEmpty(); }
  [[nodiscard]] QDate firstDay() const { return QDate::fromJulianDay(*_first / 1440); }
  // One item a minute of [from, to] of `day`, both included.
  void append(ChartItems& out, QDate day, int from, int to) const {
    const std::vector<double> none(_width, kNaN);
    for (int m = from; m <= to; ++m) {
      const auto it = _values.constFind(minuteKey(day, m));
      const std::vector<double>& v = it == _values.constEnd() ? none : *it;
      out.emplace_back(minuteLabel(m), std::vector<std::optional<double>>(v.begin(), v.end()));
    }
  }

private:
  std::size_t _width;
  QHash<qint64, std::vector<double>> _values;
  std::optional<qint64> _first;
};

QString dayText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd")); }

// "yyyy-MM-dd", followed by anything.
std::optional<QDate> parseDay(const QString& text) {
  if (text.size() < 10 || text[4] != u'-' || text[7] != u'-') return std::nullopt;
  const int y = digits(text, 0, 4), m = digits(text, 5, 2), d = digits(text, 8, 2);
  if (y < 0 || m < 0 || d < 0) return std::nullopt;
  const QDate day(y, m, d);
  if (!day.isValid()) return std::nullopt;
  return day;
}

QString dayLabel(QDate day) {
  const int m = day.month(), d = day.day();
  const QChar text[5] = {QChar(u'0' + m / 10), QChar(u'0' + m % 10), QChar(u'-'), QChar(u'0' + d / 10), QChar(u'0' + d % 10)};
  return QString(text, 5);
}

quote::KlineType klineTypeOf(Period period) {
  switch (period) {
    case Period::week:
      return quote::KlineType::week;
    case Period::month:
      return quote::KlineType::month;
    default:
      return quote::KlineType::day;
  }
}

QString periodKey(const char* what, Direction direction, Period period = Period::now) {
  return QStringLiteral("%1:%2:%3").arg(QLatin1String(what)).arg(direction == Direction::NB ? 0 : 1).arg(int(period));
}

template <class T>
QCoro::Task<void> into(QCoro::Task<T> task, T& out) {
  out = co_await std::move(task);
}

template <class T>
QCoro::Task<void> ignore(QCoro::Task<T> task) {
  (void)co_await std::move(task);
}

QCoro::Task<void> intoFlag(QCoro::Task<bool> task, std::vector<bool>& out, std::size_t i) {
  out[i] = co_await std::move(task);
}

QCoro::Task<bool> allOf(std::vector<QCoro::Task<bool>> tasks) {
  std::vector<bool> flags(tasks.size(), false);
  std::vector<QCoro::Task<void>> all;
  all.reserve(tasks.size());
  for (std::size_t i = 0; i < tasks.size(); ++i) all.push_back(intoFlag(std::move(tasks[i]), flags, i));
  QCoro::Task<void> done = async::whenAll(std::move(all));
  co_await std::move(done);
  co_return std::all_of(flags.begin(), flags.end(), [](bool b) { return b; });
}

}  // namespace

void HsgRefreshController::bind(ui::SmartRefresher* refresher) { _refresher = refresher; }

void HsgRefreshController::refreshCompleted() {
  if (_disposed) return;
  _last = true;
  ++_reports;
  if (_refresher) _refresher->refreshCompleted();
}

void HsgRefreshController::refreshFailed() {
  if (_disposed) return;
  _last = false;
  ++_reports;
  if (_refresher) _refresher->refreshFailed();
}

void HsgRefreshController::dispose() {
  _disposed = true;
  _refresher = nullptr;
}

view_model::ValueState<ChartItems>& MarketHSGConnectionStore::chart(Direction direction, Period period) {
  const bool north = direction == Direction::NB;
  switch (period) {
    case Period::day:
      return north ? northDayChartData : southDayChartData;
    case Period::week:
      return north ? northWeekChartData : southWeekChartData;
    case Period::month:
      return north ? northMonthChartData : southMonthChartData;
    default:
      return north ? northNowChartData : southNowChartData;
  }
}

MarketHSGConnectionVM::MarketHSGConnectionVM(PermissionFetch permissions, clock::Clock* clock)
    : _permissions(std::move(permissions)), _clock(clock) {}

MarketHSGConnectionVM::~MarketHSGConnectionVM() = default;

clock::Clock& MarketHSGConnectionVM::clock() const { return _clock ? *_clock : clock::defaultClock(); }

std::optional<QDateTime> MarketHSGConnectionVM::parseWireTime(const QString& text) {
  // "yyyy-MM-dd HH:mm:ss", also with a "T" and with a fraction or an offset
  // after the seconds: the wall time is what counts.
  QString t = text.trimmed();
  if (t.size() > 10 && t[10] == u'T') t[10] = u' ';
  QDateTime local = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!local.isValid()) local = QDateTime::fromString(t.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
  if (!local.isValid()) return std::nullopt;
  return QDateTime(local.date(), local.time(), connectZone());
}

QCoro::Task<void> MarketHSGConnectionVM::permissions() {
  if (_permissions) {
    QCoro::Task<void> asked = _permissions();
    co_await std::move(asked);
    co_return;
  }
  QCoro::Task<bool> asked = providers::PermissionManager::shared().fetchPermission();
  (void)co_await std::move(asked);
}

void MarketHSGConnectionVM::initState() {
  async::spawn(loadData());
  _quoteResetObserver = quote::QuoteService::addQuoteResetListener(
      [self = QPointer<MarketHSGConnectionVM>(this)](quote::MarketType) {
        if (self) async::spawn(self->loadData());
      });
}

QCoro::Task<void> MarketHSGConnectionVM::loadData() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<void> asked = permissions();
  co_await std::move(asked);
  if (!alive) co_return;
  std::vector<QCoro::Task<bool>> all;
  all.push_back(fetchMarketStatistics());
  all.push_back(loadNetTurnoverList());
  all.push_back(fetchIndustryRank());
  all.push_back(_loadRank(store().rankDirection.value()));
  all.push_back(loadKLine());
  QCoro::Task<bool> done = allOf(std::move(all));
  (void)co_await std::move(done);
}

QCoro::Task<void> MarketHSGConnectionVM::refresh() {
  const async::Alive alive = async::guard(this);
  bool ok = false;
  try {
    QCoro::Task<void> asked = permissions();
    co_await std::move(asked);
    if (!alive) co_return;
    QCoro::Task<void> index = _indexController.refreshIndex();
    co_await std::move(index);
    if (!alive) co_return;
    const Direction flow = store().moneyFlowDirection.value();
    std::vector<QCoro::Task<bool>> all;
    all.push_back(fetchMarketStatistics());
    all.push_back(loadNetTurnoverListByDirection(flow));
    all.push_back(fetchIndustryRank());
    all.push_back(_loadRank(store().rankDirection.value()));
    all.push_back(loadKLine(flow));
    QCoro::Task<bool> done = allOf(std::move(all));
    ok = co_await std::move(done);
  } catch (...) {
    ok = false;
  }
  if (!alive) co_return;
  if (ok) _refreshController.refreshCompleted();
  else _refreshController.refreshFailed();
}

int MarketHSGConnectionVM::chartRevision(Direction direction, Period period) const {
  return _chartRevisions.value(int(direction) * 4 + int(period));
}

void MarketHSGConnectionVM::writeChart(Direction direction, Period period, ChartItems items) {
  ++_chartRevisions[int(direction) * 4 + int(period)];
  store().chart(direction, period) = std::move(items);
}

void MarketHSGConnectionVM::dispose() {
  _refreshController.dispose();
  if (_quoteResetObserver) {
    _quoteResetObserver->dispose();
    _quoteResetObserver.reset();
  }
  ViewModelNotifier::dispose();
}

QCoro::Task<bool> MarketHSGConnectionVM::fetchMarketStatistics() {
  const async::Alive alive = async::guard(this);
  const QString key = QStringLiteral("statistics");
  const quint64 ticket = nextTicket(key);
  QCoro::Task<quote::QuoteResult<MarketStatisticsBean>> sent = fetchAMarketStatistics();
  auto answer = co_await std::move(sent);
  if (answer.isFailure()) co_return false;
  if (alive && isCurrent(key, ticket)) store().marketStatistics = answer.success();
  co_return true;
}

QCoro::Task<bool> MarketHSGConnectionVM::loadNetTurnoverList() {
  std::vector<QCoro::Task<bool>> both;
  both.push_back(loadNetTurnoverListByDirection(Direction::NB));
  both.push_back(loadNetTurnoverListByDirection(Direction::SB));
  QCoro::Task<bool> done = allOf(std::move(both));
  co_return co_await std::move(done);
}

QCoro::Task<bool> MarketHSGConnectionVM::loadNetTurnoverListByDirection(Direction direction) {
  const async::Alive alive = async::guard(this);
  QCoro::Task<IntradayOutcome> chain = direction == Direction::NB ? intradayNB() : intradaySB();
  const IntradayOutcome outcome = co_await std::move(chain);
  if (!alive) co_return false;
  // A newer chain of this direction brings its own date and overview.
  if (!outcome.current) co_return outcome.date.has_value();
  QCoro::Task<bool> overview = fetchFundsOverview(direction, outcome.date);
  co_return co_await std::move(overview);
}

QCoro::Task<std::optional<QDateTime>> MarketHSGConnectionVM::loadNetTurnoverListNB() {
  QCoro::Task<IntradayOutcome> chain = intradayNB();
  co_return (co_await std::move(chain)).date;
}

QCoro::Task<std::optional<QDateTime>> MarketHSGConnectionVM::loadNetTurnoverListSB() {
  QCoro::Task<IntradayOutcome> chain = intradaySB();
  co_return (co_await std::move(chain)).date;
}

std::vector<QDateTime> MarketHSGConnectionVM::getTimeKeys(const QDateTime& end, const QDateTime& start) {
  std::vector<QDateTime> keys{start};
  while (keys.back() < end) keys.push_back(keys.back().addSecs(60));
  return keys;
}

QCoro::Task<MarketHSGConnectionVM::IntradayOutcome> MarketHSGConnectionVM::intradayNB() {
  const async::Alive alive = async::guard(this);
  const QString key = periodKey("now", Direction::NB);
  const quint64 ticket = nextTicket(key);
  QCoro::Task<quote::QuoteResult<std::vector<NetTurnoverBean>>> sent = fetchNetTurnover(Direction::NB);
  auto answer = co_await std::move(sent);
  if (answer.isFailure() || answer.success().empty()) co_return IntradayOutcome{};
  const std::vector<NetTurnoverBean>& points = answer.success();
  const std::optional<QDateTime> date = parseWireTime(points.front().time);

  using Sharing = quote::QuoteResult<std::vector<quote::TimeSharingModel>>;
  Sharing shanghai{app_core::Failure(quote::QuoteError{})};
  Sharing shenzhen{app_core::Failure(quote::QuoteError{})};
  std::vector<QCoro::Task<void>> both;
  both.push_back(into(quote::KlineFetchHandler::getTimeSharingData(QStringLiteral("000001.sh"), date), shanghai));
  both.push_back(into(quote::KlineFetchHandler::getTimeSharingData(QStringLiteral("399001.sz"), date), shenzhen));
  QCoro::Task<void> done = async::whenAll(std::move(both));
  co_await std::move(done);
  if (!alive) co_return IntradayOutcome{date, false};

  const auto items = intradayItems(Direction::NB, points,
                                   {shanghai.isSuccess() ? &shanghai.success() : nullptr,
                                    shenzhen.isSuccess() ? &shenzhen.success() : nullptr},
                                   false);
  if (!items) co_return IntradayOutcome{};
  const bool current = isCurrent(key, ticket);
  if (!current) co_return IntradayOutcome{date, false};
  writeChart(Direction::NB, Period::now, *items);
  co_return IntradayOutcome{date, true};
}

QCoro::Task<MarketHSGConnectionVM::IntradayOutcome> MarketHSGConnectionVM::intradaySB() {
  const async::Alive alive = async::guard(this);
  const QString key = periodKey("now", Direction::SB);
  const quint64 ticket = nextTicket(key);
  QCoro::Task<quote::QuoteResult<std::vector<NetTurnoverBean>>> sent = fetchNetTurnover(Direction::SB);
  auto answer = co_await std::move(sent);
  if (answer.isFailure() || answer.success().empty()) co_return IntradayOutcome{};
  const std::vector<NetTurnoverBean>& points = answer.success();
  const std::optional<QDateTime> date = parseWireTime(points.front().time);

  QCoro::Task<std::optional<TradeDayType>> asked = TradeCalendar::getTradeDayType(date, core::MarketType::hk);
  const TradeDayType dayType = (co_await std::move(asked)).value_or(TradeDayType::full_day);
  if (!alive) co_return IntradayOutcome{date, false};
  if (isCurrent(key, ticket)) store().southTradeDayType = dayType;
  const bool halfDay = dayType == TradeDayType::half_day;

  QCoro::Task<quote::QuoteResult<std::vector<quote::TimeSharingModel>>> hsiSent =
      quote::KlineFetchHandler::getTimeSharingData(QStringLiteral("HSI.HK"), date);
  auto hsi = co_await std::move(hsiSent);
  if (!alive) co_return IntradayOutcome{date, false};

  const auto items = intradayItems(Direction::SB, points, {hsi.isSuccess() ? &hsi.success() : nullptr}, halfDay);
  if (!items) co_return IntradayOutcome{};
  if (!isCurrent(key, ticket)) co_return IntradayOutcome{date, false};
  writeChart(Direction::SB, Period::now, *items);
  co_return IntradayOutcome{date, true};
}

std::optional<ChartItems> MarketHSGConnectionVM::intradayItems(
    Direction direction, const std::vector<NetTurnoverBean>& points,
    const std::vector<const std::vector<quote::TimeSharingModel>*>& indexes, bool halfDay) {
  const bool north = direction == Direction::NB;
  MinuteMap map(1 + indexes.size());
  constexpr int kNoon = 12 * 60;
  for (const NetTurnoverBean& p : points) {
    const auto key = wireMinute(p.time);
    if (!key) return std::nullopt;
    // On a half day the afternoon's points are not shown (12:00:00 is).
    if (!north && halfDay) {
      const int minute = int(*key % 1440);
      if (minute > kNoon || (minute == kNoon && p.time.size() >= 19 && digits(p.time, 17, 2) > 0)) continue;
    }
    map.set(*key, 0, p.netTurnoverIn);
  }
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    if (!indexes[i]) continue;  // a failed answer contributes nothing
    for (const quote::TimeSharingModel& p : *indexes[i]) {
      const auto key = p.time ? wireMinute(*p.time) : std::nullopt;
      if (!key) return std::nullopt;
      map.set(*key, i + 1, p.price.value_or(0));
    }
  }
  ChartItems items;
  if (map.empty()) return items;
  const QDate day = map.firstDay();
  // 09:30–11:30 and 13:00–15:00 northbound; 09:30–12:00 and, unless a half
  // day, 13:00–16:00 southbound.
  items.reserve(north ? 242 : 332);
  map.append(items, day, 9 * 60 + 30, north ? 11 * 60 + 30 : kNoon);
  if (north || !halfDay) map.append(items, day, 13 * 60, north ? 15 * 60 : 16 * 60);
  return items;
}

QCoro::Task<bool> MarketHSGConnectionVM::fetchFundsOverview(Direction direction, std::optional<QDateTime> date) {
  if (!date) co_return false;
  if (direction == Direction::SB) {
    QCoro::Task<bool> south = fetchSouthFundsOVerview(*date);
    co_return co_await std::move(south);
  }
  const async::Alive alive = async::guard(this);
  const QString key = periodKey("overview", Direction::NB);
  const quint64 ticket = nextTicket(key);
  const QString d = dayText(*date);
  using Balance = quote::QuoteResult<ConnectBalanceBean>;
  using Flow = quote::QuoteResult<TurnoverFlowBean>;
  Balance shanghai{app_core::Failure(quote::QuoteError{})};
  Balance shenzhen{app_core::Failure(quote::QuoteError{})};
  Flow flow{app_core::Failure(quote::QuoteError{})};
  std::vector<QCoro::Task<void>> all;
  all.push_back(into(fetchConnectBalance(d, Direction::NB, {.market = Market::SH}), shanghai));
  all.push_back(into(fetchConnectBalance(d, Direction::NB, {.market = Market::SZ}), shenzhen));
  all.push_back(into(fetchTurnoverFlow(d, Direction::NB), flow));
  QCoro::Task<void> done = async::whenAll(std::move(all));
  co_await std::move(done);
  if (!alive) co_return true;
  const auto quota = [](const Balance& b) {
    return b.isSuccess() && !b.success().list.empty() ? b.success().list.front().surplusQuota : 0.0;
  };
  FundsOverview overview;
  overview.shanghaiRemainingQuota = quota(shanghai);
  overview.shenzhenRemainingQuota = quota(shenzhen);
  overview.northTurnover = flow.isSuccess() && !flow.success().list.empty() ? flow.success().list.front().turnover : 0.0;
  if (isCurrent(key, ticket)) {
    store().northFundsOverview = overview;
    store().northFundsDate = *date;
  }
  co_return true;
}

QCoro::Task<bool> MarketHSGConnectionVM::fetchSouthFundsOVerview(QDateTime date) {
  const async::Alive alive = async::guard(this);
  const QString key = periodKey("overview", Direction::SB);
  const quint64 ticket = nextTicket(key);
  const QString d = dayText(date);
  quote::QuoteResult<ConnectBalanceBean> balance{app_core::Failure(quote::QuoteError{})};
  quote::QuoteResult<TurnoverFlowBean> flow{app_core::Failure(quote::QuoteError{})};
  std::vector<QCoro::Task<void>> all;
  all.push_back(into(fetchConnectBalance(d, Direction::SB), balance));
  all.push_back(into(fetchTurnoverFlow(d, Direction::SB), flow));
  QCoro::Task<void> done = async::whenAll(std::move(all));
  co_await std::move(done);
  if (!alive) co_return true;
  std::optional<ConnectBalanceItem> firstBalance;
  if (balance.isSuccess() && !balance.success().list.empty()) firstBalance = balance.success().list.front();
  std::optional<TurnoverFlowItem> firstFlow;
  if (flow.isSuccess() && !flow.success().list.empty()) firstFlow = flow.success().list.front();
  if (isCurrent(key, ticket)) {
    store().southFundsOverview = FundsOverview::parse(firstBalance, firstFlow);
    store().southFundsDate = date;
  }
  co_return true;
}

QCoro::Task<bool> MarketHSGConnectionVM::loadKLine(std::optional<Direction> direction) {
  std::vector<QCoro::Task<bool>> all;
  for (Direction d : {Direction::NB, Direction::SB}) {
    if (direction && *direction != d) continue;
    for (Period p : {Period::day, Period::week, Period::month}) all.push_back(loadKLineData(d, p));
  }
  QCoro::Task<bool> done = allOf(std::move(all));
  co_return co_await std::move(done);
}

QCoro::Task<bool> MarketHSGConnectionVM::loadKLineData(Direction direction, Period period) {
  const async::Alive alive = async::guard(this);
  const QString key = periodKey("kline", direction, period);
  const quint64 ticket = nextTicket(key);
  // The Hong Kong date, read as the load starts.
  const QString today = clock().todayIn(clock::kHongKong).toString(QStringLiteral("yyyy-MM-dd"));
  const bool north = direction == Direction::NB;
  const QStringList symbols = north ? QStringList{QStringLiteral("000001.sh"), QStringLiteral("399001.sz")}
                                    : QStringList{QStringLiteral("HSI.HK")};
  using Bars = quote::QuoteResult<std::vector<quote::KlineModel>>;
  quote::QuoteResult<ConnectBalanceBean> balance{app_core::Failure(quote::QuoteError{})};
  std::vector<Bars> bars(symbols.size(), Bars{app_core::Failure(quote::QuoteError{})});
  std::vector<QCoro::Task<void>> all;
  all.push_back(into(fetchConnectBalance(today, direction, {.market = Market::ALL, .pageSize = 30, .period = period}),
                     balance));
  for (int i = 0; i < symbols.size(); ++i) {
    all.push_back(into(quote::KlineFetchHandler::getKlineData(symbols[i], today, 50, klineTypeOf(period),
                                                              quote::AdjustedMode::none),
                       bars[std::size_t(i)]));
  }
  QCoro::Task<void> done = async::whenAll(std::move(all));
  co_await std::move(done);
  if (!alive || period == Period::now) co_return true;

  std::vector<const std::vector<quote::KlineModel>*> closes;
  for (const Bars& b : bars) closes.push_back(b.isSuccess() ? &b.success() : nullptr);
  ChartItems items = periodItems(direction, balance.isSuccess() ? &balance.success() : nullptr, closes);
  if (isCurrent(key, ticket)) writeChart(direction, period, std::move(items));
  co_return true;
}

ChartItems MarketHSGConnectionVM::periodItems(Direction direction, const ConnectBalanceBean* balance,
                                              const std::vector<const std::vector<quote::KlineModel>*>& bars) {
  const std::size_t width = direction == Direction::NB ? 3 : 2;
  std::map<QDate, std::vector<double>> days;
  if (balance) {
    for (const ConnectBalanceItem& item : balance->list) {
      const auto day = parseDay(item.time);
      if (!day) continue;
      auto [it, added] = days.try_emplace(*day, width, kNaN);
      it->second[0] = item.netTurnoverIn;
    }
  }
  for (std::size_t i = 0; i < bars.size() && i + 1 < width; ++i) {
    if (!bars[i]) continue;
    for (const quote::KlineModel& bar : *bars[i]) {
      if (!bar.date || !bar.close) continue;
      const auto day = parseDay(*bar.date);
      if (!day) continue;
      // Closes of days without a balance are not shown.
      const auto it = days.find(*day);
      if (it == days.end()) continue;
      it->second[i + 1] = *bar.close;
    }
  }
  ChartItems items;
  items.reserve(days.size());
  for (const auto& [day, values] : days) {
    items.emplace_back(dayLabel(day), std::vector<std::optional<double>>(values.begin(), values.end()));
  }
  return items;
}

QCoro::Task<bool> MarketHSGConnectionVM::fetchIndustryRank() {
  std::vector<QCoro::Task<bool>> both;
  both.push_back(fetchIndustryRankByType(quote::MarketPlateType::industry));
  both.push_back(fetchIndustryRankByType(quote::MarketPlateType::concept_));
  QCoro::Task<bool> done = allOf(std::move(both));
  co_return co_await std::move(done);
}

QCoro::Task<bool> MarketHSGConnectionVM::fetchIndustryRankByType(quote::MarketPlateType type) {
  const async::Alive alive = async::guard(this);
  const bool industry = type == quote::MarketPlateType::industry;
  const QString key = industry ? QStringLiteral("plates:industry") : QStringLiteral("plates:concept");
  const quint64 ticket = nextTicket(key);
  using Page = quote::QuoteResult<quote::PlateRankPage>;
  Page rise{app_core::Failure(quote::QuoteError{})};
  Page fall{app_core::Failure(quote::QuoteError{})};
  std::vector<QCoro::Task<void>> both;
  both.push_back(into(quote::USMarketFetchHandler::getPlateRankList(type, quote::MarketType::sh, 1, 5,
                                                                     quote::StockSortType::desc),
                      rise));
  both.push_back(into(quote::USMarketFetchHandler::getPlateRankList(type, quote::MarketType::sh, 1, 5,
                                                                     quote::StockSortType::asc),
                      fall));
  QCoro::Task<void> done = async::whenAll(std::move(both));
  co_await std::move(done);
  if (!alive) co_return rise.isSuccess() && fall.isSuccess();
  const auto rateOf = [](const quote::QuoteModelPtr& m) {
    return m && m->snapshot ? m->snapshot->changeRate.value_or(0) : 0.0;
  };
  const bool current = isCurrent(key, ticket);
  if (rise.isSuccess() && current) {
    quote::QuoteModels up;
    for (const auto& m : rise.success().models) {
      if (rateOf(m) > 0) up.push_back(m);
    }
    (industry ? store().industryRiseList : store().conceptRiseList) = std::move(up);
  }
  if (fall.isSuccess() && current) {
    quote::QuoteModels down;
    for (const auto& m : fall.success().models) {
      if (rateOf(m) < 0) down.push_back(m);
    }
    (industry ? store().industryFallList : store().conceptFallList) = std::move(down);
  }
  co_return rise.isSuccess() && fall.isSuccess();
}

QCoro::Task<bool> MarketHSGConnectionVM::_loadRank(Direction direction) {
  std::vector<QCoro::Task<bool>> all;
  all.push_back(fetchNetTurnoverInRankList(direction, QStringLiteral("netTurnoverIn"), 1));
  all.push_back(fetchChangeRateRankList(direction, QStringLiteral("changeRate"), 1));
  all.push_back(fetchFallRateRankList(direction, QStringLiteral("changeRate"), 0));
  all.push_back(fetchTradedRankList(direction));
  all.push_back(fetchShareholdingsRankList(direction, QStringLiteral("sharesIncrease"), 1));
  QCoro::Task<bool> done = allOf(std::move(all));
  co_return co_await std::move(done);
}

template <class Row, class Fetch>
QCoro::Task<bool> MarketHSGConnectionVM::fetchPagedRank(Direction direction, std::optional<QString> sortField,
                                                        std::optional<int> sortType, int defaultType, const char* list,
                                                        Fetch fetch,
                                                        view_model::ValueState<std::vector<Row>> MarketHSGConnectionStore::*state) {
  const async::Alive alive = async::guard(this);
  const QString key = QLatin1String(list);
  const quint64 ticket = nextTicket(key);
  const QString field = sortType && sortField ? *sortField : QString();
  const int type = sortType.value_or(defaultType);
  auto sent = fetch(direction, 1, field, type);
  auto answer = co_await std::move(sent);
  if (answer.isFailure()) co_return false;
  // Only the latest request of the list, and only while its direction shows.
  if (alive && isCurrent(key, ticket) && store().rankDirection.value() == direction) {
    (store().*state) = answer.success().list;
  }
  co_return true;
}

QCoro::Task<bool> MarketHSGConnectionVM::fetchNetTurnoverInRankList(Direction direction, std::optional<QString> sortField,
                                                                    std::optional<int> sortType) {
  QCoro::Task<bool> t = fetchPagedRank(direction, std::move(sortField), sortType, 1, "rank:netTurnoverIn",
                                       &fetchNetTurnoverInRank, &MarketHSGConnectionStore::netTurnoverInRankList);
  co_return co_await std::move(t);
}

QCoro::Task<bool> MarketHSGConnectionVM::fetchChangeRateRankList(Direction direction, std::optional<QString> sortField,
                                                                 std::optional<int> sortType) {
  QCoro::Task<bool> t = fetchPagedRank(direction, std::move(sortField), sortType, 1, "rank:changeRate",
                                       &fetchChangeRateRank, &MarketHSGConnectionStore::changeRateRankList);
  co_return co_await std::move(t);
}

QCoro::Task<bool> MarketHSGConnectionVM::fetchFallRateRankList(Direction direction, std::optional<QString> sortField,
                                                               std::optional<int> sortType) {
  QCoro::Task<bool> t = fetchPagedRank(direction, std::move(sortField), sortType, 0, "rank:fallRate",
                                       &fetchChangeRateRank, &MarketHSGConnectionStore::fallRateRankList);
  co_return co_await std::move(t);
}

QCoro::Task<bool> MarketHSGConnectionVM::fetchShareholdingsRankList(Direction direction, std::optional<QString> sortField,
                                                                    std::optional<int> sortType) {
  QCoro::Task<bool> t = fetchPagedRank(direction, std::move(sortField), sortType, 1, "rank:sharesIncrease",
                                       &fetchShareholdingsRank, &MarketHSGConnectionStore::shareholdingsRankList);
  co_return co_await std::move(t);
}

QCoro::Task<bool> MarketHSGConnectionVM::fetchTradedRankList(Direction direction) {
  const async::Alive alive = async::guard(this);
  const QString key = QStringLiteral("rank:turnover");
  const quint64 ticket = nextTicket(key);
  QCoro::Task<quote::QuoteResult<std::vector<TradedRankBean>>> sent = fetchTradedRank(direction);
  auto answer = co_await std::move(sent);
  if (answer.isFailure()) co_return false;
  if (alive && isCurrent(key, ticket) && store().rankDirection.value() == direction) {
    store().tradedRankList = answer.success();
  }
  co_return true;
}

void MarketHSGConnectionVM::sortNetTurnoverInRankList(Direction direction, std::optional<QString> sortField,
                                                      std::optional<int> sortType) {
  async::spawn(ignore(fetchNetTurnoverInRankList(direction, std::move(sortField), sortType)));
}

void MarketHSGConnectionVM::sortChangeRateRankList(Direction direction, std::optional<QString> sortField,
                                                   std::optional<int> sortType) {
  async::spawn(ignore(fetchChangeRateRankList(direction, std::move(sortField), sortType)));
}

void MarketHSGConnectionVM::sortFallRateRankList(Direction direction, std::optional<QString> sortField,
                                                 std::optional<int> sortType) {
  async::spawn(ignore(fetchFallRateRankList(direction, std::move(sortField), sortType)));
}

void MarketHSGConnectionVM::sortShareholdingsRankList(Direction direction, std::optional<QString> sortField,
                                                      std::optional<int> sortType) {
  async::spawn(ignore(fetchShareholdingsRankList(direction, std::move(sortField), sortType)));
}

std::optional<QString> MarketHSGConnectionVM::getRankDate(int index) const {
  const MarketHSGConnectionStore& s = store();
  switch (index) {
    case 0:
      if (!s.netTurnoverInRankList->empty()) return s.netTurnoverInRankList->front().date;
      break;
    case 1:
      if (!s.changeRateRankList->empty()) return s.changeRateRankList->front().time;
      break;
    case 2:
      if (!s.fallRateRankList->empty()) return s.fallRateRankList->front().time;
      break;
    case 3:
      if (!s.tradedRankList->empty()) return s.tradedRankList->front().date;
      break;
    case 4:
      if (!s.shareholdingsRankList->empty()) return s.shareholdingsRankList->front().date;
      break;
    default:
      break;
  }
  return std::nullopt;
}

void MarketHSGConnectionVM::changeRankFlow(Direction direction) {
  store().rankDirection = direction;
  async::spawn(ignore(_loadRank(direction)));
}

void MarketHSGConnectionVM::changeMoneyFlow(Direction direction) {
  store().moneyFlowDirection = direction;
  async::spawn(ignore(loadNetTurnoverListByDirection(direction)));
}

}  // namespace qorvi::module::market::hsg

