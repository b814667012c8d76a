// The chart's side of the indicator computation: the worker thread started
// once and answered by id, the deadline that fails a request nobody answers
// and starts a fresh worker, and the bars written back from the answers.
#include "indicator_fixture.h"

#include "app/module/utils/kline_chart/indicator/indicator_computer.h"
#include "app/module/utils/kline_chart/indicator/indicator_helper.h"
#include "app/module/utils/kline_chart/indicator/stock_indicator_util.h"
#include "async/blocking_wait.h"
#include "async/completer.h"
#include "async/spawn.h"
#include "clock/fake_clock.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUuid>

using namespace indicator_test;
using qorvi::kline::KlineList;
using qorvi::kline::KlineVO;
using qorvi::profile::ChartIndex;

namespace {

const std::vector<ChartIndex> kEveryIndex{ChartIndex::ma,  ChartIndex::boll, ChartIndex::ema, ChartIndex::sar,
                                          ChartIndex::mavol, ChartIndex::macd, ChartIndex::kdj, ChartIndex::rsi,
                                          ChartIndex::dmi, ChartIndex::wr,   ChartIndex::obv};

// A worker that answers only when the test says so.
struct StubLog {
  int starts = 0;
  std::vector<std::shared_ptr<AllWorker>> sent;
  IndicatorWorkerHandle::Callbacks callbacks;
};

class StubWorker final : public IndicatorWorkerHandle {
public:
  StubWorker(std::shared_ptr<StubLog> log, bool handshake) : _log(std::move(log)), _handshake(handshake) {}
  void start(Callbacks callbacks) override {
    ++_log->starts;
    _log->callbacks = callbacks;
    if (_handshake) {
      QMetaObject::invokeMethod(qApp, [onPort = callbacks.onPort] { onPort(); }, Qt::QueuedConnection);
    }
  }
  void send(std::shared_ptr<AllWorker> worker) override { _log->sent.push_back(std::move(worker)); }

private:
  std::shared_ptr<StubLog> _log;
  bool _handshake;
};

// The real worker thread, with a record of what was sent to it.
struct SendLog {
  int starts = 0;
  std::vector<std::pair<std::size_t, bool>> requests;  // bars, tail
};

class CountingWorker final : public IndicatorWorkerHandle {
public:
  explicit CountingWorker(std::shared_ptr<SendLog> log) : _log(std::move(log)) {}
  void start(Callbacks callbacks) override {
    ++_log->starts;
    _thread.start(std::move(callbacks));
  }
  void send(std::shared_ptr<AllWorker> worker) override {
    _log->requests.emplace_back(worker->request().data.size(), worker->request().tail);
    _thread.send(std::move(worker));
  }

private:
  std::shared_ptr<SendLog> _log;
  IndicatorThread _thread;
};

std::unique_ptr<AllWorker> workUnit(const QString& symbol, int bars = 30) {
  SeriesMaker maker(static_cast<unsigned>(qHash(symbol)));
  Request r = requestOf(maker.bars(0, bars), symbol);
  r.id = newRequestId();
  return std::make_unique<AllWorker>(std::move(r), kAllTypes);
}

// Starts a computation and keeps its outcome for the test to look at.
qorvi::async::SharedFuture<IndicatorResult> start(IndicatorComputer& computer, std::unique_ptr<AllWorker> worker) {
  qorvi::async::Completer<IndicatorResult> done;
  qorvi::async::spawn([&computer, done, w = std::shared_ptr<AllWorker>(std::move(worker))]() mutable
                      -> QCoro::Task<void> {
    auto owned = std::make_unique<AllWorker>(w->request(), w->types());
    done.complete(co_await computer.run(std::move(owned)));
  });
  return done.future();
}

IndicatorResult resultOf(const qorvi::async::SharedFuture<IndicatorResult>& f) {
  return qorvi::async::blockingWait(f.task());
}

KlineList candles(int count, unsigned seed) {
  SeriesMaker maker(seed);
  KlineList out;
  for (const auto& r : maker.bars(0, count)) {
    out.push_back(std::make_shared<KlineVO>(r.time, r.high, r.low, r.close - 0.1, r.close, r.close, r.volume, 1000));
  }
  return out;
}

TEST(IndicatorServiceTest, RequestIdsAreVersionFourUuids) {
  const QString id = newRequestId();
  EXPECT_EQ(id.size(), 36);
  EXPECT_EQ(id[14], QLatin1Char('4'));
  EXPECT_EQ(QUuid::fromString(id).version(), QUuid::Random);
  EXPECT_NE(newRequestId(), id);
}

TEST(IndicatorServiceTest, AWorkerThatNeverAnswersFailsAtTheDeadlineAndIsReplaced) {
  qorvi::clock::FakeClock clock;
  auto log = std::make_shared<StubLog>();
  IndicatorComputer computer(clock, [log] { return std::make_unique<StubWorker>(log, false); });
  auto first = start(computer, workUnit(QStringLiteral("00700.hk")));
  qorvi::test::drainEvents();
  EXPECT_FALSE(first.isCompleted());
  EXPECT_EQ(log->starts, 1);
  clock.advance(IndicatorComputer::kDeadline - std::chrono::milliseconds(1));
  EXPECT_FALSE(first.isCompleted());
  clock.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(first.isCompleted());
  const auto failed = resultOf(first);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().code, Error::kOther);
  EXPECT_EQ(failed.error().symbol, QStringLiteral("00700.hk"));
  EXPECT_EQ(computer.pendingCount(), 0u);

