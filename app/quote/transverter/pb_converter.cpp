#include "app/quote/transverter/pb_converter.h"

#include "app/quote/_proto/common/common_push.pb.h"
#include "app/quote/_proto/hk/hk_push.pb.h"
#include "app/quote/_proto/hs/hs_push.pb.h"
#include "app/quote/_proto/us/us_push.pb.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/models/push_text.h"
#include "app/quote/models/snapshot_extend.h"
#include "app/quote/transverter/model_updaters.h"
#include "app_core/log/qorv_log.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace qorvi::quote {

using app_core::LogLevel;
using app_core::QORVLog;

namespace {

namespace gpb = google::protobuf;

QString pbText(const std::string& s) { return pushText(s); }
QString pbSymbol(const std::string& s) { return pushSymbol(s); }

// The one object of each message kind this thread decodes into.
template <class M>
M& reusable() {
  thread_local M message;
  return message;
}

// The code a frame was read by (its first field) while that frame is decoded.
thread_local const QByteArrayView* tFirstFieldCode = nullptr;

// The frame decoded into the kind's reused object; throws on a malformed frame.
template <class M>
const M& decodeAs(QByteArrayView bytes) {
  M& m = reusable<M>();
  m.Clear();
  const bool parsed = m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
  if (const QByteArrayView* code = std::exchange(tFirstFieldCode, nullptr)) {
    // Read by its first field only: the full parse vouches for the rest.
    bool same = false;
    if constexpr (requires { m.protocol(); }) {
      same = parsed && QByteArrayView(m.protocol().data(), static_cast<qsizetype>(m.protocol().size())) == *code;
    }
    if (!same) throw PBConverter::FirstFieldRefuted{};
  }
  if (!parsed) throw std::runtime_error("Protocol message could not be parsed as " + m.GetTypeName());
  return m;
}

// Runs a converter; whatever it throws is logged with its prefix and gives nothing.
template <class F>
auto guarded(const char* prefix, F&& convert) -> decltype(convert()) {
  try {
    return convert();
  } catch (const PBConverter::FirstFieldRefuted&) {
    throw;
  } catch (const std::exception& e) {
    QORVLog::error(QString::fromUtf8(prefix) + QString::fromUtf8(e.what()));
  } catch (...) {
    QORVLog::error(QString::fromUtf8(prefix) + QStringLiteral("unknown error"));
  }
  return {};
}

// A log record with a message's text form, built only when it will be written.
void logMessage(LogLevel level, const char* prefix, const gpb::Message& message) {
  if (!QORVLog::enabled(level)) return;
  QORVLog::log(QString::fromUtf8(prefix) + pbText(message.ShortDebugString()), level);
}

// The record's text is made only when its level is written.
template <class Text>
void logText(LogLevel level, Text&& text) {
  if (QORVLog::enabled(level)) QORVLog::log(text(), level);
}

CacheManager& converterCache() { return CacheManager::shared(); }

SnapshotPair mergeSnapshot(const gpb::Message& message, const QString& symbol, SnapshotUpdateType type,
                           USTradePhaseType session = USTradePhaseType::middleMarket) {
  // Marked for the next write to disk in the same lookup.
  std::shared_ptr<SnapshotModel> cached = converterCache().getSnapshotMarkingDirty(symbol, session);
  // The copy from before is made only if an observer asks for it.
  std::shared_ptr<SnapshotUndo> undo = SnapshotUndo::begin(cached);
  SnapshotExtend::updateFieldsWith(*cached, type, message, undo.get());
  return SnapshotPair{std::move(cached), SnapshotBefore(std::move(undo))};
}

// Snapshot-type pushes whose required fields are `symbol` alone or with `time`.
template <class M>
std::optional<SnapshotPair> plainSnapshot(QByteArrayView bytes, SnapshotUpdateType type, bool needsTime,
                                          const char* successLog) {
  const M& m = decodeAs<M>(bytes);
  if (!m.has_symbol()) return std::nullopt;
  if constexpr (requires { m.has_time(); }) {
    if (needsTime && !m.has_time()) return std::nullopt;
  }
  SnapshotPair pair = mergeSnapshot(m, pbSymbol(m.symbol()), type);
  logMessage(LogLevel::verbose, successLog, m);
  return pair;
}

template <class M>
KlineModel klineOf(const M& m) {
  KlineModel k;
  k.symbol = pbSymbol(m.symbol());
  k.date = pbText(m.date());
  k.open = m.open();
  k.high = m.high();
  k.low = m.low();
  k.close = m.close();
  k.preClose = m.preclose();
  k.change = m.change();
  k.changeRate = m.changerate();
  k.volume = static_cast<qint64>(m.volume());
  k.amount = m.amount();
  k.turnoverRate = m.turnoverrate();
  k.typeCode = static_cast<qint64>(m.type());
  k.candleModeCode = static_cast<qint64>(m.candlemode());
  return k;
}

template <class M>
std::optional<KlineModel> decodeKlineOf(QByteArrayView bytes, const char* successLog) {
  const M& m = decodeAs<M>(bytes);
  if (!m.has_symbol() || !m.has_date()) return std::nullopt;
  KlineModel k = klineOf(m);
  logText(LogLevel::verbose, [&] { return QString::fromUtf8(successLog) + *k.symbol; });
  return k;
}

template <class M>
TimeSharingModel trendOf(const M& m) {
  TimeSharingModel t;
  t.symbol = pbSymbol(m.symbol());
  t.time = pbText(m.time());
  t.price = m.price();
  t.avgPrice = m.avgprice();
  t.change = m.change();
  t.changeRate = m.changerate();
  t.volume = static_cast<qint64>(m.volume());
  t.amount = m.amount();
  t.trendTypeCode = static_cast<qint64>(m.trendtype());
  return t;
}

template <class M, class F>
OrderModel bookOf(const M& m, F level) {
  OrderModel o;
  o.time = pbText(m.time());
  o.symbol = pbSymbol(m.symbol());
  o.bidList.reserve(static_cast<std::size_t>(m.bidlist_size()));
  for (const auto& item : m.bidlist()) o.bidList.push_back(level(item));
  o.askList.reserve(static_cast<std::size_t>(m.asklist_size()));
  for (const auto& item : m.asklist()) o.askList.push_back(level(item));
  return o;
}

template <class M>
std::shared_ptr<SecurityStaticInfo> stockStatusOf(QByteArrayView bytes) {
  const M& m = decodeAs<M>(bytes);
  if (!m.has_symbol()) return nullptr;
  const auto code = [](bool present, quint32 v) {
    return present ? std::optional<qint64>(static_cast<qint64>(v)) : std::nullopt;
  };
  std::optional<qint64> ipo;
  if constexpr (requires { m.has_ipostatus(); }) ipo = code(m.has_ipostatus(), m.ipostatus());
  return MessageModelUpdater::updateStockStatusWith(pbSymbol(m.symbol()), code(m.has_marketstatus(), m.marketstatus()),
                                                    code(m.has_securitystatus(), m.securitystatus()), ipo);
}

// The fields every market's tick carries, and those only some send.
template <class M>
TradeModel tradeOf(const M& m) {
  TradeModel t;
  t.symbol = pbSymbol(m.symbol());
  t.name = pbText(m.name());
  t.time = pbText(m.time());
  t.price = m.price();
  t.volume = static_cast<qint64>(m.volume());
  if constexpr (requires { m.tickerid(); }) t.tickerId = static_cast<qint64>(m.tickerid());
  if constexpr (requires { m.type(); }) t.typeCode = pbText(m.type());
  if constexpr (requires { m.cancelflag(); }) t.cancelFlagCode = pbText(m.cancelflag());
  t.directionCode = pbText(m.direction());
  return t;
}

template <class R, class H, class S, class U>
R byMarket(MarketType market, const char* what, H&& hk, S&& hs, U&& us) {
  switch (market) {
    case MarketType::hk: return hk();
    case MarketType::us: return us();
    case MarketType::sh:
    case MarketType::sz: return hs();
    case MarketType::unknown: break;
  }
  QORVLog::error(QString::fromUtf8(what) + QStringLiteral(": no converter for market ") + utils::enumText(market));
  return {};
}

}  // namespace

