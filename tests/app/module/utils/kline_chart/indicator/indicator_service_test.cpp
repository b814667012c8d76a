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
#include <bit>
#include <cstdint>

using namespace indicator_test;
using qorvi::kline::KlineBars;
using qorvi::kline::KlineList;
using qorvi::kline::KlineVO;
using qorvi::kline::KlineVOPtr;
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

namespace {

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Every indicator number of a bar, with a presence mark per record.
std::vector<double> indicatorNumbers(const KlineVO& v) {
  std::vector<double> out;
  for (const qorvi::kline::PeriodValues* map : {&v.ma, &v.ema, &v.volumeMa}) {
    for (int n : qorvi::kline::PeriodValues::kPeriods) out.push_back(map->valueOr(n, -12345.678));
  }
  const auto put = [&](bool present, std::initializer_list<double> numbers) {
    out.push_back(present ? 1 : 0);
    if (present) out.insert(out.end(), numbers);
  };
  put(v.boll.has_value(), {v.boll ? v.boll->mid : 0, v.boll ? v.boll->upper : 0, v.boll ? v.boll->lower : 0});
  put(v.sar.has_value(), {v.sar ? v.sar->sar : 0, v.sar ? double(v.sar->isGain) : 0, v.sar ? double(v.sar->isInvert) : 0});
  put(v.macd.has_value(), {v.macd ? v.macd->diff : 0, v.macd ? v.macd->dea : 0, v.macd ? v.macd->macd : 0});
  put(v.kdj.has_value(), {v.kdj ? v.kdj->k : 0, v.kdj ? v.kdj->d : 0, v.kdj ? v.kdj->j : 0});
  put(v.rsi.has_value(), {v.rsi ? v.rsi->rsi1 : 0, v.rsi ? v.rsi->rsi2 : 0, v.rsi ? v.rsi->rsi3 : 0});
  put(v.dmi.has_value(), {v.dmi ? v.dmi->pdi : 0, v.dmi ? v.dmi->mdi : 0, v.dmi ? v.dmi->adx : 0, v.dmi ? v.dmi->adxr : 0});
  put(v.wr.has_value(), {v.wr ? v.wr->r : 0});
  put(v.obv.has_value(), {v.obv ? v.obv->obv : 0});
  return out;
}

void expectSameIndicators(const KlineVO& actual, const KlineVO& expected, int push) {
  const auto a = indicatorNumbers(actual);
  const auto e = indicatorNumbers(expected);
  ASSERT_EQ(a.size(), e.size()) << "push " << push;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_TRUE(sameBits(a[i], e[i])) << "number " << i << " push " << push << ": " << a[i] << " vs " << e[i];
  }
}

// A push as the chart places it: a new bar of the same time with the
// indicators of the bar it replaces, or the next bar.
KlineVOPtr placed(const KlineVO& old, SeriesMaker& maker, bool next) {
  const double close = std::max(1.0, old.close + maker.uniform(-0.8, 0.8));
  if (next) {
    return std::make_shared<KlineVO>(old.time.addDays(1), close + 0.2, close - 0.3, old.close, close, old.close,
                                     maker.integer(1000, 90000), 1000);
  }
  auto bar = std::make_shared<KlineVO>(old.time, std::max(old.high, close), std::min(old.low, close), old.open, close,
                                       old.preClose, old.volume + maker.integer(0, 500), old.amount);
  bar->copyIndicators(old);
  return bar;
}

const QString kTailSymbol = QStringLiteral("00005.hk");
const QString kTailPeriod = QStringLiteral("minute");

