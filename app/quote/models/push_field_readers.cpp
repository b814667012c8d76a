#include "app/quote/models/push_field_readers.h"

#include "app/quote/_proto/hk/hk_push.pb.h"
#include "app/quote/_proto/hs/hs_push.pb.h"
#include "app/quote/_proto/us/us_push.pb.h"

#include <array>
#include <type_traits>

namespace qorvi::quote::PushFieldReaders {

namespace gpb = google::protobuf;

namespace readers_detail {

template <typename F>
struct Accessor;
template <typename M, typename R>
struct Accessor<R (M::*)() const> {
  using Message = M;
  using Value = std::remove_cvref_t<R>;
};

// One field of a compiled type, from its generated presence test and getter.
// The message is known to be an `M` (see `Table::type`), so the cast is exact.
template <auto Has, auto Get>
struct Field final {
  using M = typename Accessor<decltype(Get)>::Message;
  using V = typename Accessor<decltype(Get)>::Value;
  static_assert(std::is_same_v<V, std::string> || std::is_same_v<V, double> ||
                    (std::is_integral_v<V> && !std::is_same_v<V, bool>),
                "push fields are text, double or integer");

  static constexpr ValueType type = std::is_same_v<V, std::string> ? ValueType::text
                                    : std::is_same_v<V, double>    ? ValueType::real
                                                                   : ValueType::integer;

