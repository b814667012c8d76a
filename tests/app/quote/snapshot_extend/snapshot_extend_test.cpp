#include "app/quote/models/snapshot_extend.h"

#include "app/quote/_proto/hk/hk_push.pb.h"
#include "app/quote/_proto/hs/hs_push.pb.h"
#include "app/quote/_proto/us/us_push.pb.h"
#include "app/quote/models/snapshot_model.h"
#include "simulator/quote_frames.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using namespace qorvi;
using namespace qorvi::quote;
namespace frames = qorvi::sim::frames;
namespace gpb = google::protobuf;
namespace hk = qorvi::quote::pb::hk;
namespace hs = qorvi::quote::pb::hs;
namespace us = qorvi::quote::pb::us;

using Changes = std::map<std::string, Json>;

template <typename Message>
std::shared_ptr<const Message> decode(const QByteArray& frame) {
  auto m = std::make_shared<Message>();
  EXPECT_TRUE(m->ParseFromArray(frame.data(), static_cast<int>(frame.size())));
  return m;
}

// The first row of a decoded ranking frame.
template <typename List>
std::shared_ptr<const gpb::Message> firstRow(const QByteArray& frame) {
  const auto list = decode<List>(frame);
  EXPECT_EQ(list->list_size(), 1);
  return std::make_shared<std::decay_t<decltype(list->list(0))>>(list->list(0));
}

// Every field holds a value no frame below carries, so any write shows.
SnapshotModel filled() {
  SnapshotModel s(QStringLiteral("00700.HK"));
  for (const SnapshotField& f : SnapshotFields::all()) {
    switch (f.kind) {
      case SnapshotFieldKind::text: s.*f.text = QStringLiteral("old"); break;
      case SnapshotFieldKind::real: s.*f.real = -1.5; break;
      case SnapshotFieldKind::integer: s.*f.integer = -7; break;
    }
  }
  return s;
}

Changes changesBetween(const SnapshotModel& before, const SnapshotModel& after) {
  Changes out;
  if (before.symbol != after.symbol) out["symbol"] = after.symbol.toStdString();
  for (const SnapshotField& f : SnapshotFields::all()) {
    const Json now = f.toJson(after);
    if (f.toJson(before) != now) out[std::string(f.name)] = now;
  }
  return out;
}

std::string show(const Changes& c) {
  std::string out;
  for (const auto& [name, value] : c) out += name + '=' + value.dump() + ' ';
  return out;
}

struct PushCase {
  const char* what;
  SnapshotUpdateType type;
  std::shared_ptr<const gpb::Message> message;  // decoded from a built frame
  Changes expected;
};