// A list computed once by the worker, then pushes on its newest bar (and the
// next bars opening): each computed on this thread, without a request, bit
// for bit what a full pass over the same bars gives; later pushes build on
// the running values no pane shows (EMA, RSI averages, SAR runs, DMI sums).
TEST(IndicatorServiceTest, PushesOnTheNewestBarAreComputedHereAsAFullPassComputesThem) {
  auto log = std::make_shared<SendLog>();
  IndicatorComputer computer(qorvi::clock::defaultClock(), [log] { return std::make_unique<CountingWorker>(log); });
  IndicatorComputer reference;
  auto tail = std::make_shared<IndicatorTail>();
  auto loaded = qorvi::async::blockingWait(
      StockIndicatorUtil::calculate(candles(260, 31), kTailSymbol, kTailPeriod, kEveryIndex, {}, &computer, tail));
  ASSERT_TRUE(loaded.ok());
  KlineBars shown(*loaded);
  log->requests.clear();
  SeriesMaker maker(32);
  for (int push = 0; push < 300; ++push) {
    const bool next = push % 11 == 10;
    const std::size_t at = next ? shown.size() : shown.size() - 1;
    const KlineVOPtr bar = placed(*shown.back(), maker, next);
    if (next) {
      KlineList list = shown.toList();
      list.push_back(bar);
      shown = KlineBars(std::move(list));
    } else {
      shown = shown.withTail(at, {bar});
    }
    std::optional<KlineBars> here =
        StockIndicatorUtil::calculateTailHere(shown, at, kTailSymbol, kTailPeriod, kEveryIndex, {}, *tail);
    ASSERT_TRUE(here) << "push " << push;
    shown = std::move(*here);
    auto full = qorvi::async::blockingWait(
        StockIndicatorUtil::calculate(shown.toList(), kTailSymbol, kTailPeriod, kEveryIndex, {}, &reference));
    ASSERT_TRUE(full.ok());
    expectSameIndicators(*shown[at], *(*full)[at], push);
    if (HasFailure()) return;
  }
  EXPECT_TRUE(log->requests.empty());
  EXPECT_LE(tail->keptCount(), 3 * IndicatorTail::kKeptBars + IndicatorTail::kMostBars);
}

// A SAR run far longer than the bars kept: the push that reverses it takes
// the run's lowest low as its extreme, and the next bar's SAR moves towards
// it, as in a full pass.
TEST(IndicatorServiceTest, ASarRunLongerThanTheKeptBarsReversesOnTheWholeRun) {
  IndicatorComputer computer;
  auto tail = std::make_shared<IndicatorTail>();
  KlineList rising;
  for (int i = 0; i < 400; ++i) {
    const double close = 50 + 0.25 * i;
    rising.push_back(std::make_shared<KlineVO>(barTime(i), close + 0.1, close - 0.1 - 0.001 * (i % 7), close - 0.05,
                                               close, close - 0.25, 1000 + i, 1000));
  }
  const std::vector<ChartIndex> sarOnly{ChartIndex::sar};
  auto loaded = qorvi::async::blockingWait(
      StockIndicatorUtil::calculate(rising, kTailSymbol, kTailPeriod, sarOnly, {}, &computer, tail));
  ASSERT_TRUE(loaded.ok());
  ASSERT_TRUE(loaded->back()->sar && loaded->back()->sar->isGain);
  const std::size_t last = loaded->size() - 1;
  const KlineVO& top = *loaded->back();
  // Below the SAR, above the lows of the last kept bars, far above the run's first.
  auto fall = std::make_shared<KlineVO>(top.time, top.high, 125, top.open, 125.5, top.preClose, top.volume, top.amount);
  fall->copyIndicators(top);
  std::optional<KlineBars> reversed = StockIndicatorUtil::calculateTailHere(KlineBars(*loaded).withTail(last, {fall}),
                                                                            last, kTailSymbol, kTailPeriod, sarOnly, {}, *tail);
  ASSERT_TRUE(reversed);
  ASSERT_TRUE((*reversed)[last]->sar && (*reversed)[last]->sar->isInvert);
  KlineList list = reversed->toList();
  list.push_back(std::make_shared<KlineVO>(barTime(400), 126, 124, 125.5, 124.5, 125.5, 900, 1000));
  std::optional<KlineBars> next =
      StockIndicatorUtil::calculateTailHere(KlineBars(list), last + 1, kTailSymbol, kTailPeriod, sarOnly, {}, *tail);
  ASSERT_TRUE(next);
  auto full = qorvi::async::blockingWait(
      StockIndicatorUtil::calculate(next->toList(), kTailSymbol, kTailPeriod, sarOnly, {}, &computer));
  ASSERT_TRUE(full.ok());
  expectSameIndicators(*(*next)[last], *(*full)[last], 0);
  expectSameIndicators(*(*next)[last + 1], *(*full)[last + 1], 1);
}

