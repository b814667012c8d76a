// Usage statistics on the window thread and the writer: preparing one full
// batch (select 300 stored records of about 400,000 characters, build the
// body, gzip, sign) beside a bare deflate of the same bytes; one click record
// from known device facts; a burst of 10,000 reports into the store; and the
// window thread's longest stall while a full batch is prepared and uploaded to
// the simulator.
#include "compression/gzip.h"
#include "json/json.h"
#include "security/security_utils.h"
#include "statistic/basic_info.h"
#include "statistic/click_event_message.h"
#include "statistic/statistics_manager.h"
#include "storage/store.h"
#include "simulator/feed_generator.h"
#include "simulator/simulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <ctime>
#include <zlib.h>

using namespace qorvi;
using namespace qorvi::statistic;

namespace {

constexpr int kRecords = 300;
constexpr int kRecordChars = 1330;  // 300 of them ≈ 400,000 characters

std::string recordText(int n) {
  Json r = {{"type", "click"}, {"n", n}, {"detail", {{"page", "p"}, {"element", "e"}, {"key", "k"}, {"pad", ""}}}};
  const std::size_t overhead = r.dump().size();
  r["detail"]["pad"] = std::string(kRecordChars - overhead, 'x');
  return r.dump();
}

struct FilledStore {
  FilledStore() {
    store = *storage::Store::open(dir.filePath(QStringLiteral("statistics.db")));
    box = *store->box(QStringLiteral("statistics.bench"));
    (void)store->transaction([&] {
      for (int i = 0; i < kRecords; ++i) (void)box.add(storage::Value::fromString(QString::fromStdString(recordText(i))));
    });
  }
  QTemporaryDir dir;
  std::shared_ptr<storage::Store> store;
  storage::Box box;
};

QByteArray body(const storage::Box& box) {
  Json list = Json::array();
  const auto entries = box.entries(kRecords);
  for (const auto& [k, v] : *entries) list.push_back(*json::parse((*v.to<QString>()).toUtf8()));
  return QByteArray::fromStdString(list.dump());
}

void BM_PrepareBatch(benchmark::State& state) {
  FilledStore f;
  const QByteArray key(23, 'k');
  for (auto _ : state) {
    const QByteArray compressed = compression::gzip(body(f.box));
    benchmark::DoNotOptimize(security::SecurityUtils::hmacSha256Hex(key, compressed));
  }
}
BENCHMARK(BM_PrepareBatch)->Unit(benchmark::kMillisecond);

// The gzip step alone, and a bare zlib deflate of the same bytes to compare it with.
void BM_GzipStep(benchmark::State& state) {
  FilledStore f;
  const QByteArray plain = body(f.box);
  for (auto _ : state) benchmark::DoNotOptimize(compression::gzip(plain));
}
BENCHMARK(BM_GzipStep)->Unit(benchmark::kMillisecond);

void BM_BareDeflate(benchmark::State& state) {
  FilledStore f;
  const QByteArray plain = body(f.box);
  QByteArray out(static_cast<qsizetype>(compressBound(static_cast<uLong>(plain.size()))), Qt::Uninitialized);
  for (auto _ : state) {
    uLongf size = static_cast<uLongf>(out.size());
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.constData()),
              static_cast<uLong>(plain.size()), 6);
    benchmark::DoNotOptimize(size);
  }
}
BENCHMARK(BM_BareDeflate)->Unit(benchmark::kMillisecond);

void BM_OneClickRecord(benchmark::State& state) {
  RecordContext::shared().setFacts(DeviceFacts{QStringLiteral("com.torvane.qorvi"), QStringLiteral("87"),
                                               QStringLiteral("1.4.2"), QStringLiteral("desk"), QStringLiteral("X1"),
                                               QStringLiteral("12.4"), QStringLiteral("a1b2")});
  const ClickEventMessage message(QStringLiteral("main2/quote"), QStringLiteral("tab"), QStringLiteral("usMarketTab"));
  for (auto _ : state) {
    const BasicInfo info = BasicInfo::geneWith(*RecordContext::shared().facts(), QStringLiteral("prod"),
                                               StatisticType::click, StatisticLevel::info, message);
    benchmark::DoNotOptimize(info.toMap().dump());
  }
}
BENCHMARK(BM_OneClickRecord)->Unit(benchmark::kMicrosecond);

