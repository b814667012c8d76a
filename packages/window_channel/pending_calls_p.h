// Calls waiting for their answer, keyed by sequence number, with one timer for
// the nearest deadline. Every entry leaves exactly once: answered, timed out,
// failed with its peer, or dropped with its origin.
#pragma once

#include "window_channel/call_result.h"

#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QTimer;

namespace qorvi::wc {

class PendingCalls final : public QObject {
  Q_OBJECT

public:
  using Callback = std::function<void(PayloadResult)>;

  explicit PendingCalls(QObject* parent = nullptr);
  ~PendingCalls() override;

  // `peer`: who must answer; `origin`: on whose behalf (for calls the hub
  // relays); `timeoutMs` <= 0 waits as long as the peer lives.
  qint64 add(qint64 peer, qint64 origin, int timeoutMs, Callback callback);
  [[nodiscard]] bool contains(qint64 seq) const { return _entries.count(seq) > 0; }
  // The peer that must answer `seq`, if it is pending.
  [[nodiscard]] std::optional<qint64> peerOf(qint64 seq) const;
  // false when `seq` is not pending (answered already, timed out, unknown).
  bool resolve(qint64 seq, PayloadResult result);
  void failPeer(qint64 peer, const PayloadResult& result);
  // Forgets the calls made on behalf of `origin` without answering them.
  void dropOrigin(qint64 origin);
  // Fails everything pending, the queued answers of failSoon() first.
  void failAll(const PayloadResult& result);
  // Answers `callback` from the event loop: callers never see their callback
  // run inside the call that failed.
  void failSoon(Callback callback, PayloadResult result);
  // Removes `seq` without answering it; its callback is handed back.
  [[nodiscard]] Callback take(qint64 seq);
  [[nodiscard]] std::size_t size() const { return _entries.size(); }

private:
  struct Entry {
    qint64 peer = 0;
    qint64 origin = 0;
    qint64 deadline = 0;  // ms on the monotonic clock; 0: none
    int timeoutMs = 0;
    Callback callback;
  };

  void expire();
  void flushSoon();
  void rearm();
  void removeDeadline(qint64 seq, qint64 deadline);
  template <typename Pred>
  void failWhere(Pred pred, const PayloadResult& result);

  qint64 _nextSeq = 1;
  std::map<qint64, Entry> _entries;
  std::multimap<qint64, qint64> _deadlines;  // deadline -> seq
  QTimer* _timer = nullptr;
  qint64 _armedFor = 0;
  std::vector<std::pair<Callback, PayloadResult>> _soon;
  bool _flushScheduled = false;
};

}  // namespace qorvi::wc
