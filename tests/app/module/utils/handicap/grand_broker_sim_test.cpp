// The top brokers against the simulated broker: the load statuses (a first
// answer for a security the cache did not know, a failure and its retry),
// pushes (an empty one ignored), the house broker in another letter case.
#include "app/module/utils/handicap/grand_broker.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/spawn.h"
#include "broker_queue_sim_fixture.h"
#include "simulator/http_reply.h"
#include "support/painted_texts.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::handicap::test {
namespace {

using sim::FeedKind;
using sim::Market;

const QString kSymbol = QStringLiteral("00700.hk");

Json item(const char* id, const char* name, qint64 net) {
  return Json{{"brokerId", id}, {"brokerName", name}, {"netVolume", net}, {"volume", std::llabs(net) * 2}};
}

class GrandBrokerSimTest : public BrokerQueueSimFixture {
protected:
  GrandBroker* showPanel() {
    page = std::make_unique<QWidget>();
    page->resize(420, 700);
    auto* view = new GrandBroker(kSymbol, page.get());
    view->resize(420, 640);
    page->show();
    return view;
  }

  const QString path = QString::fromLatin1(sim::kBrokerStatisticsPath);
  std::unique_ptr<QWidget> page;
};

TEST_F(GrandBrokerSimTest, AFirstAnswerForASecurityTheCacheDidNotKnowIsNoDataAndTheNextLoadShowsIt) {
  ASSERT_FALSE(quote::CacheManager::shared().containsQuote(kSymbol));
  GrandBroker* view = showPanel();
  EXPECT_EQ(view->loadStatus(), LoadStatus::loading);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->loadStatus() != LoadStatus::loading; }));
  EXPECT_EQ(view->loadStatus(), LoadStatus::noData);
  // The answer is kept; the next load trusts it.
  EXPECT_GE(view->statistics().buy.size(), 10u);
  std::optional<bool> answered;
  async::spawn([&]() -> QCoro::Task<> {
    QCoro::Task<bool> load = view->loadData();
    answered = co_await std::move(load);
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return answered.has_value(); }));
  EXPECT_TRUE(*answered);
  EXPECT_EQ(view->loadStatus(), LoadStatus::success);
  EXPECT_EQ(view->rows().size(), 10u);
  EXPECT_TRUE(view->updateText().startsWith(QStringLiteral("更新时间:")));
  EXPECT_TRUE(view->updateText().endsWith(QStringLiteral("(估算数据)")));
}

TEST_F(GrandBrokerSimTest, AFailureShowsTheErrorAndATapOnItRetries) {
  (void)quote::CacheManager::shared().getQuoteModel(kSymbol);  // the security is known
  sim->enqueue(path, sim::HttpReply::raw(500));
  GrandBroker* view = showPanel();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->loadStatus() == LoadStatus::failed; }));
  const int hits = sim->hits(path);
  finance::LoadStatusView* status = view->statusView();
  QTest::mouseClick(status, Qt::LeftButton, Qt::NoModifier, status->rect().center());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->loadStatus() == LoadStatus::success; }));
  EXPECT_GT(sim->hits(path), hits);
  EXPECT_FALSE(view->rows().empty());
}

TEST_F(GrandBrokerSimTest, BothListsEmptyIsNoData) {
  (void)quote::CacheManager::shared().getQuoteModel(kSymbol);
  brokers->setStatistics(kSymbol, Json::array(), Json::array());
  GrandBroker* view = showPanel();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->loadStatus() == LoadStatus::noData; }));
}

