// Splash images every service serves (the web service is the one the
// configuration names), under /splash/. Each variant is a PNG of its own
// colour and size, so a test can tell which one was stored:
//   w1280.png, w1920.png, w2560.png   splashPng(width) at width / 32 × 20
//   chunked.png       w1280.png without a Content-Length (chunked)
//   missing.png       404 with an HTML error page
//   not-image.png     200 with an HTML page
//   oversized.png     11 MiB announced by its Content-Length
//   endless.png       11 MiB, chunked, no Content-Length
//   to-http.png       302 to w1280.png on the plain-HTTP service
// The same paths on Service::plain answer over plain http. Requests and their
// headers are recorded like every other.
#pragma once

#include "simulator/http_reply.h"

#include <QHash>
#include <QRgb>
#include <QUrl>
#include <functional>

namespace qorvi::sim {

inline constexpr qint64 kSplashOversizedBytes = 11 * 1024 * 1024;

// The colour of the picture served for a width variant, for pixel probes.
[[nodiscard]] QRgb splashColor(int width);
// The PNG served for a width variant.
[[nodiscard]] QByteArray splashPng(int width);

void installSplashRoutes(QHash<QString, HttpHandler>& handlers, std::function<QUrl()> plainBase);

}  // namespace qorvi::sim
