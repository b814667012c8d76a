#include "simulator/feed_generator.h"

#include "clock/clock.h"

#include <QMetaObject>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace qorvi::sim {

FeedGenerator::FeedGenerator(MarketFeed& feed, Options options, QObject* parent)
    : QObject(parent), _feed(feed), _options(std::move(options)) {
  for (qsizetype i = 0; i < _options.mix.size(); ++i) {
    _symbolsPerEntry << QStringList();
    _nextSymbol << 0;
    _credit << 0;
  }
  if (_options.symbols.isEmpty()) {
    // No symbols given: what the connections subscribed, followed as they change.
    // Each kind of the mix draws from the subscriptions of that kind.
    connect(&_feed, &MarketFeed::subscriptionsChanged, this, [this] { takeSubscribedSymbols(); });
    takeSubscribedSymbols();
  } else {
    for (qsizetype i = 0; i < _options.mix.size(); ++i) takeSymbols(i, _options.symbols);
  }
}

void FeedGenerator::takeSubscribedSymbols() {
  for (qsizetype i = 0; i < _options.mix.size(); ++i) {
    QStringList symbols;
    for (Market m : {Market::hk, Market::hs, Market::us}) {
      for (const FeedSubscription& sub : _feed.subscriptions(m)) {
        if (!sub.symbol.isEmpty() && sub.kind == _options.mix[i].kind) symbols << sub.symbol;
      }
    }
    symbols.removeDuplicates();
    takeSymbols(i, symbols);
  }
}

void FeedGenerator::takeSymbols(qsizetype i, const QStringList& symbols) {
  const MixEntry& entry = _options.mix[i];
  QStringList own;
  for (const QString& s : symbols) {
    const auto market = socketMarketOf(s);
    if (market && (!entry.market || *entry.market == *market)) {
      own << s;
    }
  }
  _symbolsPerEntry[i] = own;
}

FeedGenerator::~FeedGenerator() { stop(); }

clock::Clock& FeedGenerator::clock() const { return _options.clock ? *_options.clock : clock::defaultClock(); }

void FeedGenerator::start() {
  if (_running || _options.rate <= 0) {
    return;
  }
  _running = true;
  _startMs = clock().monotonicMs();
  _skipped = 0;
  _generated = 0;
  _sent = 0;
  _timer = clock().repeating(std::chrono::milliseconds(std::max(1, _options.tickMs)), [this] { tick(); });
}

void FeedGenerator::stop() {
  _running = false;
  _timer.stop();
}

void FeedGenerator::tick() {
  const qint64 elapsed = clock().monotonicMs() - _startMs;
  qint64 due = static_cast<qint64>(static_cast<double>(elapsed) * _options.rate / 1000.0) - _skipped;
  // After a stall (a debugger, a loaded machine) catch up at most one second.
  const auto burst = static_cast<qint64>(std::max(1.0, _options.rate));
  if (due - _generated > burst) {
    _skipped += due - _generated - burst;
    due = _generated + burst;
  }
  while (_running && _generated < due) {
    if (_options.limit > 0 && _generated >= _options.limit) {
      stop();
      Q_EMIT finished();
      return;
    }
    generateOne();
  }
  if (_options.limit > 0 && _generated >= _options.limit) {
    stop();
    Q_EMIT finished();
  }
}

void FeedGenerator::generateOne() {
  if (_options.mix.isEmpty()) {
    return;
  }
  // Smooth weighted round robin: exact proportions over every total-weight run.
  qint64 total = 0;
  int pick = 0;
  for (int i = 0; i < _options.mix.size(); ++i) {
    const int weight = std::max(0, _options.mix[i].weight);
    total += weight;
    _credit[i] += weight;
    if (_credit[i] > _credit[pick]) {
      pick = i;
    }
  }
  if (total == 0) {
    return;  // every weight 0: nothing to send
  }
  _credit[pick] -= total;
  const MixEntry& entry = _options.mix[pick];
  ++_generated;

  QString symbol;
  Market market = entry.market.value_or(Market::hk);
  if (!isMarketWide(entry.kind)) {
    const QStringList& own = _symbolsPerEntry[pick];
    if (own.isEmpty()) {
      return;
    }
    symbol = own[_nextSymbol[pick]++ % own.size()];
    market = *socketMarketOf(symbol);
    if (_options.marketHours && !_feed.isTrading(symbol)) return;
  }
  const auto stamp = _options.stamp ? _options.stamp : feed_frames::monotonicNs;
  _sent += _feed.pushGenerated(market, entry.kind, symbol, false,
                               [&stamp](const QByteArray& frame) { return feed_frames::stamped(frame, stamp()); });
}