// --- Hong Kong ---

std::optional<SnapshotPair> HKPBConverter::decodeSnapshot(QByteArrayView bytes) {
  return guarded("decodeSnapshot，MARKET: HK ", [&] {
    return plainSnapshot<pb::hk::Snap>(bytes, SnapshotUpdateType::hkBase, true,
                                       "THE SNAPSHOT HAS BEEN UPDATED，MARKET: HK ");
  });
}

std::optional<SnapshotPair> HKPBConverter::decodeExtendSnapshot(QByteArrayView bytes) {
  return guarded("decodeExtendSnapshot: HK ", [&] {
    return plainSnapshot<pb::hk::ExtendSnap>(bytes, SnapshotUpdateType::hkExtend, false,
                                             "Extend snapshot updated, MARKET: HK ");
  });
}

std::optional<SnapshotPair> HKPBConverter::decodeIndexQuote(QByteArrayView bytes) {
  return guarded("decodeIndexQuote，MARKET: HK ", [&] {
    return plainSnapshot<pb::hk::IndexQuote>(bytes, SnapshotUpdateType::hkIndex, true,
                                             "Index quote updated, MARKET: HK ");
  });
}

std::optional<SnapshotPair> HKPBConverter::decodeWarrantQuote(QByteArrayView bytes) {
  return guarded("decodeWarrantQuote: HK ", [&] {
    return plainSnapshot<pb::hk::WarrantQuote>(bytes, SnapshotUpdateType::warrant, false,
                                               "Warrant quote updated, MARKET: HK ");
  });
}

