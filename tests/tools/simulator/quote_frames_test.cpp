#include "simulator/quote_frames.h"

#include "app/quote/_proto/common/common_push.pb.h"
#include "app/quote/_proto/hk/hk_push.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace qorvi::sim::frames;
namespace pbc = qorvi::quote::pb::common;
namespace pbhk = qorvi::quote::pb::hk;

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

TEST(QuoteFramesTest, WritesTheHandAssembledBytes) {
  const QByteArray code1004 = hex("0a 04 31 30 30 34");
  EXPECT_EQ(us::trend({{"sessionId", -1}}), code1004 + hex("10 01"));
  EXPECT_EQ(us::snap({{"sessionId", -1}}), hex("0a 04 31 30 30 31 80 01 ff ff ff ff ff ff ff ff ff 01"));
  EXPECT_EQ(hk::snap({{"volume", 4294967301ULL}}), hex("0a 04 31 30 30 31 50 85 80 80 80 10"));
  EXPECT_EQ(hk::trade({{"tickerId", 4294967295U}}), hex("0a 04 31 30 30 33 28 ff ff ff ff 0f"));
  EXPECT_EQ(common::capitalFlow({{"totalFunds", 0.0}}), hex("0a 04 31 30 30 39 21 00 00 00 00 00 00 00 00"));
  EXPECT_EQ(hk::kline({{"timeMode", 1}}), hex("0a 04 31 30 30 35 a0 06 01"));
  // The caller's code wins; the envelope has none of its own.
  EXPECT_EQ(hk::snap({{"protocol", "9"}}), hex("0a 01 39"));
  EXPECT_EQ(common::baseMsg({}), QByteArray());
}

TEST(QuoteFramesTest, EveryFrameOpensWithItsCode) {
  using Builder = QByteArray (*)(const Fields&);
  const std::vector<std::pair<Builder, const char*>> builders = {
      {common::response, "1006"}, {common::capitalFlow, "1009"}, {common::tradeStatisticsList, "1015"},
      {hk::snap, "1001"}, {hk::orderStr, "1002"}, {hk::trade, "1003"}, {hk::trend, "1004"}, {hk::kline, "1005"},
      {hk::orderBrokerStr, "1007"}, {hk::tradingSessionStatusList, "1008"}, {hk::extendSnap, "1010"},
      {hk::indexQuote, "1011"}, {hk::industryRankList, "1013"}, {hk::rankingList, "1014"},
      {hk::stockStatus, "1016"}, {hk::brokerRankingList, "1018"}, {hk::warrantQuote, "1020"},
      {hk::marketPremium, "1021"}, {hs::snap, "1001"}, {hs::orderStr, "1002"}, {hs::trade, "1003"},
      {hs::trend, "1004"}, {hs::kline, "1005"}, {hs::extendSnap, "1010"}, {hs::indexQuote, "1011"},
      {hs::stockStatus, "1016"}, {us::snap, "1001"}, {us::orderStr, "1002"}, {us::trade, "1003"},
      {us::trend, "1004"}, {us::kline, "1005"}, {us::extendSnap, "1010"}, {us::indexQuote, "1011"},
      {us::industryRankList, "1013"}, {us::rankingList, "1014"}, {us::stockStatus, "1016"}};
  for (const auto& [build, code] : builders) {
    const QByteArray frame = build({});
    pbc::BaseMsg envelope;
    ASSERT_TRUE(envelope.ParseFromArray(frame.data(), static_cast<int>(frame.size())));
    EXPECT_EQ(envelope.protocol(), code);
  }
}

TEST(QuoteFramesTest, BuildsNestedAndRepeatedMessages) {
  const QByteArray book = hk::orderStr({{"symbol", "00700.HK"},
                                        {"bidList", Value::list({{{"price", 320.2}, {"volume", 300}, {"number", 2}},
                                                                 {{"price", 320}, {"volume", 100}},
                                                                 {{"price", 319.8}}})}});
  pbhk::OrderStr decoded;
  ASSERT_TRUE(decoded.ParseFromArray(book.data(), static_cast<int>(book.size())));
  EXPECT_EQ(decoded.asklist_size(), 0);
  ASSERT_EQ(decoded.bidlist_size(), 3);
  EXPECT_EQ(decoded.bidlist(0).number(), 2u);
  EXPECT_EQ(decoded.bidlist(1).price(), 320.0);
  EXPECT_FALSE(decoded.bidlist(2).has_volume());

  const QByteArray queue = hk::orderBrokerStr(
      {{"buy", Value::message({{"time", "10:00"}, {"detail", Value::list({{{"symbol", "1"}, {"name", "AB"}}})}})}});
  pbhk::OrderBrokerStr brokers;
  ASSERT_TRUE(brokers.ParseFromArray(queue.data(), static_cast<int>(queue.size())));
  EXPECT_FALSE(brokers.has_sell());
  ASSERT_EQ(brokers.buy().detail_size(), 1);
  EXPECT_EQ(brokers.buy().detail(0).name(), "AB");
}

TEST(QuoteFramesTest, RefusesWhatTheLayoutCannotCarry) {
  const std::vector<std::pair<const char*, std::function<QByteArray()>>> bad = {
      {"unknown name", [] { return hk::snap({{"shortShare", 1.0}}); }},
      {"short-selling field on the mainland", [] { return hs::snap({{"shortShares", 1.0}}); }},
      {"negative into unsigned", [] { return hk::trade({{"tickerId", -1}}); }},
      {"beyond 32 bits into uint32", [] { return hk::trade({{"volume", 4294967296LL}}); }},
      {"beyond int32", [] { return us::snap({{"sessionId", 2147483648LL}}); }},
      {"real into integer", [] { return hk::snap({{"volume", 1.5}}); }},
      {"text into real", [] { return hk::snap({{"last", "1.5"}}); }},
      {"number into text", [] { return hk::snap({{"symbol", 700}}); }},
      {"plain value into a list", [] { return hk::orderStr({{"bidList", 1}}); }},
      {"list into a single message", [] { return hk::orderBrokerStr({{"buy", Value::list({})}}); }},
  };
  for (const auto& [what, build] : bad) {
    EXPECT_THROW(build(), std::invalid_argument) << what;
  }
}

}  // namespace
