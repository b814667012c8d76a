#include "app_core/request/network_engine.h"

#include "app_core/request/log_redaction.h"
#include "app_core/request/network_engine_p.h"
#include "async/completer.h"
#include "clock/clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QSslConfiguration>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <functional>
#include <vector>
#include <chrono>
#include <optional>
#include <utility>
#include <cstring>

namespace qorvi::app_core::request {

namespace {

// The certificates below are never destroyed: freed at exit, they would go
// after the TLS library's own clean-up has run (and corrupt the heap).
QList<QSslCertificate>& trustedCas() {
  static auto* cas = new QList<QSslCertificate>();
  return *cas;
}

// Built once per CA list: reading the system's CA store costs far more than a request.
std::optional<QSslConfiguration>& cachedTls() {
  static auto* config = new std::optional<QSslConfiguration>();
  return *config;
}

using std::chrono::milliseconds;

class Exchange;

// Requests on the wire, so that quitting can drop them before the manager goes.
QSet<Exchange*>& liveExchanges() {
  static QSet<Exchange*> live;
  return live;
}

QNetworkAccessManager*& managerSlot() {
  static QNetworkAccessManager* manager = nullptr;
  return manager;
}

bool& caPreloadStarted() {
  static bool started = false;
  return started;
}

// Set on the pool thread once the preload has read the list.
std::atomic<bool>& caRead() {
  static std::atomic<bool> read{false};
  return read;
}

// Connections waiting for the list; touched on the GUI thread only.
std::vector<std::pair<QPointer<QObject>, std::function<void()>>>& caWaiters() {
  static std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
  return waiting;
}

bool& caHeldForTesting() {
  static bool held = false;
  return held;
}

void runCaWaiters() {
  if (caHeldForTesting()) return;
  auto waiting = std::exchange(caWaiters(), {});
  for (auto& [context, ready] : waiting) {
    if (context) ready();
  }
}

// Managers a CA change put aside while requests were still on them: each
// goes once its last request has ended, or at shutdown.
QList<QPointer<QNetworkAccessManager>>& retiredManagers() {
  static QList<QPointer<QNetworkAccessManager>> retired;
  return retired;
}

// The manager's HTTP thread and the CA preload must end before the process
// does: left running past the event loop, they go on using Qt's network data
// while it is torn down at exit (the application object itself is never
// deleted, so nothing else stops them). A process that does delete it without
// quitting its loop (a test) ends them in a post routine.
void stopOnQuit(QObject* context) {
  if (auto* app = QCoreApplication::instance()) {
    QObject::connect(app, &QCoreApplication::aboutToQuit, context, [] { NetworkEngine::shutdown(); });
  }
  static const bool routine = [] {
    qAddPostRoutine([] { NetworkEngine::shutdown(); });
    return true;
  }();
  (void)routine;
}

// Answers are parsed on a thread of their own: a large list answer takes
// milliseconds of JSON parsing, which the window's loop must not spend. One
// thread, so answers complete in the order their replies finished. Waited
// for at shutdown, while the event queue its results go to still exists.
QThreadPool& decodePool() {
  static QThreadPool pool;
  static const bool ready = [] {
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
    return true;
  }();
  (void)ready;
  return pool;
}

// Below this a body is parsed where it arrived: the hop to the decoding
// thread and back costs more than the parse itself.
constexpr qsizetype kInlineDecodeBytes = 4096;

// Answers handed to the decoding thread and not yet back (GUI thread only).
int& decodesPending() {
  static int pending = 0;
  return pending;
}

std::function<void()>& decodedHookForTesting() {
  static std::function<void()> hook;
  return hook;
}

// One body to parse and, once parsed, its value for the exchange that asked.
// Bodies and values cross between the threads only through these queues,
// under their lock; the pool's tasks and the posted wake-up carry nothing.
struct DecodeJob {
  Exchange* exchange = nullptr;  // lives until it delivers
  QByteArray body;
  QByteArray contentType;
  std::shared_ptr<const Json> data;
};

struct DecodeQueues {
  std::mutex lock;
  std::deque<DecodeJob> waiting;  // to parse, in the order the replies finished
  std::deque<DecodeJob> parsed;   // back to the GUI thread, in the same order
};

DecodeQueues& decodeQueues() {
  static auto* queues = new DecodeQueues();
  return *queues;
}

// Where the decoding thread wakes the GUI thread: made there on the first
// answer and never destroyed, so a late wake-up always has a receiver.
QObject* decodeReturn() {
  static QObject* back = new QObject();
  return back;
}

void deliverParsed();

void parseNext() {
  DecodeQueues& queues = decodeQueues();
  DecodeJob job;
  {
    const std::lock_guard<std::mutex> hold(queues.lock);
    if (queues.waiting.empty()) return;
    job = std::move(queues.waiting.front());
    queues.waiting.pop_front();
  }
  job.data = detail::decodeBody(job.body, job.contentType);
  job.body = {};
  if (const auto& hook = decodedHookForTesting()) hook();
  bool wake = false;
  {
    const std::lock_guard<std::mutex> hold(queues.lock);
    wake = queues.parsed.empty();
    queues.parsed.push_back(std::move(job));
  }
  if (wake) QMetaObject::invokeMethod(decodeReturn(), [] { deliverParsed(); }, Qt::QueuedConnection);
}

// How long an urgent request's body may keep this thread waiting for the
// HTTP thread to ask for it (it asks within a fraction of a millisecond on a
// kept-alive connection; a new one asks after its handshake).
int& handOverMs() {
  static int ms = 2;
  return ms;
}

// One request on the wire with its three timers. Completes once.
class Exchange final : public QObject {
public:
  explicit Exchange(RequestOptions options) : _options(std::move(options)) { liveExchanges().insert(this); }

