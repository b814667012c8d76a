#include "simulator/http_reply.h"

namespace qorvi::sim {

namespace {
Json optionalText(const std::optional<QString>& s) { return s ? json::str(*s) : Json(nullptr); }
}  // namespace

QString serviceName(Service service) {
  static const char* const names[kServiceCount] = {"api",      "trade",    "web",      "customer",
                                                   "ods",      "grey",     "quote-hk", "quote-us",
                                                   "quote-hs", "quote-ipo", "quote-f10", "plain",
                                                   "foreign"};
  return QString::fromLatin1(names[static_cast<int>(service)]);
}

QByteArray RecordedRequest::header(QByteArrayView name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) {
      return value;
    }
  }
  return {};
}

bool RecordedRequest::hasHeader(QByteArrayView name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

std::optional<Json> RecordedRequest::json() const { return json::parse(QByteArrayView(body)); }

HttpReply HttpReply::envelope(const QString& code, const Json& result, const std::optional<QString>& msg,
                              const std::optional<QString>& errType) {
  Json env = Json::object();
  env["code"] = code.toStdString();
  env["msg"] = optionalText(msg);
  env["errType"] = optionalText(errType);
  env["result"] = result;
  return json(env);
}

HttpReply HttpReply::success(const Json& result) { return envelope(QStringLiteral("0"), result, QStringLiteral("success")); }

HttpReply HttpReply::failure(const QString& code, const QString& msg, const std::optional<QString>& errType) {
  return envelope(code, nullptr, msg, errType);
}

HttpReply HttpReply::sessionCode(const QString& code, const std::optional<QString>& accountNo,
                                 const std::optional<QString>& subCode, const std::optional<QString>& msg) {
  Json result = nullptr;
  if (accountNo) {
    result = Json::object();
    result["accountNo"] = accountNo->toStdString();
  }
  std::optional<QString> message = msg;
  if (subCode) {
    Json carried = Json::object();
    carried["subCode"] = subCode->toStdString();
    message = QString::fromStdString(json::dump(carried));
  }
  return envelope(code, result, message);
}

HttpReply HttpReply::quote(const Json& body, const QString& code, const std::optional<QString>& msg) {
  Json env = Json::object();
  env["code"] = code.toStdString();
  env["msg"] = optionalText(msg);
  env["body"] = body;
  return json(env);
}

HttpReply HttpReply::json(const Json& value, int status) {
  return raw(status, json::toBytes(value), "application/json;charset=UTF-8");
}

HttpReply HttpReply::raw(int status, const QByteArray& body, const QByteArray& contentType) {
  HttpReply r;
  r.status = status;
  r.body = body;
  if (!contentType.isEmpty()) {
    r.headers.append({"Content-Type", contentType});
  }
  return r;
}

HttpReply HttpReply::malformed() {
  return raw(200, "{\"code\": \"0\", \"result\": ", "application/json;charset=UTF-8");
}

HttpReply HttpReply::drop() {
  HttpReply r;
  r.action = Action::drop;
  return r;
}

HttpReply HttpReply::silent() {
  HttpReply r;
  r.action = Action::silent;
  return r;
}

HttpReply HttpReply::truncated(const QByteArray& body, qint64 declaredLength, const QByteArray& contentType) {
  // Announces the whole length but writes only `body`, then closes.
  QByteArray whole = body;
  whole.resize(std::max<qint64>(declaredLength, body.size()), '\0');
  HttpReply r = raw(200, whole, contentType);
  r.cutAfterBytes = static_cast<int>(body.size());
  return r;
}

HttpReply HttpReply::gateway(int status) {
  const QByteArray title = status == 504 ? "504 Gateway Time-out" : QByteArray::number(status) + " Bad Gateway";
  return raw(status,
             "<html>\r\n<head><title>" + title + "</title></head>\r\n<body>\r\n<center><h1>" + title +
                 "</h1></center>\r\n<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n",
             "text/html");
}

HttpReply HttpReply::eventStream(const QList<StreamChunk>& chunks, StreamEnd end) {
  HttpReply r = raw(200, {}, "text/event-stream;charset=UTF-8");
  r.headers.append({QByteArray("Cache-Control"), QByteArray("no-cache")});
  r.stream = chunks;
  r.streamEnd = end;
  return r;
}

HttpReply HttpReply::eventStream(const QByteArray& bytes, const QList<int>& cuts, int gapMs, StreamEnd end) {
  QList<StreamChunk> chunks;
  qsizetype from = 0;
  for (int cut : cuts) {
    const qsizetype to = std::clamp<qsizetype>(cut, from, bytes.size());
    chunks.append(StreamChunk{bytes.mid(from, to - from), chunks.isEmpty() ? 0 : gapMs});
    from = to;
  }
  chunks.append(StreamChunk{bytes.mid(from), chunks.isEmpty() ? 0 : gapMs});
  return eventStream(chunks, end);
}

}  // namespace qorvi::sim
