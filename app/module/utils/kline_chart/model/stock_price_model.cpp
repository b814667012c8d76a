#include "app/module/utils/kline_chart/model/stock_price_model.h"

#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/base/trade_calendar.h"
#include "app/module/utils/kline_chart/model/on_thread_pool.h"
#include "app/providers/account_manager.h"
#include "app/quote/http/http_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/when_all.h"
#include "clock/clock.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace qorvi::kline {

namespace {

// A double written as a number or as text; nothing for anything else.
std::optional<double> readDouble(const Json& item, const char* key) {
  const auto it = item.find(key);
  if (it == item.end()) return std::nullopt;
  if (it->is_number()) return it->get<double>();
  if (it->is_string()) {
    bool ok = false;
    const double value = json::qstr(*it).trimmed().toDouble(&ok);
    if (ok) return value;
  }
  return std::nullopt;
}

double lenientDouble(const Json& item, const char* key) { return readDouble(item, key).value_or(kNaN); }

// A readable value that is a real amount ("nan" and "inf" texts read as doubles).
std::optional<double> finiteDouble(const Json& item, const char* key) {
  const std::optional<double> value = readDouble(item, key);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// The text of a value, numbers included.
QString textOf(const Json& value) {
  if (value.is_string()) return json::qstr(value);
  if (value.is_null()) return {};
  return QString::fromStdString(value.dump());
}

// A bar time as the server writes it: the market's wall time. A text that names
// a zone or an offset is moved to UTC first; naive texts stay as written.
std::optional<QDateTime> parseBarTime(const QString& text) {
  if (std::optional<QDateTime> fast = fixedFormatKlineTime(text)) return fast;
  const QString trimmed = text.trimmed();
  static const QStringList kFormats{QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
                                    QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-MM-ddTHH:mm:ss")};
  for (const QString& format : kFormats) {
    const QDateTime parsed = QDateTime::fromString(trimmed, format);
    if (parsed.isValid()) return klineTime(parsed.date(), parsed.time());
  }
  const QDateTime iso = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
  if (iso.isValid()) {
    const QDateTime wall = iso.timeSpec() == Qt::LocalTime ? iso : iso.toUTC();
    return klineTime(wall.date(), wall.time());
  }
  return std::nullopt;
}

core::MarketType marketTypeOf(KlineMarket market) {
  switch (market) {
    case KlineMarket::hk:
      return core::MarketType::hk;
    case KlineMarket::us:
      return core::MarketType::us;
    case KlineMarket::sh:
      return core::MarketType::sh;
    case KlineMarket::sz:
      return core::MarketType::sz;
  }
  return core::MarketType::unknown;
}

}  // namespace

QString dayKey(QDate day) { return QStringLiteral("%1_%2_%3").arg(day.year()).arg(day.month()).arg(day.day()); }

StockPriceModel::StockPriceModel(SetState setState, QString apiVersion) : setState(std::move(setState)) {
  state.apiVersion = std::move(apiVersion);
}

// ---- service ----

KlineList StockPriceModel::_Service::klineJsonToVo(const Json& answer, const KlineReq& req) {
  int skipped = 0;
  KlineList bars = klineJsonToVo(answer, req, skipped);
  logSkipped(req, skipped, std::size_t(skipped) + bars.size());
  return bars;
}

void StockPriceModel::_Service::logSkipped(const KlineReq& req, int skipped, std::size_t items) {
  if (skipped <= 0) return;
  app_core::QORVLog::warning(QStringLiteral("kline %1 %2: skipped %3 unreadable item(s) of %4")
                                 .arg(req.symbol, klineTypeName(req.type))
                                 .arg(skipped)
                                 .arg(items));
}

KlineList StockPriceModel::_Service::klineJsonToVo(const Json& answer, const KlineReq& req, int& skipped) {
  skipped = 0;
  KlineList bars;
  if (!answer.is_object()) return bars;
  const auto code = answer.find("code");
  if (code == answer.end() || !code->is_string() || json::qstr(*code) != QLatin1String("200")) return bars;
  const auto body = answer.find("body");
  if (body == answer.end()) return bars;
  const bool trend = req.isTrendOrTrendFive();
  const Json* items = nullptr;
  if (trend) {
    items = &*body;
  } else {
    if (!body->is_object()) return bars;
    const auto list = body->find("list");
    if (list == body->end()) return bars;
    items = &*list;
  }
  if (!items->is_array() || items->empty()) return bars;

  bars.reserve(items->size());
  double previousPrice = kNaN;
  for (const Json& item : *items) {
    if (!item.is_object()) {
      ++skipped;
      continue;
    }
    const auto timeValue = item.find(trend ? "time" : "date");
    const std::optional<QDateTime> time =
        timeValue == item.end() ? std::nullopt : parseBarTime(textOf(*timeValue));
    if (!time) {
      ++skipped;
      continue;
    }
    if (trend) {
      const std::optional<double> price = readDouble(item, "price");
      const std::optional<double> change = readDouble(item, "change");
      if (!price || !change) {
        ++skipped;
        continue;
      }
      // The reference of a point is the point before it; the first one's is
      // where its change started from.
      const double preClose = std::isnan(previousPrice) ? *price + *change : previousPrice;
      bars.push_back(std::make_shared<const KlineVO>(
          KlineVO::fromTrend(*time, *price, *change, lenientDouble(item, "changeRate"), lenientDouble(item, "avgPrice"),
                             lenientDouble(item, "volume"), lenientDouble(item, "amount"), preClose)));
      previousPrice = *price;
      continue;
    }
    // A candle without a readable close, high or low is left out as a whole:
    // kept as a gap it would void every moving indicator after it.
    const std::optional<double> close = finiteDouble(item, "close");
    const std::optional<double> high = finiteDouble(item, "high");
    const std::optional<double> low = finiteDouble(item, "low");
    if (!close || !high || !low) {
      ++skipped;
      continue;
    }
    KlineVO bar(*time, *high, *low, lenientDouble(item, "open"), *close, lenientDouble(item, "preClose"),
                lenientDouble(item, "volume"), lenientDouble(item, "amount"));
    // The turnover rate is optional: an unreadable one leaves the bar without it.
    if (const std::optional<double> rate = finiteDouble(item, "turnoverRate")) bar.turnoverRate = *rate;
    bars.push_back(std::make_shared<const KlineVO>(std::move(bar)));
  }
  std::stable_sort(bars.begin(), bars.end(), [](const KlineVOPtr& a, const KlineVOPtr& b) { return a->time < b->time; });
  return bars;
}

TradeDayType StockPriceModel::_Service::tradeDayTypeFormJson(const Json& answer) {
  if (!answer.is_object()) return TradeDayType::full;
  const auto success = answer.find("success");
  if (success == answer.end() || !success->is_boolean() || !success->get<bool>()) return TradeDayType::full;
  const auto result = answer.find("result");
  if (result == answer.end() || !result->is_object()) return TradeDayType::full;
  const auto status = result->find("tradeStatus");
  if (status == result->end() || !status->is_string()) return TradeDayType::full;
  return json::qstr(*status) == QLatin1String("H") ? TradeDayType::half : TradeDayType::full;
}

std::optional<BSTPointVO> StockPriceModel::_Service::bstPointFromJson(const Json& item, bool isMinute) {
  if (!item.is_object()) return std::nullopt;
  auto text = [&](const char* key) {
    const auto it = item.find(key);
    return it == item.end() ? QString() : textOf(*it);
  };
  const QDateTime parsed =
      QDateTime::fromString(text("orderTime").trimmed(),
                            isMinute ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd"));
  if (!parsed.isValid()) return std::nullopt;
  BSTPointVO point;
  point.accountNo = text("accountNo");
  point.ccy = text("ccy");
  point.orderSide = text("orderSide");
  point.orderTime = klineTime(parsed.date(), parsed.time());
  point.stockCode = text("stockCode");
  return point;
}

// ---- api ----

QCoro::Task<KlineList> StockPriceModel::_Api::fetchKlineData(KlineReq req) const {
  const QString path = QStringLiteral("/%1/chart/%2")
                           .arg(_model.state.apiVersion,
                                req.isTrendOrTrendFive() ? QStringLiteral("trend") : QStringLiteral("kline/list"));
  const QString market = req.symbol.mid(req.symbol.lastIndexOf(u'.') + 1);
  try {
    const std::optional<quote::HttpResult> result =
        co_await quote::QuoteHttpClient::post(market, path, req.toJson());
    if (!result || !*result || (*result)->statusCode != 200 || !(*result)->data) co_return KlineList{};
    // Hundreds of bars take a millisecond to read: not on the UI thread.
    // The bars and how many items were left out.
    // Handed over outside the await: GCC destroys temporaries of an await
    // expression twice.
    const auto reading = onThreadPool([answer = (*result)->data, req]() -> std::pair<KlineList, int> {
      int skipped = 0;
      KlineList bars = _Service::klineJsonToVo(*answer, req, skipped);
      return {std::move(bars), skipped};
    });
    const std::shared_ptr<std::pair<KlineList, int>> read = co_await reading;
    _Service::logSkipped(req, read->second, std::size_t(read->second) + read->first.size());
    co_return std::move(read->first);
  } catch (const std::exception& error) {
    app_core::QORVLog::warning(QStringLiteral("kline %1: %2").arg(req.symbol, QString::fromUtf8(error.what())));
    co_return KlineList{};
  }
}

QCoro::Task<std::vector<BSTPointVO>> StockPriceModel::_Api::fetchBSTPoints(QString symbol, bool isMinute) const {
  const auto& account = providers::AccountManager::shared().account();
  Json body = Json::object();
  body["accountNo"] = json::str(account ? account->accountNo : QString());
  body["stockCode"] = json::str(symbol);
  std::vector<BSTPointVO> points;
  try {
    const app_core::request::HttpResult result = co_await core::TradeHttpClient::post(
        isMinute ? QStringLiteral("/account/loadPointMin/v1") : QStringLiteral("/account/loadPointDate/v1"),
        std::move(body));
    if (!result || result->statusCode != 200 || !result->data) co_return points;
    const Json& answer = *result->data;
    if (!answer.is_object()) co_return points;
    const auto resultIt = answer.find("result");
    if (resultIt == answer.end() || !resultIt->is_object()) co_return points;
    const auto output = resultIt->find("output");
    if (output == resultIt->end() || !output->is_array()) co_return points;
    for (const Json& item : *output) {
      if (auto point = _Service::bstPointFromJson(item, isMinute)) points.push_back(std::move(*point));
    }
  } catch (const std::exception& error) {
    app_core::QORVLog::warning(QStringLiteral("trade points %1: %2").arg(symbol, QString::fromUtf8(error.what())));
    points.clear();
  }
  co_return points;
}

QCoro::Task<std::optional<TradeDayType>> StockPriceModel::_Api::fetchTradeDayType(QDate day,
                                                                                   KlineMarket market) const {
  // The day as midnight in the market's own zone: bar dates are the market's.
  const QDateTime midnight(day, QTime(0, 0), clock::timeZone(marketZone(market)));
  try {
    const std::optional<module::TradeDayType> kind =
        co_await module::TradeCalendar::getTradeDayType(midnight, marketTypeOf(market));
    if (!kind) co_return std::nullopt;
    co_return *kind == module::TradeDayType::half_day ? TradeDayType::half : TradeDayType::full;
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

// ---- actions ----

QCoro::Task<KlineBarsPtr> StockPriceModel::_Action::fetchKlineData(KlineReq req) {
  StockPriceModel& model = _model;
  const async::Alive alive = model.lifetime.watch();
  // A list set or asked for after this one (the next period's, answered
  // first) stays: an older answer landing late must not replace it.
  const async::Generation::Ticket ticket = model.listGeneration.next();
  KlineList bars = co_await model.api.fetchKlineData(std::move(req));
  auto list = std::make_shared<const KlineBars>(std::move(bars));
  if (!alive || !ticket.isCurrent()) co_return list;
  model.state.refreshedKlineData.reset();
  model.state.klineData = list;
  co_return list;
}

void StockPriceModel::_Action::setLatestKline(KlineVOPtr bar) {
  _model.state.previousLatestKline = std::move(_model.state.latestKline);
  _model.state.latestKline = std::move(bar);
  _model.notify();
}

QCoro::Task<std::map<qint64, BSTPointVO>> StockPriceModel::_Action::fetchBSTPoints(KlineReq req) {
  StockPriceModel& model = _model;
  const async::Alive alive = model.lifetime.watch();
  const std::vector<BSTPointVO> points = co_await model.api.fetchBSTPoints(req.symbol, req.isTrend());
  std::map<qint64, BSTPointVO> byTime;
  for (const BSTPointVO& point : points) byTime.insert_or_assign(point.orderTime.toMSecsSinceEpoch(), point);
  if (alive) model.state.bstPoints = byTime;
  co_return byTime;
}

QCoro::Task<std::map<QDate, TradeDayType>> StockPriceModel::_Action::fetchTradeDayType(std::vector<QDate> days,
                                                                                      KlineMarket market) {
  StockPriceModel& model = _model;
  const async::Alive alive = model.lifetime.watch();
  std::vector<QCoro::Task<std::optional<TradeDayType>>> lookups;
  lookups.reserve(days.size());
  for (const QDate& day : days) lookups.push_back(model.api.fetchTradeDayType(day, market));
  const std::vector<std::optional<TradeDayType>> answers = co_await async::whenAll(std::move(lookups));
  std::map<QDate, TradeDayType> kinds;
  for (std::size_t i = 0; i < days.size(); ++i) {
    // A failure is `full` for this load only; the calendar asks again next time.
    const TradeDayType kind = answers[i].value_or(TradeDayType::full);
    kinds[days[i]] = kind;
    if (alive) model.state.tradeDayType = kind;
  }
  co_return kinds;
}

void StockPriceModel::_Action::setKlineData(KlineBarsPtr list) {
  if (!list) list = std::make_shared<const KlineBars>();
  (void)_model.listGeneration.next();
  _model.state.refreshedKlineData.reset();
  _model.state.klineData = std::move(list);
  _model.notify();
}

QCoro::Task<KlineList> StockPriceModel::_Action::fetchMoreKlineData(KlineReq req, std::optional<QDateTime> before) {
  StockPriceModel& model = _model;
  QDateTime from;
  if (before) {
    from = *before;
  } else {
    if (model.state.klineData->empty()) co_return KlineList{};
    from = model.state.klineData->front()->time;
  }
  req.dateTime = from.addSecs(-60);
  const async::Alive alive = model.lifetime.watch();
  const async::Generation::Ticket ticket = model.listGeneration.next();
  KlineList fetched = co_await model.api.fetchKlineData(std::move(req));
  // A reload (or another load-more) replaced the list meanwhile: these bars
  // belong to a list that is gone.
  if (!alive || !ticket.isCurrent() || fetched.empty()) co_return KlineList{};
  KlineList merged;
  merged.reserve(fetched.size() + model.state.klineData->size());
  merged.insert(merged.end(), fetched.begin(), fetched.end());
  merged.insert(merged.end(), model.state.klineData->begin(), model.state.klineData->end());
  model.state.klineData = std::make_shared<const KlineBars>(std::move(merged));
  model.state.refreshedKlineData.reset();
  co_return fetched;
}

KlineBarsPtr withBSTPoints(const KlineBarsPtr& bars, const std::map<qint64, BSTPointVO>& points) {
  if (!bars || points.empty()) return bars;
  std::optional<KlineList> marked;
  for (std::size_t i = 0; i < bars->size(); ++i) {
    const KlineVOPtr& bar = (*bars)[i];
    if (bar->isPlaceholder) continue;
    const auto it = points.find(bar->time.toMSecsSinceEpoch());
    if (it == points.end()) continue;
    if (!marked) marked = bars->toList();
    auto copy = std::make_shared<KlineVO>(*bar);
    copy->bstPoint = it->second;
    (*marked)[i] = std::move(copy);
  }
  return marked ? std::make_shared<const KlineBars>(std::move(*marked)) : bars;
}

QCoro::Task<KlineBarsPtr> appendBSTPoints(StockPriceModel& model, KlineBarsPtr bars, KlineReq req, bool reload) {
  if (!req.isTrend() && !req.isDayKLine()) co_return bars;
  if (!providers::AccountManager::shared().isAccountLogin()) co_return bars;
  const async::Alive alive = model.lifetime.watch();
  std::map<qint64, BSTPointVO> points;
  if (reload) {
    points = co_await model.action.fetchBSTPoints(req);
    if (!alive) co_return bars;
  } else {
    points = model.state.bstPoints;
  }
  KlineBarsPtr marked = withBSTPoints(bars, points);
  if (marked != bars && model.state.klineData == bars) {
    model.state.klineData = marked;
    model.notify();
  }
  co_return marked;
}

}  // namespace qorvi::kline
