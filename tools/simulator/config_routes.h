// The remote-configuration requests of the broker API:
//   kFullSetDynamicConfigPath  POST, no body: the full set (an object keyed by
//                              configuration code) as set by the test, an
//                              empty object at first;
//   kReportPreviewLogPath      POST: the preview outcome; answered with
//                              success, the body kept with the recorded request.
// Both are keyed for any service, so a test's route() or enqueue() (a
// failure, a delay) replaces or precedes them.
#pragma once

#include "simulator/http_reply.h"

#include <QHash>
#include <memory>

namespace qorvi::sim {

inline constexpr char kFullSetDynamicConfigPath[] = "/sys/fullSetDynamicConfig";
inline constexpr char kReportPreviewLogPath[] = "/sys/reportPreviewLog";

struct ConfigRoutesState {
  Json fullSet = Json::object();
};

void installConfigRoutes(QHash<QString, HttpHandler>& handlers, std::shared_ptr<ConfigRoutesState> state);

}  // namespace qorvi::sim