std::optional<QList<FeedGenerator::MixEntry>> FeedGenerator::parseMix(const QString& text, QString* error) {
  QList<MixEntry> out;
  for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
    const QString item = part.trimmed();
    MixEntry entry;
    QString name = item.section(u':', 0, 0);
    if (item.contains(u':')) {
      bool ok = false;
      entry.weight = item.section(u':', 1).toInt(&ok);
      if (!ok || entry.weight < 0) {
        if (error) *error = QStringLiteral("bad weight in \"%1\"").arg(item);
        return std::nullopt;
      }
    }
    if (name.contains(u'@')) {
      const QString market = name.section(u'@', 1);
      name = name.section(u'@', 0, 0);
      const auto m = market == u"hk" ? std::optional(Market::hk)
                     : market == u"us" ? std::optional(Market::us)
                     : market == u"hs" ? std::optional(Market::hs) : std::nullopt;
      if (!m) {
        if (error) *error = QStringLiteral("unknown market in \"%1\"").arg(item);
        return std::nullopt;
      }
      entry.market = m;
    }
    const auto kind = feedKindFromName(name);
    if (!kind) {
      if (error) *error = QStringLiteral("unknown kind in \"%1\"").arg(item);
      return std::nullopt;
    }
    entry.kind = *kind;
    out << entry;
  }
  if (out.isEmpty()) {
    if (error) *error = QStringLiteral("empty mix");
    return std::nullopt;
  }
  return out;
}

// ---------------------------------------------------------------------------

SimulatorThread::SimulatorThread(Simulator::Options options) : _options(std::move(options)) {
  _thread.setObjectName(QStringLiteral("qorvi-simulator"));
}

SimulatorThread::~SimulatorThread() {
  if (_thread.isRunning()) {
    run([this] {
      _generator.reset();
      _feed.reset();
      _sim.reset();
      _context.reset();
    });
    _thread.quit();
    _thread.wait();
  }
}

void SimulatorThread::run(const std::function<void()>& fn) const {
  if (QThread::currentThread() == &_thread) {
    fn();
    return;
  }
  // Waited for under a lock of our own rather than through a blocking queued
  // call: what `fn` wrote is then ordered before what this thread reads next
  // in a way a race checker can follow, not only through Qt's queue.
  struct Done {
    std::mutex lock;
    std::condition_variable ready;
    bool done = false;
  };
  auto done = std::make_shared<Done>();
  QMetaObject::invokeMethod(
      _context.get(),
      [&fn, done] {
        fn();
        const std::lock_guard<std::mutex> hold(done->lock);
        done->done = true;
        done->ready.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock<std::mutex> wait(done->lock);
  done->ready.wait(wait, [&] { return done->done; });
}

bool SimulatorThread::start(QString* error) {
  if (_thread.isRunning()) {
    return _sim && _sim->isRunning();
  }
  _context = std::make_unique<QObject>();
  _context->moveToThread(&_thread);
  _thread.start();
  bool ok = false;
  run([&] {
    _sim = std::make_unique<Simulator>(_options);
    ok = _sim->start();
    if (!ok && error) *error = _sim->errorString();
    _feed = std::make_unique<MarketFeed>(*_sim);
  });
  return ok;
}

void SimulatorThread::startGenerator(FeedGenerator::Options options) {
  run([&] {
    _generator = std::make_unique<FeedGenerator>(*_feed, std::move(options));
    _generator->start();
  });
}

void SimulatorThread::stopGenerator() {
  run([this] {
    if (_generator) _generator->stop();
  });
}

qint64 SimulatorThread::generated() const { return _generator ? _generator->generated() : 0; }

qint64 SimulatorThread::sent() const { return _generator ? _generator->sent() : 0; }

}  // namespace qorvi::sim