TEST(SnapshotExtendTest, PushWritesOnlyThePresentFieldsOfItsKind) {
  using T = SnapshotUpdateType;
  using frames::Value;
  const std::vector<PushCase> cases = {
      {"hk snapshot with symbol, time and last", T::hkBase,
       decode<hk::Snap>(frames::hk::snap({{"symbol", "00001.HK"}, {"time", "2024-03-11T09:30:00"}, {"last", 320.4}})),
       {{"time", "2024-03-11T09:30:00"}, {"last", 320.4}}},
      {"hk snapshot: zero is a value, 64-bit volume kept", T::hkBase,
       decode<hk::Snap>(frames::hk::snap({{"change", 0.0}, {"volume", 4294967301ULL}, {"shortShares", 2.0}})),
       {{"change", 0.0}, {"volume", 4294967301LL}, {"shortShares", 2.0}}},
      {"hk index: close without last moves last", T::hkIndex,
       decode<hk::IndexQuote>(frames::hk::indexQuote({{"close", 100.0}})), {{"close", 100.0}, {"last", 100.0}}},
      {"hk index: its own last wins", T::hkIndex,
       decode<hk::IndexQuote>(frames::hk::indexQuote({{"close", 100.0}, {"last", 101.0}})),
       {{"close", 100.0}, {"last", 101.0}}},
      {"hk index breadth and turnover", T::hkIndex,
       decode<hk::IndexQuote>(frames::hk::indexQuote({{"rise", 12}, {"flat", 0}, {"turnoverRate", 0.5}})),
       {{"rise", 12}, {"flat", 0}, {"turnoverRate", 0.5}}},
      {"mainland index stops at avgPrice", T::hsIndex,
       decode<hs::IndexQuote>(frames::hs::indexQuote({{"close", 9.0}, {"avgPrice", 8.5}, {"turnoverRate", 0.5},
                                                        {"perLyr", 3.0}})),
       {{"close", 9.0}, {"last", 9.0}, {"avgPrice", 8.5}}},
      {"US index is the mainland list", T::usIndex,
       decode<us::IndexQuote>(frames::us::indexQuote({{"close", 9.0}, {"last", 9.5}, {"circulationMarketValue", 1.0}})),
       {{"close", 9.0}, {"last", 9.5}}},
      {"hk extended snapshot", T::hkExtend,
       decode<hk::ExtendSnap>(frames::hk::extendSnap({{"name", "TENCENT"}, {"totalShares", 9000000000ULL},
                                                        {"totalAsset", 5.0}, {"bidAskDiff", -3.0},
                                                        {"tradingCurrency", "HKD"}})),
       {{"totalShares", 9000000000LL}, {"totalAsset", 5.0}, {"bidAskDiff", -3.0}, {"tradingCurrency", "HKD"}}},
      {"US extended snapshot never has totalAsset or bidAskDiff", T::usExtend,
       decode<us::ExtendSnap>(frames::us::extendSnap({{"name", "APPLE"}, {"totalLiabilities", 8.0},
                                                        {"premium", 5}, {"sessionId", -1}, {"underlying", "AAPL"}})),
       {{"totalLiabilities", 8.0}, {"premium", 5.0}, {"underlying", "AAPL"}}},
      {"mainland extended snapshot adds name and limits", T::hsExtend,
       decode<hs::ExtendSnap>(frames::hs::extendSnap({{"name", "PAB"}, {"limitUp", 11.0}, {"bid", 10.0}})),
       {{"name", "PAB"}, {"limitUp", 11.0}, {"bid", 10.0}}},
      {"warrant push never writes callLevel, effectiveGearing or status", T::warrant,
       decode<hk::WarrantQuote>(frames::hk::warrantQuote({{"name", "W1"}, {"delta", 0.4}, {"isInline", 1},
                                                            {"effectiveGearing", 6.0}, {"lotSize", 1000.0},
                                                            {"maturityDate", "2025-01-02"}})),
       {{"name", "W1"}, {"delta", 0.4}, {"isInline", 1}, {"maturityDate", "2025-01-02"}}},
      {"mainland snapshot field 12 is change", T::hsBase,
       decode<hs::Snap>(frames::hs::snap({{"change", 0.25}, {"avgPrice", 3.0}})),
       {{"change", 0.25}, {"avgPrice", 3.0}}},
      {"US snapshot with its session", T::usBase,
       decode<us::Snap>(frames::us::snap({{"sessionId", -1}, {"last", 190.5}})),
       {{"sessionId", -1}, {"last", 190.5}}},
      {"US stock-ranking row", T::usStockRank,
       firstRow<us::RankingList>(frames::us::rankingList(
           {{"list", Value::list({{{"symbol", "AAPL.US"}, {"nameCn", "苹果"}, {"last", 190.5}, {"changeRate", 0.01}}})}})),
       {{"last", 190.5}, {"changeRate", 0.01}}},
      {"US sector-ranking row", T::usPlateRank,
       firstRow<us::IndustryRankList>(frames::us::industryRankList(
           {{"list", Value::list({{{"symbol", "BK1"}, {"name", "Chips"}, {"changeRate", 0.02}, {"topStockName", "NV"},
                                   {"topStockChangeRate", 0.05}, {"topStockChange", 4.0},
                                   {"topStockSymbol", "NVDA.US"}, {"type", "x"}, {"numericType", 1},
                                   {"last", 12.0}}})}})),
       {{"name", "Chips"}, {"changeRate", 0.02}, {"topStockName", "NV"}, {"topStockChangeRate", 0.05},
        {"topStockChange", 4.0}, {"topStockSymbol", "NVDA.US"}, {"last", 12.0}}},
      {"a frame of nothing but its code changes nothing", T::hkBase, decode<hk::Snap>(frames::hk::snap({})), {}},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SnapshotModel before = filled();
    SnapshotModel after = before.clone();
    SnapshotExtend::updateFieldsWith(after, c.type, *c.message);
    const Changes got = changesBetween(before, after);
    EXPECT_EQ(got, c.expected) << show(got);
  }
}

struct HttpCase {
  const char* what;
  SnapshotHttpUpdateType type;
  Json source;  // the HTTP result the source snapshot is read from
  Changes expected;
};