// What this thread cannot compute is left to the worker: another indicator
// set, a bar before the push that is not the one computed (same stamp, other
// inputs), a list no computation kept, a tail longer than a few bars. The
// worker's next tail starts at the oldest bar computed here.
TEST(IndicatorServiceTest, WhatTheKeptStateDoesNotReachIsLeftToTheWorker) {
  auto log = std::make_shared<SendLog>();
  IndicatorComputer computer(qorvi::clock::defaultClock(), [log] { return std::make_unique<CountingWorker>(log); });
  auto tail = std::make_shared<IndicatorTail>();
  auto loaded = qorvi::async::blockingWait(
      StockIndicatorUtil::calculate(candles(200, 41), kTailSymbol, kTailPeriod, kEveryIndex, {}, &computer, tail));
  ASSERT_TRUE(loaded.ok());
  SeriesMaker maker(42);
  const KlineBars shown(*loaded);
  const std::size_t last = shown.size() - 1;
  const KlineBars pushed = shown.withTail(last, {placed(*shown[last], maker, false)});
  const auto hereOf = [&](const KlineBars& bars, std::size_t from, std::vector<ChartIndex> indices = kEveryIndex) {
    return StockIndicatorUtil::calculateTailHere(bars, from, kTailSymbol, kTailPeriod, indices, {}, *tail);
  };
  EXPECT_TRUE(hereOf(pushed, last));
  EXPECT_FALSE(hereOf(pushed, last, {ChartIndex::ma, ChartIndex::macd}));
  EXPECT_FALSE(StockIndicatorUtil::calculateTailHere(pushed, last, kTailSymbol, QStringLiteral("day"), kEveryIndex,
                                                     {}, *tail));
  auto edited = std::make_shared<KlineVO>(*shown[last - 3]);
  edited->close += 0.01;
  EXPECT_FALSE(hereOf(pushed.withTail(last - 3, {edited, shown[last - 2], shown[last - 1], pushed[last]}), last));
  IndicatorTail unrelated;
  EXPECT_FALSE(
      StockIndicatorUtil::calculateTailHere(pushed, last, kTailSymbol, kTailPeriod, kEveryIndex, {}, unrelated));
  EXPECT_FALSE(hereOf(pushed, last - IndicatorTail::kMostBars));
  // The load alone went to the worker.
  EXPECT_EQ(log->requests.size(), 1u);

  // Two bars computed here; the worker, asked for the newest alone, starts
  // at the first of them, and the values match a full pass.
  std::optional<KlineBars> first = hereOf(pushed, last);
  ASSERT_TRUE(first);
  KlineList list = first->toList();
  list.push_back(placed(*list.back(), maker, true));
  std::optional<KlineBars> second = hereOf(KlineBars(list), last + 1);
  ASSERT_TRUE(second);
  KlineList again = second->toList();
  again.back() = placed(*again.back(), maker, false);
  log->requests.clear();
  auto worked = qorvi::async::blockingWait(StockIndicatorUtil::calculateTail(
      KlineBars(again), last + 1, kTailSymbol, kTailPeriod, kEveryIndex, {}, &computer, tail));
  ASSERT_TRUE(worked.ok());
  ASSERT_EQ(log->requests.size(), 1u);
  EXPECT_EQ(log->requests[0], std::make_pair(std::size_t{2}, true));
  IndicatorComputer reference;
  auto full = qorvi::async::blockingWait(
      StockIndicatorUtil::calculate(again, kTailSymbol, kTailPeriod, kEveryIndex, {}, &reference));
  ASSERT_TRUE(full.ok());
  expectSameIndicators(*(*worked)[last + 1], *(*full)[last + 1], 0);
  // The worker's answer is kept too: the next push is computed here again.
  const KlineBars afterWorker = worked->withTail(last + 1, {placed(*(*worked)[last + 1], maker, false)});
  EXPECT_TRUE(hereOf(afterWorker, last + 1));
}

}  // namespace
