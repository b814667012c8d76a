#include "app_core/request/log_redaction.h"

#include <QUrlQuery>
#include <array>

namespace qorvi::app_core::request {

namespace {

constexpr std::array<QLatin1StringView, 6> kSecretHeaderWords = {
    QLatin1StringView("session"), QLatin1StringView("token"),         QLatin1StringView("sign"),
    QLatin1StringView("signature"), QLatin1StringView("authorization"), QLatin1StringView("cookie")};

constexpr std::array<QLatin1StringView, 9> kSecretFieldWords = {
    QLatin1StringView("session"),    QLatin1StringView("token"),     QLatin1StringView("secret"),
    QLatin1StringView("password"),   QLatin1StringView("pwd"),       QLatin1StringView("privatekey"),
    QLatin1StringView("signature"),  QLatin1StringView("sign"),      QLatin1StringView("captcha")};

template <std::size_t N>
bool containsAny(QStringView name, const std::array<QLatin1StringView, N>& words) {
  for (const auto& word : words) {
    if (name.contains(word, Qt::CaseInsensitive)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool isSecretHeaderName(QByteArrayView name) {
  return containsAny(QString::fromLatin1(name.data(), name.size()), kSecretHeaderWords);
}

bool isSecretFieldName(QStringView name) { return containsAny(name, kSecretFieldWords); }

Json redactJson(const Json& value) {
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (isSecretFieldName(QString::fromStdString(it.key()))) {
        out[it.key()] = kLogMask;
      } else {
        out[it.key()] = redactJson(it.value());
      }
    }
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& item : value) {
      out.push_back(redactJson(item));
    }
    return out;
  }
  return value;
}

QString redactedUri(const QUrl& uri) {
  QUrl copy = uri;
  copy.setUserInfo({});
  if (copy.hasQuery()) {
    QUrlQuery query(copy);
    auto items = query.queryItems(QUrl::FullyEncoded);
    for (auto& [key, value] : items) {
      const QString name = QUrl::fromPercentEncoding(key.toUtf8());
      // A bare "key" carries an access token (the grey-market event streams).
      if (isSecretFieldName(name) || name.compare(QLatin1String("key"), Qt::CaseInsensitive) == 0) {
        value = QString::fromLatin1(kLogMask);
      }
    }
    QUrlQuery masked;
    masked.setQueryItems(items);
    copy.setQuery(masked.query(QUrl::FullyEncoded), QUrl::StrictMode);
  }
  return copy.toString(QUrl::FullyEncoded);
}

QByteArray redactedHeaderValue(QByteArrayView name, const QByteArray& value) {
  return isSecretHeaderName(name) ? QByteArray(kLogMask) : value;
}

QString redactedBody(const QByteArray& bytes) {
  if (bytes.isEmpty()) {
    return {};
  }
  if (auto parsed = json::parse(bytes)) {
    return QString::fromStdString(json::dump(redactJson(*parsed)));
  }
  return QStringLiteral("<%1 bytes>").arg(bytes.size());
}

QString redactedData(const Json& data) {
  if (data.is_string()) {
    const auto& text = data.get_ref<const std::string&>();
    if (auto parsed = json::parse(text); parsed && (parsed->is_object() || parsed->is_array())) {
      return QString::fromStdString(json::dump(redactJson(*parsed)));
    }
    return QStringLiteral("<%1 bytes>").arg(text.size());
  }
  return QString::fromStdString(json::dump(redactJson(data)));
}

}  // namespace qorvi::app_core::request
