// The tick card and the finance card on a real canvas against the simulator
// over TLS: the empty state without real-time quotes (still following and
// publishing), the ticks after a refresh once the rights are granted, events
// for no security or the card's own, the finance body back at the top, and
// late quote answers for a security the card has left.
#include "../../quote/http/quote_sim_fixture.h"
#include "app/module/custom/base/cc_card_title_bar.h"
#include "app/module/custom/base/security_card_title.h"
#include "app/module/custom/card/finance/finance_card_info.h"
#include "app/module/custom/card/finance/finance_data_card.h"
#include "app/module/custom/card/tick_trade/tick_trade_statistic_card_info.h"
#include "app/module/custom/card/tick_trade/transaction_detail_card.h"
#include "app/module/utils/finance/finance.h"
#include "app/module/utils/tables/table/empty_box.h"
#include "app/module/utils/ticks/tick_trade.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/quote_api.h"
#include "card_fixture.h"
#include "security_card_canvas.h"
#include "simulator/quote_rule_routes.h"
#include "async/spawn.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace asset_cards_test {

using Levels = sim::QuoteRuleBook::Levels;

class AssetCardsSim : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    quote::CacheManager::shared().resetForTesting();
    rules = std::make_unique<sim::QuoteRuleBook>(*sim);
    canvas.emplace(QSize(900, 700));
    canvas->add(tickTradeStatisticCardInfo(), transactionDetailCardBuilder(&canvas->permissions));
    canvas->add(financeDataCardInfo(), financeDataCardBuilder());
    test::registerTestPeer(peer);
  }
  void TearDown() override {
    canvas.reset();
    peer.reset();
    qorvi::test::drainEvents();
    rules.reset();
    quote::CacheManager::shared().resetForTesting();
    QuoteSimFixture::TearDown();
  }

  static ccview::CCCardConfig cardConfig(const ccview::CCCardInfo& info, const char* id, const QString& symbol,
                                         int group) {
    ccview::CCCardConfig c = info.defaultConfigBuilder(20, 20, 1);
    c.id = QString::fromLatin1(id);
    c.groupId = group;
    if (auto* tick = c.dataAs<TickTradeCardData>()) tick->assetId = symbol;
    if (auto* finance = c.dataAs<FinanceCardData>()) finance->assetId = symbol;
    return c;
  }

  void makeCanvas(std::vector<ccview::CCCardConfig> configs) {
    configs.push_back(test::baseTestConfig("other", {450, 20, 300, 200}, 2, 1, QStringLiteral("00700.hk")));
    canvas->make(std::move(configs));
  }

  template <class Card>
  Card* card() const {
    return canvas->card<Card>();
  }
  template <class Data>
  const Data& stored(const char* id) const {
    return *canvas->controller->find(QString::fromLatin1(id))->template dataAs<Data>();
  }
  void publish(const QString& symbol) {
    canvas->canvas->linkManager().publish(1, std::make_shared<ccview::CCLinkSymbolEvent>(symbol));
  }
  [[nodiscard]] int quoteFetches() const {
    return sim->hits(quote::QuoteAPI::getSecurityStatictPath(core::MarketType::hk));
  }
  // Through the simulator: the manager fetched the rule when it was made.
  void setRights(const char* hk) {
    const Levels levels{.hk = QString::fromLatin1(hk)};
    rules->setDefaultRule(sim::QuoteRuleBook::rule(levels, levels));
    ASSERT_TRUE(wait(canvas->permissions.fetchPermission()));
  }

  std::unique_ptr<sim::QuoteRuleBook> rules;
  std::optional<test::SecurityCardCanvas> canvas;
  std::shared_ptr<test::TestBaseCard> peer;
};

