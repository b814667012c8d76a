// The grey-market book against the simulator's grey security: the book's own
// subscription opens the provider's stream of the stock, the owner rebuilds
// the book from each streamed quote, and a changed level flashes; the
// subscription ends with the book.
#include "app/module/utils/broker_sim_fixture.h"
#include "app/module/utils/handicap/grey/grey_book.h"
#include "app/module/utils/handicap/grey/handicap.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/table/grid_model.h"
#include "simulator/grey_market_routes.h"
#include "simulator/ipo_market_routes.h"
#include "streams/event_bus.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::handicap::grey {
namespace {

const QString kSymbol = QStringLiteral("02590.hk");
const QString kKey = QStringLiteral("2590");

QString cellText(table::GridView* view, int row, int column) {
  table::GridCell cell;
  view->model()->cell(row, column, cell);
  return cell.text;
}

class GreyHandicapSimTest : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    quote::CacheManager::shared().resetForTesting();
    provider = std::make_unique<quote::GreyMarketQuoteProvider>(bus);
  }
  void TearDown() override {
    provider.reset();
    qorvi::test::drainEvents();
    quote::CacheManager::shared().resetForTesting();
    BrokerSimFixture::TearDown();
  }

  streams::EventBus bus;
  std::unique_ptr<quote::GreyMarketQuoteProvider> provider;
};

TEST_F(GreyHandicapSimTest, TheBookFollowsTheStreamOfTheSimulatorsGreySecurity) {
  // The second quote moves the second ask from 16.2k to 18k shares.
  Json moved = sim::greyBookQuote();
  moved["askOrderShare2"] = "18k";
  sim->greyMarket().queueStream(
      kKey, sim::HttpReply::eventStream({{sim::greyMarketEvent(sim::greyBookQuote()), 0}, {sim::greyMarketEvent(moved), 400}},
                                        sim::StreamEnd::open));

  // The owner: every quote of the symbol becomes the book's levels.
  auto configOf = [&] {
    const GreyBook levels = GreyBook::of(provider->states().quote(kSymbol));
    return Handicap::Config{.symbol = kSymbol,
                            .referencePrice = levels.referencePrice,
                            .asks = levels.asks,
                            .bids = levels.bids,
                            .layout = core::HandicapType::verticalGrey};
  };
  QWidget page;
  auto* book = new Handicap(configOf(), &page, provider.get());
  provider->listen(&page, [&] {
    if (book) book->setConfig(configOf());
  });
  page.resize(300, 520);
  book->resize(300, 520);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

  const QString streamPath = QString::fromLatin1(sim::kGreyStreamPrefix) + kKey;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(streamPath) == 1; }, 15000));
  EXPECT_EQ(provider->subscriptionCount(kKey), 1);
  // The first quote: five levels a side, a price on the first only.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return cellText(book->bidList(), 0, LevelSingle::volume) == u"12.5K"; }, 15000));
  EXPECT_EQ(cellText(book->bidList(), 0, LevelSingle::price), QStringLiteral("17.280"));
  EXPECT_EQ(cellText(book->askList(), 9, LevelSingle::price), QStringLiteral("17.300"));
  EXPECT_EQ(cellText(book->bidList(), 2, LevelSingle::volume), QStringLiteral("2M"));
  EXPECT_EQ(cellText(book->bidList(), 3, LevelSingle::count), QStringLiteral("(  6)"));
  EXPECT_EQ(cellText(book->bidList(), 5, LevelSingle::volume), QStringLiteral("--"));
  EXPECT_DOUBLE_EQ(book->config().referencePrice, 16.8);
  EXPECT_DOUBLE_EQ(book->header()->ratio(), 12500.0 / (12500.0 + 4100.0));

  // The second quote: only the second ask's row changes, and it flashes.
  table::GridView* view = nullptr;
  const int row = book->rowOf(HandicapDirection::sell, 1, &view);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return cellText(view, row, LevelSingle::volume) == u"18K"; }, 15000));
  EXPECT_TRUE(view->flashes().hasFlash(view->model()->rowIdentity(row)));
  EXPECT_FALSE(book->bidList()->flashes().hasFlash(book->bidList()->model()->rowIdentity(0)));

  delete book;
  book = nullptr;
  EXPECT_EQ(provider->subscriptionCount(kKey), 0);
}

}  // namespace
}  // namespace qorvi::module::handicap::grey
