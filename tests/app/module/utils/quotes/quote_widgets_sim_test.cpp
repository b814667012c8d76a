// Quote widgets through the market-data service against the simulator's
// market feed: what a snapshot push changes on screen, what a hidden part of
// the screen asks of the server, and what a widget gone before a push sees.
#include "../../../quote/live_quote_sim_fixture.h"
#include "app/module/utils/quotes/widgets/asset_status.h"
#include "app/module/utils/quotes/widgets/asset_status_inline.h"
#include "app/module/utils/quotes/widgets/quote_builder.h"
#include "app/quote/models/chart_models.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/watchers/inherited_visibility.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"
#include "simulator/market_feed.h"
#include "support/test_support.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using quote::MarketType;
using quote::MessageReqCmd;
using sim::FeedKind;
using sim::Market;

quote::Subscriber snapshotOf(const QString& symbol) {
  quote::Subscriber s;
  s.cmd = MessageReqCmd::subscribeSnapshot;
  s.type = quote::Sb2Type::stock;
  s.market = MarketType::hk;
  s.symbols = QStringList{symbol};
  return s;
}

// Counts the pushes that reach it: a push it sees was dispatched to everyone.
class Bystander final : public quote::SocketObserver {
public:
  explicit Bystander(QString symbol) : _symbol(std::move(symbol)) {}
  [[nodiscard]] std::vector<quote::Subscriber> subscriptions() const override { return {snapshotOf(_symbol)}; }
  void onQuoteChanged(const quote::Dispatcher&) override { ++pushes; }
  int pushes = 0;

private:
  QString _symbol;
};

using quote::test::PaintCounter;

class QuoteWidgetsSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  // Subscribe requests the Hong Kong socket received that name `symbol`.
  [[nodiscard]] int requestsNaming(const QString& symbol) const {
    int n = 0;
    for (const sim::SocketRequest& r : sim->socketRequests(Market::hk)) n += r.text.contains(symbol, Qt::CaseInsensitive);
    return n;
  }

  int pushSnapshot(const QString& symbol, double last, double change, double changeRate, const QString& time) {
    return feed->pushKind(Market::hk, FeedKind::snapshot, symbol,
                          {{"last", last}, {"change", change}, {"changeRate", changeRate}, {"time", time.toStdString()}});
  }
};

QStringList labelTexts(const QWidget& w) {
  QStringList out;
  for (const QLabel* l : w.findChildren<QLabel*>()) out << l->text();
  return out;
}

TEST_F(QuoteWidgetsSimTest, ASnapshotPushUpdatesTheInlineLineAndTheStatusHeader) {
  const QString symbol = QStringLiteral("00700.hk");
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* line = new AssetStatusInline(symbol);
  auto* header = new AssetStatus(symbol);
  layout->addWidget(line);
  layout->addWidget(header);
  page.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(symbol); }));
  ASSERT_TRUE(line->subscription()->isRegistered());
  ASSERT_TRUE(header->builder()->isObserving());
  // The subscribe answer's snapshot first: a later push must not race it.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return quote::CacheManager::shared().getQuoteModel(symbol)->snapshot->time.has_value(); }));
  qorvi::test::drainEvents();
  PaintCounter linePaints(line);
  const QWidget* band = header->builder()->child();
  const auto innerBefore = header->findChildren<AssetStatusInline*>();
  ASSERT_EQ(innerBefore.size(), 1);
  const int requestsBefore = requestsNaming(symbol);

  const QString time = hkTimeAhead(5);
  ASSERT_EQ(pushSnapshot(symbol, 321.5, 1.5, 0.47, time), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return line->texts().value(0) == QStringLiteral("321.500"); }))
      << line->texts().join(u' ').toStdString() << " / "
      << quote::CacheManager::shared().getQuoteModel(symbol)->snapshot->time.value_or("-").toStdString();
  EXPECT_EQ(line->texts(), (QStringList{QStringLiteral("321.500"), QStringLiteral("+1.500"), QStringLiteral("+0.47%")}));
  // The line repaints; the header shows the pushed quote and time, updated in
  // place: its own line is the same one, so nothing was subscribed again.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return linePaints.paints > 0; }));
  bool timeShown = false;
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    for (const QString& text : labelTexts(*header)) timeShown |= text.endsWith(time);
    return timeShown;
  }));
  EXPECT_EQ(header->builder()->child(), band);
  EXPECT_EQ(header->findChildren<AssetStatusInline*>(), innerBefore);
  EXPECT_EQ(innerBefore.first()->texts().value(0), QStringLiteral("321.500"));
  qorvi::test::drainEvents();
  EXPECT_EQ(requestsNaming(symbol), requestsBefore);
}

