#include "app/module/utils/webview/bridge/bridge_report.h"

#include "app_core/log/qorv_log.h"
#include "statistic/messages.h"

#include <QStringList>
#include <QUrl>

namespace qorvi::webview {

namespace {

bool isSecretName(QStringView name) {
  static const char* const kNames[] = {"token", "jwt", "secretkey", "password", "sign", "ticket"};
  const QString lower = name.toString().toLower();
  for (const char* secret : kNames) {
    if (lower == QLatin1String(secret)) return true;
  }
  return lower.contains(QLatin1String("session"));
}

// Masks the values of secret parameters in "a=1&token=x" (kept byte for byte
// otherwise).
QString maskQuery(const QString& query) {
  QStringList parts = query.split(QLatin1Char('&'));
  for (QString& part : parts) {
    const int eq = part.indexOf(QLatin1Char('='));
    const QString name = QUrl::fromPercentEncoding((eq < 0 ? part : part.left(eq)).toUtf8());
    if (eq >= 0 && isSecretName(name)) part = part.left(eq + 1) + QStringLiteral("****");
  }
  return parts.join(QLatin1Char('&'));
}

// Masks the query part of `text` (everything after its first '?').
QString maskAfterQuestionMark(const QString& text) {
  const int q = text.indexOf(QLatin1Char('?'));
  if (q < 0) return text;
  return text.left(q + 1) + maskQuery(text.mid(q + 1));
}

}  // namespace

QString reportedPayload(const QString& payload) {
  const QList<uint> points = payload.toUcs4();
  if (points.size() <= kPayloadLimit) return payload;
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), kPayloadKeep) +
         QStringLiteral("****~");
}

QString redactedUrl(const QString& url) {
  const int hash = url.indexOf(QLatin1Char('#'));
  const QString base = hash < 0 ? url : url.left(hash);
  QString out = maskAfterQuestionMark(base);
  if (hash >= 0) out += QLatin1Char('#') + maskAfterQuestionMark(url.mid(hash + 1));
  return out;
}

void bridgeReport(const QString& callId, const QString& method, const QString& payload, const QString& description,
                  const QString& source, const QString& status) {
  try {
    statistic::BridgeEventMessage message;
    message.callId = callId;
    message.method = method;
    message.source = redactedUrl(source);
    message.status = status;
    message.payload = reportedPayload(payload);
    message.description = description;
    // Without statistics the report answers a failure; nothing reaches the page.
    (void)message.report();
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("bridge report dropped: %1").arg(QString::fromUtf8(e.what())));
  } catch (...) {
    app_core::QORVLog::debug(QStringLiteral("bridge report dropped"));
  }
}

}  // namespace qorvi::webview