TEST(SnapshotExtendTest, HttpWritesEveryFieldOfItsKindAndClearsTheMissing) {
  using T = SnapshotHttpUpdateType;
  const std::vector<HttpCase> cases = {
      {"base without short-selling figures clears them", T::base,
       {{"symbol", "00001.HK"}, {"last", 10.0}, {"volume", 5}, {"name", "CKH"}, {"sessionId", 1}, {"amount", 1.0},
        {"amplitude", 1.0}, {"avgPrice", 1.0}, {"change", 1.0}, {"changeRate", 1.0}, {"close", 1.0}, {"high", 1.0},
        {"low", 1.0}, {"open", 1.0}, {"preClose", 1.0}, {"time", "t"}},
       {{"last", 10.0}, {"volume", 5}, {"sessionId", 1}, {"amount", 1.0}, {"amplitude", 1.0}, {"avgPrice", 1.0},
        {"change", 1.0}, {"changeRate", 1.0}, {"close", 1.0}, {"high", 1.0}, {"low", 1.0}, {"open", 1.0},
        {"preClose", 1.0}, {"time", "t"}, {"shortShares", nullptr}, {"shortTurnover", nullptr}}},
      {"Index sets last from close", T::Index, {{"close", 100.0}, {"last", 101.0}},
       {{"close", 100.0}, {"last", 100.0}}},
      {"Index without close clears last", T::Index, {{"last", 101.0}}, {{"close", nullptr}, {"last", nullptr}}},
      {"warrant writes callLevel and effectiveGearing, never status", T::warrant,
       {{"callLevel", 3.0}, {"effectiveGearing", 6.0}, {"status", "S"}},
       {{"callLevel", 3.0}, {"effectiveGearing", 6.0}}},
      {"constituent", T::constituent, {{"last", 2.0}, {"volumeRate", 0.5}, {"close", 9.0}},
       {{"last", 2.0}, {"volumeRate", 0.5}}},
      {"extend", T::extend, {{"exchangeRate", 7.8}, {"limitDown", 9.0}, {"name", "X"}},
       {{"exchangeRate", 7.8}, {"limitDown", 9.0}}},
  };
  for (const HttpCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SnapshotModel source = SnapshotModel::fromJson(c.source);
    const SnapshotModel sourceBefore = source.clone();
    const SnapshotModel before = filled();
    SnapshotModel after = before.clone();
    SnapshotExtend::updateHttpFieldsWith(after, c.type, source);
    Changes got = changesBetween(before, after);
    // Every listed field the result lacks is cleared; name the cases above only
    // where they say so, and check the rest are cleared here.
    for (std::string_view name : SnapshotExtend::fieldNames(c.type)) {
      const std::string key(name);
      if (c.expected.contains(key)) continue;
      EXPECT_TRUE(got.contains(key) && got.at(key).is_null()) << key << " should be cleared";
      got.erase(key);
    }
    EXPECT_EQ(got, c.expected) << show(got);
    EXPECT_TRUE(source == sourceBefore);
  }
}

TEST(SnapshotExtendTest, EveryListedNameIsASnapshotField) {
  const std::pair<SnapshotUpdateType, std::size_t> push[] = {
      {SnapshotUpdateType::hkBase, 15}, {SnapshotUpdateType::hkExtend, 34}, {SnapshotUpdateType::hkIndex, 24},
      {SnapshotUpdateType::warrant, 18}, {SnapshotUpdateType::hsBase, 13}, {SnapshotUpdateType::hsExtend, 39},
      {SnapshotUpdateType::hsIndex, 21}, {SnapshotUpdateType::usBase, 14}, {SnapshotUpdateType::usExtend, 32},
      {SnapshotUpdateType::usIndex, 21}, {SnapshotUpdateType::usStockRank, 2}, {SnapshotUpdateType::usPlateRank, 7}};
  for (const auto& [type, size] : push) {
    EXPECT_EQ(SnapshotExtend::fieldNames(type).size(), size) << type;
    for (std::string_view name : SnapshotExtend::fieldNames(type)) {
      EXPECT_NE(SnapshotFields::byName(name), nullptr) << type << ' ' << name;
    }
  }
  const std::pair<SnapshotHttpUpdateType, std::size_t> http[] = {
      {SnapshotHttpUpdateType::base, 16}, {SnapshotHttpUpdateType::extend, 40}, {SnapshotHttpUpdateType::Index, 23},
      {SnapshotHttpUpdateType::warrant, 20}, {SnapshotHttpUpdateType::constituent, 13}};
  for (const auto& [type, size] : http) {
    EXPECT_EQ(SnapshotExtend::fieldNames(type).size(), size) << type;
    for (std::string_view name : SnapshotExtend::fieldNames(type)) {
      EXPECT_NE(SnapshotFields::byName(name), nullptr) << type << ' ' << name;
    }
  }
}

// Names are resolved once per kind and message type, not per push.
TEST(SnapshotExtendTest, ResolvesEachMessageTypeOnce) {
  const auto snap = decode<hk::Snap>(frames::hk::snap({{"last", 1.0}}));
  const auto other = decode<hs::Snap>(frames::hs::snap({{"last", 2.0}}));
  SnapshotModel s(QStringLiteral("00700.HK"));
  SnapshotExtend::updateFieldsWith(s, SnapshotUpdateType::hkBase, *snap);
  const std::size_t afterFirst = SnapshotExtend::resolvedListCount();
  for (int i = 0; i < 3; ++i) SnapshotExtend::updateFieldsWith(s, SnapshotUpdateType::hkBase, *snap);
  EXPECT_EQ(SnapshotExtend::resolvedListCount(), afterFirst);
  SnapshotExtend::updateFieldsWith(s, SnapshotUpdateType::hkBase, *other);
  SnapshotExtend::updateFieldsWith(s, SnapshotUpdateType::hkBase, *other);
  EXPECT_EQ(SnapshotExtend::resolvedListCount(), afterFirst + 1);
  EXPECT_EQ(s.last, 2.0);
}

}  // namespace
