// The latest news from a kind of connection: true while the last word from it
// was good. The market-data sockets share one detector (the latest call of
// any of the three wins), the push-message connection has the other.
// Connectivity detection combines the two.
#pragma once

#include "streams/replay_latest_subject.h"

namespace qorvi::core {

class ConnectionStatusDetector final {
public:
  ConnectionStatusDetector() { _subject.setDistinct(true); }

  // Adds `ok` when it differs from the current value.
  void postStream(bool ok) { _subject.add(ok); }
  [[nodiscard]] bool value() const { return _subject.valueOrNull().value_or(true); }
  [[nodiscard]] streams::Stream<bool> stream() const { return _subject.stream(); }

private:
  streams::ReplayLatestSubject<bool> _subject{true};
};

// The market-data sockets'.
struct SocketStatusDetector {
  static ConnectionStatusDetector& instance();
};

// The push-message connection's.
struct MqttStatusDetector {
  static ConnectionStatusDetector& instance();
};

}  // namespace qorvi::core
