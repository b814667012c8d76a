// The values that travel through a Request and its interceptor chain: the
// options of one call, the answer, and the failure with what it says about
// delivery. Failures are values (HttpResult), never exceptions that cross a
// coroutine.
#pragma once

#include "app_core/request/cancel_token.h"
#include "expected/expected.h"
#include "json/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::app_core::request {

// Whether the server may have acted on a request that failed. Order code tests
// this: only `notSent` proves the broker never saw the request.
enum class Delivery {
  notSent,   // refused or failed before any request byte could reach the server
  unknown,   // may have been written: time-out or loss after sending, 502/504, refused re-send
  answered,  // the server answered (any status)
};

// Ordered header list: names keep the caller's spelling, one entry per name
// compared without case (set() replaces case-insensitively).
class Headers final {
public:
  using Entry = std::pair<QByteArray, QByteArray>;

  [[nodiscard]] std::optional<QByteArray> value(QByteArrayView name) const;
  [[nodiscard]] bool contains(QByteArrayView name) const { return value(name).has_value(); }
  // Replaces an entry of the same name (any case) in place, else appends.
  void set(const QByteArray& name, const QByteArray& value);
  void remove(QByteArrayView name);
  [[nodiscard]] const std::vector<Entry>& entries() const noexcept { return _entries; }
  // A header goes on the wire as one line: a name or value holding CR, LF or
  // NUL, an empty name or a name holding ':' would start or split another.
  [[nodiscard]] static bool isSafe(QByteArrayView name, QByteArrayView value);
  [[nodiscard]] bool allSafe() const;
  [[nodiscard]] bool isEmpty() const noexcept { return _entries.empty(); }

  friend bool operator==(const Headers&, const Headers&) = default;

private:
  std::vector<Entry> _entries;
};

// Where an answer came from, for the statistics of the network layer.
enum class ResponseSource { remote, cache, repeat };

// One call as the chain sees it. `extra` is a JSON object because it crosses
// the relay between windows; values that are not JSON, or that a caller must
// not be able to set, live in the typed fields below.
struct RequestOptions {
  QUrl baseUrl;
  QString path;                 // relative to baseUrl (or an absolute URL of the same origin)
  QString method = QStringLiteral("POST");  // upper case once the Request has it
  Json queryParameters = Json::object();
  Headers headers;
  std::optional<Json> body;     // as the caller built it, null members included
  QByteArray bodyBytes;         // the body serialised once: what the chain signs and the socket sends
  Json extra = Json::object();
  CancelToken cancelToken;      // empty token: not cancellable
  int connectTimeoutMs = 3000;
  int sendTimeoutMs = 5000;
  int receiveTimeoutMs = 5000;
  bool followRedirects = false; // never across origins when sessions are attached
  // An answer whose body would pass this many bytes is cut off and fails
  // before anything parses it; 0: no limit.
  qint64 maxBodyBytes = 0;

  // Typed internals of the interceptors (never read from or written to `extra`
  // by a caller; the chain drops caller-supplied internal keys on entry).
  struct Internals {
    std::optional<QString> cacheKey;                 // 32 lower-case hex digits
    std::shared_ptr<const void> cacheStrategy;       // the response cache's strategy in force
    std::optional<ResponseSource> source;            // absent counts as remote
    bool handledByCacheChain = false;                // answered or failed inside the cache chain
    QByteArray identity;                             // uid, account, session digests (header step)
    // Return addresses of the caller's frames (stack excerpt step), named
    // only when someone reads them.
    std::shared_ptr<const std::vector<std::uintptr_t>> stackFrames;
    // An order: the transport takes it at once, ahead of whatever this thread
    // would do next (a frame's paint).
    bool urgent = false;
  } internals;

  // baseUrl resolved with path and queryParameters, as sent.
  [[nodiscard]] QUrl uri() const;
};

struct Response {
  int statusCode = 0;
  QString statusMessage;
  Headers headers;
  // The decoded body, shared and immutable: a JSON body is its value, any
  // other body a JSON string of its UTF-8 text, no body null.
  std::shared_ptr<const Json> data;
  QByteArray rawBody;
  RequestOptions requestOptions;
  bool isRedirect = false;
  QList<QUrl> redirects;
  int connectionId = -1;   // which kept-alive connection answered, when known
};

enum class HttpErrorKind {
  connectionTimeout,
  sendTimeout,
  receiveTimeout,
  badCertificate,
  badResponse,  // a status the client does not accept (outside 2xx)
  cancel,
  connectionError,
  unknown,
};

// "DioExceptionType.receiveTimeout"-style name used in logs.
[[nodiscard]] QString httpErrorKindName(HttpErrorKind kind);

struct HttpError {
  HttpErrorKind kind = HttpErrorKind::unknown;
  Delivery delivery = Delivery::unknown;
  QString message;
  RequestOptions requestOptions;
  std::optional<Response> response;  // for badResponse (and whatever arrived)

  [[nodiscard]] QString toString() const;
};

using HttpResult = Expected<Response, HttpError>;

}  // namespace qorvi::app_core::request