TEST_F(QuoteWidgetsSimTest, PushesBetweenTwoFramesRepaintTheLineOnce) {
  const QString symbol = QStringLiteral("00700.hk");
  QWidget page;
  // The window's frame clock runs on a clock of the test's; the rest on the real one.
  clock::FakeClock frames;
  new frame::FrameClock(frames, std::chrono::milliseconds(16), &page);
  auto* layout = new QVBoxLayout(&page);
  auto* line = new AssetStatusInline(symbol);
  layout->addWidget(line);
  page.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(symbol); }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return quote::CacheManager::shared().getQuoteModel(symbol)->snapshot->time.has_value(); }));
  qorvi::test::drainEvents();
  frames.advance(std::chrono::milliseconds(16));
  qorvi::test::drainEvents();
  PaintCounter paints(line);

  const QString time = hkTimeAhead(5);
  for (const double last : {330.0, 331.0, 332.0}) ASSERT_EQ(pushSnapshot(symbol, last, 0.5, 0.15, time), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return line->texts().value(0) == QStringLiteral("332.000"); }));
  qorvi::test::drainEvents();
  EXPECT_EQ(paints.paints, 0);  // nothing before the next frame
  frames.advance(std::chrono::milliseconds(16));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return paints.paints > 0; }));
  qorvi::test::drainEvents();
  EXPECT_EQ(paints.paints, 1);
  // An idle frame paints nothing.
  frames.advance(std::chrono::milliseconds(16));
  qorvi::test::drainEvents();
  EXPECT_EQ(paints.paints, 1);
}

TEST_F(QuoteWidgetsSimTest, AHiddenPartOfTheScreenSendsNoSubscribeRequest) {
  const QString symbol = QStringLiteral("00388.hk");
  quote::QuoteModelPtr cached = quote::CacheManager::shared().getQuoteModel(symbol);
  cached->snapshot->last = 288.0;
  cached->snapshot->change = 0.0;
  cached->snapshot->changeRate = 0.0;
  QWidget page;
  ui::InheritedVisibility* flag = ui::InheritedVisibility::publish(&page, false);
  auto* layout = new QVBoxLayout(&page);
  auto* line = new AssetStatusInline(symbol);
  layout->addWidget(line);
  page.show();
  // A request the service would send goes out within a turn or two; a
  // subscription of another symbol made after it proves the socket is live.
  Bystander other(QStringLiteral("00005.hk"));
  quote::ObserverToken token = quote::QuoteService::addObserver(other);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(QStringLiteral("00005.hk")); }));
  qorvi::test::drainEvents();
  EXPECT_EQ(requestsNaming(symbol), 0);
  EXPECT_FALSE(line->subscription()->isRegistered());
  EXPECT_EQ(line->texts().value(0), QStringLiteral("288.000"));

  // Shown again: the same line subscribes.
  flag->setVisible(true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(symbol); }));
  EXPECT_GT(requestsNaming(symbol), 0);
}

TEST_F(QuoteWidgetsSimTest, AnEmptySubscriptionListKeepsTheInitialValueWhilePushesFlow) {
  const QString symbol = QStringLiteral("00700.hk");
  int builds = 0;
  int selected = 0;
  QuoteBuilder<int>::Config config;
  config.builder = [&builds](QWidget*, const std::optional<int>& v) {
    ++builds;
    return new QLabel(v ? QString::number(*v) : QStringLiteral("none"));
  };
  config.selector = [&selected](const quote::Dispatcher&) {
    ++selected;
    return std::optional<int>(99);
  };
  config.initialValue = 7;
  QuoteBuilder<int> builder(std::move(config));
  builder.show();
  ASSERT_TRUE(builder.isObserving());
  const int requestsBefore = static_cast<int>(sim->socketRequests(Market::hk).size());

  Bystander bystander(symbol);
  quote::ObserverToken token = quote::QuoteService::addObserver(bystander);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(symbol); }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return bystander.pushes > 0; }));  // the subscribe answer
  const int seen = bystander.pushes;
  ASSERT_EQ(pushSnapshot(symbol, 300.0, -2.0, -0.66, hkTimeAhead(5)), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return bystander.pushes > seen; }));
  qorvi::test::drainEvents();
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(builder.value(), 7);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(static_cast<QLabel*>(builder.child())->text(), QStringLiteral("7"));
  // Only the bystander's subscription went out.
  int builderRequests = 0;
  const auto requests = sim->socketRequests(Market::hk);
  for (int i = requestsBefore; i < requests.size(); ++i) builderRequests += !requests[i].text.contains(symbol, Qt::CaseInsensitive);
  EXPECT_EQ(builderRequests, 0);
}

