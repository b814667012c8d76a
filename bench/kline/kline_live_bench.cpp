// Live charts under the simulator's feed, which runs on a thread of its own
// and stamps every frame with its number (field 999); the send time of each
// number is taken as the simulator writes the frame out.
//
// - BM_FeedToFrame: a shown day chart of 00700.hk (MA, volume and MACD panes)
//   gets 20 snapshots a second among 500 a second of 500 other symbols, for
//   QORVI_KLINE_FEED_SECONDS (default 20). For each push the chart lays, the
//   time from its send to the end of the first painted frame that shows it
//   with its indicators: p50 ≤ 8 ms, p99 ≤ 25 ms. After the feed stops, the
//   frame shows the burst's last push ("last_push_shown" 1).
// - BM_NineStripsUnderTheFeed: the bottom bar's nine quote strips shown in
//   one window while index quotes and snapshots of their securities come at
//   QORVI_KLINE_STRIP_RATE (default 2,000) a second: the most paints of one
//   strip in one frame of the screen (target: at most one, so
//   "max_paints_per_frame" ≤ 1), and the paints a second. A quote whose time
//   is not newer than the cached one changes nothing, so a strip moves at
//   most as often as its quote's time (seconds; an index's book quote, a
//   minute).
#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/kline_chart/component/chart/stock_price_chart.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/component/slide_bar/kline_slide_bar.h"
#include "app/module/utils/kline_chart/model/stock_chart_model.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/quote/quote_registration.h"
#include "support/bench_loop.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::kline;
using bench::envInt;
using bench::percentile;
using bench::waitFor;
using profile::KLineSettingModel;
using profile::KLineType;

const QString kChartSymbol = QStringLiteral("00700.hk");

sim::SimulatorThread* broker(QString* error) {
  return bench::sharedLiveQuotes(error, [] {
    quote::QuoteService::syncQuoteRightConf(quote::QuoteRightConfig(
        QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime},
                        {quote::MarketType::us, quote::QuoteLevel::realtime},
                        {quote::MarketType::sh, quote::QuoteLevel::realtime}}));
  });
}

// Send times by frame number, written on the simulator's thread.
class SendStamps {
public:
  explicit SendStamps(std::size_t frames) : _at(frames + 1) {}
  void sent(quint64 number) {
    if (number < _at.size()) _at[number].store(sim::feed_frames::monotonicNs(), std::memory_order_release);
  }
  [[nodiscard]] quint64 at(quint64 number) const {
    quint64 t = 0;
    // The frame may arrive before the simulator's thread noted its stamp.
    for (int spin = 0; t == 0 && number < _at.size() && spin < 100000; ++spin) {
      t = _at[number].load(std::memory_order_acquire);
    }
    return t;
  }

private:
  std::vector<std::atomic<quint64>> _at;
};

quote::Subscriber subscriber(quote::MessageReqCmd cmd, QStringList symbols) {
  quote::Subscriber s;
  s.cmd = cmd;
  s.market = quote::MarketType::hk;
  s.type = quote::Sb2Type::stock;
  s.symbols = std::move(symbols);
  return s;
}

// Runs after every paint of `widget` (the paint itself included).
class AfterPaint final : public QObject {
public:
  AfterPaint(QWidget* widget, std::function<void()> done) : _widget(widget), _done(std::move(done)) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (_inside || object != _widget || event->type() != QEvent::Paint) return false;
    _inside = true;
    QCoreApplication::sendEvent(_widget, event);
    _inside = false;
    _done();
    return true;
  }

private:
  QWidget* _widget;
  std::function<void()> _done;
  bool _inside = false;
};