  // The lost worker wakes up late: its handshake and its answer are dropped.
  log->callbacks.onPort();
  log->callbacks.onResponse(Response{failed.error().id, QStringLiteral("00700.hk"), QStringLiteral("day"), {}});
  EXPECT_FALSE(computer.hasWorkerPort());

  auto second = start(computer, workUnit(QStringLiteral("00005.hk")));
  qorvi::test::drainEvents();
  EXPECT_EQ(log->starts, 2);
  clock.advance(IndicatorComputer::kDeadline);
  EXPECT_EQ(resultOf(second).error().code, Error::kOther);
}

TEST(IndicatorServiceTest, ARequestTheWorkerSitsOnFailsAndTheNextGetsAFreshWorker) {
  qorvi::clock::FakeClock clock;
  auto log = std::make_shared<StubLog>();
  IndicatorComputer computer(clock, [log] { return std::make_unique<StubWorker>(log, true); });
  auto first = start(computer, workUnit(QStringLiteral("00700.hk")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return log->sent.size() == 1; }));
  clock.advance(IndicatorComputer::kDeadline);
  ASSERT_TRUE(first.isCompleted());
  EXPECT_EQ(resultOf(first).error().code, Error::kOther);

  auto second = start(computer, workUnit(QStringLiteral("00700.hk")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return log->sent.size() == 2; }));
  EXPECT_EQ(log->starts, 2);
  IndicatorCache cache;
  auto answer = log->sent[1]->run(cache);
  log->callbacks.onResponse(answer.value());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return second.isCompleted(); }));
  EXPECT_TRUE(resultOf(second).ok());
}

TEST(IndicatorServiceTest, RepliesAreMatchedByIdInAnyOrder) {
  qorvi::clock::FakeClock clock;
  auto log = std::make_shared<StubLog>();
  IndicatorComputer computer(clock, [log] { return std::make_unique<StubWorker>(log, true); });
  auto a = start(computer, workUnit(QStringLiteral("AAA"), 10));
  auto b = start(computer, workUnit(QStringLiteral("BBB"), 20));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return log->sent.size() == 2; }));
  EXPECT_EQ(log->starts, 1);
  IndicatorCache cache;
  auto answerA = log->sent[0]->run(cache).value();
  auto answerB = log->sent[1]->run(cache).value();
  // A reply nobody asked for changes nothing.
  log->callbacks.onResponse(Response{newRequestId(), QStringLiteral("CCC"), QStringLiteral("day"), {}});
  log->callbacks.onError(Error{newRequestId(), QStringLiteral("CCC"), QStringLiteral("day"), Error::kComputation});
  EXPECT_EQ(computer.pendingCount(), 2u);
  log->callbacks.onResponse(answerB);
  EXPECT_FALSE(a.isCompleted());
  log->callbacks.onResponse(answerA);
  const auto ra = resultOf(a);
  const auto rb = resultOf(b);
  ASSERT_TRUE(ra.ok() && rb.ok());
  EXPECT_EQ(ra->symbol, QStringLiteral("AAA"));
  EXPECT_EQ(ra->data.size(), 10u);
  EXPECT_EQ(rb->symbol, QStringLiteral("BBB"));
  EXPECT_EQ(rb->data.size(), 20u);
  // Answered twice: the second answer is dropped.
  log->callbacks.onResponse(answerA);
  EXPECT_EQ(computer.pendingCount(), 0u);
}