TEST_F(AssetCardsSim, ADelayedMarketShowsNoDataYetTheCardFollowsAndPublishes) {
  setRights("LV0");
  makeCanvas({cardConfig(tickTradeStatisticCardInfo(), "tick", QStringLiteral("00700.hk"), 1)});
  auto* tick = card<TransactionDetailCard>();
  ASSERT_NE(tick, nullptr);
  ASSERT_NE(tick->body()->emptyBox(), nullptr);
  EXPECT_EQ(tick->body()->emptyBox()->text(), "暂无数据");
  EXPECT_EQ(tick->body()->tickTrade(), nullptr);
  // The name of the fetched quote in the title.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return tick->viewModel().answeredFetches() == 1; }, 15000));
  EXPECT_NE(tick->title()->shownName(), "--");
  EXPECT_FALSE(tick->title()->shownName().isEmpty());

  publish(QStringLiteral("09988.hk"));
  EXPECT_EQ(tick->viewModel().assetId(), "09988.hk");
  EXPECT_EQ(tick->title()->searchBox()->field()->text(), "09988.hk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return stored<TickTradeCardData>("tick").assetId == "09988.hk"; }, 15000));
  EXPECT_NE(tick->body()->emptyBox(), nullptr);

  const int answered = tick->viewModel().answeredFetches();
  tick->onChoose(QStringLiteral("00005.hk"));
  EXPECT_EQ(peer->received.back(), "00005.hk");
  EXPECT_EQ(tick->viewModel().assetId(), "00005.hk");
  // Stored at once, before its quote answered.
  EXPECT_EQ(stored<TickTradeCardData>("tick").assetId, "00005.hk");
  // The security shown, picked again: published again, not fetched again.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return tick->viewModel().answeredFetches() == answered + 1; }, 15000));
  const int fetches = quoteFetches();
  const qsizetype received = peer->received.size();
  tick->onChoose(QStringLiteral("00005.hk"));
  EXPECT_EQ(peer->received.size(), received + 1);
  qorvi::test::drainEvents(4);
  EXPECT_EQ(quoteFetches(), fetches);
}

TEST_F(AssetCardsSim, AfterTheRightsAreGrantedARefreshShowsTheTicks) {
  setRights("LV0");
  makeCanvas({cardConfig(tickTradeStatisticCardInfo(), "tick", QStringLiteral("00700.hk"), 1)});
  auto* tick = card<TransactionDetailCard>();
  ASSERT_NE(tick->body()->emptyBox(), nullptr);

  rules->setDefaultRule(sim::QuoteRuleBook::rule(Levels{.hk = QStringLiteral("LV2")}, Levels{.hk = QStringLiteral("LV2")}));
  auto* bar = qobject_cast<CCCardTitleBar*>(tick->title()->parentWidget());
  ASSERT_NE(bar, nullptr);
  const int ruleHits = rules->ruleRequests(QString());
  QTest::mouseClick(bar->refreshButton(), Qt::LeftButton);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return tick->body()->tickTrade() != nullptr; }, 15000));
  EXPECT_EQ(rules->ruleRequests(QString()), ruleHits + 1);
  EXPECT_EQ(tick->body()->tickTrade()->objectName(), "cc_tick_00700.hk");
  EXPECT_EQ(tick->body()->emptyBox(), nullptr);
  // Another security: the same panel follows it, both halves on the new one.
  ticks::TickTrade* panel = tick->body()->tickTrade();
  publish(QStringLiteral("09988.hk"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return tick->body()->tickTrade() &&
                                                  tick->body()->tickTrade()->objectName() == "cc_tick_09988.hk"; }));
  EXPECT_EQ(tick->body()->tickTrade(), panel);
  EXPECT_EQ(panel->symbol(), "09988.hk");
  EXPECT_EQ(panel->ticks()->symbol(), "09988.hk");
  EXPECT_EQ(panel->statistics()->symbol(), "09988.hk");
}

