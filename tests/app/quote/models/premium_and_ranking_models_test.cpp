#include "app/quote/models/model_record.h"
#include "app/quote/models/premium_models.h"
#include "app/quote/models/ranking_models.h"
#include "app/quote/models/snapshot_model.h"

#include <gtest/gtest.h>

namespace qorvi::quote {
namespace {

TEST(PremiumModels, MarketPremiumJson) {
  const MarketPremiumModel m = MarketPremiumModel::fromJson({{"hkPrice", "12.3"}, {"cnName", 5}, {"x", 1}});
  EXPECT_EQ(m.symbol, QString());
  EXPECT_EQ(m.hkPrice, 12.3);
  EXPECT_EQ(m.cnName, QStringLiteral("5"));

  const Json bare = MarketPremiumModel(QStringLiteral("00939.HK")).toJson();
  ASSERT_EQ(bare.size(), 24u);
  for (const auto& [key, value] : bare.items()) {
    if (key == "symbol") {
      EXPECT_EQ(value, "00939.HK");
    } else {
      EXPECT_TRUE(value.is_null()) << key;
    }
  }
  EXPECT_EQ(std::prev(bare.end()).key(), "usExchange");
}

TEST(PremiumModels, ABPremiumIsStrict) {
  const std::pair<const char*, bool> cases[] = {
      {R"({"aprice": 7.0, "aname": "A", "symbol": null})", true},
      {R"({"aprice": 7})", false},
      {R"({"aprice": "7.0"})", false},
      {R"({"aname": false})", false},
      {R"({"usdCny": 7.1e0})", true},
  };
  for (const auto& [json, ok] : cases) EXPECT_EQ(ABPremiumModel::fromJson(Json::parse(json)).isSuccess(), ok) << json;
  const Json out = ABPremiumModel().toJson();
  EXPECT_EQ(out.size(), 15u);
  EXPECT_EQ(out.begin().key(), "achange");
}

IndustryRankingListModel industryList() {
  IndustryRankingListModel m;
  m.protocol = QStringLiteral("p");
  m.type = 2;
  m.sum = 40;
  m.list = std::vector<IndustryModel>{
      {QStringLiteral("BK1"), QStringLiteral("银行"), 1.5, QStringLiteral("建行"), 2.5, 0.1, QStringLiteral("")},
      {QStringLiteral("BK2"), std::nullopt, -0.5, std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
  return m;
}

StockRankingListModel stockList() {
  StockRankingListModel m;
  m.protocol = QStringLiteral("q");
  m.list = std::vector<StockModel>{{QStringLiteral("00700.HK"), QStringLiteral("腾讯"), 380.2, 0.012}};
  return m;
}

template <typename Adapter, typename Model>
void expectSoundRecord(const Model& model) {
  const QByteArray bytes = Adapter::write(model);
  EXPECT_EQ(Adapter::read(bytes), model);
  for (qsizetype n = 0; n < bytes.size(); ++n) EXPECT_FALSE(Adapter::read(QByteArray(bytes.constData(), n))) << n;
}

TEST(RankingAdapters, RoundTripAndPrefixes) {
  expectSoundRecord<IndustryRankingListModelAdapter>(industryList());
  expectSoundRecord<IndustryRankingListModelAdapter>(IndustryRankingListModel());
  expectSoundRecord<IndustryModelAdapter>((*industryList().list)[0]);
  expectSoundRecord<StockRankingListModelAdapter>(stockList());
  expectSoundRecord<StockModelAdapter>((*stockList().list)[0]);
  EXPECT_EQ(static_cast<unsigned char>(IndustryRankingListModelAdapter::write(industryList())[0]), 4);
  EXPECT_EQ(static_cast<unsigned char>(IndustryModelAdapter::write(IndustryModel())[0]), 7);
  EXPECT_EQ(static_cast<unsigned char>(StockRankingListModelAdapter::write(stockList())[0]), 2);
}

TEST(RankingAdapters, ListsHoldOnlyRowRecords) {
  record::Writer texts;
  texts.count(2);
  texts.index(0);
  texts.text(QStringLiteral("q"));
  texts.index(1);
  texts.textList({QStringLiteral("not a row")});
  EXPECT_FALSE(StockRankingListModelAdapter::read(texts.take()));

  // A row whose record is cut short spoils the list.
  QByteArray row = StockModelAdapter::write((*stockList().list)[0]);
  row.chop(1);
  record::Writer broken;
  broken.count(1);
  broken.index(1);
  broken.recordList({row});
  EXPECT_FALSE(StockRankingListModelAdapter::read(broken.take()));

  // Unknown positions are skipped; missing ones stay absent.
  record::Writer sparse;
  sparse.count(2);
  sparse.index(9);
  sparse.integer(1);
  sparse.index(0);
  sparse.text(QStringLiteral("p"));
  const auto m = IndustryRankingListModelAdapter::read(sparse.take());
  ASSERT_TRUE(m);
  EXPECT_EQ(m->protocol, QStringLiteral("p"));
  EXPECT_FALSE(m->list);
}

TEST(RankingRows, StrictAndLenientReads) {
  EXPECT_TRUE(PlateListModel::fromJson({{"symbol", "BK1"}, {"last", "12.3"}}).isFailure());
  EXPECT_TRUE(PlateListModel::fromJson({{"name", "x"}}).isFailure());
  EXPECT_TRUE(PlateListModel::fromJson({{"symbol", 7}}).isFailure());
  const auto plate = PlateListModel::fromJson({{"symbol", "BK1"}, {"last", 12}, {"perTtm", "8.5"}, {"volume", 3.5}});
  ASSERT_TRUE(plate.isSuccess());
  EXPECT_EQ(plate.success().last, JsonNumber(qint64(12)));
  EXPECT_EQ(plate.success().perTtm, 8.5);
  EXPECT_EQ(plate.success().perLyr, 0.0);
  const Json plateJson = plate.success().toJson();
  EXPECT_EQ(plateJson.size(), 18u);
  EXPECT_TRUE(plateJson["last"].is_number_integer());
  EXPECT_EQ(plateJson["perLyr"], 0.0);

  const StockListModel stock = StockListModel::fromJson({{"last", "12.3"}, {"volume", "7"}});
  EXPECT_EQ(stock.symbol, QString());
  EXPECT_EQ(stock.last, 12.3);
  EXPECT_EQ(stock.volume, 7);
  EXPECT_EQ(stock.toJson().size(), 23u);

  const auto etf = ETFRankListModel::fromJson({{"symbol", "SPY.US"}, {"last", 12}, {"type", 8}});
  ASSERT_TRUE(etf.isSuccess());
  EXPECT_EQ(etf.success().last, 12.0);
  EXPECT_EQ(etf.success().toJson().size(), 8u);
  EXPECT_TRUE(ETFRankListModel::fromJson({{"symbol", "SPY.US"}, {"change", "1"}}).isFailure());
  EXPECT_TRUE(ETFRankListModel::fromJson({{"last", 1.0}}).isFailure());
}

// What a row's JSON form does to the row's cached snapshot when poured in.
TEST(RankingRows, PouredIntoASnapshot) {
  SnapshotModel snapshot(QStringLiteral("BK1"));
  snapshot.name = QStringLiteral("cached");
  snapshot.perLyr = 9.0;
  snapshot.high = 3.0;
  const auto row = PlateListModel::fromJson({{"symbol", "BK1"}, {"last", 12}});
  ASSERT_TRUE(row.isSuccess());
  const Json rowJson = row.success().toJson();
  for (const auto& [key, value] : rowJson.items()) snapshot.set(key, value, true);
  EXPECT_EQ(snapshot.name, std::nullopt);
  EXPECT_EQ(snapshot.perLyr, 0.0);
  EXPECT_EQ(snapshot.last, 12.0);
  EXPECT_EQ(snapshot.high, 3.0);
  EXPECT_EQ(snapshot.symbol, QStringLiteral("BK1"));

  const SnapshotModel before = snapshot;
  const Json unmatched = {{"nameCn", "x"}, {"nameEn", "y"}, {"symbol", "Z"}, {"type", 1}, {"typeName", "t"}};
  for (const auto& [key, value] : unmatched.items()) snapshot.set(key, value, true);
  EXPECT_EQ(snapshot, before);
}

}  // namespace
}  // namespace qorvi::quote

namespace qorvi::quote {
namespace {

// The premium ranking row: lenient reading, the 22 keys written back in order.
TEST(MarketPremiumBeanTest, ReadsLenientlyAndWritesTheKeysInOrder) {
  struct Case {
    const char* name;
    Json row;
    double ahPremiumRate;
    bool hasUsName;
  };
  const Case cases[] = {
      {"row without US line",
       Json{{"ahPremiumRate", -12.5}, {"cnSymbol", "600036.sh"}, {"cnName", "招商银行"}, {"hkSymbol", "03968.hk"},
            {"hkName", "招商银行"}, {"hkPrice", 38.2}},
       -12.5, false},
      {"rate as text", Json{{"ahPremiumRate", "12.5"}}, 12.5, false},
      {"rate not a number", Json{{"ahPremiumRate", "abc"}, {"usName", "CMB ADR"}}, 0, true},
      {"not a map", Json::array({1, 2}), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MarketPremiumBean b = MarketPremiumBean::fromJson(c.row);
    EXPECT_DOUBLE_EQ(b.ahPremiumRate, c.ahPremiumRate);
    EXPECT_EQ(b.usName.has_value(), c.hasUsName);
    EXPECT_EQ(b.usPrice, 0);
    EXPECT_EQ(b.usRelChangeRate, 0);
    EXPECT_TRUE(b.usSymbol.isEmpty());
  }
  const MarketPremiumBean noHkName = MarketPremiumBean::fromJson(Json{{"hkSymbol", 700}, {"cnPrice", true}});
  EXPECT_EQ(noHkName.hkSymbol, QStringLiteral("700"));
  EXPECT_DOUBLE_EQ(noHkName.cnPrice, 1);
  const Json out = noHkName.toJson();
  EXPECT_TRUE(out["hkName"].is_null());
  std::vector<std::string> keys;
  for (const auto& [key, value] : out.items()) keys.push_back(key);
  const std::vector<std::string> expected = {"ahPremiumRate", "cnChange", "cnChangeRate", "cnEquivPrice", "cnPrice",
                                             "cnRelChange", "cnRelChangeRate", "cnSymbol", "cnName", "hkChange",
                                             "hkChangeRate", "hkPrice", "hkSymbol", "hkName", "usChange",
                                             "usChangeRate", "usEquivPrice", "usPrice", "usRelChange",
                                             "usRelChangeRate", "usSymbol", "usName"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(MarketPremiumBean::fromJson(out), noHkName);
}

}  // namespace
}  // namespace qorvi::quote
