// The client behind the application's file downloads: one transfer per call,
// streamed to a temporary file beside the target and renamed over it only
// after a complete answer, so a failed download never leaves a partial file
// under the target's name nor destroys the file it was to replace.
//
// Only https is fetched. Each hop runs the broker header step (which attaches
// sessions and signatures only for the broker's own origins) and the log
// step. A GET follows up to five redirects to https; each hop is stepped
// afresh, so a redirect to another origin carries no session. A POST follows
// none.
//
// Bounds: a connect time-out until the request is out, then an idle bound
// between received bytes; never a bound on the whole transfer, so large files
// finish.
#pragma once

#include "app_core/request/http_types.h"
#include "app_core/request/interceptor.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::core {

struct DownloadRequest {
  QString url;
  QString method = QStringLiteral("GET");  // GET or POST
  app_core::request::Headers headers;
  QByteArray body;
  // The trading client's header step when true, the application client's else.
  bool trade = false;
};

struct DownloadOptions {
  static constexpr int kConnectTimeoutMs = 30000;
  static constexpr int kIdleTimeoutMs = 30000;
  static constexpr int kMaxRedirects = 5;

  int connectTimeoutMs = kConnectTimeoutMs;
  int idleTimeoutMs = kIdleTimeoutMs;
  // Every received piece: bytes so far and the announced total (-1 unknown).
  std::function<void(qint64 received, qint64 total)> onProgress;
  // Empty: the broker header step for the request's flag, then the log step.
  std::function<std::vector<app_core::request::InterceptorPtr>(bool trade)> interceptors;
  clock::Clock* clock = nullptr;  // null: the default clock
  // A body announced or grown beyond this is aborted; -1: no bound.
  qint64 maxBytes = -1;
};

struct DownloadOutcome {
  bool ok = false;
  int status = 0;  // the last answer's, 0 when none came
  QString error;   // why it failed; empty on success
  QUrl finalUrl;
};

class DownloadClient final {
public:
  DownloadClient() = delete;

  // Writes the body of a 200 answer (any 2xx for a POST) to `targetPath`.
  // Never throws: a failure is an outcome.
  [[nodiscard]] static QCoro::Task<DownloadOutcome> download(DownloadRequest request, QString targetPath,
                                                             DownloadOptions options = {});

  // https with a host.
  [[nodiscard]] static bool fetchable(const QUrl& url);
  static constexpr int kMaxFileNameLength = 120;
  static constexpr int kMaxSuffixLength = 10;
  // A name from outside reduced to its base name: no folder part, control
  // character, ".." or leading dot, at most 120 characters ("../../.bashrc"
  // gives "bashrc"); empty when nothing usable is left.
  [[nodiscard]] static QString safeFileName(const QString& name);
  // 1 to 10 letters and digits; empty otherwise.
  [[nodiscard]] static QString safeSuffix(const QString& suffix);
  // "下载进度:" and the percentage as printed in the progress lines, or empty
  // when the total is unknown.
  [[nodiscard]] static QString progressLine(qint64 received, qint64 total);
};

}  // namespace qorvi::core
