// What the simulated broker saw and what it answers: one recorded HTTP request,
// and one scripted reply (status, envelope, delay, dropped or unanswered).
#pragma once

#include "json/json.h"
#include "simulator/signature_check.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>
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
};
inline constexpr int kServiceCount = 12;
[[nodiscard]] QString serviceName(Service service);

struct RecordedRequest {
  Service service = Service::api;
  QByteArray method;  // upper case
  QString path;       // without the query
  QUrlQuery query;
  HeaderList headers;  // in arrival order, names as sent
  QByteArray body;
  QDateTime receivedAt;

  // First header of that name, compared without regard to case; empty when absent.
  [[nodiscard]] QByteArray header(QByteArrayView name) const;
  [[nodiscard]] bool hasHeader(QByteArrayView name) const;
  [[nodiscard]] std::optional<Json> json() const;

  // The signed headers as the simulator checked them on arrival.
  SignatureCheck signature;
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
  [[nodiscard]] static HttpReply json(const Json& value, int status = 200);
  [[nodiscard]] static HttpReply raw(int status, const QByteArray& body = {},
                                     const QByteArray& contentType = "text/plain; charset=utf-8");
  // A 200 answer whose body is not JSON.
  [[nodiscard]] static HttpReply malformed();
  [[nodiscard]] static HttpReply drop();
  [[nodiscard]] static HttpReply silent();

  HttpReply& after(int ms) {
    delayMs = ms;
    return *this;
  }
  HttpReply& withHeader(const QByteArray& name, const QByteArray& value) {
    headers.append({name, value});
    return *this;
  }
};

using HttpHandler = std::function<HttpReply(const RecordedRequest&)>;

}  // namespace qorvi::sim
