#include "simulator/quote_frames.h"

#include "app/quote/_proto/common/common_push.pb.h"
#include "app/quote/_proto/hk/hk_push.pb.h"
#include "app/quote/_proto/hs/hs_push.pb.h"
#include "app/quote/_proto/us/us_push.pb.h"

#include <google/protobuf/descriptor.h>

#include <limits>
#include <stdexcept>

namespace qorvi::sim::frames {

namespace pb = google::protobuf;

Value Value::message(Fields fields) {
  Value v;
  v._kind = Kind::message;
  v._entries.push_back(std::move(fields));
  return v;
}

Value Value::list(std::vector<Fields> entries) {
  Value v;
  v._kind = Kind::list;
  v._entries = std::move(entries);
  return v;
}

namespace {

[[noreturn]] void reject(const pb::FieldDescriptor* f, const char* why) {
  throw std::invalid_argument(f->full_name() + ": " + why);
}

// The value as an integer within [lo, hi]; a real or a text is refused.
template <typename T>
T integerIn(const pb::FieldDescriptor* f, const Value& v) {
  constexpr auto lo = std::numeric_limits<T>::min();
  constexpr auto hi = std::numeric_limits<T>::max();
  if (v.kind() == Value::Kind::integer) {
    const std::int64_t i = v.integer();
    if constexpr (std::is_signed_v<T>) {
      if (i >= lo && i <= hi) return static_cast<T>(i);
    } else {
      if (i >= 0 && static_cast<std::uint64_t>(i) <= hi) return static_cast<T>(i);
    }
    reject(f, "value out of range");
  }
  if (v.kind() == Value::Kind::unsignedInteger) {
    if (v.unsignedInteger() <= static_cast<std::uint64_t>(hi)) return static_cast<T>(v.unsignedInteger());
    reject(f, "value out of range");
  }
  reject(f, "needs an integer");
}

void fill(pb::Message& m, const Fields& fields);

void setScalar(pb::Message& m, const pb::FieldDescriptor* f, const Value& v) {
  const pb::Reflection* r = m.GetReflection();
  switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_STRING:
      if (v.kind() != Value::Kind::text) reject(f, "needs a text");
      r->SetString(&m, f, v.text());
      return;
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
      if (v.kind() == Value::Kind::real) r->SetDouble(&m, f, v.real());
      else if (v.kind() == Value::Kind::integer) r->SetDouble(&m, f, static_cast<double>(v.integer()));
      else if (v.kind() == Value::Kind::unsignedInteger) r->SetDouble(&m, f, static_cast<double>(v.unsignedInteger()));
      else reject(f, "needs a number");
      return;
    case pb::FieldDescriptor::CPPTYPE_INT32: r->SetInt32(&m, f, integerIn<std::int32_t>(f, v)); return;
    case pb::FieldDescriptor::CPPTYPE_UINT32: r->SetUInt32(&m, f, integerIn<std::uint32_t>(f, v)); return;
    case pb::FieldDescriptor::CPPTYPE_INT64: r->SetInt64(&m, f, integerIn<std::int64_t>(f, v)); return;
    case pb::FieldDescriptor::CPPTYPE_UINT64: r->SetUInt64(&m, f, integerIn<std::uint64_t>(f, v)); return;
    default: reject(f, "has a kind no push uses");
  }
}

void setField(pb::Message& m, const pb::FieldDescriptor* f, const Value& v) {
  const pb::Reflection* r = m.GetReflection();
  if (f->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE) {
    if (f->is_repeated()) reject(f, "is a repeated scalar, which no push has");
    setScalar(m, f, v);
    return;
  }
  if (f->is_repeated()) {
    if (v.kind() != Value::Kind::list) reject(f, "needs Value::list");
    for (const Fields& entry : v.entries()) fill(*r->AddMessage(&m, f), entry);
    return;
  }
  if (v.kind() != Value::Kind::message) reject(f, "needs Value::message");
  fill(*r->MutableMessage(&m, f), v.entries().front());
}

void fill(pb::Message& m, const Fields& fields) {
  const pb::Descriptor* d = m.GetDescriptor();
  for (const Field& field : fields) {
    const pb::FieldDescriptor* f = d->FindFieldByName(field.name);
    if (!f) throw std::invalid_argument(d->full_name() + " has no field \"" + field.name + '"');
    setField(m, f, field.value);
  }
}

// The frame of a top-level push: its code first, then the fields.
template <typename Message>
QByteArray build(const char* code, const Fields& fields) {
  Message m;
  if (code) m.set_protocol(code);
  fill(m, fields);
  QByteArray out(static_cast<qsizetype>(m.ByteSizeLong()), Qt::Uninitialized);
  m.SerializeToArray(out.data(), static_cast<int>(out.size()));
  return out;
}

}  // namespace