std::optional<TradeModel> HKPBConverter::decodeTradeData(QByteArrayView bytes) {
  return guarded("decodeTradeData: HK ", [&]() -> std::optional<TradeModel> {
    const auto& m = decodeAs<pb::hk::Trade>(bytes);
    if (!m.has_symbol() || !m.has_time()) return std::nullopt;
    TradeModel t = tradeOf(m);
    MessageModelUpdater::updateTradeTickerModel(t);
    logText(LogLevel::verbose, [&] { return QStringLiteral("Trade converted, MARKET: HK ") + *t.symbol; });
    return t;
  });
}

std::optional<OrderModel> HKPBConverter::decodeOrderData(QByteArrayView bytes) {
  return guarded("decodeOrderData: HK ", [&]() -> std::optional<OrderModel> {
    const auto& m = decodeAs<pb::hk::OrderStr>(bytes);
    if (!m.has_time() || !m.has_symbol()) return std::nullopt;
    OrderModel o = bookOf(m, &OrderListElement::fromHKGM);
    MessageModelUpdater::updateOrderWithModel(o);
    logText(LogLevel::verbose, [&] { return QStringLiteral("Order book converted, MARKET: HK ") + *o.symbol; });
    return o;
  });
}

std::optional<TimeSharingModel> HKPBConverter::decodeTimeSharing(QByteArrayView bytes) {
  return guarded("decodeTimeSharing: HK ", [&]() -> std::optional<TimeSharingModel> {
    const auto& m = decodeAs<pb::hk::Trend>(bytes);
    if (!m.has_symbol() || !m.has_time()) return std::nullopt;
    TimeSharingModel t = trendOf(m);
    logText(LogLevel::verbose, [&] { return QStringLiteral("Time sharing converted, MARKET: HK ") + *t.symbol; });
    return t;
  });
}

std::optional<KlineModel> HKPBConverter::decodeKline(QByteArrayView bytes) {
  return guarded("decodeKline: HK ",
                 [&] { return decodeKlineOf<pb::hk::Kline>(bytes, "Kline converted, MARKET: HK "); });
}

std::shared_ptr<SecurityStaticInfo> HKPBConverter::decodeStockStatus(QByteArrayView bytes) {
  return guarded("decodeStockStatus: HK ", [&] { return stockStatusOf<pb::hk::StockStatus>(bytes); });
}

// --- Mainland ---

std::optional<SnapshotPair> HSPBConverter::decodeSnapshot(QByteArrayView bytes) {
  return guarded("decodeSnapshot, MARKET: HS ", [&] {
    return plainSnapshot<pb::hs::Snap>(bytes, SnapshotUpdateType::hsBase, true, "Snapshot updated, MARKET: HS ");
  });
}

std::optional<SnapshotPair> HSPBConverter::decodeExtendSnapshot(QByteArrayView bytes) {
  return guarded("decodeExtendSnapshot, MARKET: HS ", [&] {
    return plainSnapshot<pb::hs::ExtendSnap>(bytes, SnapshotUpdateType::hsExtend, false,
                                             "Extend snapshot updated, MARKET: HS ");
  });
}

std::optional<SnapshotPair> HSPBConverter::decodeIndexQuote(QByteArrayView bytes) {
  return guarded("decodeIndexQuote, MARKET: HS ", [&] {
    return plainSnapshot<pb::hs::IndexQuote>(bytes, SnapshotUpdateType::hsIndex, true,
                                             "Index quote updated, MARKET: HS ");
  });
}

std::optional<TradeModel> HSPBConverter::decodeTradeData(QByteArrayView bytes) {
  return guarded("decodeTradeData, MARKET: HS ", [&]() -> std::optional<TradeModel> {
    const auto& m = decodeAs<pb::hs::Trade>(bytes);
    if (!m.has_symbol() || !m.has_time()) return std::nullopt;
    TradeModel t = tradeOf(m);
    MessageModelUpdater::updateTradeTickerModel(t);
    logText(LogLevel::verbose, [&] { return QStringLiteral("Trade converted, MARKET: HS ") + *t.symbol; });
    return t;
  });
}

std::optional<OrderModel> HSPBConverter::decodeOrderData(QByteArrayView bytes) {
  return guarded("decodeOrderData, MARKET: HS ", [&]() -> std::optional<OrderModel> {
    const auto& m = decodeAs<pb::hs::OrderStr>(bytes);
    if (!m.has_time() || !m.has_symbol()) return std::nullopt;
    OrderModel o = bookOf(m, &OrderListElement::fromHSGM);
    MessageModelUpdater::updateOrderWithModel(o);
    logText(LogLevel::verbose, [&] { return QStringLiteral("Order book converted, MARKET: HS ") + *o.symbol; });
    return o;
  });
}

