// The function centre's remote configuration ("pcFunctions") as the broker
// serves it, and the entry pictures its web service hosts for it:
//   /icons/function/<name>_light.png, /icons/function/<name>_dark.png
//                 96 × 96 PNG pictures, the dark ones on a dark ground;
//   /icons/function/<name>_light.svg, /icons/function/<name>_dark.svg
//                 the same drawn as SVG.
// functionCentreRecord builds the full-set member of the four groups of the
// built-in list, some pictures as https addresses of these routes.
#pragma once

#include "simulator/http_reply.h"

#include <QHash>
#include <QUrl>

namespace qorvi::sim {

inline constexpr char kFunctionCentreCode[] = "pcFunctions";

// The groups as a JSON list (the value's content).
[[nodiscard]] Json functionCentreGroups(const QUrl& webBase);
// {"configCode", "platform", "defaultConfigContent"} around `groups`.
[[nodiscard]] Json functionCentreRecord(const Json& groups);

void installFunctionPictureRoutes(QHash<QString, HttpHandler>& handlers);

}  // namespace qorvi::sim
