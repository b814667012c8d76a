// The broker queue against the simulated broker: rows per depth with "--"
// where a side runs out, pushes replacing the queue and repainting only the
// rows that changed, an answer older than a push dropped, a failed fetch.
#include "app/module/utils/handicap/handicap_broker.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_detail_style.h"
#include "app_theme/themes.h"
#include "async/spawn.h"
#include "broker_queue_sim_fixture.h"
#include "simulator/http_reply.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace qorvi::module::handicap::test {
namespace {

using profile::Level;
using sim::FeedKind;
using sim::Market;

const QString kSymbolHandicapBrokerSim = QStringLiteral("00700.hk");
const QString kDash = QStringLiteral("--");

QStringList numbers(std::initializer_list<const char*> list) {
  QStringList out;
  for (const char* n : list) out << QString::fromLatin1(n);
  return out;
}

// The fields of a broker push with exactly these queues.
sim::frames::Fields queueFields(const QStringList& buy, const QStringList& sell) {
  const auto side = [](const QStringList& q) {
    std::vector<sim::frames::Fields> rows;
    for (const QString& n : q) rows.push_back({{"symbol", n}, {"name", QStringLiteral("经纪") + n}});
    return sim::frames::Value::message({{"time", "2026-12-18 10:00:00"}, {"detail", sim::frames::Value::list(rows)}});
  };
  return {{"buy", side(buy)}, {"sell", side(sell)}};
}

class HandicapBrokerSimTest : public BrokerQueueSimFixture {
protected:
  // A shown queue whose first fetch has been applied.
  HandicapBroker* showQueue(Level depth) {
    page = std::make_unique<QWidget>();
    page->resize(400, 1000);
    auto* view = new HandicapBroker(kSymbolHandicapBrokerSim, depth, page.get());
    view->resize(400, view->sizeHint().height());
    page->show();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(QString::fromLatin1(sim::kBrokerListPath)) > 0; }));
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return view->queue().buy.has_value(); }));
    return view;
  }

  std::unique_ptr<QWidget> page;
};

TEST_F(HandicapBrokerSimTest, ThreeBuyAndSevenSellBrokersAtTenShowTenRowsWithDashesWhereASideRunsOut) {
  brokers->setQueue(kSymbolHandicapBrokerSim, numbers({"8888", "1049", "1099"}),
                    numbers({"2066", "2137", "2376", "2843", "3036", "3213", "3346"}));
  HandicapBroker* view = showQueue(Level::ten);
  ASSERT_EQ(view->rowCount(), 10);
  EXPECT_EQ(view->rowTexts(0), (QStringList{"8888", "锐信证券", "2066", "大兴继业(香港)"}));
  for (int i = 3; i < 10; ++i) {
    const QStringList t = view->rowTexts(i);
    EXPECT_EQ(t[0], kDash) << i;
    EXPECT_EQ(t[1], kDash) << i;
    EXPECT_EQ(t[2] == kDash, i >= 7) << i;
  }
  // What the rows paint: ten of them, 24 high.
  EXPECT_EQ(view->height(), 240);
  qorvi::test::drainEvents();
  const QStringList painted = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(view));
  EXPECT_EQ(painted.count(kDash), 7 * 2 + 3 * 2);
  EXPECT_TRUE(painted.contains(QStringLiteral("3346")));
}

TEST_F(HandicapBrokerSimTest, TheDepthDecidesTheRowsWhateverTheQueueHolds) {
  brokers->setQueue(kSymbolHandicapBrokerSim, numbers({"8888", "1049", "1099", "1195", "1286", "1452", "1799"}),
                    numbers({"2066", "2137", "2376", "2843", "3036", "3213", "3346"}));
  HandicapBroker* view = showQueue(Level::one);
  struct Case {
    Level depth;
    int rows;
  };
  for (const Case c : {Case{Level::one, 1}, Case{Level::five, 5}, Case{Level::ten, 10}, Case{Level::fourty, 40}}) {
    view->setDepth(c.depth);
    EXPECT_EQ(view->rowCount(), c.rows);
    EXPECT_EQ(view->sizeHint().height(), 24 * c.rows);
  }
  view->setDepth(Level::one);
  EXPECT_EQ(view->rowTexts(0), (QStringList{"8888", "锐信证券", "2066", "大兴继业(香港)"}));
}