  static bool fill(const M& message, Slot& out) {
    if constexpr (type == ValueType::text) {
      out.text = &(message.*Get)();
    } else if constexpr (type == ValueType::real) {
      out.real = (message.*Get)();
    } else {
      out.integer = static_cast<qint64>((message.*Get)());
    }
    return (message.*Has)();
  }
};

// Every field's value into its row's slot and its presence into its bit, in
// one call per push: the getters inline here, without a call per field.
template <typename M, typename... Fields>
Presence extractOf(const gpb::Message& m, Slot* out) {
  static_assert(sizeof...(Fields) <= kMaxRows);
  const M& message = static_cast<const M&>(m);
  Presence bits = 0;
  int row = 0;
  ((bits |= Presence(Fields::fill(message, out[row])) << row, ++row), ...);
  return bits;
}

template <typename M, std::size_t N>
struct Rows final {
  std::array<Row, N> rows;
  Extractor extract;
};

// Each message type lists (generated accessor, field name) once; its rows and
// its extractor are both built from that list.
#define QORVI_FIELD(accessor) Field<&M::has_##accessor, &M::accessor>
#define QORVI_ROW(accessor, field) Row{#field, {QORVI_FIELD(accessor)::type, row++}},
#define QORVI_EXTRACT(accessor, field) , QORVI_FIELD(accessor)
#define QORVI_COUNT(accessor, field) +1
#define QORVI_READERS(Type, FIELDS)                                                                \
  [] {                                                                                             \
    using M = Type;                                                                                \
    int row = 0;                                                                                   \
    return Rows<M, 0 FIELDS(QORVI_COUNT)>{{FIELDS(QORVI_ROW)}, &extractOf<M FIELDS(QORVI_EXTRACT)>}; \
  }()

#define QORVI_HK_SNAP_FIELDS(X) X(protocol, protocol) X(symbol, symbol) X(time, time) X(preclose, preClose) \
  X(open, open) X(high, high) X(low, low) X(close, close) X(last, last) X(volume, volume) X(amount, amount) \
  X(shortshares, shortShares) X(shortturnover, shortTurnover) X(change, change) X(changerate, changeRate) \
  X(amplitude, amplitude) X(avgprice, avgPrice)
#define QORVI_HK_EXTEND_SNAP_FIELDS(X) X(protocol, protocol) X(symbol, symbol) X(name, name) X(time, time) \
  X(totalshares, totalShares) X(totalmarketvalue, totalMarketValue) X(circulationshares, circulationShares) \
  X(circulationmarketvalue, circulationMarketValue) X(epslyr, epsLyr) X(epsttm, epsTtm) X(nav, nav) \
  X(totalasset, totalAsset) X(totalliabilities, totalLiabilities) X(dpslyr, dpsLyr) X(dpsttm, dpsTtm) \
  X(dividendratelyr, dividendRateLyr) X(dividendratettm, dividendRateTtm) X(perlyr, perLyr) X(perttm, perTtm) \
  X(perforecast, perForecast) X(turnoverrate, turnoverRate) X(bidaskrate, bidAskRate) X(bidaskdiff, bidAskDiff) \
  X(volumerate, volumeRate) X(week52high, week52High) X(week52low, week52Low) X(historyhigh, historyHigh) \
  X(historylow, historyLow) X(netprofit, netProfit) X(pbr, pbr) X(peg, peg) X(roe, roe) \
  X(grossprofitrate, grossProfitRate) X(profitmargin, profitMargin) X(premium, premium) \
  X(ffepsreported, ffEpsReported) X(underlying, underlying) X(tradingcurrency, tradingCurrency)
#define QORVI_HK_INDEX_QUOTE_FIELDS(X) X(protocol, protocol) X(symbol, symbol) X(name, name) X(time, time) \
  X(open, open) X(high, high) X(low, low) X(close, close) X(preclose, preClose) X(volume, volume) \
  X(amount, amount) X(change, change) X(changerate, changeRate) X(amplitude, amplitude) X(week52high, week52High) \
  X(week52low, week52Low) X(rise, rise) X(flat, flat) X(fall, fall) X(totalmarketvalue, totalMarketValue) \
  X(perttm, perTtm) X(avgprice, avgPrice) X(circulationmarketvalue, circulationMarketValue) X(perlyr, perLyr) \
  X(turnoverrate, turnoverRate) X(last, last)
#define QORVI_HK_WARRANT_QUOTE_FIELDS(X) X(protocol, protocol) X(symbol, symbol) X(name, name) \
  X(outstanding, outstanding) X(outstandingrate, outstandingRate) X(upperstrikes, upperStrikes) \
  X(lowerstrikes, lowerStrikes) X(entprice, entPrice) X(delta, delta) X(entrate, entRate) \
  X(maturitydate, maturityDate) X(strike, strike) X(gearingrate, gearingRate) X(lasttradingdate, lastTradingDate) \
  X(breakeven, breakeven) X(lotsize, lotSize) X(spotcalllevel, spotCallLevel) X(moneyness, moneyness) \
  X(premium, premium) X(iv, iv) X(effectivegearing, effectiveGearing) X(stockowner, stockOwner) \
  X(stockownername, stockOwnerName) X(isinline, isInline) X(timemode, timeMode)
#define QORVI_HS_SNAP_FIELDS(X) X(protocol, protocol) X(symbol, symbol) X(time, time) X(preclose, preClose) \
  X(open, open) X(high, high) X(low, low) X(close, close) X(last, last) X(volume, volume) X(amount, amount) \
  X(change, change) X(changerate, changeRate) X(amplitude, amplitude) X(avgprice, avgPrice)
// The mainland and US layouts repeat Hong Kong's fields, some with a few more.
#define QORVI_HS_EXTEND_SNAP_FIELDS(X) \
  QORVI_HK_EXTEND_SNAP_FIELDS(X) X(limitup, limitUp) X(limitdown, limitDown) X(ask, ask) X(bid, bid)
#define QORVI_HS_INDEX_QUOTE_FIELDS(X) QORVI_HK_INDEX_QUOTE_FIELDS(X)
#define QORVI_US_SNAP_FIELDS(X) QORVI_HS_SNAP_FIELDS(X) X(sessionid, sessionId)
#define QORVI_US_EXTEND_SNAP_FIELDS(X) X(protocol, protocol) X(symbol, symbol) X(name, name) X(time, time) \
  X(totalshares, totalShares) X(totalmarketvalue, totalMarketValue) X(circulationshares, circulationShares) \
  X(circulationmarketvalue, circulationMarketValue) X(epslyr, epsLyr) X(epsttm, epsTtm) X(nav, nav) \
  X(totalliabilities, totalLiabilities) X(dpslyr, dpsLyr) X(dpsttm, dpsTtm) X(dividendratelyr, dividendRateLyr) \
  X(dividendratettm, dividendRateTtm) X(perlyr, perLyr) X(perttm, perTtm) X(turnoverrate, turnoverRate) \
  X(bidaskrate, bidAskRate) X(volumerate, volumeRate) X(week52high, week52High) X(week52low, week52Low) \
  X(historyhigh, historyHigh) X(historylow, historyLow) X(netprofit, netProfit) X(pbr, pbr) X(peg, peg) \
  X(roe, roe) X(grossprofitrate, grossProfitRate) X(profitmargin, profitMargin) X(sessionid, sessionId) \
  X(premium, premium) X(tradingcurrency, tradingCurrency) X(underlying, underlying) X(timemode, timeMode)
#define QORVI_US_INDEX_QUOTE_FIELDS(X) QORVI_HK_INDEX_QUOTE_FIELDS(X)
#define QORVI_US_RANKING_FIELDS(X) X(symbol, symbol) X(namecn, nameCn) X(nameen, nameEn) X(last, last) \
  X(changerate, changeRate)
#define QORVI_US_INDUSTRY_RANK_FIELDS(X) X(symbol, symbol) X(name, name) X(changerate, changeRate) \
  X(topstockname, topStockName) X(topstockchangerate, topStockChangeRate) X(topstockchange, topStockChange) \
  X(topstocksymbol, topStockSymbol) X(type, type) X(numerictype, numericType) X(last, last)

constexpr auto kHkSnap = QORVI_READERS(pb::hk::Snap, QORVI_HK_SNAP_FIELDS);
constexpr auto kHkExtendSnap = QORVI_READERS(pb::hk::ExtendSnap, QORVI_HK_EXTEND_SNAP_FIELDS);
constexpr auto kHkIndexQuote = QORVI_READERS(pb::hk::IndexQuote, QORVI_HK_INDEX_QUOTE_FIELDS);
constexpr auto kHkWarrantQuote = QORVI_READERS(pb::hk::WarrantQuote, QORVI_HK_WARRANT_QUOTE_FIELDS);
constexpr auto kHsSnap = QORVI_READERS(pb::hs::Snap, QORVI_HS_SNAP_FIELDS);
constexpr auto kHsExtendSnap = QORVI_READERS(pb::hs::ExtendSnap, QORVI_HS_EXTEND_SNAP_FIELDS);
constexpr auto kHsIndexQuote = QORVI_READERS(pb::hs::IndexQuote, QORVI_HS_INDEX_QUOTE_FIELDS);
constexpr auto kUsSnap = QORVI_READERS(pb::us::Snap, QORVI_US_SNAP_FIELDS);
constexpr auto kUsExtendSnap = QORVI_READERS(pb::us::ExtendSnap, QORVI_US_EXTEND_SNAP_FIELDS);
constexpr auto kUsIndexQuote = QORVI_READERS(pb::us::IndexQuote, QORVI_US_INDEX_QUOTE_FIELDS);
constexpr auto kUsRanking = QORVI_READERS(pb::us::Ranking, QORVI_US_RANKING_FIELDS);
constexpr auto kUsIndustryRank = QORVI_READERS(pb::us::IndustryRank, QORVI_US_INDUSTRY_RANK_FIELDS);
#undef QORVI_HK_SNAP_FIELDS
#undef QORVI_HK_EXTEND_SNAP_FIELDS
#undef QORVI_HK_INDEX_QUOTE_FIELDS
#undef QORVI_HK_WARRANT_QUOTE_FIELDS
#undef QORVI_HS_SNAP_FIELDS
#undef QORVI_HS_EXTEND_SNAP_FIELDS
#undef QORVI_HS_INDEX_QUOTE_FIELDS
#undef QORVI_US_SNAP_FIELDS
#undef QORVI_US_EXTEND_SNAP_FIELDS
#undef QORVI_US_INDEX_QUOTE_FIELDS
#undef QORVI_US_RANKING_FIELDS
#undef QORVI_US_INDUSTRY_RANK_FIELDS

#undef QORVI_READERS
#undef QORVI_COUNT
#undef QORVI_EXTRACT
#undef QORVI_FIELD
#undef QORVI_ROW

template <typename M, std::size_t N>
Table tableOf(const Rows<M, N>& rows) {
  return {M::descriptor(), &typeid(M), rows.rows, rows.extract};
}

}  // namespace readers_detail

const Reader* Table::find(std::string_view name) const {
  for (const Row& row : rows) {
    if (row.name == name) return &row.reader;
  }
  return nullptr;
}

std::span<const Table> all() {
  using namespace readers_detail;
  static const auto tables = std::to_array<Table>({
      tableOf(kHkSnap),
      tableOf(kHkExtendSnap),
      tableOf(kHkIndexQuote),
      tableOf(kHkWarrantQuote),
      tableOf(kHsSnap),
      tableOf(kHsExtendSnap),
      tableOf(kHsIndexQuote),
      tableOf(kUsSnap),
      tableOf(kUsExtendSnap),
      tableOf(kUsIndexQuote),
      tableOf(kUsRanking),
      tableOf(kUsIndustryRank),
  });
  return tables;
}

const Table* tableFor(const gpb::Descriptor* descriptor) {
  for (const Table& table : all()) {
    if (table.descriptor == descriptor) return &table;
  }
  return nullptr;
}

}  // namespace qorvi::quote::PushFieldReaders