void BM_FeedToFrame(benchmark::State& state) {
  QString error;
  sim::SimulatorThread* simulator = broker(&error);
  if (!simulator) return state.SkipWithError(error.toStdString().c_str());
  const int seconds = envInt("QORVI_KLINE_FEED_SECONDS", 20);

  KLineSettingModel::Fields f;
  f.kLineType = KLineType::dayKLine;
  f.kLineMainIndices = std::vector{profile::ChartIndex::ma};
  f.kLineSecondaryIndices = std::vector{profile::ChartIndex::mavol, profile::ChartIndex::macd};
  auto stream = std::make_shared<streams::ReplayLatestSubject<KLineSettingModel>>(KLineSettingModel(f));
  KlineChart::Params p;
  p.symbol = kChartSymbol;
  p.targetType = core::AssetTargetType::stock;
  p.market = core::MarketType::hk;
  p.klineSettings = stream;
  QWidget window;
  window.resize(1200, 700);
  auto* box = new QVBoxLayout(&window);
  auto* chart = new KlineChart(std::move(p), &window);
  // QORVI_KLINE_BENCH_DIRECT_LINES=1: the grid's rows stroked on every frame,
  // as before they were kept, for a comparison in one run.
  chart->renderCacheManager()->setStrokesKept(qEnvironmentVariableIntValue("QORVI_KLINE_BENCH_DIRECT_LINES") != 1);
  box->addWidget(chart);
  window.show();

  QStringList others;
  for (int i = 0; i < 500; ++i) others << QStringLiteral("%1.hk").arg(i + 1001, 5, 10, QLatin1Char('0'));
  ui::QuoteRegistration rest({});
  rest.hold({subscriber(quote::MessageReqCmd::subscribeSnapshot, others)});

  // The number of the newest push of the chart's symbol, as the socket
  // delivers it (the chart gets the same dispatch).
  quint64 newest = 0;
  double newestPrice = 0;
  ui::QuoteRegistration::Callbacks callbacks;
  callbacks.onPush = [&](const quote::Dispatcher& d) {
    if (d.cmd != quote::MessageRespCmd::snapshot || d.symbol.compare(kChartSymbol, Qt::CaseInsensitive) != 0) return;
    if (const auto n = sim::feed_frames::stampOf(d.originData)) newest = *n;
    if (const auto* s = d.payload<std::shared_ptr<quote::SnapshotModel>>(); s && *s && (*s)->last) {
      newestPrice = *(*s)->last;
    }
  };
  ui::QuoteRegistration watch(std::move(callbacks));
  watch.hold({subscriber(quote::MessageReqCmd::subscribeSnapshot, {kChartSymbol})});

  if (!waitFor([&] { return chart->isPrepared() && chart->isSubscribed() && lastRealIndex(chart->klineData()) > 10; },
               30000) ||
      !waitFor([&] {
        qsizetype held = 0;
        simulator->run([&] { held = simulator->feed().subscriptions(sim::Market::hk).size(); });
        return held >= 3;
      }, 30000)) {
    return state.SkipWithError("the chart did not load or subscribe");
  }
  waitFor([] { return false; }, 1500);

  // 20 of every 520 frames are the chart's.
  sim::FeedGenerator::Options feed;
  feed.rate = 520;
  feed.mix = {{sim::FeedKind::snapshot, 1, sim::Market::hk}};
  for (int i = 0, o = 0; i < 520; ++i) feed.symbols << (i % 26 == 0 ? kChartSymbol : others[o++ % others.size()]);
  feed.limit = qint64(520) * seconds;
  auto stamps = std::make_shared<SendStamps>(std::size_t(feed.limit) + 16);
  auto number = std::make_shared<std::atomic<quint64>>(0);
  feed.stamp = [number] { return ++*number; };
  simulator->run([simulator, stamps] {
    simulator->simulator().setSentHook(sim::Market::hk, [stamps](const QByteArray& frame) {
      if (const auto n = sim::feed_frames::stampOf(frame)) stamps->sent(*n);
    });
  });

  // A laid push is the newest one handled when it is installed (a newer
  // one drops it); the next frame shows it.
  std::optional<quint64> installed;
  quint64 lastPainted = 0;
  std::vector<double> latencies;
  bool recording = false;
  int applied = chart->appliedPushes();
  // QORVI_KLINE_BENCH_FULL_REPAINT=1: every push repaints the whole
  // surface, as before a push repainted only the newest bar's columns, for a
  // comparison in one run.
  const bool fullRepaint = qEnvironmentVariableIntValue("QORVI_KLINE_BENCH_FULL_REPAINT") == 1;
  const QMetaObject::Connection onData = QObject::connect(chart, &KlineChart::dataChanged, [&] {
    if (chart->appliedPushes() == applied) return;  // a reload, not a push
    applied = chart->appliedPushes();
    installed = newest;
    if (fullRepaint) chart->surface()->paintArea()->update();
  });
  AfterPaint painted(chart->surface()->paintArea(), [&] {
    if (!installed) return;
    const quint64 at = sim::feed_frames::monotonicNs();
    if (recording && *installed != 0) {
      if (const quint64 sent = stamps->at(*installed); sent != 0 && at > sent) latencies.push_back(double(at - sent) / 1e6);
    }
    lastPainted = *installed;
    installed.reset();
  });

  double cpu = 0;
  for (auto _ : state) {
    recording = true;
    const double cpu0 = bench::threadCpuSeconds();
    simulator->startGenerator(feed);
    waitFor([&] { return simulator->generated() >= feed.limit; }, (seconds + 30) * 1000);
    cpu = (bench::threadCpuSeconds() - cpu0) / double(seconds);
    simulator->stopGenerator();
    recording = false;
  }
  waitFor([] { return false; }, 1000);
  QObject::disconnect(onData);
  simulator->run([simulator] { simulator->simulator().setSentHook(sim::Market::hk, nullptr); });

  const KlineVOPtr latest = chart->priceModel()->state.latestKline;
  state.counters["p50_ms"] = percentile(latencies, 0.5);
  state.counters["p99_ms"] = percentile(latencies, 0.99);
  state.counters["frames_measured"] = double(latencies.size());
  state.counters["pushes_laid"] = double(chart->appliedPushes());
  state.counters["last_push_shown"] = lastPainted == newest && latest && latest->close == newestPrice ? 1 : 0;
  state.counters["indicators_on_latest"] = latest && !latest->ma.empty() && latest->macd ? 1 : 0;
  state.counters["main_cpu_share"] = cpu;
  state.SetLabel("targets: p50 <= 8 ms, p99 <= 25 ms, last_push_shown 1");
}
BENCHMARK(BM_FeedToFrame)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Reports each paint of a leaf widget inside one of `strips`: the strip's
// index and the widget painted.
class PaintsByStrip final : public QObject {
public:
  PaintsByStrip(std::vector<KlineSlideBar*> strips, std::function<void(std::size_t, QWidget*)> painted)
      : _strips(std::move(strips)), _painted(std::move(painted)) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) return false;
    for (QWidget* up = w; up; up = up->parentWidget()) {
      for (std::size_t i = 0; i < _strips.size(); ++i) {
        if (up == _strips[i]) {
          _painted(i, w);
          return false;
        }
      }
    }
    return false;
  }