TEST_F(HandicapBrokerSimTest, APushReplacesTheQueueAndRepaintsOnlyTheRowsWhosePairChanged) {
  const QStringList buy = numbers({"8888", "1049", "1099", "1195", "1286", "1452"});
  const QStringList sell = numbers({"2066", "2137", "2376", "2843", "3036", "3213"});
  brokers->setQueue(kSymbolHandicapBrokerSim, buy, sell);
  HandicapBroker* view = showQueue(Level::ten);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(12, kSymbolHandicapBrokerSim); }));
  ASSERT_TRUE(view->subscription()->isRegistered());
  // The server answers a subscription with the queue as it stands: nothing changes.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->pushesApplied() == 1; }));
  qorvi::test::drainEvents();
  const std::uint64_t repaintsBefore = view->rowRepaints();

  // The pushes name every broker "经纪<number>": each row of the pushed queue changes.
  ASSERT_EQ(feed->pushKind(Market::hk, FeedKind::broker, kSymbolHandicapBrokerSim, queueFields(buy, sell)), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->pushesApplied() == 2; }));
  EXPECT_EQ(view->rowTexts(0), (QStringList{"8888", "经纪8888", "2066", "经纪2066"}));
  EXPECT_EQ(view->rowRepaints() - repaintsBefore, 6u);

  // One broker leaves the buy queue at row 5: rows 5 and 6 change, the rest stays.
  QStringList fewer = buy;
  fewer.removeAt(4);
  ASSERT_EQ(feed->pushKind(Market::hk, FeedKind::broker, kSymbolHandicapBrokerSim, queueFields(fewer, sell)), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->pushesApplied() == 3; }));
  EXPECT_EQ(view->rowRepaints() - repaintsBefore, 8u);
  EXPECT_EQ(view->rowTexts(4)[0], QStringLiteral("1452"));
  EXPECT_EQ(view->rowTexts(5)[0], kDash);

  // The same queue again repaints nothing.
  ASSERT_EQ(feed->pushKind(Market::hk, FeedKind::broker, kSymbolHandicapBrokerSim, queueFields(fewer, sell)), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->pushesApplied() == 4; }));
  EXPECT_EQ(view->rowRepaints() - repaintsBefore, 8u);
}

TEST_F(HandicapBrokerSimTest, AnAnswerThatLeftBeforeAPushIsDroppedAndStillCountsAsASuccess) {
  brokers->setQueue(kSymbolHandicapBrokerSim, numbers({"1049"}), numbers({"2066"}));
  HandicapBroker* view = showQueue(Level::five);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(12, kSymbolHandicapBrokerSim); }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->pushesApplied() == 1; }));

  // The server answers the reload late, with an older queue.
  const QString path = QString::fromLatin1(sim::kBrokerListPath);
  const Json old{{"symbol", kSymbolHandicapBrokerSim.toStdString()},
                 {"buy", {{"time", "09:30:00"}, {"detail", Json::array({{{"symbol", "1195"}, {"name", "嘉盛证券"}}})}}},
                 {"sell", {{"time", "09:30:00"}, {"detail", Json::array({{{"symbol", "3036"}, {"name", "招远证券(香港)"}}})}}}};
  sim::HttpReply late = sim::HttpReply::json({{"code", "200"}, {"msg", "success"}, {"body", old}});
  late.delayMs = 800;
  sim->enqueue(path, late);
  std::optional<bool> answered;
  async::spawn([&]() -> QCoro::Task<> {
    QCoro::Task<bool> load = view->loadData();
    answered = co_await std::move(load);
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(path) >= 2; }));
  ASSERT_EQ(feed->pushKind(Market::hk, FeedKind::broker, kSymbolHandicapBrokerSim, queueFields(numbers({"8888"}), numbers({"9808"}))), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return answered.has_value(); }));
  EXPECT_TRUE(*answered);
  EXPECT_EQ(view->rowTexts(0), (QStringList{"8888", "经纪8888", "9808", "经纪9808"}));

  // Without a push in between the answer is shown.
  sim->enqueue(path, sim::HttpReply::json({{"code", "200"}, {"msg", "success"}, {"body", old}}));
  answered.reset();
  async::spawn([&]() -> QCoro::Task<> {
    QCoro::Task<bool> load = view->loadData();
    answered = co_await std::move(load);
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return answered.has_value(); }));
  EXPECT_TRUE(*answered);
  EXPECT_EQ(view->rowTexts(0), (QStringList{"1195", "嘉盛证券", "3036", "招远证券(香港)"}));
}

