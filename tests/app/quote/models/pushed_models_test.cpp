#include "app/quote/_proto/common/common_push.pb.h"
#include "app/quote/_proto/hk/hk_push.pb.h"
#include "app/quote/_proto/hs/hs_push.pb.h"
#include "app/quote/_proto/us/us_push.pb.h"
#include "app/quote/models/order_model.h"
#include "app/quote/models/premium_models.h"
#include "app/quote/models/push_text.h"
#include "app/quote/models/ranking_models.h"
#include "app/quote/models/symbol_memo.h"
#include "app/quote/models/trade_model.h"

#include <gtest/gtest.h>

namespace qorvi::quote {
namespace {

// A symbol keeps coming as the same string however many other texts (times
// that change with every push) go through the text table in between.
TEST(PushText, ASymbolStaysOneStringAmongChangingTexts) {
  const QString first = pushSymbol("00700.HK");
  EXPECT_EQ(first, QStringLiteral("00700.HK"));
  for (int i = 0; i < 20000; ++i) (void)pushText("2024-03-11 " + std::to_string(i));
  EXPECT_EQ(pushSymbol("00700.HK").constData(), first.constData());
  EXPECT_EQ(pushText("2024-03-11 7"), QStringLiteral("2024-03-11 7"));
  EXPECT_EQ(pushSymbol("騰訊"), QStringLiteral("騰訊"));
}

TEST(SymbolMemo, AnswersOnlyTheSameStringTagAndGeneration) {
  SymbolMemo<int, 4> memo;
  const QString a = QString::fromLatin1("00700.HK");
  const QString copy = a;  // shares the data: the same text
  memo.remember(a, 1, 7, 42);
  ASSERT_NE(memo.find(copy, 1, 7), nullptr);
  EXPECT_EQ(*memo.find(copy, 1, 7), 42);
  EXPECT_EQ(memo.find(a, 2, 7), nullptr);                              // another kind
  EXPECT_EQ(memo.find(a, 1, 8), nullptr);                              // the owner changed since
  EXPECT_EQ(memo.find(QString::fromLatin1("00700.HK"), 1, 7), nullptr);  // equal but another string: looked up
  EXPECT_EQ(memo.find(QString(), 1, 7), nullptr);

  // A raw text over memory that changes is never taken for what it read before.
  char16_t buffer[] = u"00005.HK";
  const QString raw = QString::fromRawData(reinterpret_cast<const QChar*>(buffer), 8);
  memo.remember(raw, 1, 7, 5);
  EXPECT_EQ(memo.find(raw, 1, 7), nullptr);

  // Many texts in few sets: each answer is its own text's or none.
  std::vector<QString> texts;
  for (int i = 0; i < 64; ++i) texts.push_back(QString::number(i * 1000 + 17));
  for (int i = 0; i < 64; ++i) memo.remember(texts[static_cast<std::size_t>(i)], 1, 7, i);
  int kept = 0;
  for (int i = 0; i < 64; ++i) {
    if (const int* v = memo.find(texts[static_cast<std::size_t>(i)], 1, 7)) {
      EXPECT_EQ(*v, i);
      ++kept;
    }
  }
  EXPECT_GT(kept, 0);
  EXPECT_LE(kept, 8);
  memo.remember(texts[0], 1, 9, 100);  // a new answer replaces the old one
  memo.remember(texts[0], 1, 9, 101);
  EXPECT_EQ(*memo.find(texts[0], 1, 9), 101);
}

TEST(PushedModels, OrderLevelsTakeOnlyPresentFields) {
  pb::hk::OrderItem hk;
  hk.set_price(380.2);
  hk.set_volume((std::uint64_t(1) << 32) + 5);
  EXPECT_EQ(OrderListElement::fromHKGM(hk), (OrderListElement{380.2, (qint64(1) << 32) + 5, std::nullopt}));
  hk.set_number(0);
  EXPECT_EQ(OrderListElement::fromHKGM(hk).number, 0);
  EXPECT_EQ(OrderListElement::fromHKGM(pb::hk::OrderItem()), OrderListElement());

  pb::hs::OrderItem hs;
  hs.set_volume(7);
  EXPECT_EQ(OrderListElement::fromHSGM(hs), (OrderListElement{std::nullopt, 7, std::nullopt}));

  pb::us::OrderStr us;
  us.set_bidprice(1.5);
  EXPECT_EQ(OrderListElement::fromUSGM(us, true), (OrderListElement{1.5, std::nullopt, std::nullopt}));
  EXPECT_EQ(OrderListElement::fromUSGM(us, false), OrderListElement());
  us.set_askvolume(300);
  EXPECT_EQ(OrderListElement::fromUSGM(us, false), (OrderListElement{std::nullopt, 300, std::nullopt}));
}

TEST(PushedModels, TradeStatisticsRow) {
  pb::common::TradeStatistics row;
  row.set_price(10.5);
  row.set_buyvolume(1e10);
  row.set_neutralpercent(0.25);
  const TradeStatisticsModel m = TradeStatisticsModel::fromGM(QStringLiteral("00700.HK"), row);
  EXPECT_EQ(m.symbol, QStringLiteral("00700.HK"));
  EXPECT_EQ(m.date, std::nullopt);
  EXPECT_EQ(m.price, 10.5);
  EXPECT_EQ(m.buyVolume, 1e10);
  EXPECT_EQ(m.neutralPercent, 0.25);
  EXPECT_EQ(m.sellVolume, 0.0);
  EXPECT_EQ(m.toJson().size(), 11u);
}

TEST(PushedModels, MarketPremiumPushOnlyAddsOrChanges) {
  MarketPremiumModel model = MarketPremiumModel::fromJson(
      {{"symbol", "00939.HK"}, {"hkPrice", 6.0}, {"cnChangeRate", 0.1}, {"cnRelChangeRate", 0.2}, {"cnName", "建行"}});

  pb::hk::MarketPremium onlyPrice;
  onlyPrice.set_hkprice(6.5);
  onlyPrice.set_symbol("OTHER.HK");
  onlyPrice.set_timemode(1);
  MarketPremiumModel expected = model;
  expected.hkPrice = 6.5;
  model.updateWithGM(onlyPrice);
  EXPECT_EQ(model, expected);

  pb::hk::MarketPremium rate;
  rate.set_cnchangerate(0.3);
  rate.set_cnname("");
  model.updateWithGM(rate);
  EXPECT_EQ(model.cnChangeRate, 0.3);
  EXPECT_EQ(model.cnRelChangeRate, 0.2);
  EXPECT_EQ(model.cnName, QString(""));

  pb::hk::MarketPremium rel;
  rel.set_cnrelchangerate(0.4);
  rel.set_usexchange("N");
  model.updateWithGM(rel);
  EXPECT_EQ(model.cnChangeRate, 0.3);
  EXPECT_EQ(model.cnRelChangeRate, 0.4);
  EXPECT_EQ(model.usExchange, QStringLiteral("N"));
  EXPECT_EQ(model.symbol, QStringLiteral("00939.HK"));
}

TEST(PushedModels, RankingRowsKeepOrderAndDefaults) {
  pb::hk::IndustryRankList industries;
  auto* first = industries.add_list();
  first->set_symbol("BK1");
  first->set_changerate(1.5);
  auto* second = industries.add_list();
  second->set_symbol("BK2");
  second->set_topstocksymbol("00700.HK");
  const auto list = IndustryRankingListModel::fromRanking(industries.list(), QStringLiteral("p"), 40, 2);
  EXPECT_EQ(list.protocol, QStringLiteral("p"));
  EXPECT_EQ(list.sum, 40);
  EXPECT_EQ(list.type, 2);
  ASSERT_TRUE(list.list);
  ASSERT_EQ(list.list->size(), 2u);
  EXPECT_EQ((*list.list)[0].symbol, QStringLiteral("BK1"));
  EXPECT_EQ((*list.list)[0].topStockSymbol, QString(""));
  EXPECT_EQ((*list.list)[0].topStockChange, 0.0);
  EXPECT_EQ((*list.list)[1].topStockSymbol, QStringLiteral("00700.HK"));

  pb::hk::RankingList stocks;
  stocks.add_list()->set_last(380.2);
  const auto stockList = StockRankingListModel::fromRanking(stocks.list(), QStringLiteral("q"));
  ASSERT_TRUE(stockList.list);
  EXPECT_EQ((*stockList.list)[0], (StockModel{QString(""), QString(""), 380.2, 0.0}));
  EXPECT_EQ(StockRankingListModel::fromRanking(pb::hk::RankingList().list(), QString()).list->size(), 0u);
}

}  // namespace
}  // namespace qorvi::quote