TEST_F(GrandBrokerSimTest, PushesReplaceTheListsAndAnEmptyPushLeavesThemShown) {
  (void)quote::CacheManager::shared().getQuoteModel(kSymbol);
  brokers->setStatistics(kSymbol, Json::array({item("1049", "恒昌证券", 2'000'000)}),
                         Json::array({item("2066", "大兴继业(香港)", -1'000'000)}));
  GrandBroker* view = showPanel();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->loadStatus() == LoadStatus::success; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(32, kSymbol); }));

  brokers->setStatistics(kSymbol, Json::array({item("1099", "汇达证券", 3'000'000), item("1195", "嘉盛证券", 1'500'000)}),
                         Json::array({item("2137", "海峰国际证券", -600'000)}));
  ASSERT_EQ(feed->pushGenerated(Market::hk, FeedKind::brokerStatistics, kSymbol), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->rows().size() == 2; }));
  EXPECT_EQ(view->rows()[0].buy->name, QStringLiteral("汇达证券"));
  EXPECT_DOUBLE_EQ(view->rows()[1].buy->ratio, 0.5);
  EXPECT_FALSE(view->rows()[1].sell.has_value());
  EXPECT_EQ(view->loadStatus(), LoadStatus::success);

  ASSERT_EQ(feed->pushKind(Market::hk, FeedKind::brokerStatistics, kSymbol, {{"updateTime", "10:30"}}), 1);
  qorvi::test::waitUntil([] { return false; }, 400);
  EXPECT_EQ(view->rows().size(), 2u);
  EXPECT_EQ(view->rows()[0].buy->name, QStringLiteral("汇达证券"));
}

TEST_F(GrandBrokerSimTest, TheHouseBrokerOnTheSellSideTakesThePrimaryColourForNameAmountAndBar) {
  (void)quote::CacheManager::shared().getQuoteModel(kSymbol);
  // The simulator's deployment names "8888" as the house broker.
  brokers->setStatistics(kSymbol, Json::array({item("1049", "恒昌证券", 2'000'000)}),
                         Json::array({item("8888", "锐信证券", -1'000'000), item("2066", "大兴继业(香港)", -500'000)}));
  GrandBroker* view = showPanel();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->loadStatus() == LoadStatus::success; }));
  ASSERT_EQ(view->rows().size(), 2u);
  EXPECT_TRUE(view->rows()[0].sell->houseBroker);
  EXPECT_FALSE(view->rows()[0].buy->houseBroker);
  EXPECT_FALSE(view->rows()[1].sell->houseBroker);
  const GrandBrokerItemStyle house = view->rows()[0].sell->resolvedStyle(view);
  EXPECT_EQ(house.bar, house.text);
  EXPECT_EQ(house.bar, theme::AppTheme::of(view).color().primary);
  EXPECT_EQ(house.amount, house.text);
}

TEST_F(GrandBrokerSimTest, RenderedInBothThemesWithTheFirstBarsInFullColourAndTheHouseInThePrimary) {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  theme::AppTheme appTheme(std::move(o));
  (void)quote::CacheManager::shared().getQuoteModel(kSymbol);
  brokers->setStatistics(kSymbol, Json::array({item("1049", "恒昌证券", 2'000'000), item("1099", "汇达证券", 1'000'000)}),
                         Json::array({item("8888", "锐信证券", -1'500'000)}));
  GrandBroker* view = showPanel();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->loadStatus() == LoadStatus::success; }));
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    qorvi::test::drainEvents();
    const QImage img = view->grab().toImage();
    const auto count = [&](const QColor& c) {
      int n = 0;
      for (int x = 0; x < img.width(); ++x) {
        for (int y = 0; y < img.height(); ++y) n += img.pixelColor(x, y).rgba() == c.rgba();
      }
      return n;
    };
    const theme::CustomColor& c = appTheme.color();
    // Bars of 8 px: the first buyer's in the rise colour, the house seller's in the primary one.
    EXPECT_GT(count(c.raise), 8 * 20) << type->name().toStdString();
    EXPECT_GT(count(c.primary), 8 * 20) << type->name().toStdString();
    EXPECT_EQ(count(c.fall), 0) << type->name().toStdString();
    const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(view));
    // The painter may hand a line over in script runs.
    EXPECT_TRUE(texts.join(QString()).startsWith(QStringLiteral("十大买入/卖出经纪商（单位: 万股）更新时间:")))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("净买入")));
    EXPECT_TRUE(texts.contains(QStringLiteral("净卖出")));
    EXPECT_TRUE(texts.contains(QStringLiteral("+200.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("-150.00")));
  }
}

}  // namespace
}  // namespace qorvi::module::handicap::test
