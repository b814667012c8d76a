// The user's picture that the web service serves for the title bar's avatar:
//   /avatar.png           a 48 × 48 PNG in kIconColor
//   /avatar-missing.png   404
#pragma once

#include "simulator/http_reply.h"

#include <QHash>
#include <functional>

namespace qorvi::sim {

// `key` turns a path into the handler key of the web service.
void installAvatarRoutes(QHash<QString, HttpHandler>& handlers, const std::function<QString(const QString&)>& key);

}  // namespace qorvi::sim