  [[nodiscard]] bool busyOn(const QNetworkAccessManager* manager) const {
    return _reply && !_reply->isFinished() && _reply->manager() == manager;
  }

  // At quit: the reply goes while its manager still exists; the waiter is
  // left waiting, as the event loop that would resume it has ended.
  void dropReply() {
    _dropped = true;
    _connectTimer.stop();
    _sendTimer.stop();
    _receiveTimer.stop();
    if (_reply) {
      _reply->disconnect(this);
      delete _reply.data();
    }
  }

  async::SharedFuture<HttpResult> start() {
    auto future = _done.future();
    // The request's TLS set-up needs the system's CAs; the window's loop
    // goes on meanwhile.
    NetworkEngine::whenSystemCaCertificatesRead(this, [this] { begin(); });
    return future;
  }

  ~Exchange() override {
    liveExchanges().remove(this);
    if (_cancelId != 0) {
      _options.cancelToken.removeCallback(_cancelId);
    }
  }

private:
  void begin() {
    if (_dropped || _done.isCompleted()) {
      return;
    }
    if (_options.cancelToken.isCancelled()) {
      finish(cancelledBeforeSending());
      return;
    }
    _reply = detail::startReply(_options);
    _reply->setParent(this);
    QNetworkReply* reply = _reply;
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] { _progress.startedConnecting = true; });
    connect(reply, &QNetworkReply::encrypted, this, [this] {
      _progress.encrypted = true;
      connected();
      armReceive();  // the request goes out right after the handshake
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
      if (sent > 0) {
        _progress.uploaded = true;
        connected();
        armSend();
        armReceive();
      }
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] {
      _progress.requestSent = true;
      connected();
      _sendTimer.stop();
      armReceive();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
      _progress.gotHeaders = true;
      connected();
      _sendTimer.stop();
      // A declared length over the limit is refused before its body comes.
      if (_reply && _options.maxBodyBytes > 0) {
        bool ok = false;
        const qint64 declared = _reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && declared > _options.maxBodyBytes) {
          abort(detail::AbortReason::bodyTooLarge);
          return;
        }
      }
      armReceive();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
      if (_reply && !takeBody()) {
        return;
      }
      armReceive();
    });
    connect(reply, &QNetworkReply::finished, this, [this] { onFinished(); });
    if (_options.cancelToken.isValid()) {
      _cancelId = _options.cancelToken.onCancel([this] { abort(detail::AbortReason::cancel); });
    }
    if (!_done.isCompleted()) {
      _connectTimer = clock::defaultClock().singleShot(milliseconds(_options.connectTimeoutMs), [this] {
        // A reply that started no connection rides a kept-alive one (or waits
        // for a free one): only the receive bound below applies to it.
        if (_progress.startedConnecting) {
          abort(detail::AbortReason::connectTimeout);
        }
      });
      // The answer is awaited from the start; every sign of progress restarts
      // the wait. A request on a kept-alive connection may report nothing
      // until its answer (an empty upload never reports "sent").
      armReceive();
    }
    if (_options.internals.urgent) handOverNow();
  }

  // Qt starts a request with a body on this thread's next loop turn, and its
  // HTTP thread then asks this thread for the body: both wait behind what
  // this thread does next (the frame a closing dialog paints). An urgent
  // request is started here and its body handed over as soon as it is asked
  // for, within a bound; only this reply's own queued calls run meanwhile.
  void handOverNow() {
    const QPointer<QNetworkReply> reply = _reply;
    QPointer<QIODevice> body;
    for (QObject* child : reply ? reply->children() : QObjectList()) {
      if (auto* device = dynamic_cast<detail::OneShotDevice*>(child)) body = device;
    }
    const QDeadlineTimer deadline(handOverMs());
    // (A null receiver would send every object's queued calls.)
    while (reply && !reply->isFinished() && !_done.isCompleted()) {
      QCoreApplication::sendPostedEvents(reply.data(), QEvent::MetaCall);
      if (!body || body->atEnd() || deadline.hasExpired()) return;
      QThread::usleep(20);
    }
  }

  void connected() { _connectTimer.stop(); }

  // Appends what arrived; false (and the exchange aborted) once the body
  // would pass its limit, so an oversized answer is never held whole.
  bool takeBody() {
    const qint64 limit = _options.maxBodyBytes;
    if (limit > 0 && _body.size() + _reply->bytesAvailable() > limit) {
      _body.clear();
      _body.squeeze();
      abort(detail::AbortReason::bodyTooLarge);
      return false;
    }
    _body += _reply->readAll();
    return true;
  }

  void armSend() {
    if (_progress.requestSent || _options.sendTimeoutMs <= 0) {
      return;
    }
    _sendTimer = clock::defaultClock().singleShot(milliseconds(_options.sendTimeoutMs),
                                                  [this] { abort(detail::AbortReason::sendTimeout); });
  }

  // Idle time-out: bounds the wait for the answer and every gap inside it.
  void armReceive() {
    if (_options.receiveTimeoutMs <= 0 || _done.isCompleted()) {
      return;
    }
    _receiveTimer = clock::defaultClock().singleShot(milliseconds(_options.receiveTimeoutMs),
                                                     [this] { abort(detail::AbortReason::receiveTimeout); });
  }

  void abort(detail::AbortReason reason) {
    if (_done.isCompleted() || _decoding || !_reply || _reason != detail::AbortReason::none) {
      return;
    }
    _reason = reason;
    _reply->abort();  // finished() follows synchronously or soon
  }

  HttpResult cancelledBeforeSending() const {
    HttpError error;
    error.kind = HttpErrorKind::cancel;
    error.delivery = Delivery::notSent;
    error.message = _options.cancelToken.reason();
    error.requestOptions = _options;
    return HttpResult(std::move(error));
  }

  void onFinished() {
    if (_done.isCompleted() || _decoding || !_reply) {
      return;
    }
    _connectTimer.stop();
    _sendTimer.stop();
    _receiveTimer.stop();
    if (_reply->isOpen() && _reason == detail::AbortReason::none) {
      (void)takeBody();
    }
    const QVariant status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool answered = status.isValid() && status.toInt() > 0 && _reason == detail::AbortReason::none;
    if (answered) {
      const auto e = _reply->error();
      // Qt reports a non-2xx status as an error of its own; a transport error
      // with a status means the answer was cut.
      const bool complete = e == QNetworkReply::NoError ||
                            (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError &&
                             e != QNetworkReply::ContentReSendError) ||
                            e == QNetworkReply::ProtocolInvalidOperationError ||
                            (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
      if (!complete) {
        finish(HttpResult(detail::makeError(*_reply, _options, _reason, _progress, {}, std::nullopt)));
        return;
      }
      Response response = detail::makeResponseHead(*_reply, _options);
      const QByteArray contentType = _reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
      const QByteArray body = std::exchange(_body, {});
      // A failure is described from the reply, while it is still ours.
      std::optional<HttpError> failure;
      if (response.statusCode < 200 || response.statusCode >= 300) {
        failure = detail::makeError(*_reply, _options, _reason, _progress, {}, response);
      }
      _reply->disconnect(this);
      decodeThenFinish(std::move(response), body, contentType, std::move(failure));
      return;
    }
    finish(HttpResult(detail::makeError(*_reply, _options, _reason, _progress, _options.cancelToken.reason(),
                                        std::nullopt)));
  }

  // The body's value is made off this thread when it is large, or when an
  // earlier answer is still there (so that answers keep their order).
  void decodeThenFinish(Response response, const QByteArray& body, const QByteArray& contentType,
                        std::optional<HttpError> failure) {
    _decoding = true;
    response.rawBody = body;
    if (decodesPending() == 0 && (!contentType.contains("json") || body.size() < kInlineDecodeBytes)) {
      response.data = detail::decodeBody(body, contentType);
      deliver(std::move(response), std::move(failure));
      return;
    }
    ++decodesPending();
    _decoded = std::make_unique<std::pair<Response, std::optional<HttpError>>>(std::move(response), std::move(failure));
    (void)decodeReturn();
    {
      DecodeQueues& queues = decodeQueues();
      const std::lock_guard<std::mutex> hold(queues.lock);
      queues.waiting.push_back(DecodeJob{this, body, contentType, nullptr});
    }
    decodePool().start([] { parseNext(); });
  }

public:
  // Back on this thread with the body's value.
  void parsed(std::shared_ptr<const Json> data) {
    --decodesPending();
    if (_dropped || !_decoded) return;  // shut down meanwhile: nobody is resumed
    auto decoded = std::exchange(_decoded, {});
    decoded->first.data = std::move(data);
    deliver(std::move(decoded->first), std::move(decoded->second));
  }

private:
  void deliver(Response response, std::optional<HttpError> failure) {
    if (!failure) {
      finish(std::move(response));
      return;
    }
    failure->response = std::move(response);
    finish(HttpResult(std::move(*failure)));
  }

  void finish(HttpResult result) {
    if (_reply) {
      _reply->disconnect(this);
    }
    // The waiter may resume (and drop the last reference to us) inside complete().
    deleteLater();
    _done.complete(std::move(result));
  }

  RequestOptions _options;
  async::Completer<HttpResult> _done;
  QPointer<QNetworkReply> _reply;
  QByteArray _body;
  detail::Progress _progress;
  detail::AbortReason _reason = detail::AbortReason::none;
  clock::Timer _connectTimer;
  clock::Timer _sendTimer;
  clock::Timer _receiveTimer;
  int _cancelId = 0;
  bool _dropped = false;  // shut down before it began
  bool _decoding = false;  // answered; its body's value is being made
  // The answer waiting for its body's value.
  std::unique_ptr<std::pair<Response, std::optional<HttpError>>> _decoded;
};