TEST_F(QuoteWidgetsSimTest, AWidgetDestroyedBeforeAPushIsNotCalled) {
  const QString symbol = QStringLiteral("00700.hk");
  int selected = 0;
  QuoteBuilder<int>::Config config;
  config.subscriptions = {snapshotOf(symbol)};
  config.builder = [](QWidget*, const std::optional<int>& v) { return new QLabel(QString::number(v.value_or(0))); };
  config.selector = [&selected](const quote::Dispatcher&) {
    ++selected;
    return std::optional<int>(selected);
  };
  auto page = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(page.get());
  auto* builder = new QuoteBuilder<int>(std::move(config));
  layout->addWidget(builder);
  layout->addWidget(new AssetStatusInline(symbol));
  layout->addWidget(new AssetStatus(symbol));
  page->show();
  Bystander bystander(symbol);
  quote::ObserverToken token = quote::QuoteService::addObserver(bystander);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(symbol) && bystander.pushes > 0 && selected > 0; }));
  qorvi::test::drainEvents();
  const int selectedBefore = selected;
  const int seen = bystander.pushes;

  // The frame is on its way when the screen goes, in the same turn.
  ASSERT_EQ(pushSnapshot(symbol, 310.0, 0.5, 0.16, hkTimeAhead(5)), 1);
  page.reset();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return bystander.pushes > seen; }));
  qorvi::test::drainEvents();
  EXPECT_EQ(selected, selectedBefore);
  // And one more push afterwards, with the server still sending for the bystander.
  ASSERT_EQ(pushSnapshot(symbol, 311.0, 1.5, 0.48, hkTimeAhead(6)), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return bystander.pushes > seen + 1; }));
  qorvi::test::drainEvents();
  EXPECT_EQ(selected, selectedBefore);
  EXPECT_DOUBLE_EQ(quote::CacheManager::shared().getQuoteModel(symbol)->snapshot->last.value_or(0), 311.0);
}

// A K-line part switched from one-minute to five-minute bars: the old wire
// subscription goes, the new one is sent with its own bar code, and only
// five-minute pushes reach the builder afterwards.
TEST_F(QuoteWidgetsSimTest, AChangedBarIntervalResubscribesAndFollowsTheNewPushes) {
  const QString symbol = QStringLiteral("00700.hk");
  const auto klineOf = [&](quote::KlineType type) {
    quote::Subscriber s = snapshotOf(symbol);
    s.cmd = MessageReqCmd::subscribeKline;
    s.params = quote::SubscriberParams{{QStringLiteral("klineType"), type}};
    return s;
  };
  const auto configFor = [&](quote::KlineType type) {
    QuoteBuilder<double>::Config config;
    config.subscriptions = {klineOf(type)};
    config.builder = [](QWidget*, const std::optional<double>& v) {
      return new QLabel(v ? QString::number(*v) : QStringLiteral("none"));
    };
    config.selector = [](const quote::Dispatcher& d) -> std::optional<double> {
      const auto* bar = d.payload<quote::KlineModel>();
      return bar ? bar->close : std::nullopt;
    };
    return config;
  };
  const auto holdsKline = [&](const char* type) {
    for (const sim::FeedSubscription& s : feed->subscriptions(Market::hk)) {
      if (s.kind == FeedKind::kline && s.text().contains(QStringLiteral("type=") + QLatin1String(type))) return true;
    }
    return false;
  };
  QuoteBuilder<double> builder(configFor(quote::KlineType::min1));
  builder.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return holdsKline("5"); }));  // min1 is bar code 5
  const int requestsBefore = static_cast<int>(sim->socketRequests(Market::hk).size());

  builder.setConfig(configFor(quote::KlineType::min5));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return holdsKline("6") && !holdsKline("5"); }))
      << feed->subscriptionTexts(Market::hk).join(u'|').toStdString();
  bool sentMin5 = false;
  const auto requests = sim->socketRequests(Market::hk);
  for (int i = requestsBefore; i < requests.size(); ++i) {
    sentMin5 |= requests[i].command == 9 && requests[i].text.contains(QStringLiteral("\"type\":6"));
  }
  EXPECT_TRUE(sentMin5);

  ASSERT_EQ(feed->pushKind(Market::hk, FeedKind::kline, symbol, {{"close", 412.5}, {"date", "202612171005"}}), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return builder.value() == 412.5; }));
  EXPECT_EQ(static_cast<QLabel*>(builder.child())->text(), QStringLiteral("412.5"));
}

}  // namespace
}  // namespace qorvi::module::quotes