#define QORVI_FRAME(market, function, Type, code) \
  QByteArray market::function(const Fields& fields) { return build<quote::pb::market::Type>(code, fields); }

QORVI_FRAME(common, baseMsg, BaseMsg, nullptr)
QORVI_FRAME(common, response, Response, "1006")
QORVI_FRAME(common, capitalFlow, CapitalFlow, "1009")
QORVI_FRAME(common, tradeStatisticsList, TradeStatisticsList, "1015")

QORVI_FRAME(hk, snap, Snap, "1001")
QORVI_FRAME(hk, orderStr, OrderStr, "1002")
QORVI_FRAME(hk, trade, Trade, "1003")
QORVI_FRAME(hk, trend, Trend, "1004")
QORVI_FRAME(hk, kline, Kline, "1005")
QORVI_FRAME(hk, orderBrokerStr, OrderBrokerStr, "1007")
QORVI_FRAME(hk, tradingSessionStatusList, TradingSessionStatusList, "1008")
QORVI_FRAME(hk, extendSnap, ExtendSnap, "1010")
QORVI_FRAME(hk, indexQuote, IndexQuote, "1011")
QORVI_FRAME(hk, industryRankList, IndustryRankList, "1013")
QORVI_FRAME(hk, rankingList, RankingList, "1014")
QORVI_FRAME(hk, stockStatus, StockStatus, "1016")
QORVI_FRAME(hk, brokerRankingList, BrokerRankingList, "1018")
QORVI_FRAME(hk, warrantQuote, WarrantQuote, "1020")
QORVI_FRAME(hk, marketPremium, MarketPremium, "1021")

QORVI_FRAME(hs, snap, Snap, "1001")
QORVI_FRAME(hs, orderStr, OrderStr, "1002")
QORVI_FRAME(hs, trade, Trade, "1003")
QORVI_FRAME(hs, trend, Trend, "1004")
QORVI_FRAME(hs, kline, Kline, "1005")
QORVI_FRAME(hs, extendSnap, ExtendSnap, "1010")
QORVI_FRAME(hs, indexQuote, IndexQuote, "1011")
QORVI_FRAME(hs, stockStatus, StockStatus, "1016")

QORVI_FRAME(us, snap, Snap, "1001")
QORVI_FRAME(us, orderStr, OrderStr, "1002")
QORVI_FRAME(us, trade, Trade, "1003")
QORVI_FRAME(us, trend, Trend, "1004")
QORVI_FRAME(us, kline, Kline, "1005")
QORVI_FRAME(us, extendSnap, ExtendSnap, "1010")
QORVI_FRAME(us, indexQuote, IndexQuote, "1011")
QORVI_FRAME(us, industryRankList, IndustryRankList, "1013")
QORVI_FRAME(us, rankingList, RankingList, "1014")
QORVI_FRAME(us, stockStatus, StockStatus, "1016")

#undef QORVI_FRAME

}  // namespace qorvi::sim::frames
