// The latest news from the market-data sockets: true while the last word from
// any of them was good. The three sockets share the one value; the latest
// call wins. Connectivity detection combines it with the push connection's.
#pragma once

#include "streams/replay_latest_subject.h"

namespace qorvi::core {

class SocketStatusDetector final {
public:
  static SocketStatusDetector& instance();

  // Adds `ok` when it differs from the current value.
  void postStream(bool ok) { _socketStatusSubject.add(ok); }
  [[nodiscard]] bool value() const { return _socketStatusSubject.valueOrNull().value_or(true); }
  [[nodiscard]] streams::Stream<bool> stream() const { return _socketStatusSubject.stream(); }

private:
  SocketStatusDetector();
  streams::ReplayLatestSubject<bool> _socketStatusSubject{true};
};

// The same for the push-message connection.
class MqttStatusDetector final {
public:
  static MqttStatusDetector& instance();

  void postStream(bool ok) { _subject.add(ok); }
  [[nodiscard]] bool value() const { return _subject.valueOrNull().value_or(true); }
  [[nodiscard]] streams::Stream<bool> stream() const { return _subject.stream(); }

private:
  MqttStatusDetector();
  streams::ReplayLatestSubject<bool> _subject{true};
};

}  // namespace qorvi::core
