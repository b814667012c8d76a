// The live price header against the simulator: normal mode holds the
// security's pushes with the kind's commands and shows them; grey-market mode
// subscribes nothing and a refresh of its group reloads the grey quote.
#include "../../../../quote/live_quote_sim_fixture.h"
#include "app/module/utils/quotes/widgets/stock_real_time_info.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/refresh/refresh_container.h"
#include "async/spawn.h"
#include "simulator/grey_market_routes.h"
#include "support/painted_texts.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using sim::FeedKind;
using sim::Market;

class StockRealTimeInfoSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  [[nodiscard]] int requestsNaming(const QString& symbol) const {
    int n = 0;
    for (const sim::SocketRequest& r : sim->socketRequests(Market::hk)) n += r.text.contains(symbol, Qt::CaseInsensitive);
    return n;
  }
  static void refreshGroup(const QString& group) {
    bool done = false;
    async::spawn([&]() -> QCoro::Task<void> {
      co_await providers::RefreshManager::shared().refreshByGroup(group);
      done = true;
    });
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }, 15000));
  }
  static QString texts(QWidget* w) { return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(w)).join(u'|'); }
  // The quote service's own fetch, counting the answers it has merged into
  // the cache: a push made before the first answer lands would be replaced by it.
  static QCoro::Task<std::vector<quote::QuoteModelPtr>> countedFetch(QString symbol, int* answered) {
    QCoro::Task<std::vector<quote::QuoteModelPtr>> fetching = quote::QuoteFetchHandler::getStockQuoteRts(QStringList{symbol});
    std::vector<quote::QuoteModelPtr> answer = co_await std::move(fetching);
    ++*answered;
    co_return answer;
  }
};

TEST_F(StockRealTimeInfoSimTest, NormalModeHoldsThePushesOfItsSymbolAndShowsThem) {
  const QString symbol = QStringLiteral("00700.hk");
  QWidget page;
  StockRealTimeInfo::Params p;
  p.symbol = symbol;
  p.isVertical = true;
  p.refreshGroup = QStringLiteral("handicapLevelRefreshGroup");
  int answered = 0;
  p.fetchQuote = [&answered](QString s) { return countedFetch(std::move(s), &answered); };
  auto* header = new StockRealTimeInfo(std::move(p));
  (new QVBoxLayout(&page))->addWidget(header);
  page.resize(260, 80);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return answered == 1; }));  // the header's first load
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(symbol, 1); }));  // snapshot
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return header->subscription()->isRegistered(); }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return quote::CacheManager::shared().getQuoteModel(symbol)->snapshot->time.has_value(); }));
  qorvi::test::drainEvents();

  ASSERT_EQ(feed->pushKind(Market::hk, FeedKind::snapshot, symbol,
                           {{"last", 333.2}, {"change", -1.4}, {"changeRate", -0.42}, {"time", hkTimeAhead(5).toStdString()}}),
            1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return texts(header).contains(QStringLiteral("333.200")); })) << texts(header).toStdString();
  EXPECT_TRUE(texts(header).contains(QStringLiteral("-0.42%")));

  // Gone: the server no longer holds the symbol.
  delete header;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !serverHolds(symbol); }));
}

TEST_F(StockRealTimeInfoSimTest, GreyMarketModeSubscribesNothingAndItsGroupReloadsTheGreyQuote) {
  const QString symbol = QStringLiteral("02359.hk");
  sim->greyMarket().setQuote(QStringLiteral("2359"),
                             Json{{"shortStockCode", "2359"}, {"tcChineseName", "維昇"}, {"nominalPrice", "5.3"},
                                  {"dollarPriceChange", "0.3"}, {"percentagePriceChange", "6"}});
  QWidget page;
  StockRealTimeInfo::Params p;
  p.symbol = symbol;
  p.isGreyMarket = true;
  p.refreshGroup = QStringLiteral("greyHeader");
  auto* header = new StockRealTimeInfo(std::move(p));
  (new QVBoxLayout(&page))->addWidget(header);
  page.resize(260, 80);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  EXPECT_EQ(header->subscription(), nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return header->refreshContainer()->isRegistered(); }));

  const QString quotePath = QString::fromLatin1(sim::kGreyQuotePrefix) + QStringLiteral("2359");
  // The header's own first load asks the grey-market source, never the quote service.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return header->quoteOnShow()->snapshot->last == 5.3; }));
  EXPECT_EQ(sim->hits(quotePath), 1);
  refreshGroup(QStringLiteral("greyHeader"));
  EXPECT_EQ(sim->hits(quotePath), 2);
  EXPECT_EQ(header->quoteOnShow()->snapshot->last, 5.3);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return texts(header).contains(QStringLiteral("5.300")); })) << texts(header).toStdString();

  sim->greyMarket().setQuote(QStringLiteral("2359"),
                             Json{{"shortStockCode", "2359"}, {"tcChineseName", "維昇"}, {"nominalPrice", "5.6"},
                                  {"dollarPriceChange", "0.6"}, {"percentagePriceChange", "12"}});
  refreshGroup(QStringLiteral("greyHeader"));
  EXPECT_EQ(sim->hits(quotePath), 3);
  EXPECT_EQ(quote::CacheManager::shared().getQuoteModel(symbol)->snapshot->last, 5.6);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return texts(header).contains(QStringLiteral("5.600")); }));

  // Nothing about the symbol ever reached the market sockets.
  qorvi::test::drainEvents();
  EXPECT_EQ(requestsNaming(QStringLiteral("02359")), 0);
}

}  // namespace
}  // namespace qorvi::module::quotes
