#include "app/core/utils/download_client.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/header_interceptor.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/http_log_interceptor.h"
#include "app_core/request/network_engine.h"
#include "async/completer.h"
#include "clock/clock.h"
#include "utils/file_names.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <variant>

namespace qorvi::core {

namespace rq = app_core::request;

namespace {

using std::chrono::milliseconds;

bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

QUrl originOf(const QUrl& url) {
  QUrl origin;
  origin.setScheme(url.scheme());
  origin.setHost(url.host());
  origin.setPort(url.port());
  return origin;
}

QString pathAndQuery(const QUrl& url) {
  QString path = url.path(QUrl::FullyEncoded);
  if (path.isEmpty()) path = QStringLiteral("/");
  if (!url.query().isEmpty()) path += u'?' + url.query(QUrl::FullyEncoded);
  return path;
}

std::vector<rq::InterceptorPtr> defaultInterceptors(bool trade) {
  const BrokerRequestHooks& hooks = BrokerRequestHooks::installed();
  return {hooks.headerInterceptor ? hooks.headerInterceptor(trade) : getHeaderInterceptor(trade),
          std::make_shared<rq::HttpLogInterceptor>()};
}

// The request hooks of the chain, in order; an error when a step refuses.
QCoro::Task<std::variant<rq::RequestOptions, QString>> runSteps(std::vector<rq::InterceptorPtr> steps,
                                                                rq::RequestOptions options) {
  for (const rq::InterceptorPtr& step : steps) {
    if (!step) continue;
    QCoro::Task<rq::RequestStep> stepping = step->onRequest(std::move(options));
    rq::RequestStep result = co_await std::move(stepping);
    if (auto* next = std::get_if<rq::StepNext<rq::RequestOptions>>(&result)) {
      options = std::move(next->value);
    } else if (auto* rejected = std::get_if<rq::StepReject>(&result)) {
      co_return rejected->error.message.isEmpty() ? QStringLiteral("refused before sending") : rejected->error.message;
    } else {
      co_return QStringLiteral("answered without a transfer");
    }
  }
  co_return options;
}

struct HopResult {
  int status = 0;
  QString error;
  std::optional<QUrl> redirect;
};

// One request on the engine's manager, its accepted body appended to `file`.
struct Hop {
  rq::RequestOptions options;
  QSaveFile* file = nullptr;
  const DownloadOptions* settings = nullptr;
  clock::Clock* clock = nullptr;
  QPointer<QNetworkReply> reply;
  async::Completer<HopResult> done;
  HopResult result;
  bool accepted = false;
  bool sent = false;
  qint64 lastActivity = 0;
  qint64 received = 0;
  qint64 total = -1;
  clock::Timer connectTimer;
  clock::Timer watchdog;

  ~Hop() {
    if (reply) {
      reply->disconnect();
      reply->abort();
      reply->deleteLater();
    }
  }

  void fail(const QString& why) {
    if (!result.error.isEmpty() || done.isCompleted()) return;
    result.error = why;
    finish();
  }

  void finish() {
    connectTimer.stop();
    watchdog.stop();
    if (reply) {
      QNetworkReply* r = reply;
      reply.clear();
      r->disconnect();
      if (!r->isFinished()) r->abort();
      r->deleteLater();
    }
    done.complete(result);
  }

  void onSent() {
    if (sent) return;
    sent = true;
    connectTimer.stop();
    lastActivity = clock->monotonicMs();
  }

  void onHeaders() {
    onSent();
    lastActivity = clock->monotonicMs();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool post = options.method != u"GET";
    accepted = post ? (result.status >= 200 && result.status < 300) : result.status == 200;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    total = length.isValid() ? length.toLongLong() : -1;
    if (accepted && settings->maxBytes >= 0 && total > settings->maxBytes) tooLarge();
  }

  void tooLarge() { fail(QStringLiteral("body larger than %1 bytes").arg(settings->maxBytes)); }

  void onRead() {
    lastActivity = clock->monotonicMs();
    const QByteArray chunk = reply->readAll();
    if (!accepted || chunk.isEmpty()) return;
    if (settings->maxBytes >= 0 && received + chunk.size() > settings->maxBytes) {
      tooLarge();
      return;
    }
    if (file->write(chunk) != chunk.size()) {
      fail(file->errorString());
      return;
    }
    received += chunk.size();
    if (settings->onProgress) settings->onProgress(received, total);
  }