std::optional<TimeSharingModel> HSPBConverter::decodeTimeSharing(QByteArrayView bytes) {
  return guarded("decodeTimeSharing, MARKET: HS ", [&]() -> std::optional<TimeSharingModel> {
    const auto& m = decodeAs<pb::hs::Trend>(bytes);
    if (!m.has_symbol() || !m.has_time()) return std::nullopt;
    TimeSharingModel t = trendOf(m);
    logText(LogLevel::debug, [&] { return QStringLiteral("Time sharing converted, MARKET: HS ") + *t.symbol; });
    return t;
  });
}

std::optional<KlineModel> HSPBConverter::decodeKline(QByteArrayView bytes) {
  return guarded("decodeKline, MARKET: HS ",
                 [&] { return decodeKlineOf<pb::hs::Kline>(bytes, "Kline converted, MARKET: HS "); });
}

std::shared_ptr<SecurityStaticInfo> HSPBConverter::decodeStockStatus(QByteArrayView bytes) {
  return guarded("decodeStockStatus, MARKET: HS ", [&] { return stockStatusOf<pb::hs::StockStatus>(bytes); });
}

// --- US ---

std::optional<SnapshotPair> USPBConverter::decodeSnapshot(QByteArrayView bytes) {
  return guarded("decodeSnapshot:  MARKET: US ", [&]() -> std::optional<SnapshotPair> {
    const auto& m = decodeAs<pb::us::Snap>(bytes);
    if (!m.has_symbol() || !m.has_time() || !m.has_sessionid()) return std::nullopt;
    const USTradePhaseType session = USTradePhaseTypeExtend::fromPBValue(m.sessionid());
    if (session == USTradePhaseType::none) return std::nullopt;
    const QString symbol = pbSymbol(m.symbol());
    SnapshotPair pair = mergeSnapshot(m, symbol, SnapshotUpdateType::usBase, session);
    QuoteModelInnerUpdater::set(*converterCache().getQuoteModel(symbol), "phaseType", session);
    logMessage(LogLevel::verbose, "THE SNAPSHOT HAS BEEN UPDATED, MARKET: US ", m);
    return pair;
  });
}

std::optional<SnapshotPair> USPBConverter::decodeExtendSnapshot(QByteArrayView bytes) {
  return guarded("decodeExtendSnapshot:  MARKET: US ", [&]() -> std::optional<SnapshotPair> {
    const auto& m = decodeAs<pb::us::ExtendSnap>(bytes);
    if (!m.has_symbol() || !m.has_sessionid()) return std::nullopt;
    const USTradePhaseType session = USTradePhaseTypeExtend::fromPBValue(m.sessionid());
    if (session == USTradePhaseType::none) return std::nullopt;
    SnapshotPair pair = mergeSnapshot(m, pbSymbol(m.symbol()), SnapshotUpdateType::usExtend, session);
    logMessage(LogLevel::verbose, "Extend snapshot updated, MARKET: US ", m);
    return pair;
  });
}

std::optional<SnapshotPair> USPBConverter::decodeIndexQuote(QByteArrayView bytes) {
  return guarded("decodeIndexQuote:  MARKET: US ", [&] {
    return plainSnapshot<pb::us::IndexQuote>(bytes, SnapshotUpdateType::usIndex, true,
                                             "Index quote updated, MARKET: US ");
  });
}

std::optional<TradeModel> USPBConverter::decodeTradeData(QByteArrayView bytes) {
  return guarded("decodeTradeData:  MARKET: US ", [&]() -> std::optional<TradeModel> {
    const auto& m = decodeAs<pb::us::Trade>(bytes);
    if (!m.has_symbol() || !m.has_time() || !m.has_sessionid() || !m.has_tickerid()) return std::nullopt;
    const USTradePhaseType session = USTradePhaseTypeExtend::fromPBValue(m.sessionid());
    if (session == USTradePhaseType::none) return std::nullopt;
    TradeModel t = tradeOf(m);
    t.sessionCode = static_cast<qint64>(m.sessionid());
    // Only the regular session's ticks make the tick list.
    if (session == USTradePhaseType::middleMarket) MessageModelUpdater::updateTradeTickerModel(t);
    logText(LogLevel::verbose, [&] { return QStringLiteral("Trade converted, MARKET: US ") + *t.symbol; });
    return t;
  });
}