TEST(IndicatorServiceTest, TwoCallsBeforeTheWorkerIsUpStartItOnceAndBothAreAnswered) {
  auto log = std::make_shared<SendLog>();
  IndicatorComputer computer(qorvi::clock::defaultClock(), [log] { return std::make_unique<CountingWorker>(log); });
  const KlineList bars = candles(300, 5);
  auto first = NewIndicatorComputerAdapter::calculate(bars, QStringLiteral("00700.hk"), QStringLiteral("day"),
                                                      kEveryIndex, {}, &computer);
  auto second = NewIndicatorComputerAdapter::calculate(bars, QStringLiteral("00700.hk"), QStringLiteral("week"),
                                                       {ChartIndex::macd}, {}, &computer);
  const auto r2 = qorvi::async::blockingWait(std::move(second));
  const auto r1 = qorvi::async::blockingWait(std::move(first));
  ASSERT_TRUE(r1.ok() && r2.ok());
  EXPECT_EQ(log->starts, 1);
  EXPECT_EQ(log->requests.size(), 2u);
  EXPECT_TRUE((*r1)[299]->boll && (*r1)[299]->dmi && (*r1)[299]->ma.contains(120));
  EXPECT_TRUE((*r2)[299]->macd);
  EXPECT_FALSE((*r2)[299]->boll);
  // The given bars are shared and never written.
  EXPECT_FALSE(bars[299]->macd);
}

TEST(IndicatorServiceTest, EmptyAndPlaceholderFirstListsWriteNothing) {
  IndicatorComputer computer;
  const auto empty = qorvi::async::blockingWait(StockIndicatorUtil::calculate(
      {}, QStringLiteral("00700.hk"), QStringLiteral("day"), kEveryIndex, {}, &computer));
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->empty());

  KlineList bars = candles(5, 6);
  bars.insert(bars.begin(), std::make_shared<KlineVO>(KlineVO::fillXAxis(bars.front()->time.addDays(-1))));
  const auto placeholderFirst = qorvi::async::blockingWait(StockIndicatorUtil::calculate(
      bars, QStringLiteral("00700.hk"), QStringLiteral("day"), kEveryIndex, {}, &computer));
  ASSERT_TRUE(placeholderFirst.ok());
  for (std::size_t i = 0; i < bars.size(); ++i) EXPECT_EQ((*placeholderFirst)[i], bars[i]) << i;
}

TEST(IndicatorServiceTest, BarsFromThePlaceholderOnAreLeftAsTheyAre) {
  IndicatorComputer computer;
  KlineList bars = candles(30, 7);
  bars.push_back(std::make_shared<KlineVO>(KlineVO::fillXAxis(bars.back()->time.addDays(1))));
  const auto out = qorvi::async::blockingWait(StockIndicatorUtil::calculate(
      bars, QStringLiteral("00700.hk"), QStringLiteral("day"), {ChartIndex::macd}, {}, &computer));
  ASSERT_TRUE(out.ok());
  EXPECT_TRUE((*out)[29]->macd);
  EXPECT_EQ((*out)[30], bars[30]);
}

TEST(IndicatorServiceTest, AmountOnlyEmptiesTheAverageMapsAndKeepsTheRest) {
  IndicatorComputer computer;
  KlineList bars;
  for (const auto& bar : candles(10, 8)) {
    auto copy = std::make_shared<KlineVO>(*bar);
    copy->ma.set(5, 1);
    copy->ema.set(10, 2);
    copy->volumeMa.set(20, 3);
    copy->kdj = qorvi::kline::KDJ{1, 2, 3};
    bars.push_back(copy);
  }
  const auto out = qorvi::async::blockingWait(StockIndicatorUtil::calculate(
      bars, QStringLiteral("00700.hk"), QStringLiteral("day"), {ChartIndex::amount}, {}, &computer));
  ASSERT_TRUE(out.ok());
  for (const auto& bar : *out) {
    EXPECT_TRUE(bar->ma.empty() && bar->ema.empty() && bar->volumeMa.empty());
    ASSERT_TRUE(bar->kdj);
    EXPECT_EQ(bar->kdj->k, 1);
  }
}

TEST(IndicatorServiceTest, TimeSharingPointsUseTheirPriceAsCloseLowAndHigh) {
  const auto point = KlineVO::fromTrend(barTime(0), 10.5, 0.5, 5, 10.2, 100, 1050, 10);
  const RawModel raw = IndicatorHelper::toRaw(point);
  EXPECT_EQ(raw.close, 10.5);
  EXPECT_EQ(raw.low, 10.5);
  EXPECT_EQ(raw.high, 10.5);
  EXPECT_EQ(raw.volume, 100);

  IndicatorComputer computer;
  KlineList points;
  SeriesMaker maker(9);
  for (int i = 0; i < 40; ++i) {
    points.push_back(std::make_shared<KlineVO>(
        KlineVO::fromTrend(barTime(i), maker.uniform(9, 11), 0, 0, 10, maker.integer(1, 100), 0, 10)));
  }
  const auto out = qorvi::async::blockingWait(StockIndicatorUtil::calculate(
      points, QStringLiteral("00700.hk"), QStringLiteral("trend"), kEveryIndex, {}, &computer));
  ASSERT_TRUE(out.ok());
  // Computed over the price alone: a window's highest high is its highest price.
  double hh = -1, ll = 1e9;
  for (std::size_t i = 26; i < 40; ++i) {
    hh = std::max(hh, points[i]->price);
    ll = std::min(ll, points[i]->price);
  }
  ASSERT_TRUE((*out)[39]->wr && (*out)[39]->boll && (*out)[39]->kdj);
  EXPECT_NEAR((*out)[39]->wr->r, (hh - points[39]->price) * -100 / (hh - ll), 1e-9);
}

