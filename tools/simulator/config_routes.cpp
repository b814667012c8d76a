#include "simulator/config_routes.h"

namespace qorvi::sim {

void installConfigRoutes(QHash<QString, HttpHandler>& handlers, std::shared_ptr<ConfigRoutesState> state) {
  handlers.insert(QLatin1String(kFullSetDynamicConfigPath),
                  [state](const RecordedRequest&) { return HttpReply::success(state->fullSet); });
  handlers.insert(QLatin1String(kReportPreviewLogPath), [](const RecordedRequest&) { return HttpReply::success(); });
}

}  // namespace qorvi::sim