  void onFinished() {
    if (done.isCompleted()) return;
    if (reply->bytesAvailable() > 0) onRead();
    if (done.isCompleted()) return;
    if (result.status == 0) onHeaders();
    if (isRedirect(result.status) && options.method == u"GET") {
      const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
      if (location.isValid()) {
        result.redirect = reply->url().resolved(location);
      } else {
        result.error = QStringLiteral("HTTP %1 without a location").arg(result.status);
      }
    } else if (reply->error() != QNetworkReply::NoError && (accepted || result.status == 0)) {
      // Cut off in the middle of the body, or no answer at all.
      result.error = reply->errorString();
    } else if (!accepted) {
      result.error = QStringLiteral("HTTP %1").arg(result.status);
    }
    finish();
  }
};

QNetworkReply* startReply(const rq::RequestOptions& options) {
  QNetworkRequest request(options.uri());
  for (const auto& [name, value] : options.headers.entries()) {
    if (name.compare("Accept-Encoding", Qt::CaseInsensitive) == 0) continue;
    request.setRawHeader(name, value);
  }
  request.setSslConfiguration(rq::NetworkEngine::tlsConfiguration());
  // Redirects are stepped here, hop by hop.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setTransferTimeout(0);
  QNetworkAccessManager& manager = rq::NetworkEngine::manager();
  if (options.method == u"GET") return manager.get(request);
  if (!options.headers.contains("Content-Type")) {
    request.setRawHeader("Content-Type", "application/json; charset=utf-8");
  }
  return manager.sendCustomRequest(request, options.method.toLatin1(), options.bodyBytes);
}

QCoro::Task<HopResult> runHop(rq::RequestOptions options, QSaveFile& file, const DownloadOptions& settings) {
  auto hop = std::make_shared<Hop>();
  hop->options = std::move(options);
  hop->file = &file;
  hop->settings = &settings;
  hop->clock = settings.clock ? settings.clock : &clock::defaultClock();
  async::SharedFuture<HopResult> future = hop->done.future();
  QNetworkReply* reply = startReply(hop->options);
  hop->reply = reply;
  std::weak_ptr<Hop> weak = hop;
  const auto on = [weak](auto fn) {
    return [weak, fn] {
      if (auto h = weak.lock(); h && !h->done.isCompleted() && h->reply) fn(*h);
    };
  };
  QObject::connect(reply, &QNetworkReply::requestSent, reply, on([](Hop& h) { h.onSent(); }));
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, on([](Hop& h) { h.onHeaders(); }));
  QObject::connect(reply, &QNetworkReply::readyRead, reply, on([](Hop& h) { h.onRead(); }));
  QObject::connect(reply, &QNetworkReply::finished, reply, on([](Hop& h) { h.onFinished(); }));
  hop->connectTimer = hop->clock->singleShot(milliseconds(settings.connectTimeoutMs), on([](Hop& h) {
    if (!h.sent) h.fail(QStringLiteral("connection timed out"));
  }));
  const int tick = std::max(50, settings.idleTimeoutMs / 10);
  hop->watchdog = hop->clock->repeating(milliseconds(tick), on([](Hop& h) {
    if (h.sent && h.clock->monotonicMs() - h.lastActivity > h.settings->idleTimeoutMs) {
      h.fail(QStringLiteral("nothing received for %1 ms").arg(h.settings->idleTimeoutMs));
    }
  }));
  HopResult result = co_await future;
  co_return result;
}

}  // namespace

bool DownloadClient::fetchable(const QUrl& url) {
  return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}

QString DownloadClient::safeFileName(const QString& name) { return utils::safeBaseName(name, kMaxFileNameLength); }

QString DownloadClient::safeSuffix(const QString& suffix) {
  if (suffix.isEmpty() || suffix.size() > kMaxSuffixLength) return {};
  const bool plain = std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
  });
  return plain ? suffix : QString();
}

QString DownloadClient::progressLine(qint64 received, qint64 total) {
  if (total <= 0) return {};
  const double percent = std::round(static_cast<double>(received) / static_cast<double>(total) * 10000.0) / 100.0;
  QString text = QString::number(percent, 'f', 2);
  while (text.endsWith(u'0') && !text.endsWith(QStringLiteral(".0"))) text.chop(1);
  return QStringLiteral("下载进度:") + text + QStringLiteral(" %");
}

QCoro::Task<DownloadOutcome> DownloadClient::download(DownloadRequest request, QString targetPath,
                                                      DownloadOptions options) {
  DownloadOutcome outcome;
  QUrl url(request.url, QUrl::StrictMode);
  request.method = request.method.toUpper();
  if (!fetchable(url)) {
    outcome.error = QStringLiteral("only https addresses are downloaded");
    co_return outcome;
  }
  if (request.method != u"GET" && request.method != u"POST") {
    outcome.error = QStringLiteral("unsupported method");
    co_return outcome;
  }
  if (!request.headers.allSafe()) {
    outcome.error = QStringLiteral("a header name or value holds a line break or a bad character");
    co_return outcome;
  }
  QSaveFile file(targetPath);
  // Never write straight into the target: it stays whole until the rename.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    outcome.error = file.errorString();
    co_return outcome;
  }
  const std::function<std::vector<rq::InterceptorPtr>(bool)> steps =
      options.interceptors ? options.interceptors : std::function<std::vector<rq::InterceptorPtr>(bool)>(defaultInterceptors);
  for (int hopCount = 0;; ++hopCount) {
    rq::RequestOptions hop;
    hop.baseUrl = originOf(url);
    hop.path = pathAndQuery(url);
    hop.method = request.method;
    hop.headers = request.headers;
    hop.headers.set("X-Request-Id", QUuid::createUuid().toString(QUuid::Id128).toLatin1());
    hop.bodyBytes = request.body;
    hop.connectTimeoutMs = options.connectTimeoutMs;
    hop.receiveTimeoutMs = options.idleTimeoutMs;
    QCoro::Task<std::variant<rq::RequestOptions, QString>> stepping = runSteps(steps(request.trade), std::move(hop));
    auto stepped = co_await std::move(stepping);
    if (auto* refused = std::get_if<QString>(&stepped)) {
      outcome.error = *refused;
      break;
    }
    QCoro::Task<HopResult> running = runHop(std::move(std::get<rq::RequestOptions>(stepped)), file, options);
    const HopResult result = co_await std::move(running);
    outcome.status = result.status;
    outcome.finalUrl = url;
    if (result.redirect) {
      if (hopCount >= DownloadOptions::kMaxRedirects) {
        outcome.error = QStringLiteral("too many redirects");
      } else if (!fetchable(*result.redirect)) {
        outcome.error = QStringLiteral("redirect to %1 refused").arg(result.redirect->scheme());
      } else {
        url = *result.redirect;
        continue;
      }
    } else {
      outcome.error = result.error;
    }
    break;
  }
  if (outcome.error.isEmpty() && !file.commit()) outcome.error = file.errorString();
  if (!outcome.error.isEmpty()) file.cancelWriting();
  outcome.ok = outcome.error.isEmpty();
  co_return outcome;
}

}  // namespace qorvi::core
