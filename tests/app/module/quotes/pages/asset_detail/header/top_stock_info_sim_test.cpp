// The detail page's header against the simulated broker: a listed security's
// header holds its pushes while shown and repaints with each; a grey-market
// header follows the grey-market quote state and never reaches the sockets;
// the window's refresh reaches the page through the header while it is shown.
#include "../../../../../quote/live_quote_sim_fixture.h"
#include "app/module/quotes/pages/asset_detail/header/top_stock_info.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/refresh/refresh_container.h"
#include "async/blocking_wait.h"
#include "simulator/grey_market_routes.h"
#include "support/painted_texts.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using sim::FeedKind;
using sim::Market;

class TopStockInfoSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  }
  static QString texts(QWidget* w) {
    w->repaint();
    return test::textsOf(test::paintedTexts(w)).join(u'|');
  }
};

TEST_F(TopStockInfoSimTest, AListedHeaderHoldsItsPushesWhileShownAndRefreshesThePage) {
  const QString symbol = QStringLiteral("00700.hk");
  (void)async::blockingWait(quote::QuoteFetchHandler::getStockQuoteList(QStringList{symbol}));
  int reloads = 0;
  QWidget page;
  auto* header = new TopStockInfo(symbol, core::AssetTargetType::stock, [&]() -> QCoro::Task<bool> {
    ++reloads;
    co_return true;
  }, false, &page);
  header->resize(420, TopStockInfo::kHeight);
  page.resize(420, TopStockInfo::kHeight);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(symbol, 1); }));
  ASSERT_TRUE(test::waitUntil([&] { return header->subscription()->isRegistered(); }));
  test::drainEvents();

  ASSERT_EQ(feed->pushKind(Market::hk, FeedKind::snapshot, symbol,
                           {{"last", 333.2}, {"change", -1.4}, {"changeRate", -0.42}, {"time", hkTimeAhead(5).toStdString()}}),
            1);
  ASSERT_TRUE(test::waitUntil([&] { return texts(header).contains(QStringLiteral("333.200")); })) << texts(header).toStdString();
  EXPECT_TRUE(texts(header).contains(QStringLiteral("-0.42%")));

  // The window's refresh runs the page's reload while the header is shown.
  ASSERT_TRUE(test::waitUntil([&] { return header->refreshContainer()->isRegistered(); }));
  bool done = false;
  auto refreshing = [&]() -> QCoro::Task<void> {
    co_await providers::RefreshManager::shared().refresh();
    done = true;
  }();
  ASSERT_TRUE(test::waitUntil([&] { return done; }, 15000));
  EXPECT_EQ(reloads, 1);

  // Hidden: the server no longer holds the symbol for it.
  page.hide();
  ASSERT_TRUE(test::waitUntil([&] { return !serverHolds(symbol); }));
}

TEST_F(TopStockInfoSimTest, AGreyHeaderFollowsTheGreyQuoteAndNeverTheSockets) {
  const QString symbol = QStringLiteral("02359.hk");
  sim->greyMarket().setQuote(QStringLiteral("2359"),
                             Json{{"shortStockCode", "2359"}, {"tcChineseName", "維昇"}, {"nominalPrice", "5.3"},
                                  {"dollarPriceChange", "0.3"}, {"percentagePriceChange", "6"}});
  QWidget page;
  auto* header = new TopStockInfo(symbol, core::AssetTargetType::stock, {}, true, &page);
  header->resize(420, TopStockInfo::kHeight);
  page.resize(420, TopStockInfo::kHeight);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  (void)async::blockingWait(quote::GreyMarketQuoteProvider::shared().fetchGreyMarketQuote(symbol));
  ASSERT_TRUE(test::waitUntil([&] { return texts(header).contains(QStringLiteral("5.300")); })) << texts(header).toStdString();
  EXPECT_TRUE(texts(header).contains(QStringLiteral("未上市")));

  sim->greyMarket().setQuote(QStringLiteral("2359"),
                             Json{{"shortStockCode", "2359"}, {"tcChineseName", "維昇"}, {"nominalPrice", "5.6"},
                                  {"dollarPriceChange", "0.6"}, {"percentagePriceChange", "12"}});
  (void)async::blockingWait(quote::GreyMarketQuoteProvider::shared().fetchGreyMarketQuote(symbol));
  ASSERT_TRUE(test::waitUntil([&] { return texts(header).contains(QStringLiteral("5.600")); })) << texts(header).toStdString();
  test::drainEvents();
  int naming = 0;
  for (const sim::SocketRequest& r : sim->socketRequests(Market::hk)) naming += r.text.contains(u"02359"_qs, Qt::CaseInsensitive);
  EXPECT_EQ(naming, 0);
}

}  // namespace
}  // namespace qorvi::module::quotes