void deliverParsed() {
  std::deque<DecodeJob> parsed;
  {
    DecodeQueues& queues = decodeQueues();
    const std::lock_guard<std::mutex> hold(queues.lock);
    parsed.swap(queues.parsed);
  }
  for (DecodeJob& job : parsed) job.exchange->parsed(std::move(job.data));
}

// Whether a request (ours, or a reply the manager owns) is still unanswered
// on `manager`.
bool hasRequestsOnTheWire(const QNetworkAccessManager* manager) {
  for (const Exchange* exchange : liveExchanges()) {
    if (exchange->busyOn(manager)) return true;
  }
  const auto owned = manager->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly);
  return std::any_of(owned.begin(), owned.end(), [](const QNetworkReply* reply) { return !reply->isFinished(); });
}

// Qt waits (up to 5 s, then leaves it running) for a manager's HTTP thread
// without serving the thread's blocking calls into this one (a handshake
// reports "encrypted" to its reply that way). With a reply still open that
// wait can deadlock, and the thread then runs on into the exit: a manager
// with requests on the wire is put aside instead and goes after its last one.
void retire(QNetworkAccessManager* manager) {
  retiredManagers().append(manager);
  QObject::connect(manager, &QNetworkAccessManager::finished, manager, [manager] {
    if (!hasRequestsOnTheWire(manager)) {
      retiredManagers().removeAll(manager);
      manager->deleteLater();
    }
  });
}

}  // namespace

