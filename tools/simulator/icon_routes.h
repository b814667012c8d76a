// Icons the web service (and every other one) serves for the image loader's
// tests and demos, under /icons/:
//   logo.png, logo.svg, logo.jpg, logo.gif  48 × 48 pictures (the GIF 1 × 1)
//   missing.png    404
//   slow.png       the PNG after 300 ms
//   dropped.png    announces more than it sends, then closes the connection
//   huge.png       a 6-MiB body
//   bomb.png       a PNG whose header declares 30000 × 30000
//   to-http.png    a redirect to logo.png on the plain-HTTP service
#pragma once

#include "simulator/http_reply.h"

#include <QHash>
#include <QUrl>
#include <functional>

namespace qorvi::sim {

// The colour of the bitmap pictures, for pixel probes.
inline constexpr QRgb kIconColor = 0xFF2E86DE;

// The 48 × 48 PNG the routes serve.
[[nodiscard]] QByteArray iconPng();

void installIconRoutes(QHash<QString, HttpHandler>& handlers, std::function<QUrl()> plainBase);

}  // namespace qorvi::sim
