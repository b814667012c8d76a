// The simulator's broker book: the participants table, the queue and top
// broker answers in the shapes the terminal reads, one state behind both the
// answers and the pushes, queues that change but stay 10 to 40 long.
#include "simulator/broker_book.h"

#include "app/quote/_proto/hk/hk_push.pb.h"
#include "simulator/market_feed.h"
#include "simulator/simulator_fixture.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using qorvi::Json;
using namespace qorvi::sim;
namespace pbhk = qorvi::quote::pb::hk;

namespace {

class BrokerBookTest : public SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    feed = std::make_unique<MarketFeed>(*sim);
    book = std::make_unique<BrokerBook>(*sim, feed.get());
  }
  void TearDown() override {
    book.reset();
    feed.reset();
    SimulatorFixture::TearDown();
  }

  std::unique_ptr<MarketFeed> feed;
  std::unique_ptr<BrokerBook> book;
};

TEST(BrokerBookTable, AboutFortyFourDigitParticipantsWithChineseNamesAndTheHouseBroker) {
  const QList<Participant>& all = BrokerBook::participants();
  EXPECT_GE(all.size(), 35);
  EXPECT_LE(all.size(), 45);
  QSet<QString> numbers;
  static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
  for (const Participant& p : all) {
    EXPECT_TRUE(fourDigits.match(p.number).hasMatch()) << p.number.toStdString();
    EXPECT_FALSE(p.name.isEmpty());
    numbers.insert(p.number);
  }
  EXPECT_EQ(numbers.size(), all.size());
  EXPECT_TRUE(numbers.contains(QString::fromLatin1(kHouseBrokerNumber)));
}

TEST_F(BrokerBookTest, TheQueueAnswerHasBothSidesWithTenToFortyNamedEntries) {
  const Json answer = book->brokerList(QStringLiteral("00700.hk"));
  EXPECT_EQ(answer["symbol"], "00700.hk");
  for (const char* side : {"buy", "sell"}) {
    ASSERT_TRUE(answer[side].is_object()) << side;
    EXPECT_TRUE(answer[side]["time"].is_string());
    const Json& detail = answer[side]["detail"];
    EXPECT_GE(detail.size(), 10u);
    EXPECT_LE(detail.size(), 40u);
    for (const Json& e : detail) {
      EXPECT_TRUE(e["symbol"].is_string());
      EXPECT_TRUE(e["name"].is_string());
    }
  }
  // The same state answers again until it moves.
  EXPECT_EQ(book->brokerList(QStringLiteral("00700.HK"))["buy"]["detail"], answer["buy"]["detail"]);
}

TEST_F(BrokerBookTest, PushesMoveTheQueueWithinItsBoundsAndTheNextAnswerAgrees) {
  const QString symbol = QStringLiteral("00005.hk");
  const QStringList first = book->queue(symbol, true);
  bool changed = false;
  for (int i = 0; i < 200; ++i) {
    const frames::Fields f = book->advance(symbol);
    (void)f;
    const qsizetype buy = book->queue(symbol, true).size();
    const qsizetype sell = book->queue(symbol, false).size();
    ASSERT_GE(buy, 10);
    ASSERT_LE(buy, 40);
    ASSERT_GE(sell, 10);
    ASSERT_LE(sell, 40);
    changed |= book->queue(symbol, true) != first;
  }
  EXPECT_TRUE(changed);
  // What the next answer carries is what was pushed last.
  const QStringList now = book->queue(symbol, true);
  QStringList answered;
  const Json answer = book->brokerList(symbol);
  for (const Json& e : answer["buy"]["detail"]) answered << QString::fromStdString(e["symbol"].get<std::string>());
  EXPECT_EQ(answered, now);
}

TEST_F(BrokerBookTest, ThePushFramesAreTheSocketsLayouts) {
  FeedSubscription sub;
  sub.kind = FeedKind::broker;
  sub.symbol = QStringLiteral("00700.hk");
  sub.params = Json::object();
  const QByteArray queue = feed->generatedFrame(Market::hk, sub, false);
  pbhk::OrderBrokerStr q;
  ASSERT_TRUE(q.ParseFromArray(queue.data(), static_cast<int>(queue.size())));
  EXPECT_EQ(q.symbol(), "00700.hk");
  EXPECT_GE(q.buy().detail_size(), 10);
  EXPECT_FALSE(q.buy().detail(0).name().empty());
  EXPECT_EQ(book->queue(sub.symbol, true).size(), q.buy().detail_size());

  sub.kind = FeedKind::brokerStatistics;
  const QByteArray ranking = feed->generatedFrame(Market::hk, sub, false);
  pbhk::BrokerRankingList r;
  ASSERT_TRUE(r.ParseFromArray(ranking.data(), static_cast<int>(ranking.size())));
  EXPECT_GE(r.buylist_size(), 10);
  EXPECT_LE(r.buylist_size(), 12);
  EXPECT_GT(r.buylist(0).netvolume(), 0);
  EXPECT_LT(r.selllist(0).netvolume(), 0);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-2][0-9]:[0-5][0-9]$"))
                  .match(QString::fromStdString(r.updatetime()))
                  .hasMatch());
}

TEST_F(BrokerBookTest, TopBrokersHaveSignedWholeShareNetVolumesLargestFirstAndTheHouseOnOneSide) {
  for (const char* symbol : {"00700.hk", "00005.hk", "09988.hk", "01810.hk"}) {
    const Json s = book->statistics(QString::fromLatin1(symbol));
    int house = 0;
    for (const char* side : {"buy", "sell"}) {
      const Json& list = s[side];
      EXPECT_GE(list.size(), 10u) << symbol;
      EXPECT_LE(list.size(), 12u) << symbol;
      qint64 previous = std::numeric_limits<qint64>::max();
      for (const Json& e : list) {
        ASSERT_TRUE(e["netVolume"].is_number_integer());
        const qint64 net = e["netVolume"].get<qint64>();
        EXPECT_EQ(net > 0, std::string(side) == "buy") << symbol;
        EXPECT_LE(std::llabs(net), previous);
        previous = std::llabs(net);
        for (const char* key : {"brokerId", "brokerName", "time", "volume", "volumeRatio", "amount", "amountRatio", "avgPrice"}) {
          EXPECT_TRUE(e.contains(key)) << key;
        }
        house += e["brokerId"] == kHouseBrokerNumber;
      }
    }
    EXPECT_EQ(house, 1) << symbol;
    EXPECT_TRUE(s["updateTime"].is_string());
  }
}

TEST_F(BrokerBookTest, ScriptedListsAreServedAsGivenAndPushesKeepThem) {
  const Json buy = Json::array({{{"brokerId", "1049"}, {"brokerName", "恒昌证券"}, {"netVolume", 100}}});
  book->setStatistics(QStringLiteral("00700.hk"), buy, Json::array());
  const Json s = book->statistics(QStringLiteral("00700.hk"));
  EXPECT_EQ(s["buy"], buy);
  EXPECT_TRUE(s["sell"].empty());
  book->setQueue(QStringLiteral("00700.hk"), {QStringLiteral("8888")}, {});
  for (int i = 0; i < 20; ++i) (void)book->advance(QStringLiteral("00700.hk"));
  const Json q = book->brokerList(QStringLiteral("00700.hk"));
  EXPECT_EQ(q["buy"]["detail"].size(), 1u);
  EXPECT_TRUE(q["sell"]["detail"].empty());
}

}  // namespace