// 10,000 reports in one burst: the longest single report on the window
// thread, the writer's rate, and what the store holds at the end.
void BM_StoreBurst(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir;
    StatisticsManager::setEnvironment({dir.path(), {}, std::chrono::milliseconds(30000), nullptr});
    // Nothing listens there: uploads fail and every record stays.
    StatisticsManager& m = StatisticsManager::init(true, QStringLiteral("bench"), QStringLiteral("https://127.0.0.1:9/pclogs"));
    const Json record = *json::parse(recordText(1));
    qint64 longest = 0;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < 10000; ++i) {
      QElapsedTimer one;
      one.start();
      m.report(record);
      longest = std::max(longest, one.nsecsElapsed());
    }
    bool idle = false;
    m.whenStoreIdle([&] { idle = true; });
    while (!idle) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const double seconds = double(total.nsecsElapsed()) / 1e9;
    state.counters["longest_report_ms"] = double(longest) / 1e6;
    state.counters["stored_per_s"] = 10000.0 / seconds;
    auto store = storage::Store::open(m.storePath(), storage::Store::Options{false, 5000, false});
    state.counters["store_records"] = double(store.ok() ? (*store)->box(m.boxName())->count().valueOr(qint64(-1)) : -1);
    StatisticsManager::shutdown();
    StatisticsManager::setEnvironment({});
  }
}
BENCHMARK(BM_StoreBurst)->Iterations(1)->Unit(benchmark::kMillisecond);

qint64 threadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A full batch (300 records of ≈ 400,000 characters) is selected, encoded,
// gzipped and signed on the writer thread, then posted; a 1-ms timer on the
// window thread records the longest gap between its ticks meanwhile.
void BM_UploadStall(benchmark::State& state) {
  sim::SimulatorThread simulator;
  QString error;
  if (!simulator.start(&error)) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  QUrl url = simulator.simulator().baseUrl(sim::Service::web);
  url.setPath(QStringLiteral("/pclogs"));
  const auto waitFor = [](const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
  };
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    StatisticsManager::setEnvironment(
        {dir.path(), {simulator.simulator().caCertificate()}, std::chrono::milliseconds(30000), nullptr});
    StatisticsInitOptions options;
    options.signKey = simulator.simulator().secrets().statisticsKey;
    StatisticsManager& m = StatisticsManager::init(true, QStringLiteral("bench"), url.toString(), options);
    (void)waitFor([&] { return !m.batchInFlight(); });
    for (int i = 0; i < kRecords; ++i) m.report(*json::parse(recordText(i)));
    bool idle = false;
    m.whenStoreIdle([&] { idle = true; });
    (void)waitFor([&] { return idle; });
    state.ResumeTiming();

    // Wall gaps include time the thread was not scheduled on a loaded
    // machine; the thread's own CPU time between ticks shows the work alone.
    qint64 longest = 0;
    qint64 longestBusy = 0;
    qint64 lastCpu = threadCpuNs();
    QElapsedTimer gap;
    gap.start();
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      longest = std::max(longest, gap.nsecsElapsed());
      gap.restart();
      const qint64 cpu = threadCpuNs();
      longestBusy = std::max(longestBusy, cpu - lastCpu);
      lastCpu = cpu;
    });
    ticker.start(1);
    m.batchReport();
    const bool done = waitFor([&] { return !m.batchInFlight(); });
    ticker.stop();
    if (!done) state.SkipWithError("the upload did not end");
    state.counters["longest_stall_ms"] = double(longest) / 1e6;
    state.counters["longest_busy_ms"] = double(longestBusy) / 1e6;

    state.PauseTiming();
    StatisticsManager::shutdown();
    StatisticsManager::setEnvironment({});
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UploadStall)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
