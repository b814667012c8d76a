#include "app/quote/transverter/model_updaters.h"

#include "app/core/utils/date_time_utils.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/models/snapshot_before.h"
#include "app/quote/models/snapshot_extend.h"
#include "safe_convert/element_converters.h"

#include <stdexcept>

namespace qorvi::quote {

namespace {

CacheManager& updaterCache() { return CacheManager::shared(); }

QDateTime parseTickTime(const QString& text) {
  std::optional<QDateTime> t = core::parseIso8601(text);
  if (!t) throw std::invalid_argument("Invalid date format " + text.toStdString());
  return *t;
}

std::optional<QString> rowText(const Json& map, const char* key) {
  if (!map.is_object()) return std::nullopt;
  const auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return safe_convert::stringNullableConvert(*it);
}

void httpSnapshotUpdate(const SnapshotModel& snapshot, SnapshotHttpUpdateType type) {
  QuoteModelPtr model = updaterCache().getQuoteModel(snapshot.symbol);
  QuoteModelInnerUpdater::updateName(*model, snapshot.name);
  SnapshotExtend::updateHttpFieldsWith(*updaterCache().getSnapshot(snapshot.symbol), type, snapshot);
  updaterCache().announceChangedSymbol(snapshot.symbol);
  updaterCache().updateQuoteDiskCache(snapshot.symbol, true);
}

QuoteModelPtr rankingRowMerge(const QString& symbol, const Json& row,
                              USTradePhaseType session = USTradePhaseType::middleMarket) {
  QuoteModelPtr model = updaterCache().getQuoteModel(symbol);
  QuoteModelInnerUpdater::updateName(*model, rowText(row, "name"), rowText(row, "nameCn"), rowText(row, "nameEn"));
  if (row.is_object()) {
    std::shared_ptr<SnapshotModel> snapshot = updaterCache().getSnapshot(symbol, session);
    // A push's snapshot-before still to be read must not see these writes.
    SnapshotUndo::settleOutstanding();
    for (const auto& [key, value] : row.items()) snapshot->set(key, value, true);
    // A row brings a last without the day's range.
    SnapshotExtend::keepLastInRange(*snapshot);
    std::shared_ptr<SecurityStaticInfo> info = updaterCache().getStaticInfo(symbol);
    for (const auto& [key, value] : row.items()) info->set(key, value, false);
  }
  updaterCache().updateQuoteDiskCache(symbol, true);
  return model;
}

// The wall time of "yyyy-MM-dd HH:mm:ss[.fff]" (or with a T) as a count that
// orders like the time itself; nothing for any other form. Ticks arrive in
// this form many times a second, and building a local QDateTime for each is
// the costliest step of a tick push.
std::optional<qint64> wallTimeKey(const QString& t) {
  const qsizetype n = t.size();
  if (n != 19 && !(n >= 21 && n <= 23 && t[19] == u'.')) return std::nullopt;
  const auto number = [&t](qsizetype at, qsizetype len, int& out) {
    out = 0;
    for (qsizetype i = at; i < at + len; ++i) {
      const char16_t c = t[i].unicode();
      if (c < u'0' || c > u'9') return false;
      out = out * 10 + (c - u'0');
    }
    return true;
  };
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  if (!number(0, 4, y) || t[4] != u'-' || !number(5, 2, mo) || t[7] != u'-' || !number(8, 2, d) ||
      (t[10] != u' ' && t[10] != u'T') || !number(11, 2, h) || t[13] != u':' || !number(14, 2, mi) ||
      t[16] != u':' || !number(17, 2, s)) {
    return std::nullopt;
  }
  if (n > 19) {
    if (!number(20, n - 20, ms)) return std::nullopt;
    for (qsizetype len = n - 20; len < 3; ++len) ms *= 10;
  }
  if (!QDate::isValid(y, mo, d) || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return ((((((static_cast<qint64>(y) * 13 + mo) * 32 + d) * 24 + h) * 60 + mi) * 60 + s) * 1000) + ms;
}

// Orders two tick times: negative, zero or positive. Throws when either is no date-time.
int compareTickTimes(const QString& a, const QString& b) {
  // Ticks of one second usually share the pushed text itself.
  if (a.constData() == b.constData() && a.size() == b.size()) return 0;
  const std::optional<qint64> ka = wallTimeKey(a);
  const std::optional<qint64> kb = wallTimeKey(b);
  if (ka && kb) return *ka < *kb ? -1 : (*ka > *kb ? 1 : 0);
  const QDateTime ta = parseTickTime(a);
  const QDateTime tb = parseTickTime(b);
  return ta < tb ? -1 : (ta > tb ? 1 : 0);
}

bool sameTick(const TradeModel& a, const TradeModel& b) {
  if (a.tickerId && b.tickerId) return *a.tickerId == *b.tickerId;
  return a.price == b.price && a.volume == b.volume && a.directionCode == b.directionCode;
}

}  // namespace

// --- HTTP results ---

void QuoteModelUpdater::updateBaseQuote(const QuoteModel& m, std::optional<USTradePhaseType> session) {
  QuoteModelPtr cached = updaterCache().getQuoteModel(m.symbol);
  QuoteModelInnerUpdater::updateName(*cached, m.name, m.nameCn, m.nameEn, true);
  if (m.snapshot) {
    if (!session) {
      updateBaseSnapshot(m.symbol, *m.snapshot);
    } else if (m.snapshot->sessionId &&
               USTradePhaseTypeExtend::fromValue(m.snapshot->sessionId) == *session) {
      updateBaseSnapshot(m.symbol, *m.snapshot, *session);
    }
  }
  updaterCache().updateQuoteDiskCache(m.symbol, true);
}

void QuoteModelUpdater::updateBaseSnapshot(const QString& symbol, const SnapshotModel& snapshot,
                                           USTradePhaseType sessionId) {
  SnapshotExtend::updateHttpFieldsWith(*updaterCache().getSnapshot(symbol, sessionId), SnapshotHttpUpdateType::base,
                                       snapshot);
}

void QuoteModelUpdater::updateExtendQuote(const SnapshotModel& s) { httpSnapshotUpdate(s, SnapshotHttpUpdateType::extend); }
void QuoteModelUpdater::updateIndexQuote(const SnapshotModel& s) { httpSnapshotUpdate(s, SnapshotHttpUpdateType::Index); }
void QuoteModelUpdater::updateWarrantQuote(const SnapshotModel& s) {
  httpSnapshotUpdate(s, SnapshotHttpUpdateType::warrant);
}
void QuoteModelUpdater::updateConstituentQuote(const SnapshotModel& s) {
  httpSnapshotUpdate(s, SnapshotHttpUpdateType::constituent);
}

std::shared_ptr<SecurityStaticInfo> QuoteModelUpdater::updateSecurityStaticInfo(const SecurityStaticInfo& info) {
  QuoteModelPtr model = updaterCache().getQuoteModel(info.symbol);
  QuoteModelInnerUpdater::updateName(*model, info.name, info.nameCn, info.nameEn, true);
  Json j = info.toJson();
  j.erase("type");
  j.erase("typeName");
  std::shared_ptr<SecurityStaticInfo> cached = updaterCache().getStaticInfo(info.symbol);
  for (const auto& [key, value] : j.items()) cached->set(key, value, true);
  updaterCache().updateQuoteDiskCache(info.symbol, true);
  return cached;
}

QuoteModelPtr QuoteModelUpdater::updateWithStockRank(const StockListModel& row, USTradePhaseType session) {
  return rankingRowMerge(row.symbol, row.toJson(), session);
}
QuoteModelPtr QuoteModelUpdater::updateWithPlateRank(const PlateListModel& row) {
  return rankingRowMerge(row.symbol, row.toJson());
}
QuoteModelPtr QuoteModelUpdater::updateWithETFRank(const ETFRankListModel& row) {
  return rankingRowMerge(row.symbol, row.toJson());
}
QuoteModelPtr QuoteModelUpdater::updateWithETFList(const QString& symbol, const Json& row) {
  return rankingRowMerge(symbol, row);
}

void QuoteModelUpdater::updateMarketPremium(const MarketPremiumModel& m) {
  QuoteModelInnerUpdater::set(*updaterCache().getQuoteModel(m.symbol), "marketPremium",
                              std::make_shared<MarketPremiumModel>(m));
}

void QuoteModelUpdater::updateABPremium(const ABPremiumModel& m) {
  const QString symbol = m.symbol.value_or(QString());
  QuoteModelInnerUpdater::set(*updaterCache().getQuoteModel(symbol), "abPremium", std::make_shared<ABPremiumModel>(m));
}

void QuoteModelUpdater::updateTradeList(const QString& symbol, const std::vector<TradeModel>& ticks) {
  std::vector<TradeModel>& list = updaterCache().getTradeTickerList(symbol);
  list.assign(ticks.begin(), ticks.end());
}

void QuoteModelUpdater::updateCapitalFlowList(const QString& symbol, const std::vector<CapitalFlowModel>& flows) {
  std::vector<CapitalFlowModel>& list = updaterCache().getCapitalFlowList(symbol);
  list.assign(flows.begin(), flows.end());
}

void QuoteModelUpdater::updateBrokerStatistics(const QString& symbol, const BrokerStatistics& statistics) {
  QuoteModelInnerUpdater::set(*updaterCache().getQuoteModel(symbol), "brokerStatistics",
                              std::make_shared<BrokerStatistics>(statistics));
}

QuoteModelPtr QuoteModelUpdater::updateMarginRatio(const QString& symbol, const Json& value) {
  QuoteModelPtr model = updaterCache().getQuoteModel(symbol);
  QuoteModelInnerUpdater::set(*model, "marginRatio", value, true);
  return model;
}

// --- Pushes ---

std::shared_ptr<SecurityStaticInfo> MessageModelUpdater::updateStockStatusWith(const QString& symbol,
                                                                               std::optional<qint64> marketStatus,
                                                                               std::optional<qint64> securityStatus,
                                                                               std::optional<qint64> ipoStatus) {
  const auto code = [](std::optional<qint64> v) { return v ? Json(static_cast<std::int64_t>(*v)) : Json(); };
  std::shared_ptr<SecurityStaticInfo> info = updaterCache().getStaticInfo(symbol);
  info->set("securityStatus", code(securityStatus));
  info->set("marketStatus", code(marketStatus));
  info->set("ipoStatus", code(ipoStatus));
  updaterCache().updateQuoteDiskCache(symbol);
  return info;
}

bool MessageModelUpdater::updateOrderWithModel(const OrderModel& pushed) {
  if (!pushed.symbol) return false;
  std::shared_ptr<OrderModel> order = updaterCache().getOrderModel(*pushed.symbol);
  order->bidList = pushed.bidList;
  order->askList = pushed.askList;
  return true;
}

void MessageModelUpdater::updateBrokerWithModel(const BrokerListModel& pushed) {
  if (!pushed.symbol) return;
  std::shared_ptr<BrokerListModel> broker = updaterCache().getBrokerModel(*pushed.symbol);
  broker->buy = pushed.buy;
  broker->sell = pushed.sell;
}

bool MessageModelUpdater::updateTradeTickerModel(const TradeModel& tick) {
  if (!tick.symbol) return false;
  std::vector<TradeModel>& list = updaterCache().getTradeTickerList(*tick.symbol);
  if (list.empty()) {
    if (!tick.time) return false;
    list.push_back(tick);
    return true;
  }
  const TradeModel& last = list.back();
  if (!tick.time || !last.time) return false;
  const int order = compareTickTimes(*tick.time, *last.time);
  if (order > 0) {
    list.push_back(tick);
  } else if (order == 0) {
    if (sameTick(tick, last)) list.back() = tick;
    else list.push_back(tick);
  }
  if (list.size() > 40) list.erase(list.begin(), list.begin() + 20);
  return true;
}

void MessageModelUpdater::updateCapitalFlowWithModel(const CapitalFlowModel& flow) {
  if (!flow.symbol) return;
  std::vector<CapitalFlowModel>& list = updaterCache().getCapitalFlowList(*flow.symbol);
  if (list.empty()) {
    if (flow.date) list.push_back(flow);
    return;
  }
  if (!flow.date || !list.back().date) return;
  const QDateTime incoming = parseTickTime(*flow.date);
  const QDateTime previous = parseTickTime(*list.back().date);
  if (incoming > previous) list.push_back(flow);
  else if (incoming == previous) list.back() = flow;
}

}  // namespace qorvi::quote
