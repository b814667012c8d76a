// The industry list live against the simulator's sockets: a pushed index quote
// changes its row, and the server's subscription set follows the rows in view
// as the list scrolls away from its top and back.
#include "app/config/deployment_settings.h"
#include "app/module/quotes/pages/industry_concept_list/industry_concept_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "app/quote/socket/web_socket_channel.h"
#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/table/grid_view.h"
#include "app_core/request/network_engine.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "simulator/market_feed.h"
#include "simulator/simulator_fixture.h"
#include "support/test_support.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using quote::MarketType;
using sim::FeedKind;
using sim::Market;

class PaintCounter final : public QObject {
public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

class IndustryLiveTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    SimulatorFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(sim->localSettings()), sim->stateDir(),
                                                           QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
    config::DeploymentSettings::setShared(loaded.settings);
    app_core::request::NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});
    app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
    feed = std::make_unique<sim::MarketFeed>(*sim);
    quote::QuoteService::shared().resetForTesting();
    quote::CacheManager::shared().resetForTesting();
    quote::HttpManager::shared().init(quote::Env::dev);
    QCoro::Task<void> starting = quote::QuoteService::initialize(quote::Env::dev);
    ASSERT_TRUE(test::waitUntil([] {
      const quote::WebSocketChannel* ch = quote::SocketManager::shared().channel(MarketType::hk);
      return ch && ch->state() == quote::ChannelConnectionState::connected;
    }));
    quote::QuoteService::syncQuoteRightConf(quote::QuoteRightConfig(
        QStringList(), {{MarketType::hk, quote::QuoteLevel::realtime},
                        {MarketType::us, quote::QuoteLevel::realtime},
                        {MarketType::sh, quote::QuoteLevel::realtime}}));
    IndustryConceptListContent::setPermissionRefresh([]() -> QCoro::Task<void> { co_return; });
  }

  void TearDown() override {
    IndustryConceptListContent::setPermissionRefresh({});
    quote::QuoteService::shared().resetForTesting();
    quote::HttpManager::shared().resetForTesting();
    test::drainEvents();
    feed.reset();
    quote::CacheManager::shared().resetForTesting();
    app_core::request::NetworkEngine::setTrustedCaCertificates({});
    config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
    SimulatorFixture::TearDown();
  }

  // Whether the Hong Kong server holds an index-quote subscription of `symbol`.
  [[nodiscard]] bool serverHolds(const QString& symbol) const {
    const QString entry = QStringLiteral("20 ") + symbol;
    for (const QString& text : feed->subscriptionTexts(Market::hk)) {
      if (text.startsWith(entry, Qt::CaseInsensitive) &&
          (text.size() == entry.size() || text.at(entry.size()) == u' ')) {
        return true;
      }
    }
    return false;
  }

  std::unique_ptr<sim::MarketFeed> feed;
};

TEST_F(IndustryLiveTest, PushedIndexQuoteChangesItsRowAndTheSubscriptionFollowsScrolling) {
  IndustryConceptListContent content(quote::MarketType::hk, quote::MarketPlateType::industry);
  content.resize(600, 200);  // about six 28 px rows in view
  content.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&content));
  // The rows the server ranks now, not a page an earlier list left in the cache.
  ASSERT_TRUE(async::blockingWait(content.refresh()));
  ASSERT_GE(content.rows().size(), 20u);
  const QString first = content.rows()[0]->symbol;
  const QString last = content.rows()[19]->symbol;
  ASSERT_FALSE(first.isEmpty());

  // The first rows are held by the server, the twentieth (out of view and
  // beyond the ten below it) is not.
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(first); })) << feed->subscriptionTexts(Market::hk).join(u'\n').toStdString();
  EXPECT_FALSE(serverHolds(last));

  // A push for the first sector changes its row and repaints the table.
  table::GridView* view = content.table()->view();
  PaintCounter paints(view->viewport());
  const QString time = QDateTime::currentDateTimeUtc().addSecs(8 * 3600 + 600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  ASSERT_GE(feed->pushKind(Market::hk, FeedKind::indexQuote, first,
                           {{"last", 1234.5}, {"change", 119.0}, {"changeRate", 9.87}, {"time", time.toStdString()}}),
            1);
  ASSERT_TRUE(test::waitUntil([&] { return IndustryConceptListContent::rateText(*content.rows()[0]) == QStringLiteral("+9.87%"); }))
      << IndustryConceptListContent::rateText(*content.rows()[0]).toStdString();
  EXPECT_TRUE(test::waitUntil([&] { return paints.paints > 0; }));

  // Scrolled to the end, the top rows leave the server's set and the last join it.
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(last) && !serverHolds(first); }))
      << feed->subscriptionTexts(Market::hk).join(u'\n').toStdString();
  // And back at the top, the first row is held again.
  view->verticalScrollBar()->setValue(0);
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(first); }))
      << feed->subscriptionTexts(Market::hk).join(u'\n').toStdString();
}

}  // namespace
}  // namespace qorvi::module::quotes