std::optional<OrderModel> USPBConverter::decodeOrderData(QByteArrayView bytes) {
  return guarded("decodeOrderData:  MARKET: US ", [&]() -> std::optional<OrderModel> {
    const auto& m = decodeAs<pb::us::OrderStr>(bytes);
    if (!m.has_symbol() || !m.has_time()) return std::nullopt;
    OrderModel o;
    o.time = pbText(m.time());
    o.symbol = pbSymbol(m.symbol());
    o.bidList.push_back(OrderListElement::fromUSGM(m, true));
    o.askList.push_back(OrderListElement::fromUSGM(m, false));
    MessageModelUpdater::updateOrderWithModel(o);
    logText(LogLevel::verbose, [&] { return QStringLiteral("Order book converted, MARKET: US ") + *o.symbol; });
    return o;
  });
}

std::optional<TimeSharingModel> USPBConverter::decodeTimeSharing(QByteArrayView bytes) {
  return guarded("decodeTimeSharing:  MARKET: US ", [&]() -> std::optional<TimeSharingModel> {
    const auto& m = decodeAs<pb::us::Trend>(bytes);
    if (!m.has_symbol() || !m.has_time() || !m.has_sessionid()) return std::nullopt;
    if (USTradePhaseTypeExtend::fromPBValue(m.sessionid()) == USTradePhaseType::none) return std::nullopt;
    TimeSharingModel t = trendOf(m);
    t.sessionId = static_cast<qint64>(m.sessionid());
    logText(LogLevel::verbose, [&] { return QStringLiteral("Time sharing converted, MARKET: US ") + *t.symbol; });
    return t;
  });
}

std::optional<KlineModel> USPBConverter::decodeKline(QByteArrayView bytes) {
  return guarded("decodeKline:  MARKET: US ",
                 [&] { return decodeKlineOf<pb::us::Kline>(bytes, "Kline converted, MARKET: US "); });
}

std::shared_ptr<SecurityStaticInfo> USPBConverter::decodeStockStatus(QByteArrayView bytes) {
  return guarded("decodeStockStatus:  MARKET: US ", [&] { return stockStatusOf<pb::us::StockStatus>(bytes); });
}

std::optional<StockRankMessage> USPBConverter::decodeStockRankList(QByteArrayView bytes) {
  return guarded("decodeStockRankList:  MARKET: US ", [&]() -> std::optional<StockRankMessage> {
    const auto& m = decodeAs<pb::us::RankingList>(bytes);
    const USTradePhaseType session = USTradePhaseTypeExtend::fromValue(static_cast<qint64>(m.sessionid()));
    for (const pb::us::Ranking& row : m.list()) {
      const QString symbol = pbSymbol(row.symbol());
      SnapshotExtend::updateFieldsWith(*converterCache().getSnapshot(symbol, session), SnapshotUpdateType::usStockRank, row);
      QuoteModelInnerUpdater::updateName(*converterCache().getQuoteModel(symbol), pbText(row.namecn()), pbText(row.namecn()),
                                         pbText(row.nameen()));
      converterCache().updateQuoteDiskCache(symbol);
    }
    // A list this client does not know keeps its rows (cached above) and
    // travels without a type: only subscribers that name none receive it.
    return StockRankMessage{USStockRankTypeExtend::fromMsgValue(m.type()), session};
  });
}

std::optional<PlateRankMessage> USPBConverter::decodePlateRankList(QByteArrayView bytes) {
  return guarded("decodePlateRankList:  MARKET: US ", [&]() -> std::optional<PlateRankMessage> {
    const auto& m = decodeAs<pb::us::IndustryRankList>(bytes);
    for (const pb::us::IndustryRank& row : m.list()) {
      const QString symbol = pbSymbol(row.symbol());
      SnapshotExtend::updateFieldsWith(*converterCache().getSnapshot(symbol), SnapshotUpdateType::usPlateRank, row);
      QuoteModelInnerUpdater::updateName(*converterCache().getQuoteModel(symbol), pbText(row.name()));
      converterCache().updateQuoteDiskCache(symbol);
    }
    return PlateRankMessage{MarketPlateTypeExtend::fromMsgValue(m.type())};
  });
}

// --- Every socket ---

std::optional<SnapshotPair> PBConverter::decodeSnapshot(QByteArrayView bytes, MarketType market) {
  using R = std::optional<SnapshotPair>;
  return byMarket<R>(
      market, "decodeSnapshot", [&] { return HKPBConverter::decodeSnapshot(bytes); },
      [&] { return HSPBConverter::decodeSnapshot(bytes); }, [&] { return USPBConverter::decodeSnapshot(bytes); });
}

std::optional<SnapshotPair> PBConverter::decodeExtendSnapshot(QByteArrayView bytes, MarketType market) {
  using R = std::optional<SnapshotPair>;
  return byMarket<R>(
      market, "decodeExtendSnapshot", [&] { return HKPBConverter::decodeExtendSnapshot(bytes); },
      [&] { return HSPBConverter::decodeExtendSnapshot(bytes); },
      [&] { return USPBConverter::decodeExtendSnapshot(bytes); });
}

