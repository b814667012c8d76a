// The page-scoped subscriptions against the simulator's market feed: what
// the server holds after each switch, and the registration count the quote
// service keeps for a member.
#include "../../../quote/live_quote_sim_fixture.h"
#include "app/module/utils/market/market_model.h"
#include "app/module/utils/market/observer_collection.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace qorvi::module::market {
namespace {

using quote::MarketType;
using quote::QuoteService;
using quote::SocketManager;

class SnapshotObserver final : public quote::SocketObserver {
public:
  explicit SnapshotObserver(QString symbol) : _symbol(std::move(symbol)) {}
  [[nodiscard]] std::vector<quote::Subscriber> subscriptions() const override {
    quote::Subscriber s;
    s.cmd = quote::MessageReqCmd::subscribeSnapshot;
    s.type = quote::Sb2Type::stock;
    s.market = MarketType::hk;
    s.symbols = QStringList{_symbol};
    return {s};
  }
  void onQuoteChanged(const quote::Dispatcher&) override {}

private:
  QString _symbol;
};

class ObserverCollectionTest : public quote::test::LiveQuoteSimFixture {
protected:
  [[nodiscard]] static int count(const quote::SocketObserver& o) {
    return QuoteService::shared().observerHub().container().count(o.observerId());
  }
  // Waits until the server's holding of `symbol` is `held`.
  [[nodiscard]] bool settles(const QString& symbol, bool held) const {
    return qorvi::test::waitUntil([&] { return serverHolds(symbol) == held; }, 3000);
  }
};

TEST_F(ObserverCollectionTest, AddWhileUnsubscribedOnlyRecordsAndSubscribeAllRegistersOnce) {
  ObserverCollection collection;
  SnapshotObserver a(QStringLiteral("00700.hk"));
  collection.unsubscribeAll();
  collection.addObserver(a);
  collection.addObserver(a);  // a repeated add changes nothing
  EXPECT_EQ(collection.observers().size(), 1u);
  EXPECT_FALSE(SocketManager::shared().containsObserver(a));
  qorvi::test::drainEvents();
  EXPECT_FALSE(serverHolds(QStringLiteral("00700.hk")));

  collection.subscribeAll();
  collection.subscribeAll();
  EXPECT_EQ(count(a), 1);
  EXPECT_TRUE(settles(QStringLiteral("00700.hk"), true));
}

TEST_F(ObserverCollectionTest, UnsubscribeAllTwiceLowersTheCountTwice) {
  ObserverCollection collection;
  SnapshotObserver a(QStringLiteral("00700.hk"));
  collection.addObserver(a);
  // Registered elsewhere too (a second screen showing the same symbol).
  (void)QuoteService::addObserver(a);
  (void)QuoteService::addObserver(a);
  ASSERT_EQ(count(a), 3);
  collection.unsubscribeAll();
  EXPECT_EQ(count(a), 2);
  collection.unsubscribeAll();
  EXPECT_EQ(count(a), 1);
  EXPECT_TRUE(collection.contains(a));
  // subscribeAll skips a member the service already holds.
  collection.subscribeAll();
  EXPECT_EQ(count(a), 1);
  QuoteService::removeObserver(a);
}

TEST_F(ObserverCollectionTest, HidingWithdrawsEveryMembersSymbolsAndShowingBringsThemBackOnce) {
  ObserverCollection collection;
  SnapshotObserver a(QStringLiteral("00700.hk"));
  SnapshotObserver b(QStringLiteral("00005.hk"));
  collection.addObserver(a);
  collection.addObserver(b);
  ASSERT_TRUE(settles(QStringLiteral("00700.hk"), true));
  ASSERT_TRUE(settles(QStringLiteral("00005.hk"), true));

  collection.unsubscribeAll();
  EXPECT_TRUE(settles(QStringLiteral("00700.hk"), false));
  EXPECT_TRUE(settles(QStringLiteral("00005.hk"), false));
  EXPECT_EQ(count(a), 0);

  collection.subscribeAll();
  EXPECT_TRUE(settles(QStringLiteral("00700.hk"), true));
  EXPECT_TRUE(settles(QStringLiteral("00005.hk"), true));
  EXPECT_EQ(count(a), 1);
  EXPECT_EQ(count(b), 1);
}

TEST_F(ObserverCollectionTest, RemoveWhileUnsubscribedLeavesTheServiceAlone) {
  ObserverCollection collection;
  SnapshotObserver a(QStringLiteral("00700.hk"));
  collection.addObserver(a);
  (void)QuoteService::addObserver(a);  // another screen's registration
  collection.unsubscribeAll();
  ASSERT_EQ(count(a), 1);
  collection.removeObserver(a);
  collection.removeObserver(a);  // a non-member is ignored
  EXPECT_EQ(count(a), 1);
  EXPECT_FALSE(collection.contains(a));
  QuoteService::removeObserver(a);

  // While subscribed, removing deregisters first.
  collection.subscribeAll();
  collection.addObserver(a);
  ASSERT_EQ(count(a), 1);
  collection.removeObserver(a);
  EXPECT_EQ(count(a), 0);
}

TEST_F(ObserverCollectionTest, AMemberDestroyedWithoutRemovingItselfIsForgotten) {
  ObserverCollection collection;
  {
    SnapshotObserver gone(QStringLiteral("00700.hk"));
    collection.addObserver(gone);
  }
  collection.unsubscribeAll();
  collection.subscribeAll();
  EXPECT_TRUE(collection.observers().empty());
}

// A row registers once: through the collection above it when there is one,
// directly otherwise; the page's hiding then withdraws it.
TEST_F(ObserverCollectionTest, ARegistrationGoesThroughTheEnclosingCollectionOnly) {
  QWidget page;
  auto collection = std::make_shared<ObserverCollection>();
  state::ProviderScope::of(&page).provide(collection);
  auto* list = new QWidget(&page);
  SnapshotObserver row(QStringLiteral("00700.hk"));
  {
    ObserverRegistration registration;
    registration.attach(list, row);
    EXPECT_TRUE(registration.throughCollection());
    EXPECT_EQ(count(row), 1);
    collection->unsubscribeAll();
    EXPECT_EQ(count(row), 0);
    EXPECT_TRUE(settles(QStringLiteral("00700.hk"), false));
    collection->subscribeAll();
    EXPECT_EQ(count(row), 1);
  }
  EXPECT_EQ(count(row), 0);
  EXPECT_FALSE(collection->contains(row));

  QWidget alone;
  ObserverRegistration direct;
  direct.attach(&alone, row);
  EXPECT_FALSE(direct.throughCollection());
  EXPECT_EQ(count(row), 1);
  direct.detach();
  EXPECT_EQ(count(row), 0);
}

TEST_F(ObserverCollectionTest, ACollectionGoingWhileSubscribedTakesItsRegistrations) {
  SnapshotObserver row(QStringLiteral("00700.hk"));
  ObserverRegistration registration;
  {
    QWidget page;
    state::ProviderScope::of(&page).provide(std::make_shared<ObserverCollection>());
    registration.attach(&page, row);
    EXPECT_EQ(count(row), 1);
  }
  EXPECT_EQ(count(row), 0);
  registration.detach();  // nothing left to remove
  EXPECT_EQ(count(row), 0);
}

TEST(MarketModelTest, EveryCallNotifiesAndKeepsThePreviousValue) {
  MarketModel model;
  int notified = 0;
  QObject context;
  model.listen(&context, [&] { ++notified; });
  model.setMarketVisible(true);
  model.setMarketVisible(true);
  EXPECT_EQ(notified, 2);
  EXPECT_TRUE(model.marketVisible());
  EXPECT_TRUE(model.previousMarketVisible());
  model.setMarketVisible(false);
  EXPECT_FALSE(model.marketVisible());
  EXPECT_TRUE(model.previousMarketVisible());
}

}  // namespace
}  // namespace qorvi::module::market