namespace detail {

OneShotDevice::OneShotDevice(QByteArray data, QObject* parent) : QIODevice(parent), _data(std::move(data)) {
  open(QIODevice::ReadOnly);
}

qint64 OneShotDevice::readData(char* data, qint64 maxSize) {
  const qint64 n = std::min<qint64>(maxSize, _data.size() - _pos);
  if (n <= 0) {
    return _pos >= _data.size() ? -1 : 0;
  }
  std::memcpy(data, _data.constData() + _pos, static_cast<size_t>(n));
  _pos += n;
  return n;
}

bool isIdempotent(const QString& method) { return method == u"GET" || method == u"HEAD"; }

QNetworkRequest buildRequest(const RequestOptions& options) {
  QNetworkRequest request(options.uri());
  for (const auto& [name, value] : options.headers.entries()) {
    // The transport asks for and decodes compressed answers itself; a
    // caller's own Accept-Encoding would leave the body compressed.
    if (name.compare("Accept-Encoding", Qt::CaseInsensitive) == 0) {
      continue;
    }
    request.setRawHeader(name, value);
  }
  if (!options.bodyBytes.isEmpty() && !options.headers.contains("Content-Type")) {
    request.setRawHeader("Content-Type", "application/json; charset=utf-8");
  }
  request.setSslConfiguration(NetworkEngine::tlsConfiguration());
  // Sessions ride on these requests: never leave the origin on a redirect.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       options.followRedirects ? QNetworkRequest::SameOriginRedirectPolicy
                                               : QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setTransferTimeout(0);  // house timers bound the transfer
  return request;
}

QNetworkReply* startReply(const RequestOptions& options) {
  QNetworkRequest request = buildRequest(options);
  auto& manager = NetworkEngine::manager();
  const QByteArray verb = options.method.toLatin1();
  if (isIdempotent(options.method)) {
    if (options.bodyBytes.isEmpty()) {
      return manager.sendCustomRequest(request, verb);
    }
    return manager.sendCustomRequest(request, verb, options.bodyBytes);
  }
  // Anything else may change state at the broker: it must not be re-sent by
  // the transport when a kept-alive connection turns out to be closed.
  request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
  request.setHeader(QNetworkRequest::ContentLengthHeader, options.bodyBytes.size());
  auto* device = new OneShotDevice(options.bodyBytes);
  QNetworkReply* reply = manager.sendCustomRequest(request, verb, device);
  device->setParent(reply);
  return reply;
}

Headers responseHeaders(const QNetworkReply& reply) {
  Headers headers;
  for (const auto& [name, value] : reply.rawHeaderPairs()) {
    headers.set(name, value);
  }
  return headers;
}

std::shared_ptr<const Json> decodeBody(const QByteArray& body, const QByteArray& contentType) {
  if (body.isEmpty()) {
    return std::make_shared<const Json>(nullptr);
  }
  if (contentType.contains("json")) {
    if (auto parsed = json::parse(body)) {
      return std::make_shared<const Json>(std::move(*parsed));
    }
  }
  return std::make_shared<const Json>(body.toStdString());
}

Response makeResponse(const QNetworkReply& reply, const RequestOptions& options, QByteArray body) {
  Response response = makeResponseHead(reply, options);
  response.data = decodeBody(body, reply.header(QNetworkRequest::ContentTypeHeader).toByteArray());
  response.rawBody = std::move(body);
  return response;
}

Response makeResponseHead(const QNetworkReply& reply, const RequestOptions& options) {
  Response response;
  response.statusCode = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  response.statusMessage = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  response.headers = responseHeaders(reply);
  response.requestOptions = options;
  if (reply.url() != options.uri()) {
    response.isRedirect = true;
    response.redirects.append(reply.url());
  }
  return response;
}

HttpError timeoutError(HttpErrorKind kind, const RequestOptions& options, int ms, bool mayHaveSent) {
  HttpError error;
  error.kind = kind;
  error.requestOptions = options;
  error.delivery = mayHaveSent ? Delivery::unknown : Delivery::notSent;
  const QString what = kind == HttpErrorKind::connectionTimeout ? QStringLiteral("connecting")
                       : kind == HttpErrorKind::sendTimeout     ? QStringLiteral("sending data")
                                                                : QStringLiteral("receiving data");
  error.message = QStringLiteral("Timeout %1 [%2ms] %3").arg(what).arg(ms).arg(redactedUri(options.uri()));
  return error;
}

HttpError makeError(const QNetworkReply& reply, const RequestOptions& options, AbortReason reason,
                    const Progress& progress, const QString& cancelReason, std::optional<Response> response) {
  switch (reason) {
    case AbortReason::connectTimeout:
      return timeoutError(HttpErrorKind::connectionTimeout, options, options.connectTimeoutMs, progress.mayHaveSent());
    case AbortReason::sendTimeout:
      return timeoutError(HttpErrorKind::sendTimeout, options, options.sendTimeoutMs, true);
    case AbortReason::receiveTimeout:
      return timeoutError(HttpErrorKind::receiveTimeout, options, options.receiveTimeoutMs, progress.mayHaveSent());
    case AbortReason::cancel: {
      HttpError error;
      error.kind = HttpErrorKind::cancel;
      error.delivery = progress.mayHaveSent() ? Delivery::unknown : Delivery::notSent;
      error.message = cancelReason;
      error.requestOptions = options;
      return error;
    }
    case AbortReason::bodyTooLarge: {
      HttpError error;
      error.kind = HttpErrorKind::unknown;
      error.delivery = Delivery::answered;
      error.message =
          QStringLiteral("Answer over %1 bytes refused for %2").arg(options.maxBodyBytes).arg(redactedUri(options.uri()));
      error.requestOptions = options;
      return error;
    }
    case AbortReason::none: break;
  }
  HttpError error;
  error.requestOptions = options;
  const QString where = redactedUri(options.uri());
  if (response) {
    const int code = response->statusCode;
    error.kind = HttpErrorKind::badResponse;
    // A gateway's failure says nothing about whether the broker acted.
    error.delivery = (code == 502 || code == 504) ? Delivery::unknown : Delivery::answered;
    error.message = QStringLiteral("Bad status %1 for %2").arg(code).arg(where);
    error.response = std::move(response);
    return error;
  }
  const auto code = reply.error();
  error.message = QStringLiteral("%1 (%2)").arg(where, QString::number(static_cast<int>(code)));
  switch (code) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
    case QNetworkReply::NetworkSessionFailedError:
      error.kind = HttpErrorKind::connectionError;
      error.delivery = Delivery::notSent;
      return error;
    case QNetworkReply::SslHandshakeFailedError:
      error.kind = HttpErrorKind::badCertificate;
      error.delivery = Delivery::notSent;
      return error;
    case QNetworkReply::ContentReSendError:
      // The connection closed after the request may have been written and
      // the transport was not allowed to send it again.
      error.kind = HttpErrorKind::connectionError;
      error.delivery = Delivery::unknown;
      error.message = QStringLiteral("Connection closed, request not re-sent: ") + where;
      return error;
    case QNetworkReply::TimeoutError:
      error.kind = HttpErrorKind::receiveTimeout;
      error.delivery = Delivery::unknown;
      return error;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError:
      error.kind = HttpErrorKind::connectionError;
      error.delivery = progress.mayHaveSent() ? Delivery::unknown : Delivery::notSent;
      return error;
    default:
      error.kind = HttpErrorKind::unknown;
      error.delivery = progress.mayHaveSent() ? Delivery::unknown : Delivery::notSent;
      return error;
  }
}

}  // namespace detail

