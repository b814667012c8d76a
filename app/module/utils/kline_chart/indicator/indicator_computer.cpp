#include "app/module/utils/kline_chart/indicator/indicator_computer.h"

#include "app/module/utils/kline_chart/indicator/work/all_worker.h"
#include "async/race_timeout.h"
#include "async/spawn.h"

#include <QUuid>
#include <algorithm>
#include <limits>

namespace qorvi::kline::indicator {

QString newRequestId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

IndicatorComputer& IndicatorComputer::instance() {
  // Never destroyed: the worker thread runs until the process ends.
  static auto* computer = new IndicatorComputer();
  return *computer;
}

IndicatorComputer::IndicatorComputer(clock::Clock& clock, WorkerFactory factory)
    : _clock(clock), _factory(std::move(factory)), _queue(*this) {
  if (!_factory) _factory = [] { return std::make_unique<IndicatorThread>(); };
}

IndicatorComputer::~IndicatorComputer() {
  *_alive = false;
  // Settle the handshake so nothing waits on a promise that breaks below.
  if (_handshake) _handshake->complete();
  _pending.clear();
}

QCoro::Task<IndicatorResult> IndicatorComputer::run(std::unique_ptr<AllWorker> worker) {
  // Runs to its first suspension at the call: registered and queued before
  // the caller goes on.
  const Request& req = worker->request();
  const QString id = req.id;
  Pending pending{async::Completer<std::shared_ptr<IndicatorResult>>(), _clock.monotonicMs() + kDeadline.count(),
                  req.symbol, req.type};
  auto future = pending.completer.future();
  _pending.insert_or_assign(id, std::move(pending));
  armDeadline();
  _queue.add(WorkTask{std::shared_ptr<AllWorker>(std::move(worker))});
  std::shared_ptr<IndicatorResult> result = co_await future;
  co_return std::move(*result);
}

void IndicatorComputer::TaskQueue::add(WorkTask task) {
  _tasks.push_back(std::move(task));
  if (!_running) {
    _running = true;
    async::spawn(drain(_owner._alive));
  }
}

QCoro::Task<void> IndicatorComputer::TaskQueue::drain(std::shared_ptr<bool> alive) {
  while (*alive && !_tasks.empty()) {
    WorkTask task = std::move(_tasks.front());
    _tasks.pop_front();
    try {
      co_await _owner.send(std::move(task.worker));
    } catch (...) {
      // A send that failed leaves its request to its deadline.
    }
    if (!*alive) co_return;
  }
  _running = false;
}

QCoro::Task<void> IndicatorComputer::send(std::shared_ptr<AllWorker> worker) {
  auto alive = _alive;
  if (!_worker || !_portReady) {
    co_await init();
    if (!*alive) co_return;
  }
  // A request whose deadline passed while the worker started is not sent.
  if (_portReady && _pending.contains(worker->request().id)) _worker->send(std::move(worker));
}

QCoro::Task<bool> IndicatorComputer::init() {
  if (_worker && _portReady) co_return true;
  auto alive = _alive;
  if (!_starting) {
    _starting = true;
    const int generation = ++_generation;
    ++_starts;
    _handshake = std::make_unique<async::Completer<void>>();
    _worker = _factory();
    IndicatorWorkerHandle::Callbacks callbacks;
    callbacks.onPort = [this, alive, generation] {
      if (*alive) onPort(generation);
    };
    callbacks.onResponse = [this, alive](Response response) {
      if (!*alive) return;
      const QString id = response.id;
      onReply(std::move(response), id);
    };
    callbacks.onError = [this, alive](Error error) {
      if (!*alive) return;
      const QString id = error.id;
      onReply(std::move(error), id);
    };
    _worker->start(std::move(callbacks));
  }
  const int generation = _generation;
  auto handshake = _handshake->future();
  const bool inTime = co_await async::raceTimeout(handshake.task(), kDeadline, _clock);
  if (!*alive) co_return false;
  if (!inTime && generation == _generation) abandonWorker();
  co_return _portReady;
}

void IndicatorComputer::onPort(int generation) {
  if (generation != _generation || !_starting) return;  // from a worker given up
  _starting = false;
  _portReady = true;
  _handshake->complete();
}

void IndicatorComputer::onReply(IndicatorResult reply, const QString& id) {
  auto it = _pending.find(id);
  if (it == _pending.end()) return;  // answered already, expired, or never asked
  auto completer = it->second.completer;
  _pending.erase(it);
  completer.complete(std::make_shared<IndicatorResult>(std::move(reply)));
}

void IndicatorComputer::expire(QString id) {
  auto it = _pending.find(id);
  if (it == _pending.end()) return;
  auto completer = it->second.completer;
  Error error{id, it->second.symbol, it->second.type, Error::kOther};
  _pending.erase(it);
  abandonWorker();
  completer.complete(std::make_shared<IndicatorResult>(std::move(error)));
}

void IndicatorComputer::armDeadline() {
  if (_deadline.active() || _pending.empty()) return;
  qint64 earliest = std::numeric_limits<qint64>::max();
  for (const auto& [id, pending] : _pending) earliest = std::min(earliest, pending.dueMs);
  const qint64 wait = std::max<qint64>(0, earliest - _clock.monotonicMs());
  _deadline = _clock.singleShot(std::chrono::milliseconds(wait), [this] { onDeadline(); });
}

void IndicatorComputer::onDeadline() {
  const qint64 now = _clock.monotonicMs();
  std::vector<QString> overdue;
  for (const auto& [id, pending] : _pending) {
    if (pending.dueMs <= now) overdue.push_back(id);
  }
  // Expiring resumes the callers, which may ask again.
  for (const QString& id : overdue) expire(id);
  armDeadline();
}

void IndicatorComputer::abandonWorker() {
  if (_worker) _abandoned.push_back(std::move(_worker));
  ++_generation;
  _portReady = false;
  _starting = false;
  if (_handshake) _handshake->complete();
}

QCoro::Task<Expected<std::vector<IndicatorValues>, Error>> AllComputer::calcAll(
    IndicatorComputer& computer, std::vector<RawModel> raws, QString symbol, QString name,
    std::vector<IndicatorType> types, Options options) {
  Request request;
  request.id = newRequestId();
  request.symbol = std::move(symbol);
  request.type = std::move(name);
  request.data = std::move(raws);
  request.adjustment = std::move(options.adjustment);
  request.phase = std::move(options.phase);
  request.tail = options.tail;
  IndicatorResult result =
      co_await computer.run(std::make_unique<AllWorker>(std::move(request), std::move(types)));
  if (!result.ok()) co_return result.error();
  co_return std::move(result).value().data;
}

}  // namespace qorvi::kline::indicator
