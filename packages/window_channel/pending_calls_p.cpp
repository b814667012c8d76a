#include "window_channel/pending_calls_p.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace qorvi::wc {

namespace {
qint64 nowMs() { return QDeadlineTimer::current(Qt::PreciseTimer).deadline(); }
}  // namespace

PendingCalls::PendingCalls(QObject* parent) : QObject(parent), _timer(new QTimer(this)) {
  _timer->setSingleShot(true);
  _timer->setTimerType(Qt::PreciseTimer);
  connect(_timer, &QTimer::timeout, this, &PendingCalls::expire);
}

PendingCalls::~PendingCalls() = default;

qint64 PendingCalls::add(qint64 peer, qint64 origin, int timeoutMs, Callback callback) {
  const qint64 seq = _nextSeq++;
  Entry entry{peer, origin, 0, timeoutMs, std::move(callback)};
  if (timeoutMs > 0) {
    entry.deadline = nowMs() + timeoutMs;
    _deadlines.emplace(entry.deadline, seq);
  }
  _entries.emplace(seq, std::move(entry));
  rearm();
  return seq;
}

std::optional<qint64> PendingCalls::peerOf(qint64 seq) const {
  const auto it = _entries.find(seq);
  if (it == _entries.end()) {
    return std::nullopt;
  }
  return it->second.peer;
}

bool PendingCalls::resolve(qint64 seq, PayloadResult result) {
  const auto it = _entries.find(seq);
  if (it == _entries.end()) {
    return false;
  }
  Entry entry = std::move(it->second);
  _entries.erase(it);
  removeDeadline(seq, entry.deadline);
  rearm();
  if (entry.callback) {
    entry.callback(std::move(result));
  }
  return true;
}

template <typename Pred>
void PendingCalls::failWhere(Pred pred, const PayloadResult& result) {
  // Taken out before any callback runs: callbacks may add or resolve calls.
  std::vector<Callback> callbacks;
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (pred(it->second)) {
      removeDeadline(it->first, it->second.deadline);
      callbacks.push_back(std::move(it->second.callback));
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
  rearm();
  for (Callback& callback : callbacks) {
    if (callback) {
      callback(result);
    }
  }
}

void PendingCalls::failPeer(qint64 peer, const PayloadResult& result) {
  failWhere([peer](const Entry& e) { return e.peer == peer; }, result);
}

void PendingCalls::dropOrigin(qint64 origin) {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.origin == origin) {
      removeDeadline(it->first, it->second.deadline);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
  rearm();
}

void PendingCalls::failSoon(Callback callback, PayloadResult result) {
  _soon.emplace_back(std::move(callback), std::move(result));
  if (!_flushScheduled) {
    _flushScheduled = true;
    QMetaObject::invokeMethod(this, &PendingCalls::flushSoon, Qt::QueuedConnection);
  }
}

void PendingCalls::flushSoon() {
  _flushScheduled = false;
  std::vector<std::pair<Callback, PayloadResult>> soon;
  soon.swap(_soon);
  for (auto& [callback, result] : soon) {
    if (callback) {
      callback(std::move(result));
    }
  }
}

PendingCalls::Callback PendingCalls::take(qint64 seq) {
  const auto it = _entries.find(seq);
  if (it == _entries.end()) {
    return {};
  }
  Callback callback = std::move(it->second.callback);
  removeDeadline(seq, it->second.deadline);
  _entries.erase(it);
  rearm();
  return callback;
}

void PendingCalls::failAll(const PayloadResult& result) {
  flushSoon();
  failWhere([](const Entry&) { return true; }, result);
}

void PendingCalls::expire() {
  _armedFor = 0;
  const qint64 now = nowMs();
  std::vector<std::pair<int, Callback>> expired;
  while (!_deadlines.empty() && _deadlines.begin()->first <= now) {
    const qint64 seq = _deadlines.begin()->second;
    _deadlines.erase(_deadlines.begin());
    const auto it = _entries.find(seq);
    if (it != _entries.end()) {
      expired.emplace_back(it->second.timeoutMs, std::move(it->second.callback));
      _entries.erase(it);
    }
  }
  rearm();
  for (auto& [timeoutMs, callback] : expired) {
    if (callback) {
      callback(PayloadResult::failure(CallError::Timeout, QStringLiteral("no answer within %1 ms").arg(timeoutMs)));
    }
  }
}

void PendingCalls::rearm() {
  // Restarting a timer is not free, and calls come and go far more often
  // than they time out: a timer armed early, or left running once every
  // call is answered, only wakes once for nothing.
  if (_deadlines.empty()) {
    return;
  }
  const qint64 earliest = _deadlines.begin()->first;
  if (_timer->isActive() && _armedFor <= earliest) {
    return;
  }
  _armedFor = earliest;
  const qint64 wait = std::max<qint64>(0, earliest - nowMs());
  _timer->start(static_cast<int>(std::min<qint64>(wait, 1 << 30)));
}

void PendingCalls::removeDeadline(qint64 seq, qint64 deadline) {
  if (deadline == 0) {
    return;
  }
  auto [first, last] = _deadlines.equal_range(deadline);
  for (auto it = first; it != last; ++it) {
    if (it->second == seq) {
      _deadlines.erase(it);
      return;
    }
  }
}

}  // namespace qorvi::wc
