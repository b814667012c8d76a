#include "simulator/avatar_routes.h"

#include "simulator/icon_routes.h"

namespace qorvi::sim {

void installAvatarRoutes(QHash<QString, HttpHandler>& handlers, const std::function<QString(const QString&)>& key) {
  handlers.insert(key(QStringLiteral("/avatar.png")),
                  [](const RecordedRequest&) { return HttpReply::raw(200, iconPng(), "image/png"); });
  handlers.insert(key(QStringLiteral("/avatar-missing.png")),
                  [](const RecordedRequest&) { return HttpReply::raw(404, "not found"); });
}

}  // namespace qorvi::sim
