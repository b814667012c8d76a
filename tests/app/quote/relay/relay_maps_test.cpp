// The JSON forms of subscribers and pushes that cross windows: every enum
// parameter and ranking code survives the round trip, every byte of a frame
// survives JSON text, and malformed maps are refused instead of guessed.
#include "app/quote/relay/relay_maps.h"

#include <gtest/gtest.h>

namespace qorvi::quote {
namespace {

Subscriber make(MessageReqCmd cmd, MarketType market, Sb2Type type, QStringList symbols,
                std::optional<SubscriberParams> params = {}, std::optional<QString> key = {}) {
  Subscriber s;
  s.cmd = cmd;
  s.market = market;
  s.type = type;
  s.symbols = std::move(symbols);
  s.params = std::move(params);
  s.key = std::move(key);
  return s;
}

// Through the text the channel carries, as another window reads it.
Subscriber crossed(const Subscriber& s) {
  const auto text = json::dump(SubscriberMap::toMap(s));
  return SubscriberMap::fromMap(*json::parse(text));
}

TEST(RelayMapsTest, SubscribersCrossWindowsUnchanged) {
  const std::vector<Subscriber> cases = {
      make(MessageReqCmd::subscribeSnapshot, MarketType::hk, Sb2Type::stock, {"00700.hk", "00005.hk"}),
      make(MessageReqCmd::subscribeKline, MarketType::us, Sb2Type::stock, {"AAPL.us"},
           SubscriberParams{{"klineType", KlineType::min5}, {"adjustMode", AdjustedMode::backward},
                            {"sessionId", USTradePhaseType::afterMarket}}),
      make(MessageReqCmd::subscribeTimeSharing, MarketType::sh, Sb2Type::stock, {"600519.sh"},
           SubscriberParams{{"trendType", TrendType::fiveDays}}),
      make(MessageReqCmd::subscribePlateRank, MarketType::us, Sb2Type::market, {},
           SubscriberParams{{"sum", qint64{5}}, {"type", MarketPlateType::etf}, {"sortType", StockSortType::asc}},
           QStringLiteral("plate")),
      make(MessageReqCmd::subscribeStockRank, MarketType::us, Sb2Type::market, {},
           SubscriberParams{{"sum", qint64{10}}, {"type", USStockRankType::nsdq}, {"sortType", StockSortType::desc}}),
      make(MessageReqCmd::subscribeIndustryRanking, MarketType::hk, Sb2Type::market, {},
           SubscriberParams{{"sum", qint64{3}}, {"type", qint64{0}}}),
      make(MessageReqCmd::subscribeTradingStatus, MarketType::hk, Sb2Type::market, {},
           SubscriberParams{{"isGlobal", true}, {"note", QStringLiteral("文本")}}),
  };
  for (const Subscriber& s : cases) {
    EXPECT_EQ(crossed(s), s) << s.toString().toStdString();
  }
}

TEST(RelayMapsTest, MapShapesAndRankingCodes) {
  const Json kline = SubscriberMap::toMap(
      make(MessageReqCmd::subscribeKline, MarketType::hk, Sb2Type::stock, {"00700.hk"},
           SubscriberParams{{"klineType", KlineType::min5}}));
  EXPECT_EQ(kline["extra"], (Json{{"klineType", 7}}));
  EXPECT_FALSE(kline.contains("key"));
  EXPECT_EQ(kline["typeEnumIndex"], 0);
  EXPECT_EQ(kline["marketEnumIndex"], 1);

  const Json plate = SubscriberMap::toMap(
      make(MessageReqCmd::subscribePlateRank, MarketType::us, Sb2Type::market, {},
           SubscriberParams{{"sum", qint64{5}}, {"type", MarketPlateType::concept_}, {"sortType", StockSortType::desc}}));
  EXPECT_EQ(plate["extra"]["sum"], 5);
  EXPECT_EQ(plate["extra"]["type"], MarketPlateTypeExtend::msgValue(MarketPlateType::concept_));
  EXPECT_EQ(plate["extra"]["sortType"], 1);
  const Json rank = SubscriberMap::toMap(make(MessageReqCmd::subscribeStockRank, MarketType::us, Sb2Type::market, {},
                                              SubscriberParams{{"type", USStockRankType::conceptCn}}));
  EXPECT_EQ(rank["extra"]["type"], USStockRankTypeExtend::msgValue(USStockRankType::conceptCn));
}

TEST(RelayMapsTest, MalformedSubscribersAreRefused) {
  const Json good = SubscriberMap::toMap(make(MessageReqCmd::subscribeKline, MarketType::hk, Sb2Type::stock,
                                              {"00700.hk"}, SubscriberParams{{"klineType", KlineType::day}}));
  const std::vector<std::pair<const char*, std::function<void(Json&)>>> edits = {
      {"market index past the end", [](Json& m) { m["marketEnumIndex"] = 5; }},
      {"negative cmd index", [](Json& m) { m["cmdEnumIndex"] = -1; }},
      {"huge type index", [](Json& m) { m["typeEnumIndex"] = 4294967296LL; }},
      {"missing cmd index", [](Json& m) { m.erase("cmdEnumIndex"); }},
      {"index as text", [](Json& m) { m["marketEnumIndex"] = "1"; }},
      {"fractional index", [](Json& m) { m["marketEnumIndex"] = 1.5; }},
      {"kline type past the end", [](Json& m) { m["extra"]["klineType"] = 13; }},
      {"symbols not a list", [](Json& m) { m["symbols"] = "00700.hk"; }},
      {"symbol not a text", [](Json& m) { m["symbols"] = Json::array({7}); }},
      {"extra value a list", [](Json& m) { m["extra"]["other"] = Json::array(); }},
      {"extra value fractional", [](Json& m) { m["extra"]["other"] = 0.5; }},
  };
  for (const auto& [what, edit] : edits) {
    Json bad = good;
    edit(bad);
    EXPECT_THROW((void)SubscriberMap::fromMap(bad), RelayMapError) << what;
  }
  Json plate = SubscriberMap::toMap(make(MessageReqCmd::subscribePlateRank, MarketType::us, Sb2Type::market, {},
                                         SubscriberParams{{"type", MarketPlateType::industry}}));
  plate["extra"]["type"] = 9;
  EXPECT_THROW((void)SubscriberMap::fromMap(plate), RelayMapError);
  EXPECT_THROW((void)SubscriberMap::fromMap(Json::array()), RelayMapError);
}

TEST(RelayMapsTest, EveryByteOfAFrameSurvivesJsonText) {
  QByteArray frame;
  for (int b = 0; b < 256; ++b) frame.push_back(static_cast<char>(b));
  frame.append('\0').append('\xff');
  Dispatcher d;
  d.cmd = MessageRespCmd::snapshot;
  d.market = MarketType::sh;
  d.originData = frame;
  const Json map = DispatcherMap::toMap(d);
  EXPECT_EQ(map["cmdEnumIndex"], 1);
  EXPECT_EQ(map["marketEnumIndex"], 3);
  const auto back = json::parse(json::dump(map));
  ASSERT_TRUE(back);
  EXPECT_EQ(OriginData::decode((*back)["originData"].get<std::string>()), frame);
  // One character per byte.
  EXPECT_EQ(QString::fromStdString((*back)["originData"].get<std::string>()).size(), frame.size());
  EXPECT_TRUE(OriginData::decode("").isEmpty());
}

TEST(RelayMapsTest, FrameTextAboveU00FFIsRefused) {
  for (const char* text : {"\xc4\x80", "\xe4\xb8\xad", "\xf0\x9f\x98\x80", "\xc3", "\xc3\x41", "\x80"}) {
    EXPECT_THROW((void)OriginData::decode(text), RelayMapError) << text;
  }
}

}  // namespace
}  // namespace qorvi::quote