std::optional<SnapshotPair> PBConverter::decodeIndexQuote(QByteArrayView bytes, MarketType market) {
  using R = std::optional<SnapshotPair>;
  return byMarket<R>(
      market, "decodeIndexQuote", [&] { return HKPBConverter::decodeIndexQuote(bytes); },
      [&] { return HSPBConverter::decodeIndexQuote(bytes); }, [&] { return USPBConverter::decodeIndexQuote(bytes); });
}

std::optional<TradeModel> PBConverter::decodeTradeData(QByteArrayView bytes, MarketType market) {
  using R = std::optional<TradeModel>;
  return byMarket<R>(
      market, "decodeTradeData", [&] { return HKPBConverter::decodeTradeData(bytes); },
      [&] { return HSPBConverter::decodeTradeData(bytes); }, [&] { return USPBConverter::decodeTradeData(bytes); });
}

std::optional<OrderModel> PBConverter::decodeOrderData(QByteArrayView bytes, MarketType market) {
  using R = std::optional<OrderModel>;
  return byMarket<R>(
      market, "decodeOrderData", [&] { return HKPBConverter::decodeOrderData(bytes); },
      [&] { return HSPBConverter::decodeOrderData(bytes); }, [&] { return USPBConverter::decodeOrderData(bytes); });
}

std::optional<TimeSharingModel> PBConverter::decodeTimeSharing(QByteArrayView bytes, MarketType market) {
  using R = std::optional<TimeSharingModel>;
  return byMarket<R>(
      market, "decodeTimeSharing", [&] { return HKPBConverter::decodeTimeSharing(bytes); },
      [&] { return HSPBConverter::decodeTimeSharing(bytes); },
      [&] { return USPBConverter::decodeTimeSharing(bytes); });
}

std::optional<KlineModel> PBConverter::decodeKline(QByteArrayView bytes, MarketType market) {
  using R = std::optional<KlineModel>;
  return byMarket<R>(
      market, "decodeKline", [&] { return HKPBConverter::decodeKline(bytes); },
      [&] { return HSPBConverter::decodeKline(bytes); }, [&] { return USPBConverter::decodeKline(bytes); });
}

std::shared_ptr<SecurityStaticInfo> PBConverter::decodeStockStatus(QByteArrayView bytes, MarketType market) {
  using R = std::shared_ptr<SecurityStaticInfo>;
  return byMarket<R>(
      market, "decodeStockStatus", [&] { return HKPBConverter::decodeStockStatus(bytes); },
      [&] { return HSPBConverter::decodeStockStatus(bytes); },
      [&] { return USPBConverter::decodeStockStatus(bytes); });
}

std::optional<CapitalFlowModel> PBConverter::decodeCapitalFlowData(QByteArrayView bytes) {
  return guarded("decodeCapitalFlowData: ", [&]() -> std::optional<CapitalFlowModel> {
    const auto& m = decodeAs<pb::common::CapitalFlow>(bytes);
    if (!m.has_symbol() || !m.has_date()) return std::nullopt;
    CapitalFlowModel f;
    f.symbol = pbSymbol(m.symbol());
    f.date = pbText(m.date());
    f.totalFunds = m.totalfunds();
    f.capitalLargeFunds = m.capitallargefunds();
    f.capitalBigFunds = m.capitalbigfunds();
    f.capitalMidFunds = m.capitalmidfunds();
    f.capitalSmallFunds = m.capitalsmallfunds();
    MessageModelUpdater::updateCapitalFlowWithModel(f);
    logText(LogLevel::verbose, [&] { return QStringLiteral("The capitalFlow has been converted: ") + *f.symbol; });
    return f;
  });
}

std::optional<BrokerListModel> PBConverter::decodeBrokerList(QByteArrayView bytes) {
  return guarded("decodeBrokerList: ", [&]() -> std::optional<BrokerListModel> {
    const auto& m = decodeAs<pb::hk::OrderBrokerStr>(bytes);
    if (!m.has_symbol() || !m.has_sell() || !m.has_buy()) return std::nullopt;
    const auto side = [](const pb::hk::OrderBrokerItem& item) {
      BrokerModel b;
      b.time = pbText(item.time());
      b.detail.reserve(static_cast<std::size_t>(item.detail_size()));
      for (const pb::hk::Item& d : item.detail()) b.detail.push_back(BrokerDetail{pbSymbol(d.symbol()), pbText(d.name())});
      return b;
    };
    BrokerListModel model;
    model.symbol = pbSymbol(m.symbol());
    model.sell = side(m.sell());
    model.buy = side(m.buy());
    MessageModelUpdater::updateBrokerWithModel(model);
    return model;
  });
}