private:
  std::vector<KlineSlideBar*> _strips;
  std::function<void(std::size_t, QWidget*)> _painted;
};

void BM_NineStripsUnderTheFeed(benchmark::State& state) {
  QString error;
  sim::SimulatorThread* simulator = broker(&error);
  if (!simulator) return state.SkipWithError(error.toStdString().c_str());
  const int seconds = envInt("QORVI_KLINE_FEED_SECONDS", 20);
  const int rate = envInt("QORVI_KLINE_STRIP_RATE", 2000);
  struct Security {
    QString symbol;
    core::AssetTargetType type;
  };
  const std::vector<Security> securities{
      {QStringLiteral("HSI.HK"), core::AssetTargetType::INDEX},    {QStringLiteral("HSCEI.HK"), core::AssetTargetType::INDEX},
      {QStringLiteral("HSTECH.HK"), core::AssetTargetType::INDEX}, {QStringLiteral("000001.sh"), core::AssetTargetType::INDEX},
      {QStringLiteral("399001.sz"), core::AssetTargetType::INDEX}, {QStringLiteral("399006.sz"), core::AssetTargetType::INDEX},
      {QStringLiteral("DIA.us"), core::AssetTargetType::etf},      {QStringLiteral("QQQ.us"), core::AssetTargetType::etf},
      {QStringLiteral("SPY.us"), core::AssetTargetType::etf}};
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  std::vector<KlineSlideBar*> strips;
  QElapsedTimer clock;
  clock.start();
  bool recording = false;
  // Paint times of each strip, in milliseconds, and of each painted widget:
  // the widgets of one strip repainted in one pass each get a paint event.
  std::vector<std::vector<double>> paints(securities.size());
  std::map<QWidget*, std::vector<double>> paintsByWidget;
  for (const Security& s : securities) {
    auto* strip = new KlineSlideBar(s.symbol, s.type);
    column->addWidget(strip);
    strips.push_back(strip);
  }
  window.resize(700, 9 * 36);
  window.show();
  if (!waitFor([&] {
        for (KlineSlideBar* s : strips) {
          if (!s->isObserving()) return false;
        }
        return true;
      }, 30000)) {
    return state.SkipWithError("the strips did not subscribe");
  }
  waitFor([] { return false; }, 1500);
  // The painted line is the strip's innermost widget, made again whenever
  // the strip rebuilds: paints are counted by the strip they land in.
  PaintsByStrip counter(strips, [&](std::size_t i, QWidget* w) {
    if (!recording) return;
    const double at = double(clock.nsecsElapsed()) / 1e6;
    paints[i].push_back(at);
    paintsByWidget[w].push_back(at);
  });
  qApp->installEventFilter(&counter);

  sim::FeedGenerator::Options feed;
  feed.rate = rate;
  feed.mix = {{sim::FeedKind::indexQuote, 2, std::nullopt}, {sim::FeedKind::snapshot, 1, sim::Market::us}};
  for (const Security& s : securities) feed.symbols << s.symbol;
  double wallSeconds = 0;
  QStringList pricesBefore;
  for (KlineSlideBar* s : strips) pricesBefore << s->texts().value(1);
  for (auto _ : state) {
    recording = true;
    QElapsedTimer wall;
    wall.start();
    simulator->startGenerator(feed);
    waitFor([] { return false; }, seconds * 1000);
    simulator->stopGenerator();
    wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    recording = false;
  }
  // A frame of the screen; two paints of one strip closer than that are two
  // in one frame.
  const double refresh = window.screen() && window.screen()->refreshRate() > 0 ? window.screen()->refreshRate() : 60.0;
  const double frameMs = 1000.0 / refresh;
  double most = 0;
  double total = 0;
  for (const std::vector<double>& times : paints) total += double(times.size());
  for (const auto& [widget, times] : paintsByWidget) {
    // Paints of this widget in each frame of the screen.
    std::map<qint64, int> perFrame;
    for (double t : times) most = std::max(most, double(++perFrame[qint64(t / frameMs)]));
  }
  int moved = 0;
  for (std::size_t i = 0; i < strips.size(); ++i) moved += strips[i]->texts().value(1) != pricesBefore[qsizetype(i)] ? 1 : 0;
  state.counters["strips_moved"] = moved;
  qApp->removeEventFilter(&counter);
  state.counters["max_paints_per_frame"] = most;
  state.counters["paints_per_strip_per_s"] = wallSeconds > 0 ? total / double(paints.size()) / wallSeconds : 0;
  state.counters["frames_per_s"] = refresh;
  state.counters["pushes_sent"] = double(simulator->sent());
  state.SetLabel("target: max_paints_per_frame <= 1");
}
BENCHMARK(BM_NineStripsUnderTheFeed)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
