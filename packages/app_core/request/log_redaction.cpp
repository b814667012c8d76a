#include "app_core/request/log_redaction.h"

#include <QUrlQuery>
#include <array>
#include <string_view>

namespace qorvi::app_core::request {

namespace {

constexpr std::array<QLatin1StringView, 6> kSecretHeaderWords = {
    QLatin1StringView("session"), QLatin1StringView("token"),         QLatin1StringView("sign"),
    QLatin1StringView("signature"), QLatin1StringView("authorization"), QLatin1StringView("cookie")};

constexpr std::array<QLatin1StringView, 9> kSecretFieldWords = {
    QLatin1StringView("session"),    QLatin1StringView("token"),     QLatin1StringView("secret"),
    QLatin1StringView("password"),   QLatin1StringView("pwd"),       QLatin1StringView("privatekey"),
    QLatin1StringView("signature"),  QLatin1StringView("sign"),      QLatin1StringView("captcha")};

// Whole names: a user record as the sign-in answers carry it, the picture of
// a captcha (it shows the code), and identity document numbers.
constexpr std::array<QLatin1StringView, 4> kSecretWholeFields = {
    QLatin1StringView("userSignInResult"), QLatin1StringView("base64Image"), QLatin1StringView("idNo"),
    QLatin1StringView("idNum")};

struct PathField {
  QLatin1StringView pathSuffix;
  QLatin1StringView field;
};
constexpr QLatin1StringView kClientDetailPath("/account/custDetail/v1");
constexpr std::array<PathField, 13> kSecretPathFields = {
    PathField{QLatin1StringView("/user/login/qr/content"), QLatin1StringView("content")},
    PathField{QLatin1StringView("/user/login/qr/statusQry"), QLatin1StringView("device")},
    // The one-time token that opens the broker's pages as the account: named
    // here as well, so a change of the word list above never lets it out.
    PathField{QLatin1StringView("/account/getBssToken/v1"), QLatin1StringView("token")},
    // The client record the broker holds: names, bank account, address and
    // contacts are the client's personal data.
    PathField{kClientDetailPath, QLatin1StringView("clientNameChn")},
    PathField{kClientDetailPath, QLatin1StringView("clientNameEng")},
    PathField{kClientDetailPath, QLatin1StringView("bankName")},
    PathField{kClientDetailPath, QLatin1StringView("bankAcctNo")},
    PathField{kClientDetailPath, QLatin1StringView("address")},
    PathField{kClientDetailPath, QLatin1StringView("homeTel")},
    PathField{kClientDetailPath, QLatin1StringView("officeTel")},
    PathField{kClientDetailPath, QLatin1StringView("mobile")},
    PathField{kClientDetailPath, QLatin1StringView("fax")},
    PathField{kClientDetailPath, QLatin1StringView("email")}};

// Names are tested as UTF-8 bytes, the way a JSON key is stored: every word
// is ASCII, so a byte-wise search without case is enough, and a large
// answer's keys are not each turned into a QString.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool containsWord(std::string_view name, QLatin1StringView word) {
  const auto n = std::size_t(word.size());
  if (n > name.size()) return false;
  for (std::size_t i = 0; i + n <= name.size(); ++i) {
    std::size_t j = 0;
    while (j < n && lowerAscii(name[i + j]) == lowerAscii(word.data()[j])) ++j;
    if (j == n) return true;
  }
  return false;
}

bool equalsWord(std::string_view name, QLatin1StringView word) {
  return name.size() == std::size_t(word.size()) && containsWord(name, word);
}

template <std::size_t N>
bool containsAnyWord(std::string_view name, const std::array<QLatin1StringView, N>& words) {
  for (const auto& word : words) {
    if (containsWord(name, word)) return true;
  }
  return false;
}

bool isSecretKey(std::string_view name, QStringView path) {
  if (containsAnyWord(name, kSecretFieldWords)) return true;
  for (const auto& whole : kSecretWholeFields) {
    if (equalsWord(name, whole)) return true;
  }
  if (path.isEmpty()) return false;
  for (const auto& entry : kSecretPathFields) {
    if (path.endsWith(entry.pathSuffix) && equalsWord(name, entry.field)) return true;
  }
  return false;
}

bool isPhoneKey(std::string_view name) {
  return containsWord(name, QLatin1StringView("mobile")) || containsWord(name, QLatin1StringView("phone"));
}

}  // namespace

bool isSecretHeaderName(QByteArrayView name) {
  return containsAnyWord(std::string_view(name.data(), std::size_t(name.size())), kSecretHeaderWords);
}

bool isSecretFieldName(QStringView name) {
  const QByteArray utf8 = name.toUtf8();
  return isSecretKey(std::string_view(utf8.constData(), std::size_t(utf8.size())), {});
}

bool isPhoneFieldName(QStringView name) {
  const QByteArray utf8 = name.toUtf8();
  return isPhoneKey(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

QString maskedPhone(const QString& number) {
  // "86-13800000001" -> "86-****0001", as the Phone-Mask header shows it.
  const qsizetype dash = number.indexOf(u'-');
  const QString head = dash < 0 ? QString() : number.left(dash + 1);
  const QString rest = dash < 0 ? number : number.mid(dash + 1);
  return head + QStringLiteral("****") + (rest.size() > 4 ? rest.right(4) : QString());
}

bool isSecretFieldOnPath(QStringView name, QStringView path) {
  const QByteArray utf8 = name.toUtf8();
  const std::string_view key(utf8.constData(), std::size_t(utf8.size()));
  for (const auto& entry : kSecretPathFields) {
    if (path.endsWith(entry.pathSuffix) && equalsWord(key, entry.field)) return true;
  }
  return false;
}

Json redactJson(const Json& value, QStringView path) {
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      const std::string_view name = it.key();
      if (isSecretKey(name, path)) {
        out[it.key()] = kLogMask;
      } else if (isPhoneKey(name) && (it.value().is_string() || it.value().is_number())) {
        const QString number = it.value().is_string() ? json::qstr(it.value())
                                                       : QString::fromStdString(json::dump(it.value()));
        out[it.key()] = maskedPhone(number).toStdString();
      } else {
        out[it.key()] = redactJson(it.value(), path);
      }
    }
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& item : value) {
      out.push_back(redactJson(item, path));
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
      } else if (isPhoneFieldName(name)) {
        value = maskedPhone(QUrl::fromPercentEncoding(value.toUtf8()));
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

QString redactedBody(const QByteArray& bytes, QStringView path) {
  if (bytes.isEmpty()) {
    return {};
  }
  if (auto parsed = json::parse(bytes)) {
    return QString::fromStdString(json::dump(redactJson(*parsed, path)));
  }
  return QStringLiteral("<%1 bytes>").arg(bytes.size());
}

QString redactedData(const Json& data, QStringView path) {
  if (data.is_string()) {
    const auto& text = data.get_ref<const std::string&>();
    if (auto parsed = json::parse(text); parsed && (parsed->is_object() || parsed->is_array())) {
      return QString::fromStdString(json::dump(redactJson(*parsed, path)));
    }
    return QStringLiteral("<%1 bytes>").arg(text.size());
  }
  return QString::fromStdString(json::dump(redactJson(data, path)));
}

}  // namespace qorvi::app_core::request