TEST_F(AssetCardsSim, AnEmptyEventChangesNothingAndTheCardsOwnSetsOnlyTheSearchText) {
  setRights("LV2");
  makeCanvas({cardConfig(tickTradeStatisticCardInfo(), "tick", QStringLiteral("00700.hk"), 1)});
  auto* tick = card<TransactionDetailCard>();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return tick->viewModel().answeredFetches() == 1; }, 15000));
  int stores = 0;
  auto sub = canvas->controller->addConfigListener([&](const auto&, const auto&) { ++stores; });
  const int fetches = quoteFetches();
  QPointer<ticks::TickTrade> panel = tick->body()->tickTrade();
  ASSERT_FALSE(panel.isNull());

  // What the user typed stays.
  tick->title()->searchBox()->field()->setText(QStringLiteral("tenc"));
  publish(QString());
  EXPECT_EQ(tick->viewModel().assetId(), "00700.hk");
  EXPECT_EQ(tick->title()->searchBox()->field()->text(), "tenc");
  publish(QStringLiteral("00700.hk"));
  EXPECT_EQ(tick->title()->searchBox()->field()->text(), "00700.hk");
  qorvi::test::drainEvents(4);
  EXPECT_EQ(quoteFetches(), fetches);
  EXPECT_EQ(stores, 0);
  EXPECT_EQ(tick->body()->tickTrade(), panel.data());
}

TEST_F(AssetCardsSim, EveryFinanceEventBringsTheBodyBackToTheTop) {
  makeCanvas({cardConfig(financeDataCardInfo(), "fin", QStringLiteral("00700.hk"), 1)});
  auto* finance = card<FinanceDataCard>();
  ASSERT_NE(finance, nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return finance->viewModel().answeredFetches() == 1; }, 15000));
  QScrollBar* bar = finance->body()->scrollArea()->verticalScrollBar();
  EXPECT_EQ(finance->body()->financeView()->objectName(), "cc_finance_00700.hk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return bar->maximum() > 100; }, 15000));
  const auto scrolledDown = [&] {
    bar->setValue(100);
    EXPECT_EQ(bar->value(), 100);
  };

  // The card's own security: back to the top and the search text, no fetch.
  scrolledDown();
  const int fetches = quoteFetches();
  finance->title()->searchBox()->field()->setText(QStringLiteral("tenc"));
  publish(QStringLiteral("00700.hk"));
  EXPECT_EQ(finance->title()->searchBox()->field()->text(), "00700.hk");
  EXPECT_GT(bar->value(), 0);  // it glides
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return bar->value() == 0; }, 2000));
  EXPECT_EQ(quoteFetches(), fetches);

  // Another one: a new finance tab for it.
  scrolledDown();
  publish(QStringLiteral("09988.hk"));
  EXPECT_EQ(finance->body()->financeView()->objectName(), "cc_finance_09988.hk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return stored<FinanceCardData>("fin").assetId == "09988.hk"; }, 15000));

  // A pick glides up too and is published.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return bar->maximum() > 100; }, 15000));
  scrolledDown();
  finance->onChoose(QStringLiteral("00005.hk"));
  EXPECT_EQ(peer->received.back(), "00005.hk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return bar->value() == 0; }, 2000));

  // The refresh button waits for the top before it refreshes.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return bar->maximum() > 100; }, 15000));
  scrolledDown();
  bool refreshed = false;
  async::spawn([&]() -> QCoro::Task<void> {
    co_await finance->refresh();
    refreshed = true;
  });
  EXPECT_FALSE(refreshed);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return refreshed; }, 15000));
  EXPECT_EQ(bar->value(), 0);
}