std::shared_ptr<BrokerStatistics> PBConverter::decodeBrokerStatistics(QByteArrayView bytes) {
  return guarded("decodeBrokerStatistics: ", [&]() -> std::shared_ptr<BrokerStatistics> {
    const auto& m = decodeAs<pb::hk::BrokerRankingList>(bytes);
    if (!m.has_symbol()) return nullptr;
    std::shared_ptr<BrokerStatistics> stats = converterCache().getBrokerStatistics(pbSymbol(m.symbol()));
    const QString updateTime = pbText(m.updatetime());
    const auto items = [&updateTime](const auto& rows) {
      std::vector<BSItem> out;
      out.reserve(static_cast<std::size_t>(rows.size()));
      for (const pb::hk::BrokerRanking& r : rows) {
        BSItem i;
        i.brokerId = pbText(r.brokerid());
        i.brokerName = pbText(r.brokername());
        i.time = updateTime;
        i.volume = static_cast<qint64>(r.volume());
        i.volumeRatio = r.volumeratio();
        i.netVolume = static_cast<qint64>(r.netvolume());
        i.amount = r.amount();
        i.amountRatio = r.amountratio();
        i.avgPrice = r.avgprice();
        out.push_back(std::move(i));
      }
      return out;
    };
    stats->updateTime = updateTime;
    stats->buy = items(m.buylist());
    stats->sell = items(m.selllist());
    return stats;
  });
}

std::optional<std::vector<TradeStatisticsModel>> PBConverter::decodeTradeStatistics(QByteArrayView bytes) {
  return guarded("decodeTradeStatistics: ", [&]() -> std::optional<std::vector<TradeStatisticsModel>> {
    const auto& m = decodeAs<pb::common::TradeStatisticsList>(bytes);
    if (!m.has_symbol()) return std::nullopt;
    const QString symbol = pbSymbol(m.symbol());
    std::vector<TradeStatisticsModel> list;
    list.reserve(static_cast<std::size_t>(m.list_size()));
    for (const pb::common::TradeStatistics& row : m.list()) list.push_back(TradeStatisticsModel::fromGM(symbol, row));
    return list;
  });
}

std::optional<TradingStatusMap> PBConverter::decodeTradingStatus(QByteArrayView bytes) {
  return guarded("decodeTradingStatus: ", [&]() -> std::optional<TradingStatusMap> {
    const auto& m = decodeAs<pb::hk::TradingSessionStatusList>(bytes);
    TradingStatusMap map;
    for (const pb::hk::TradingSessionStatus& s : m.list()) {
      map.insert_or_assign(pbText(s.market()), TradingStatusModel{pbText(s.market()), s.subid(), s.status(), s.controlflag(),
                                                             pbText(s.starttime()), pbText(s.endtime())});
    }
    return map;
  });
}

std::shared_ptr<MarketPremiumModel> PBConverter::decodeMarketPremium(QByteArrayView bytes) {
  return guarded("decodeMarketPremium: ", [&]() -> std::shared_ptr<MarketPremiumModel> {
    const auto& m = decodeAs<pb::hk::MarketPremium>(bytes);
    if (!m.has_symbol()) return nullptr;
    std::shared_ptr<MarketPremiumModel> premium = converterCache().getMarketPremiumModel(pbSymbol(m.symbol()));
    premium->updateWithGM(m);
    return premium;
  });
}

StockRankingListModel PBConverter::decodeStockRankingList(QByteArrayView bytes) {
  const auto& m = decodeAs<pb::hk::RankingList>(bytes);
  StockRankingListModel model = StockRankingListModel::fromRanking(m.list(), pbText(m.protocol()));
  converterCache().updateStockRanking(model);
  return model;
}

IndustryRankingListModel PBConverter::decodeIndustryRankingList(QByteArrayView bytes) {
  const auto& m = decodeAs<pb::hk::IndustryRankList>(bytes);
  IndustryRankingListModel model =
      IndustryRankingListModel::fromRanking(m.list(), pbText(m.protocol()), static_cast<qint64>(m.sum()),
                                            static_cast<qint64>(m.type()));
  converterCache().updateIndustryRanking(model);
  return model;
}

std::optional<QString> PBConverter::decodeResponse(QByteArrayView bytes) {
  return guarded("decodeResponse: ", [&]() -> std::optional<QString> {
    return pbText(decodeAs<pb::common::Response>(bytes).ShortDebugString());
  });
}

bool PBConverter::readResponse(QByteArrayView bytes) {
  return guarded("decodeResponse: ", [&]() -> std::optional<bool> {
           (void)decodeAs<pb::common::Response>(bytes);
           return true;
         }).has_value();
}

