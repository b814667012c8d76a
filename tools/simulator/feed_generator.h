// A live feed for the simulator's sockets: frames at a steady rate, kinds in
// fixed proportions, symbols in turn, each stamped with its send time in field
// 999 (fixed64, steady-clock nanoseconds) so a receiver can measure latency.
// Frames go only to connections that subscribed to them (MarketFeed::
// pushGenerated); `sent` counts those, `generated` every frame made.
//
// For benchmarks SimulatorThread runs the simulator, its feed and a generator
// on a thread of their own, so the process under test does not share a loop
// with them.
#pragma once

#include "simulator/market_feed.h"

#include "clock/timer.h"

#include <QThread>
#include <atomic>
#include <memory>

namespace qorvi::sim {

class FeedGenerator final : public QObject {
  Q_OBJECT

public:
  // What qorvi-simulator (and so `make run`) feeds unless told otherwise.
  static constexpr double kDefaultRate = 200;
  inline static const QString kDefaultMix = QStringLiteral(
      "snapshot:6,trade:2,order:1,extendSnapshot:1,timeSharing:1,kline:1,indexQuote:2,warrantQuote:1,"
      "broker@hk:1,brokerStatistics@hk:1,capitalFlow:1");

  struct MixEntry {
    FeedKind kind = FeedKind::snapshot;
    int weight = 1;
    // Only symbols of this socket; unset: every symbol (market-wide kinds: hk).
    std::optional<Market> market;
  };
  struct Options {
    double rate = 100;  // frames per second
    QList<MixEntry> mix{{FeedKind::snapshot, 1, std::nullopt}};
    // Empty: for each kind of the mix, the symbols the connections subscribed with it.
    QStringList symbols;
    // Timers and elapsed time; nullptr: the process-wide clock.
    clock::Clock* clock = nullptr;
    // The send stamp in nanoseconds; empty: feed_frames::monotonicNs.
    std::function<quint64()> stamp;
    int tickMs = 2;
    qint64 limit = 0;  // stop after this many frames; 0: no end
    // A security of the universe is pushed only while its market trades
    // (MarketFeed::isTrading); its turns outside count as generated, not
    // sent. Off: every turn pushes, whatever the hour (throughput runs).
    bool marketHours = false;
  };

  FeedGenerator(MarketFeed& feed, Options options, QObject* parent = nullptr);
  ~FeedGenerator() override;

  void start();
  void stop();
  [[nodiscard]] bool isRunning() const { return _running; }
  // Makes and pushes the next frame now, whether running or not.
  void generateOne();

  // Readable from any thread.
  [[nodiscard]] qint64 generated() const { return _generated.load(); }
  [[nodiscard]] qint64 sent() const { return _sent.load(); }

  // "snapshot@hk:50,extendSnapshot:15,trade" (weight 1 when left out).
  [[nodiscard]] static std::optional<QList<MixEntry>> parseMix(const QString& text, QString* error = nullptr);

Q_SIGNALS:
  // The limit was reached.
  void finished();

private:
  void tick();
  [[nodiscard]] clock::Clock& clock() const;
  void takeSubscribedSymbols();
  // The symbols of mix entry `i`: those of `symbols` on the entry's socket.
  void takeSymbols(qsizetype i, const QStringList& symbols);

  MarketFeed& _feed;
  Options _options;
  QList<QStringList> _symbolsPerEntry;  // per mix entry
  QList<int> _nextSymbol;
  QList<qint64> _credit;                // smooth weighted round robin
  clock::Timer _timer;
  qint64 _startMs = 0;
  qint64 _skipped = 0;  // frames given up after a stall
  bool _running = false;
  std::atomic<qint64> _generated{0};
  std::atomic<qint64> _sent{0};
};

// The simulator with its market feed on a thread of its own.
class SimulatorThread final {
public:
  explicit SimulatorThread(Simulator::Options options = {});
  ~SimulatorThread();
  SimulatorThread(const SimulatorThread&) = delete;
  SimulatorThread& operator=(const SimulatorThread&) = delete;

  bool start(QString* error = nullptr);
  // From another thread only what start() fixed is safe to read (ports, URLs,
  // CA, secrets); everything else goes through run().
  [[nodiscard]] Simulator& simulator() const { return *_sim; }
  [[nodiscard]] MarketFeed& feed() const { return *_feed; }
  // Runs `fn` on the simulator's thread and waits for it.
  void run(const std::function<void()>& fn) const;
  // A generator on the simulator's thread, replacing any earlier one.
  void startGenerator(FeedGenerator::Options options);
  void stopGenerator();
  [[nodiscard]] qint64 generated() const;
  [[nodiscard]] qint64 sent() const;

private:
  Simulator::Options _options;
  QThread _thread;
  std::unique_ptr<QObject> _context;  // lives on _thread
  std::unique_ptr<Simulator> _sim;
  std::unique_ptr<MarketFeed> _feed;
  std::unique_ptr<FeedGenerator> _generator;
};

}  // namespace qorvi::sim