TEST_F(HandicapBrokerSimTest, AFailedFetchOverAnEmptyCacheShowsDashesAndReportsFalse) {
  const QString path = QString::fromLatin1(sim::kBrokerListPath);
  sim->enqueue(path, sim::HttpReply::raw(500));
  sim->enqueue(path, sim::HttpReply::raw(500));
  // Not shown: no subscription, so no push fills the queue.
  // A security no earlier run left in the cache (it keeps queues on disk).
  const QString fresh = QStringLiteral("%1.hk").arg(qorvi::test::nowMs() % 90000 + 10000, 5, 10, QChar(u'0'));
  QWidget page;
  auto* view = new HandicapBroker(fresh, Level::five, &page);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(path) >= 1; }));
  std::optional<bool> answered;
  async::spawn([&]() -> QCoro::Task<> {
    QCoro::Task<bool> load = view->loadData();
    answered = co_await std::move(load);
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return answered.has_value(); }));
  EXPECT_FALSE(*answered);
  for (int i = 0; i < view->rowCount(); ++i) {
    EXPECT_EQ(view->rowTexts(i), (QStringList{kDash, kDash, kDash, kDash})) << i;
  }
}

TEST_F(HandicapBrokerSimTest, AHiddenQueueHoldsNoSubscription) {
  brokers->setQueue(kSymbolHandicapBrokerSim, numbers({"1049"}), numbers({"2066"}));
  HandicapBroker* view = showQueue(Level::five);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(12, kSymbolHandicapBrokerSim); }));
  view->hide();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !serverHolds(12, kSymbolHandicapBrokerSim); }));
  view->show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(12, kSymbolHandicapBrokerSim); }));
}

TEST_F(HandicapBrokerSimTest, RenderedInBothThemesWithNumbersLeftAndNamesRightOfEachHalf) {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  theme::AppTheme appTheme(std::move(o));
  brokers->setQueue(kSymbolHandicapBrokerSim, numbers({"8888", "1049"}), numbers({"2137"}));
  HandicapBroker* view = showQueue(Level::five);
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    qorvi::test::drainEvents();
    std::vector<qorvi::test::PaintedText> texts = qorvi::test::paintedTextsOfTree(view);
    ASSERT_EQ(texts.size(), 5u * 4u);
    // Row 1: buy number at the left inset, its name ending before the middle gap, the sell half after it.
    EXPECT_EQ(texts[0].text, QStringLiteral("8888"));
    EXPECT_NEAR(texts[0].rect.left(), 10, 1);
    EXPECT_EQ(texts[1].text, QStringLiteral("锐信证券"));
    EXPECT_NEAR(texts[1].rect.right(), 10 + (400 - 20 - 30) / 2.0, 1);
    EXPECT_NEAR(texts[2].rect.left(), 10 + (400 - 20 - 30) / 2.0 + 30, 1);
    EXPECT_NEAR(texts[3].rect.right(), 390, 1);
    const QImage img = view->grab().toImage();
    // The backing: the buy half tinted towards the rise colour (red), the sell half towards the fall colour (green).
    const QColor buyTint = img.pixelColor(4, 60);
    const QColor sellTint = img.pixelColor(396, 60);
    EXPECT_GT(buyTint.red() - buyTint.green(), sellTint.red() - sellTint.green()) << type->name().toStdString();
    const QColor fg = theme::QuoteDetailStyles::build(appTheme.color()).brokerQueue.textFg;
    bool inked = false;
    for (int x = 10; x < 60 && !inked; ++x) {
      for (int y = 2; y < 22 && !inked; ++y) {
        const QColor p = img.pixelColor(x, y);
        inked = std::abs(p.red() - fg.red()) < 8 && std::abs(p.green() - fg.green()) < 8 && std::abs(p.blue() - fg.blue()) < 8 &&
                fg.alpha() == 255;
      }
    }
    if (fg.alpha() == 255) EXPECT_TRUE(inked) << type->name().toStdString();
  }
}

}  // namespace
}  // namespace qorvi::module::handicap::test
