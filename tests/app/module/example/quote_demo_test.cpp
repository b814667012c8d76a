// The quote demonstration page against the simulated market-data service.
#include "../../quote/http/quote_sim_fixture.h"
#include "app/module/example/pages/quote_demo.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/quote_api.h"
#include "app/quote/models/order_model.h"
#include "support/test_support.h"

#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qorvi::module::example {
namespace {

class QuoteDemoSim : public quote::test::QuoteSimFixture {};

TEST_F(QuoteDemoSim, OrderBookShowsOnlyOnceTheQuotesAreFetched) {
  QuoteDemo page;
  QSignalSpy rebuilt(&page, &QuoteDemo::rebuilt);
  page.orderButton()->click();
  ASSERT_TRUE(test::waitUntil([&] { return rebuilt.size() == 1; }));
  EXPECT_EQ(page.levelTexts(true), QStringList(10, QStringLiteral("-- --")));
  EXPECT_EQ(page.levelTexts(false), QStringList(10, QStringLiteral("-- --")));

  page.quotesButton()->click();
  ASSERT_TRUE(test::waitUntil([&] { return rebuilt.size() == 2; }));
  const auto book = quote::CacheManager::shared().getQuoteModel(QStringLiteral("00700.hk"))->order;
  ASSERT_TRUE(book);
  ASSERT_FALSE(book->bidList.empty());
  const QStringList bids = page.levelTexts(true);
  EXPECT_EQ(bids.first(), QString::number(*book->bidList[0].price) + QLatin1Char(' ') +
                              QString::number(book->bidList[0].volume.value_or(0)));
  if (book->bidList.size() < 10) {
    EXPECT_EQ(bids.last(), "-- --");
  }
  EXPECT_EQ(sim->hits(quote::QuoteAPI::getOrderListPath(quote::MarketType::hk)), 1);
}

}  // namespace
}  // namespace qorvi::module::example