namespace {

// The general reader: every wire type, and the error log of a malformed frame.
std::optional<QByteArrayView> protocolByCodedStream(QByteArrayView bytes) {
  using gpb::internal::WireFormatLite;
  constexpr std::uint32_t kProtocolTag = (1u << 3) | WireFormatLite::WIRETYPE_LENGTH_DELIMITED;
  gpb::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
  std::optional<QByteArrayView> protocol;
  while (true) {
    const std::uint32_t tag = input.ReadTag();
    if (tag == 0) break;
    // Field number 0 is no field: a parse refuses the frame.
    if ((tag >> 3) == 0) {
      QORVLog::error(QStringLiteral("decodeBaseProtocol: Protocol message was malformed"));
      return std::nullopt;
    }
    if (tag == kProtocolTag) {
      int size = 0;
      if (!input.ReadVarintSizeAsInt(&size)) break;
      const int at = input.CurrentPosition();
      if (!input.Skip(size)) break;
      protocol = bytes.sliced(at, size);
      continue;
    }
    // Unknown fields are skipped as a parse would, and refused where it would refuse.
    if (!WireFormatLite::SkipField(&input, tag)) {
      QORVLog::error(QStringLiteral("decodeBaseProtocol: Protocol message was malformed"));
      return std::nullopt;
    }
  }
  if (!input.ConsumedEntireMessage()) {
    QORVLog::error(QStringLiteral("decodeBaseProtocol: Protocol message was malformed"));
    return std::nullopt;
  }
  return protocol;
}

// A varint of at most `maxBytes` bytes; false when longer or cut off.
inline bool readVarint(const std::uint8_t*& p, const std::uint8_t* end, int maxBytes, std::uint64_t& value) {
  if (p < end && *p < 0x80) {
    value = *p++;
    return true;
  }
  value = 0;
  for (int i = 0; i < maxBytes && p < end; ++i) {
    const std::uint8_t b = *p++;
    value |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
    if (b < 0x80) return true;
  }
  return false;
}

inline bool skipVarint(const std::uint8_t*& p, const std::uint8_t* end) {
  for (int i = 0; i < 10 && p < end; ++i) {
    if (*p++ < 0x80) return true;
  }
  return false;
}

// Walks the frame's top-level fields without copying any. Only the plain
// wire types of a well-formed frame are read here; anything else (groups,
// field 0, a cut-off or oversized value) goes to the general reader, which
// decides and logs exactly as before.
enum class Scan : quint8 { ok, general };

Scan scanProtocol(QByteArrayView bytes, std::optional<QByteArrayView>& protocol) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    std::uint64_t tag = 0;
    if (!readVarint(p, end, 5, tag) || tag > 0xFFFFFFFFu || (tag >> 3) == 0) return Scan::general;
    switch (tag & 7U) {
      case 0:
        if (!skipVarint(p, end)) return Scan::general;
        break;
      case 1:
        if (end - p < 8) return Scan::general;
        p += 8;
        break;
      case 2: {
        std::uint64_t size = 0;
        if (!readVarint(p, end, 5, size) || size > 0x7FFFFFFFu || static_cast<std::uint64_t>(end - p) < size) {
          return Scan::general;
        }
        if (tag == 0x0A) protocol = QByteArrayView(reinterpret_cast<const char*>(p), static_cast<qsizetype>(size));
        p += size;
        break;
      }
      case 5:
        if (end - p < 4) return Scan::general;
        p += 4;
        break;
      default: return Scan::general;
    }
  }
  return Scan::ok;
}

}  // namespace

std::optional<QByteArrayView> PBConverter::protocolOf(QByteArrayView bytes) {
  std::optional<QByteArrayView> protocol;
  if (scanProtocol(bytes, protocol) == Scan::ok) return protocol;
  return protocolByCodedStream(bytes);
}

std::optional<QByteArrayView> PBConverter::leadingProtocol(QByteArrayView bytes) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto* const end = p + bytes.size();
  if (p == end || *p != 0x0A) return std::nullopt;
  ++p;
  std::uint64_t size = 0;
  if (!readVarint(p, end, 5, size) || size > 0x7FFFFFFFu || static_cast<std::uint64_t>(end - p) < size) {
    return std::nullopt;
  }
  return QByteArrayView(reinterpret_cast<const char*>(p), static_cast<qsizetype>(size));
}

PBConverter::FirstFieldScope::FirstFieldScope(QByteArrayView code) : _code(code), _outer(tFirstFieldCode) {
  tFirstFieldCode = &_code;
}

PBConverter::FirstFieldScope::~FirstFieldScope() { tFirstFieldCode = _outer; }

std::optional<QString> PBConverter::decodeBaseProtocol(QByteArrayView bytes) {
  const std::optional<QByteArrayView> protocol = protocolOf(bytes);
  if (!protocol) return std::nullopt;
  return QString::fromUtf8(*protocol);
}

}  // namespace qorvi::quote