// Another card's change rebuilds the canvas while the quote of the group's
// new security is still on its way: the canvas hands every card its record,
// and the tick and finance cards must not go back to the security they left.
TEST_F(AssetCardsSim, ACanvasRebuildBeforeTheQuoteAnswersKeepsTheGroupsNewSecurity) {
  makeCanvas({cardConfig(financeDataCardInfo(), "fin", QStringLiteral("00700.hk"), 1),
              cardConfig(tickTradeStatisticCardInfo(), "tick", QStringLiteral("00700.hk"), 1)});
  auto* finance = card<FinanceDataCard>();
  auto* tick = card<TransactionDetailCard>();
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return finance->viewModel().answeredFetches() == 1 && tick->viewModel().answeredFetches() == 1;
  }, 15000));
  const QString path = quote::QuoteAPI::getSecurityStatictPath(core::MarketType::hk);
  sim->enqueue(path, sim::HttpReply::quote(Json::array()).after(800));
  sim->enqueue(path, sim::HttpReply::quote(Json::array()).after(800));
  publish(QStringLiteral("09988.hk"));
  ccview::CCCardConfig moved = *canvas->controller->find(QStringLiteral("other"));
  moved.x += 10;
  canvas->controller->onConfigChange(moved, true);
  qorvi::test::drainEvents();
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return finance->viewModel().answeredFetches() == 2 && tick->viewModel().answeredFetches() == 2;
  }, 15000));
  qorvi::test::drainEvents();
  EXPECT_EQ(finance->viewModel().assetId(), "09988.hk");
  EXPECT_EQ(tick->viewModel().assetId(), "09988.hk");
  EXPECT_EQ(stored<FinanceCardData>("fin").assetId, "09988.hk");
  EXPECT_EQ(stored<TickTradeCardData>("tick").assetId, "09988.hk");
}

TEST_F(AssetCardsSim, ALateAnswerForASecurityTheCardLeftWritesNothing) {
  makeCanvas({cardConfig(financeDataCardInfo(), "fin", QStringLiteral("00700.hk"), 0),
              cardConfig(tickTradeStatisticCardInfo(), "tick", QStringLiteral("00700.hk"), 0)});
  auto* finance = card<FinanceDataCard>();
  auto* tick = card<TransactionDetailCard>();
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return finance->viewModel().answeredFetches() == 1 && tick->viewModel().answeredFetches() == 1;
  }, 15000));
  std::vector<QString> storedSymbols;
  auto sub = canvas->controller->addConfigListener([&](const auto& configs, const auto&) {
    for (const ccview::CCCardConfig& c : configs) {
      if (const auto* d = c.template dataAs<FinanceCardData>()) storedSymbols.push_back(d->assetId);
    }
  });
  const QString path = quote::QuoteAPI::getSecurityStatictPath(core::MarketType::hk);
  // The next two static-info answers (the two cards' first switch) come late.
  sim->enqueue(path, sim::HttpReply::quote(Json::array()).after(1500));
  sim->enqueue(path, sim::HttpReply::quote(Json::array()).after(1500));
  finance->viewModel().changeAsset(QStringLiteral("09988.hk"));
  tick->viewModel().changeAsset(QStringLiteral("09988.hk"));
  finance->viewModel().changeAsset(QStringLiteral("00005.hk"));
  tick->viewModel().changeAsset(QStringLiteral("00005.hk"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(path) >= 5; }, 15000));
  (void)qorvi::test::waitUntil([] { return false; }, 2500);  // past the late answers
  EXPECT_EQ(stored<FinanceCardData>("fin").assetId, "00005.hk");
  EXPECT_EQ(stored<TickTradeCardData>("tick").assetId, "00005.hk");
  EXPECT_EQ(finance->viewModel().quoteModel()->symbol.toLower(), "00005.hk");
  EXPECT_EQ(tick->viewModel().quoteModel()->symbol.toLower(), "00005.hk");
  EXPECT_EQ(finance->viewModel().answeredFetches(), 2);
  // Each pick stored at once; once the last one is, nothing takes it back.
  const auto last = std::find(storedSymbols.begin(), storedSymbols.end(), QStringLiteral("00005.hk"));
  ASSERT_NE(last, storedSymbols.end());
  for (auto it = storedSymbols.begin(); it != last; ++it) EXPECT_EQ(*it, "09988.hk");
  for (auto it = last; it != storedSymbols.end(); ++it) EXPECT_EQ(*it, "00005.hk");
}

}  // namespace asset_cards_test
}  // namespace qorvi::module::custom
