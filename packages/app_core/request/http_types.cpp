#include "app_core/request/http_types.h"

#include <QUrlQuery>
#include <algorithm>

namespace qorvi::app_core::request {

namespace {

bool sameName(QByteArrayView a, QByteArrayView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString queryValue(const Json& value) {
  if (value.is_string()) {
    return json::qstr(value);
  }
  return QString::fromStdString(json::dump(value));
}

}  // namespace

std::optional<QByteArray> Headers::value(QByteArrayView name) const {
  for (const auto& [n, v] : _entries) {
    if (sameName(n, name)) {
      return v;
    }
  }
  return std::nullopt;
}

void Headers::set(const QByteArray& name, const QByteArray& value) {
  for (auto& entry : _entries) {
    if (sameName(entry.first, name)) {
      entry.second = value;
      return;
    }
  }
  _entries.emplace_back(name, value);
}

bool Headers::isSafe(QByteArrayView name, QByteArrayView value) {
  const auto breaks = [](QByteArrayView b) { return b.contains('\r') || b.contains('\n') || b.contains('\0'); };
  return !name.isEmpty() && !breaks(name) && !name.contains(':') && !breaks(value);
}

bool Headers::allSafe() const {
  return std::all_of(_entries.begin(), _entries.end(), [](const Entry& e) { return isSafe(e.first, e.second); });
}

void Headers::remove(QByteArrayView name) {
  std::erase_if(_entries, [&](const Entry& e) { return sameName(e.first, name); });
}

QUrl RequestOptions::uri() const {
  QUrl url = baseUrl;
  const QUrl relative(path);
  url = relative.isRelative() ? baseUrl.resolved(QUrl()) : relative;
  if (relative.isRelative()) {
    // Join like a path prefix: "https://h/api" + "/x" → "https://h/api/x".
    QString base = baseUrl.path();
    QString rel = relative.path();
    if (base.endsWith(u'/') && rel.startsWith(u'/')) {
      rel.remove(0, 1);
    } else if (!base.endsWith(u'/') && !rel.isEmpty() && !rel.startsWith(u'/')) {
      base += u'/';
    }
    url.setPath(base + rel);
    if (relative.hasQuery()) {
      url.setQuery(relative.query());
    }
  }
  if (queryParameters.is_object() && !queryParameters.empty()) {
    QUrlQuery query(url);
    for (auto it = queryParameters.begin(); it != queryParameters.end(); ++it) {
      const QString key = QString::fromStdString(it.key());
      if (it.value().is_array()) {
        for (const auto& item : it.value()) {
          query.addQueryItem(key, queryValue(item));
        }
      } else if (!it.value().is_null()) {
        query.addQueryItem(key, queryValue(it.value()));
      }
    }
    url.setQuery(query);
  }
  return url;
}

QString httpErrorKindName(HttpErrorKind kind) {
  switch (kind) {
    case HttpErrorKind::connectionTimeout: return QStringLiteral("DioExceptionType.connectionTimeout");
    case HttpErrorKind::sendTimeout: return QStringLiteral("DioExceptionType.sendTimeout");
    case HttpErrorKind::receiveTimeout: return QStringLiteral("DioExceptionType.receiveTimeout");
    case HttpErrorKind::badCertificate: return QStringLiteral("DioExceptionType.badCertificate");
    case HttpErrorKind::badResponse: return QStringLiteral("DioExceptionType.badResponse");
    case HttpErrorKind::cancel: return QStringLiteral("DioExceptionType.cancel");
    case HttpErrorKind::connectionError: return QStringLiteral("DioExceptionType.connectionError");
    case HttpErrorKind::unknown: break;
  }
  return QStringLiteral("DioExceptionType.unknown");
}

QString HttpError::toString() const {
  QString text = QStringLiteral("DioException [%1]: %2").arg(httpErrorKindName(kind).section(u'.', 1), message);
  if (response) {
    text += QStringLiteral(" (status %1)").arg(response->statusCode);
  }
  return text;
}

}  // namespace qorvi::app_core::request
