#include "app/core/utils/socket_status_detector.h"

namespace qorvi::core {

SocketStatusDetector::SocketStatusDetector() { _socketStatusSubject.setDistinct(true); }

SocketStatusDetector& SocketStatusDetector::instance() {
  // Lives as long as the engine: nothing stops the detectors.
  static auto* detector = new SocketStatusDetector();
  return *detector;
}

MqttStatusDetector::MqttStatusDetector() { _subject.setDistinct(true); }

MqttStatusDetector& MqttStatusDetector::instance() {
  static auto* detector = new MqttStatusDetector();
  return *detector;
}

}  // namespace qorvi::core