QNetworkAccessManager& NetworkEngine::manager() {
  QNetworkAccessManager*& manager = managerSlot();
  if (manager == nullptr) {
    manager = new QNetworkAccessManager();
    stopOnQuit(manager);
  }
  return *manager;
}

void NetworkEngine::shutdown() {
  // A read still running on the pool is waited for (the static's first
  // initialisation blocks every other caller until it is done).
  if (caPreloadStarted()) (void)systemCaCertificates();
  // An answer being parsed posts its value back; it is dropped unread.
  decodePool().waitForDone();
  QNetworkAccessManager* manager = std::exchange(managerSlot(), nullptr);
  const QList<QPointer<QNetworkAccessManager>> retired = std::exchange(retiredManagers(), {});
  // Every reply goes first, so that no call of an HTTP thread waits for this
  // one while its manager waits for the thread.
  for (Exchange* exchange : liveExchanges()) exchange->dropReply();
  // Deleting a manager deletes the replies it still owns, then ends its HTTP
  // thread and waits for it.
  for (const QPointer<QNetworkAccessManager>& old : retired) delete old.data();
  delete manager;
}

void NetworkEngine::setTrustedCaCertificates(const QList<QSslCertificate>& cas) {
  trustedCas() = cas;
  cachedTls().reset();
  // Kept-alive connections were verified against the old list: later
  // requests go over fresh ones. Requests on the wire finish where they are.
  QNetworkAccessManager* current = managerSlot();
  if (current == nullptr) return;
  if (hasRequestsOnTheWire(current)) {
    managerSlot() = nullptr;
    retire(current);
    return;
  }
  current->clearConnectionCache();
}

