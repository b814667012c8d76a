#include "app/core/utils/socket_status_detector.h"

namespace qorvi::core {

// Both live as long as the engine: nothing stops the detectors.
ConnectionStatusDetector& SocketStatusDetector::instance() {
  static auto* detector = new ConnectionStatusDetector();
  return *detector;
}

ConnectionStatusDetector& MqttStatusDetector::instance() {
  static auto* detector = new ConnectionStatusDetector();
  return *detector;
}

}  // namespace qorvi::core