TEST(IndicatorServiceTest, AnErrorLeavesTheBarsUntouched) {
  qorvi::clock::FakeClock clock;
  auto log = std::make_shared<StubLog>();
  IndicatorComputer computer(clock, [log] { return std::make_unique<StubWorker>(log, true); });
  const KlineList bars = candles(10, 10);
  qorvi::async::Completer<Expected<KlineList, Error>> done;
  qorvi::async::spawn([&, done]() -> QCoro::Task<void> {
    done.complete(co_await StockIndicatorUtil::calculate(bars, QStringLiteral("00700.hk"), QStringLiteral("day"),
                                                         kEveryIndex, {}, &computer));
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return log->sent.size() == 1; }));
  const Request& req = log->sent[0]->request();
  log->callbacks.onError(Error{req.id, req.symbol, req.type, Error::kComputation});
  const auto out = qorvi::async::blockingWait(done.future().task());
  ASSERT_FALSE(out.ok());
  EXPECT_EQ(out.error().code, Error::kComputation);
  for (const auto& bar : bars) EXPECT_FALSE(bar->macd || !bar->ma.empty());
}

// Eleven charts in one window: the first one's history is evicted, so its
// next push is computed in full once, and the push after that is a tail again.
TEST(IndicatorServiceTest, ATailWhoseHistoryWasEvictedIsComputedInFullOnce) {
  auto log = std::make_shared<SendLog>();
  IndicatorComputer computer(qorvi::clock::defaultClock(), [log] { return std::make_unique<CountingWorker>(log); });
  std::vector<KlineList> charts;
  for (int c = 0; c < 11; ++c) {
    charts.push_back(candles(200, 100 + static_cast<unsigned>(c)));
    auto out = qorvi::async::blockingWait(StockIndicatorUtil::calculate(
        charts.back(), QStringLiteral("S%1").arg(c), QStringLiteral("day"), kEveryIndex, {}, &computer));
    ASSERT_TRUE(out.ok());
    charts.back() = *out;
  }
  log->requests.clear();
  KlineList& first = charts[0];
  auto pushed = std::make_shared<KlineVO>(*first.back());
  pushed->close += 0.3;
  first.back() = pushed;
  IndicatorOptions tail;
  tail.tailFrom = first.size() - 2;
  auto out = qorvi::async::blockingWait(StockIndicatorUtil::calculate(first, QStringLiteral("S0"), QStringLiteral("day"),
                                                                      kEveryIndex, tail, &computer));
  ASSERT_TRUE(out.ok());
  ASSERT_EQ(log->requests.size(), 2u);
  EXPECT_EQ(log->requests[0], std::make_pair(std::size_t{2}, true));
  EXPECT_EQ(log->requests[1], std::make_pair(std::size_t{200}, false));

  IndicatorComputer reference;
  auto full = qorvi::async::blockingWait(StockIndicatorUtil::calculate(first, QStringLiteral("S0"), QStringLiteral("day"),
                                                                       kEveryIndex, {}, &reference));
  ASSERT_TRUE(full.ok());
  EXPECT_DOUBLE_EQ(*(*out)[199]->ma.get(5), *(*full)[199]->ma.get(5));
  EXPECT_DOUBLE_EQ((*out)[199]->macd->dea, (*full)[199]->macd->dea);

  log->requests.clear();
  first = *out;
  auto next = std::make_shared<KlineVO>(*first.back());
  next->close -= 0.2;
  first.back() = next;
  auto again = qorvi::async::blockingWait(StockIndicatorUtil::calculate(
      first, QStringLiteral("S0"), QStringLiteral("day"), kEveryIndex, tail, &computer));
  ASSERT_TRUE(again.ok());
  ASSERT_EQ(log->requests.size(), 1u);
  EXPECT_EQ(log->requests[0], std::make_pair(std::size_t{2}, true));
}

}  // namespace