QSslConfiguration NetworkEngine::tlsConfiguration() {
  if (cachedTls()) {
    return *cachedTls();
  }
  cachedTls() = tlsConfigurationFor(trustedCas());
  return *cachedTls();
}

QList<QSslCertificate> NetworkEngine::systemCaCertificates() {
  // Reading the system store parses every file under /etc/ssl/certs: once per
  // process, from whichever thread asks first.
  static const auto* cas = new QList<QSslCertificate>(QSslConfiguration::systemCaCertificates());
  return *cas;
}

void NetworkEngine::preloadSystemCaCertificates() {
  if (!caPreloadStarted()) {
    caPreloadStarted() = true;
    if (auto* app = QCoreApplication::instance()) stopOnQuit(app);
  }
  QThreadPool::globalInstance()->start([] {
    (void)systemCaCertificates();
    caRead() = true;
    if (auto* app = QCoreApplication::instance()) {
      QMetaObject::invokeMethod(app, &runCaWaiters, Qt::QueuedConnection);
    }
  });
}

void NetworkEngine::whenSystemCaCertificatesRead(QObject* context, std::function<void()> ready) {
  auto* app = QCoreApplication::instance();
  const bool waiting = caHeldForTesting() || (caPreloadStarted() && !caRead());
  if (!waiting || app == nullptr || QThread::currentThread() != app->thread()) {
    ready();
    return;
  }
  caWaiters().emplace_back(context, std::move(ready));
}

void detail::setAnswerDecodedHookForTesting(std::function<void()> hook) {
  decodePool().waitForDone();
  decodedHookForTesting() = std::move(hook);
}

void detail::setUrgentHandOverMsForTesting(int ms) { handOverMs() = ms; }

void detail::holdCaWaitersForTesting(bool hold) {
  caHeldForTesting() = hold;
  if (!hold) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), &runCaWaiters, Qt::QueuedConnection);
  }
}

QSslConfiguration NetworkEngine::tlsConfigurationFor(const QList<QSslCertificate>& trusted) {
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  QList<QSslCertificate> cas = systemCaCertificates();
  cas += trusted;
  config.setCaCertificates(cas);
  config.setPeerVerifyMode(QSslSocket::VerifyPeer);
  return config;
}

QCoro::Task<HttpResult> NetworkEngine::send(RequestOptions options) {
  auto* exchange = new Exchange(std::move(options));
  async::SharedFuture<HttpResult> future = exchange->start();
  co_return co_await future;
}

}  // namespace qorvi::app_core::request
