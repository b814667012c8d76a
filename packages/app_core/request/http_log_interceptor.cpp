#include "app_core/request/http_log_interceptor.h"

#include "app_core/log/qorv_log.h"
#include "app_core/request/log_redaction.h"
#include "clock/clock.h"

namespace qorvi::app_core::request {

namespace {

const QString kStars = QStringLiteral("***************");

void entry(const QString& key, const QString& value) { QORVLog::debug(key + QStringLiteral(": ") + value); }

qint64 nowMicros() { return clock::defaultClock().msSinceEpoch() * 1000; }

void costLine(const RequestOptions& options) {
  const auto it = options.extra.find("requestTime");
  if (it == options.extra.end() || !it->is_number_integer()) {
    return;
  }
  const qint64 elapsed = nowMicros() - it->get<qint64>();
  QORVLog::debug(QStringLiteral("cost: %1ms").arg(elapsed / 1000));
}

void responseDescription(const Response& response) {
  entry(QStringLiteral("statusCode"), QString::number(response.statusCode));
  if (response.isRedirect && !response.redirects.isEmpty()) {
    entry(QStringLiteral("redirect"), redactedUri(response.redirects.last()));
  }
  QORVLog::debug(QStringLiteral("headers:"));
  for (const auto& [name, value] : response.headers.entries()) {
    entry(u' ' + QString::fromLatin1(name), QString::fromUtf8(redactedHeaderValue(name, value)));
  }
  QORVLog::debug(QStringLiteral("Response Text:"));
  const QString text =
      response.data ? redactedData(*response.data, response.requestOptions.uri().path()) : QStringLiteral("null");
  for (const auto& line : text.split(u'\n')) {
    QORVLog::debug(line);
  }
  QORVLog::debug(QString());
}

// The texts are built only when debug records are kept: a release build
// keeps none, and a chart's answer of 500 bars is a long text to redact.
bool logging() { return QORVLog::enabled(LogLevel::debug); }

}  // namespace

QString HttpLogInterceptor::curlCommand(const RequestOptions& options) {
  QString text = QStringLiteral("\ncurl --location --request %1 '%2' \\\n")
                     .arg(options.method, redactedUri(options.uri()));
  for (const auto& [name, value] : options.headers.entries()) {
    text += QStringLiteral("--header '%1: %2' \\\n")
                .arg(QString::fromLatin1(name), QString::fromUtf8(redactedHeaderValue(name, value)));
  }
  if (!options.bodyBytes.isEmpty()) {
    text += QStringLiteral("--data-raw '%1'").arg(redactedBody(options.bodyBytes, options.uri().path()));
  }
  return text;
}

QCoro::Task<RequestStep> HttpLogInterceptor::onRequest(RequestOptions options) {
  if (!logging()) co_return next(std::move(options));
  Json extra = options.extra.is_object() ? options.extra : Json::object();
  extra["requestTime"] = nowMicros();
  options.extra = std::move(extra);
  QORVLog::debug(QStringLiteral("*** Start Request ***"));
  entry(QStringLiteral("uri"), redactedUri(options.uri()));
  co_return next(std::move(options));
}

QCoro::Task<ResponseStep> HttpLogInterceptor::onResponse(Response response) {
  if (!logging()) co_return next(std::move(response));
  QORVLog::debug(QStringLiteral("*************** Request ***************"));
  QORVLog::debug(curlCommand(response.requestOptions));
  QORVLog::debug(QString());
  QORVLog::debug(QStringLiteral("*************** Response ***************"));
  costLine(response.requestOptions);
  responseDescription(response);
  co_return next(std::move(response));
}

QCoro::Task<ErrorStep> HttpLogInterceptor::onError(HttpError error) {
  if (!logging()) co_return next(std::move(error));
  QORVLog::debug(kStars + u' ' + QStringLiteral("DioException") + u' ' + kStars);
  QORVLog::debug(curlCommand(error.requestOptions));
  QORVLog::debug(QString());
  QORVLog::debug(QStringLiteral("*************** error ***************"));
  costLine(error.requestOptions);
  QORVLog::debug(error.toString());
  if (error.response) {
    responseDescription(*error.response);
  }
  QORVLog::debug(QString());
  co_return next(std::move(error));
}

}  // namespace qorvi::app_core::request
