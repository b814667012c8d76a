// What the simulated broker saw and what it answers: one recorded HTTP request,
// and one scripted reply (status, envelope, delay, dropped or unanswered, a
// slow or cut body, an event stream).
#pragma once

#include "json/json.h"
#include "simulator/signature_check.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <chrono>
#include <functional>
#include <optional>

namespace qorvi::sim {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// Which listener took a request; every service has a port of its own.
enum class Service {
  api,       // application API (baseUrl)
  trade,     // trading API
  web,       // static pages, statistics upload, customer-service and documents
  customer,  // customer portal
  ods,       // online business pages
  grey,      // grey-market quote service
  quoteHk,   // market-data HTTP APIs
  quoteUs,
  quoteHs,
  quoteIpo,
  quoteF10,
  plain,  // plain HTTP: mock server, QR-code pages of sit and uat
  foreign,  // https://localhost:<port>, a host that is not the broker's and not in the settings file
};
inline constexpr int kServiceCount = 13;
[[nodiscard]] QString serviceName(Service service);

struct RecordedRequest {
  Service service = Service::api;
  // The client connection that carried the request, numbered from 1 in order of
  // first use; requests on a kept-alive connection share it.
  int connection = 0;
  QByteArray method;  // upper case
  QString path;       // without the query
  QUrlQuery query;
  HeaderList headers;  // in arrival order, names as sent
  QByteArray body;
  QDateTime receivedAt;
  // The same moment on the steady clock, before the simulator's own checks
  // (latency measurements take the request's arrival from it).
  std::chrono::steady_clock::time_point receivedSteady;

  // First header of that name, compared without regard to case; empty when absent.
  [[nodiscard]] QByteArray header(QByteArrayView name) const;
  [[nodiscard]] bool hasHeader(QByteArrayView name) const;
  [[nodiscard]] std::optional<Json> json() const;

  // The signed headers as the simulator checked them on arrival.
  SignatureCheck signature;
};

// One piece of a streamed body and the wait before it goes out (after the
// previous piece; the first waits after the headers).
struct StreamChunk {
  QByteArray bytes;
  int delayMs = 0;
};

// How a streamed body ends after its last piece.
enum class StreamEnd {
  open,    // nothing more is written; the client or the simulator's stop ends it
  finish,  // the closing empty chunk: a complete answer
  drop,    // the connection is cut without the closing chunk
};

struct HttpReply {
  enum class Action {
    respond,  // answer after delayMs
    drop,     // close the connection after delayMs, no answer
    silent,   // never answer; the connection stays open until the simulator stops
  };
  Action action = Action::respond;
  int status = 200;
  HeaderList headers;
  QByteArray body;
  int delayMs = 0;
  // A slow body: after the headers, chunkBytes bytes every chunkEveryMs.
  int chunkBytes = 0;
  int chunkEveryMs = 0;
  // >= 0: the headers (with the full Content-Length) and only this many body
  // bytes are written, then the connection is closed.
  int cutAfterBytes = -1;
  // A streamed body with chunked transfer encoding, written piece by piece in
  // place of `body`.
  std::optional<QList<StreamChunk>> stream;
  StreamEnd streamEnd = StreamEnd::finish;
  // >= 0: in place of `body`, that many bytes of downloadBytes() with their
  // Content-Length, written as the socket drains (large downloads).
  qint64 generatedBytes = -1;
  // Where in downloadBytes() a generated body starts (a range of it).
  qint64 generatedOffset = 0;

  // The broker's envelope: {"code", "msg", "errType", "result"}; msg and errType
  // are written as null when not given.
  [[nodiscard]] static HttpReply envelope(const QString& code, const Json& result = nullptr,
                                          const std::optional<QString>& msg = std::nullopt,
                                          const std::optional<QString>& errType = std::nullopt);
  [[nodiscard]] static HttpReply success(const Json& result = nullptr);
  [[nodiscard]] static HttpReply failure(const QString& code, const QString& msg,
                                         const std::optional<QString>& errType = std::nullopt);
  // The market-data APIs' envelope: {"code", "msg", "body"}; success there is "0" or "200".
  [[nodiscard]] static HttpReply quote(const Json& body, const QString& code = QStringLiteral("200"),
                                       const std::optional<QString>& msg = std::nullopt);
  // A session code ("20010", "50001", ...): "result" {"accountNo"} when an
  // account is given, "msg" the JSON text {"subCode"} when a sub-code is given
  // (else `msg` as it is).
  [[nodiscard]] static HttpReply sessionCode(const QString& code, const std::optional<QString>& accountNo = std::nullopt,
                                             const std::optional<QString>& subCode = std::nullopt,
                                             const std::optional<QString>& msg = std::nullopt);
  [[nodiscard]] static HttpReply json(const Json& value, int status = 200);
  [[nodiscard]] static HttpReply raw(int status, const QByteArray& body = {},
                                     const QByteArray& contentType = "text/plain; charset=utf-8");
  // A 200 answer whose body is not JSON.
  [[nodiscard]] static HttpReply malformed();
  [[nodiscard]] static HttpReply drop();
  [[nodiscard]] static HttpReply silent();
  // A 200 answer that announces `declaredLength` bytes and is cut after `body`.
  [[nodiscard]] static HttpReply truncated(const QByteArray& body, qint64 declaredLength,
                                           const QByteArray& contentType = "application/octet-stream");
  // 502 or 504 with the HTML page a gateway in front of the broker writes.
  [[nodiscard]] static HttpReply gateway(int status);
  // text/event-stream, each chunk written after its delay.
  [[nodiscard]] static HttpReply eventStream(const QList<StreamChunk>& chunks, StreamEnd end = StreamEnd::finish);
  // The same bytes cut at the given offsets (ascending), gapMs between pieces.
  [[nodiscard]] static HttpReply eventStream(const QByteArray& bytes, const QList<int>& cuts, int gapMs,
                                             StreamEnd end = StreamEnd::finish);

  HttpReply& after(int ms) {
    delayMs = ms;
    return *this;
  }
  HttpReply& slowBody(int bytes, int everyMs) {
    chunkBytes = bytes;
    chunkEveryMs = everyMs;
    return *this;
  }
  // cutAfter(0) closes right after the headers.
  HttpReply& cutAfter(int bodyBytes) {
    cutAfterBytes = bodyBytes;
    return *this;
  }
  HttpReply& withHeader(const QByteArray& name, const QByteArray& value) {
    headers.append({name, value});
    return *this;
  }
};

using HttpHandler = std::function<HttpReply(const RecordedRequest&)>;

}  // namespace qorvi::sim
