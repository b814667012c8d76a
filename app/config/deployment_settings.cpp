#include "app/config/deployment_settings.h"

#include "json/json.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QSslKey>
#include <utility>

Q_LOGGING_CATEGORY(lcDeploymentSettings, "qorvi.config.settings")

namespace qorvi::config {

namespace {

using S = DeploymentSettings;

constexpr const char* kEnvNames[] = {"dev", "mock", "sit", "uat", "prod"};
constexpr const char* kHostNames[] = {"api", "trade", "web", "push", "customer", "ods"};
constexpr const char* kPortNames[] = {"mqtt", "qrCode", "ods"};
constexpr const char* kTierNames[] = {"test", "prod"};
constexpr const char* kSocketNames[] = {"hk", "us", "hs"};
constexpr const char* kApiNames[] = {"hk", "us", "hs", "f10"};
constexpr const char* kSharedHostNames[] = {"mockServer",  "customerService",   "publicWebsite", "documentHost",
                                            "websiteHome", "connectivityProbe", "appDomain",     "groupDomain",
                                            "researchWebsite", "researchGroupWebsite"};
constexpr const char* kValueNames[] = {"captchaSceneTest",      "captchaSceneProd",         "customerServicePhone",
                                       "greyMarketUser",        "webViewReadyEvent",        "vConsoleScriptUrl",
                                       "vConsoleScriptIntegrity", "contactMainlandPhone",   "contactNightTradingPhone",
                                       "contactEmail",          "contactAddress",           "contactComplaintPhone",
                                       "contactComplaintEmail", "complaintDocumentUrl",  "houseBrokerNumber",
                                       "developerEntryCode",    "upgradePublisherKey",      "captchaProviderPrefix",
                                       "captchaProviderScriptUrl", "defaultCurrentSymbol",
                                       "sseInvestorEducationUrl", "szseInvestorEducationUrl",
                                       "defaultCardSymbol",       "defaultCardSymbolName",
                                       "developerTestPdfUrl",     "defaultTradeSymbol",
                                       "developerTestSiteUrl",    "developerShoppingSiteUrl",
                                       "developerLocalPagesUrl",  "developerLocalTestUrl",
                                       "developerDownloadUrl"};
constexpr const char* kSecretNames[] = {"keySalt",       "messageSalt",           "passwordPublicKey",
                                        "quotePassword", "statisticsKey",         "pushPasswordSalt",
                                        "templateKey",   "greyMarketPasswordTest", "greyMarketPasswordProd"};

template <std::size_t N>
int indexOf(const char* const (&names)[N], std::string_view key) {
  for (std::size_t i = 0; i < N; ++i) {
    if (key == names[i]) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

template <std::size_t N>
int indexOf(const char* const (&names)[N], QStringView key) {
  return indexOf(names, std::string_view(key.toUtf8().toStdString()));
}

bool allOf(QStringView text, bool (*pred)(char16_t)) {
  for (QChar c : text) {
    if (!pred(c.unicode())) {
      return false;
    }
  }
  return true;
}

bool printableAscii(char16_t c) { return c >= 0x20 && c <= 0x7e; }
bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool upper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool lower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool alnum(char16_t c) { return digit(c) || upper(c) || lower(c); }
bool lowerOrDigit(char16_t c) { return digit(c) || lower(c); }

bool isLabel(QStringView label) {
  if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-') {
    return false;
  }
  return allOf(label, [](char16_t c) { return alnum(c) || c == u'-' || c == u'_'; });
}

bool isHostName(QStringView host) {
  if (host.isEmpty() || host.size() > 253) {
    return false;
  }
  QHostAddress address;
  if (address.setAddress(host.toString()) && address.protocol() == QAbstractSocket::IPv4Protocol) {
    return true;
  }
  const auto labels = host.split(u'.');
  for (QStringView label : labels) {
    if (!isLabel(label)) {
      return false;
    }
  }
  // All digits in the last label: meant as an address, and not a valid one.
  return !allOf(labels.back(), digit);
}

// The error text never repeats a secret's value, only what is wrong with it.
std::optional<QString> checkSecret(S::Secret secret, const QString& v) {
  if (v.isEmpty()) {
    return std::nullopt;  // not configured
  }
  auto fixedPrintable = [&](int n) -> std::optional<QString> {
    if (v.size() != n || !allOf(v, printableAscii)) {
      return QStringLiteral("must be %1 printable ASCII characters (has %2 characters)").arg(n).arg(v.size());
    }
    return std::nullopt;
  };
  switch (secret) {
    case S::Secret::keySalt:
      return fixedPrintable(20);
    case S::Secret::messageSalt:
      return fixedPrintable(27);
    case S::Secret::statisticsKey:
      return fixedPrintable(23);
    case S::Secret::templateKey:
      return fixedPrintable(32);
    case S::Secret::quotePassword:
      if (v.size() != 6 || !allOf(v, digit)) {
        return QStringLiteral("must be 6 decimal digits");
      }
      return std::nullopt;
    case S::Secret::pushPasswordSalt:
      if (v.size() != 32 || !allOf(v, alnum)) {
        return QStringLiteral("must be 32 letters and digits (has %1 characters)").arg(v.size());
      }
      return std::nullopt;
    case S::Secret::greyMarketPasswordProd:
      if (v.size() != 11 || !allOf(QStringView(v).first(5), upper) || !allOf(QStringView(v).sliced(5), digit)) {
        return QStringLiteral("must be five capital letters followed by six digits");
      }
      return std::nullopt;
    case S::Secret::greyMarketPasswordTest:
      if (v.size() != 8 || !upper(v[0].unicode()) || !lower(v[1].unicode()) ||
          !allOf(QStringView(v).sliced(2), digit)) {
        return QStringLiteral("must be a capital letter, a small letter and six digits");
      }
      return std::nullopt;
    case S::Secret::passwordPublicKey: {
      const auto decoded =
          QByteArray::fromBase64Encoding(v.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      if (!decoded) {
        return QStringLiteral("must be the base64 text of a DER public key");
      }
      const QSslKey key(*decoded, QSsl::Rsa, QSsl::Der, QSsl::PublicKey);
      if (key.isNull()) {
        return QStringLiteral("is not an RSA public key (DER SubjectPublicKeyInfo, base64)");
      }
      if (key.length() != 1024) {
        return QStringLiteral("must be a 1024-bit RSA key (is %1 bits)").arg(key.length());
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

QString builtInHost(S::Environment env, int hostIndex) {
  const bool prod = env == S::Environment::prod;
  const auto envName = QString::fromLatin1(kEnvNames[static_cast<int>(env == S::Environment::mock ? S::Environment::dev : env)]);
  const auto kind = QString::fromLatin1(kHostNames[hostIndex]);
  return prod ? kind + QStringLiteral(".qorvi.example") : kind + u'.' + envName + QStringLiteral(".qorvi.example");
}

}  // namespace

// Reads one settings document into a copy of the defaults, collecting every problem.
class SettingsReader final {
  static_assert(std::tuple_size_v<decltype(S::_hosts)> == std::size(kEnvNames));
  static_assert(std::tuple_size_v<decltype(S::_hosts)::value_type> == std::size(kHostNames));
  static_assert(std::tuple_size_v<decltype(S::_ports)::value_type> == std::size(kPortNames));
  static_assert(std::tuple_size_v<decltype(S::_sharedHosts)> == std::size(kSharedHostNames));
  static_assert(std::tuple_size_v<decltype(S::_values)> == std::size(kValueNames));
  static_assert(std::tuple_size_v<decltype(S::_secrets)> == std::size(kSecretNames));
  static_assert(std::tuple_size_v<decltype(S::_sockets)::value_type> == std::size(kSocketNames));
  static_assert(std::tuple_size_v<decltype(S::_marketApis)::value_type> == std::size(kApiNames));

public:
  SettingsReader(QString baseDir, QString source) : _baseDir(std::move(baseDir)), _source(std::move(source)) {}

  S::LoadResult read(QByteArrayView text) {
    S::LoadResult result{S::defaults(), _source, {}};
    const auto doc = json::parse(text);
    if (!doc) {
      error(QString(), QStringLiteral("not valid JSON"));
    } else if (!doc->is_object()) {
      error(QString(), QStringLiteral("the top level must be a JSON object"));
    } else {
      readTop(*doc, _s);
    }
    if (!_errors.isEmpty()) {
      result.source = QStringLiteral("built-in defaults");
      result.errors = _errors;
      return result;
    }
    result.settings = std::move(_s);
    return result;
  }

private:
  void error(const QString& path, const QString& what) {
    _errors << (path.isEmpty() ? _source + QStringLiteral(": ") + what
                               : _source + QStringLiteral(": ") + path + QStringLiteral(": ") + what);
  }

  static QString join(const QString& path, std::string_view key) {
    const auto k = QString::fromUtf8(key.data(), qsizetype(key.size()));
    return path.isEmpty() ? k : path + u'.' + k;
  }

  bool expectObject(const Json& j, const QString& path) {
    if (!j.is_object()) {
      error(path, QStringLiteral("must be a JSON object"));
      return false;
    }
    return true;
  }

  std::optional<QString> string(const Json& j, const QString& path) {
    if (!j.is_string()) {
      error(path, QStringLiteral("must be a text"));
      return std::nullopt;
    }
    return json::qstr(j);
  }

  // withPort: whether "host:port" is accepted.
  void readHost(const Json& j, const QString& path, bool withPort, QString& out) {
    const auto v = string(j, path);
    if (!v) {
      return;
    }
    const auto a = S::parseAuthority(*v);
    if (!a) {
      error(path, QStringLiteral("must be a host name or address%1, without scheme or path (\"%2\")")
                      .arg(withPort ? QStringLiteral(" with an optional :port") : QString(), *v));
      return;
    }
    if (!withPort && a->port) {
      error(path, QStringLiteral("takes no port (\"%1\")").arg(*v));
      return;
    }
    out = *v;
  }

  void readUrl(const Json& j, const QString& path, QUrl& out) {
    const auto v = string(j, path);
    if (!v) {
      return;
    }
    const QUrl url(*v, QUrl::StrictMode);
    const bool schemeOk = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    const bool hostOk = isHostName(url.host()) || QHostAddress(url.host()).protocol() == QAbstractSocket::IPv6Protocol;
    if (!url.isValid() || !schemeOk || !hostOk || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty()) {
      error(path, QStringLiteral("must be an http or https address without query (\"%1\")").arg(*v));
      return;
    }
    out = url;
  }

  void readPort(const Json& j, const QString& path, std::optional<quint16>& out) {
    if (!j.is_number_integer() || j.get<long long>() < 1 || j.get<long long>() > 65535) {
      error(path, QStringLiteral("must be a port number from 1 to 65535"));
      return;
    }
    out = static_cast<quint16>(j.get<long long>());
  }

  template <std::size_t N, typename F>
  void eachKey(const Json& obj, const QString& path, const char* const (&names)[N], F&& f) {
    if (!expectObject(obj, path)) {
      return;
    }
    for (const auto& [key, value] : obj.items()) {
      const int i = indexOf(names, std::string_view(key));
      if (i < 0) {
        error(join(path, key), QStringLiteral("unknown setting"));
        continue;
      }
      f(i, value, join(path, key));
    }
  }

  void readTop(const Json& doc, S& s) {
    for (const auto& [key, value] : doc.items()) {
      const QString path = join(QString(), key);
      if (key == "environments") {
        readEnvironments(value, path, s);
      } else if (key == "hosts") {
        eachKey(value, path, kSharedHostNames, [&](int i, const Json& v, const QString& p) {
          const auto which = static_cast<S::SharedHost>(i);
          const bool withPort = which == S::SharedHost::mockServer || which == S::SharedHost::customerService ||
                                which == S::SharedHost::publicWebsite || which == S::SharedHost::documentHost ||
                                which == S::SharedHost::websiteHome || which == S::SharedHost::researchWebsite ||
                                which == S::SharedHost::researchGroupWebsite;
          readHost(v, p, withPort, s._sharedHosts[i]);
        });
      } else if (key == "values") {
        eachKey(value, path, kValueNames, [&](int i, const Json& v, const QString& p) { readValue(i, v, p, s); });
      } else if (key == "secrets") {
        eachKey(value, path, kSecretNames, [&](int i, const Json& v, const QString& p) {
          const auto text = string(v, p);
          if (!text) {
            return;
          }
          if (const auto problem = checkSecret(static_cast<S::Secret>(i), *text)) {
            error(p, *problem);
            return;
          }
          s._secrets[i] = *text;
        });
      } else if (key == "marketData") {
        readMarketData(value, path, s);
      } else if (key == "trustedCaCertificates") {
        readCas(value, path, s);
      } else {
        error(path, QStringLiteral("unknown setting"));
      }
    }
  }

  void readEnvironments(const Json& obj, const QString& path, S& s) {
    std::array<bool, 6> mockHostSet{};
    std::array<bool, 3> mockPortSet{};
    eachKey(obj, path, kEnvNames, [&](int e, const Json& env, const QString& envPath) {
      if (!expectObject(env, envPath)) {
        return;
      }
      for (const auto& [key, value] : env.items()) {
        const QString p = join(envPath, key);
        if (key == "ports") {
          eachKey(value, p, kPortNames, [&](int i, const Json& v, const QString& pp) {
            readPort(v, pp, s._ports[e][i]);
            if (e == int(S::Environment::mock)) {
              mockPortSet[i] = true;
            }
          });
          continue;
        }
        const int h = indexOf(kHostNames, std::string_view(key));
        if (h < 0) {
          error(p, QStringLiteral("unknown setting"));
          continue;
        }
        readHost(value, p, h != int(S::Host::push), s._hosts[e][h]);
        if (e == int(S::Environment::mock)) {
          mockHostSet[h] = true;
        }
      }
    });
    const int dev = int(S::Environment::dev);
    const int mock = int(S::Environment::mock);
    for (int h = 0; h < 6; ++h) {
      if (!mockHostSet[h]) {
        s._hosts[mock][h] = s._hosts[dev][h];
      }
    }
    for (int i = 0; i < 3; ++i) {
      if (!mockPortSet[i]) {
        s._ports[mock][i] = s._ports[dev][i];
      }
    }
  }

  void readValue(int i, const Json& v, const QString& p, S& s) {
    const auto text = string(v, p);
    if (!text) {
      return;
    }
    switch (static_cast<S::Value>(i)) {
      case S::Value::captchaSceneTest:
      case S::Value::captchaSceneProd:
        if (!text->isEmpty() && (text->size() != 9 || !allOf(*text, lowerOrDigit))) {
          error(p, QStringLiteral("must be 9 lower-case letters and digits"));
          return;
        }
        break;
      case S::Value::greyMarketUser:
        if (text->isEmpty()) {
          error(p, QStringLiteral("must not be empty"));
          return;
        }
        break;
      case S::Value::customerServicePhone:
      case S::Value::contactMainlandPhone:
      case S::Value::contactNightTradingPhone:
      case S::Value::contactEmail:
      case S::Value::contactAddress:
      case S::Value::contactComplaintPhone:
      case S::Value::contactComplaintEmail:
      case S::Value::complaintDocumentUrl:
        break;
      case S::Value::defaultCurrentSymbol:
      case S::Value::webViewReadyEvent:
        if (text->isEmpty()) {
          error(p, QStringLiteral("must not be empty"));
          return;
        }
        break;
      case S::Value::captchaProviderPrefix:
        if (!text->isEmpty() && (text->size() != 7 || !allOf(*text, lowerOrDigit))) {
          error(p, QStringLiteral("must be 7 lower-case letters and digits"));
          return;
        }
        break;
      case S::Value::szseInvestorEducationUrl:
        if (!text->startsWith(QStringLiteral("https://")) && !text->startsWith(QStringLiteral("http://"))) {
          error(p, QStringLiteral("must be a web address"));
          return;
        }
        break;
      case S::Value::sseInvestorEducationUrl:
        if (!text->startsWith(QStringLiteral("https://"))) {
          error(p, QStringLiteral("must be an https address"));
          return;
        }
        break;
      case S::Value::vConsoleScriptUrl:
      case S::Value::captchaProviderScriptUrl:
      case S::Value::developerTestPdfUrl:
        if (!text->isEmpty() && !text->startsWith(QStringLiteral("https://"))) {
          error(p, QStringLiteral("must be an https address"));
          return;
        }
        break;
      case S::Value::developerTestSiteUrl:
      case S::Value::developerShoppingSiteUrl:
      case S::Value::developerLocalPagesUrl:
      case S::Value::developerLocalTestUrl:
      case S::Value::developerDownloadUrl:
        if (!text->isEmpty() && !text->startsWith(QStringLiteral("https://")) &&
            !text->startsWith(QStringLiteral("http://"))) {
          error(p, QStringLiteral("must be a web address"));
          return;
        }
        break;
      case S::Value::vConsoleScriptIntegrity:
        if (!text->isEmpty() && !text->startsWith(QStringLiteral("sha256-")) &&
            !text->startsWith(QStringLiteral("sha384-")) && !text->startsWith(QStringLiteral("sha512-"))) {
          error(p, QStringLiteral("must be a subresource-integrity digest"));
          return;
        }
        break;
      case S::Value::defaultCardSymbol:
        if (!text->isEmpty() && !text->contains(u'.')) {
          error(p, QStringLiteral("must be a symbol with its market (\"00000.hk\")"));
          return;
        }
        break;
      case S::Value::defaultCardSymbolName:
        break;
      case S::Value::defaultTradeSymbol:
        if (!text->endsWith(QStringLiteral(".HK"), Qt::CaseInsensitive) || text->size() < 4) {
          error(p, QStringLiteral("must be a Hong Kong symbol (\"00700.HK\")"));
          return;
        }
        break;
      case S::Value::houseBrokerNumber:
        if (!allOf(*text, digit)) {
          error(p, QStringLiteral("must be digits"));
          return;
        }
        break;
      case S::Value::developerEntryCode:
        if (text->size() != 3 || !allOf(*text, [](char16_t c) { return c == u't' || c == u'l'; })) {
          error(p, QStringLiteral("must be three of \"t\" (tap) and \"l\" (long press)"));
          return;
        }
        break;
      case S::Value::upgradePublisherKey:
        if (!text->isEmpty() && !text->trimmed().startsWith(QStringLiteral("-----BEGIN PUBLIC KEY-----"))) {
          error(p, QStringLiteral("must be a PEM public key"));
          return;
        }
        break;
    }
    s._values[i] = *text;
  }

  void readMarketData(const Json& obj, const QString& path, S& s) {
    if (!expectObject(obj, path)) {
      return;
    }
    for (const auto& [key, value] : obj.items()) {
      const QString p = join(path, key);
      if (key == "ipoApi") {
        readUrl(value, p, s._ipoApi);
        continue;
      }
      const int tier = indexOf(kTierNames, std::string_view(key));
      if (tier < 0) {
        error(p, QStringLiteral("unknown setting"));
        continue;
      }
      if (!expectObject(value, p)) {
        continue;
      }
      for (const auto& [k, v] : value.items()) {
        const QString pp = join(p, k);
        if (k == "sockets") {
          eachKey(v, pp, kSocketNames,
                  [&](int i, const Json& x, const QString& px) { readHost(x, px, true, s._sockets[tier][i]); });
        } else if (k == "api") {
          eachKey(v, pp, kApiNames,
                  [&](int i, const Json& x, const QString& px) { readUrl(x, px, s._marketApis[tier][i]); });
        } else if (k == "greyMarket") {
          readUrl(v, pp, s._greyMarket[tier]);
        } else {
          error(pp, QStringLiteral("unknown setting"));
        }
      }
    }
  }

  void readCas(const Json& arr, const QString& path, S& s) {
    if (!arr.is_array()) {
      error(path, QStringLiteral("must be a list of PEM file paths or PEM texts"));
      return;
    }
    QList<QSslCertificate> all;
    for (std::size_t i = 0; i < arr.size(); ++i) {
      const QString p = path + QStringLiteral("[%1]").arg(i);
      const auto text = string(arr[i], p);
      if (!text) {
        continue;
      }
      QByteArray pem;
      if (text->trimmed().startsWith(QLatin1String("-----BEGIN"))) {
        pem = text->toUtf8();
      } else {
        const QString file = QDir(_baseDir).absoluteFilePath(*text);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
          error(p, QStringLiteral("cannot read \"%1\": %2").arg(file, f.errorString()));
          continue;
        }
        pem = f.readAll();
      }
      const auto certs = QSslCertificate::fromData(pem, QSsl::Pem);
      if (certs.isEmpty() || std::any_of(certs.begin(), certs.end(), [](const auto& c) { return c.isNull(); })) {
        error(p, QStringLiteral("holds no readable PEM certificate"));
        continue;
      }
      all += certs;
    }
    s._trustedCas = all;
  }

  QString _baseDir;
  QString _source;
  QStringList _errors;
  S _s = S::defaults();
};

// The reader's counterpart: every member under the name the reader takes.
class SettingsWriter final {
public:
  static QByteArray write(const S& s) {
    Json doc = Json::object();
    Json envs = Json::object();
    for (std::size_t e = 0; e < std::size(kEnvNames); ++e) {
      Json env = Json::object();
      for (std::size_t h = 0; h < std::size(kHostNames); ++h) {
        putText(env, kHostNames[h], s._hosts[e][h]);
      }
      Json ports = Json::object();
      for (std::size_t p = 0; p < std::size(kPortNames); ++p) {
        if (s._ports[e][p]) ports[kPortNames[p]] = int(*s._ports[e][p]);
      }
      if (!ports.empty()) env["ports"] = std::move(ports);
      envs[kEnvNames[e]] = std::move(env);
    }
    doc["environments"] = std::move(envs);
    doc["hosts"] = Json::object();
    for (std::size_t h = 0; h < std::size(kSharedHostNames); ++h) {
      putText(doc["hosts"], kSharedHostNames[h], s._sharedHosts[h]);
    }
    Json values = Json::object();
    for (std::size_t v = 0; v < std::size(kValueNames); ++v) {
      values[kValueNames[v]] = json::str(s._values[v]);
    }
    doc["values"] = std::move(values);
    Json market = Json::object();
    for (std::size_t t = 0; t < std::size(kTierNames); ++t) {
      Json tier = Json::object();
      tier["sockets"] = Json::object();
      for (std::size_t m = 0; m < std::size(kSocketNames); ++m) {
        putText(tier["sockets"], kSocketNames[m], s._sockets[t][m]);
      }
      tier["api"] = Json::object();
      for (std::size_t a = 0; a < std::size(kApiNames); ++a) {
        putUrl(tier["api"], kApiNames[a], s._marketApis[t][a]);
      }
      putUrl(tier, "greyMarket", s._greyMarket[t]);
      market[kTierNames[t]] = std::move(tier);
    }
    putUrl(market, "ipoApi", s._ipoApi);
    doc["marketData"] = std::move(market);
    Json secrets = Json::object();
    for (std::size_t k = 0; k < std::size(kSecretNames); ++k) {
      putText(secrets, kSecretNames[k], s._secrets[k]);
    }
    doc["secrets"] = std::move(secrets);
    Json cas = Json::array();
    for (const QSslCertificate& ca : s._trustedCas) {
      cas.push_back(Json(ca.toPem().toStdString()));
    }
    doc["trustedCaCertificates"] = std::move(cas);
    return QByteArray::fromStdString(json::dump(doc));
  }

private:
  // A member the settings never hold empty is left out when empty, so the
  // reader keeps its own value rather than refusing an empty one.
  static void putText(Json& obj, const char* key, const QString& text) {
    if (!text.isEmpty()) obj[key] = json::str(text);
  }
  static void putUrl(Json& obj, const char* key, const QUrl& url) {
    if (!url.isEmpty()) obj[key] = json::str(url.toString(QUrl::FullyEncoded));
  }
};

DeploymentSettings DeploymentSettings::defaults() {
  DeploymentSettings s;
  for (int e = 0; e < kEnvs; ++e) {
    for (int h = 0; h < 6; ++h) {
      s._hosts[e][h] = builtInHost(static_cast<Environment>(e), h);
    }
  }
  s._sharedHosts = {QStringLiteral("mock.dev.qorvi.example"), QStringLiteral("cs.qorvi.example"),
                    QStringLiteral("www.qorvi.example"),      QStringLiteral("docs.dev.qorvi.example"),
                    QStringLiteral("www.qorvi.example"),      QStringLiteral("www.example.com"),
                    QStringLiteral("qorvi.example"),          QStringLiteral("qorvi-group.example"),
                    QStringLiteral("www.qorvi.example"),      QStringLiteral("www.qorvi-group.example")};
  s._values[int(Value::greyMarketUser)] = QStringLiteral("apiuser");
  s._values[int(Value::webViewReadyEvent)] = QStringLiteral("onAppWebViewReady");
  s._values[int(Value::developerEntryCode)] = QStringLiteral("tlt");
  s._values[int(Value::defaultCurrentSymbol)] = QStringLiteral("00700.HK");
  s._values[int(Value::defaultTradeSymbol)] = QStringLiteral("00700.HK");
  // Placeholders: the operator's contact details come with the deployment.
  s._values[int(Value::contactMainlandPhone)] = QStringLiteral("+86 400 000 0000");
  s._values[int(Value::contactNightTradingPhone)] = QStringLiteral("+852 0000 0001");
  s._values[int(Value::contactEmail)] = QStringLiteral("cs@qorvi.example");
  s._values[int(Value::contactAddress)] = QStringLiteral("Hong Kong");
  s._values[int(Value::contactComplaintPhone)] = QStringLiteral("+852 0000 0002");
  s._values[int(Value::contactComplaintEmail)] = QStringLiteral("complaints@qorvi.example");
  s._values[int(Value::complaintDocumentUrl)] = QStringLiteral("https://www.qorvi.example/complaint-handling.pdf");
  s._values[int(Value::developerTestPdfUrl)] = QStringLiteral("https://docs.dev.qorvi.example/static/docs/test.pdf");
  s._values[int(Value::developerTestSiteUrl)] = QStringLiteral("https://test-site.dev.qorvi.example");
  s._values[int(Value::developerShoppingSiteUrl)] = QStringLiteral("https://shop.dev.qorvi.example");
  s._values[int(Value::developerLocalPagesUrl)] = QStringLiteral("http://localhost:3000");
  s._values[int(Value::developerLocalTestUrl)] = QStringLiteral("http://localhost:3003");
  s._values[int(Value::developerDownloadUrl)] = QStringLiteral("http://test.dev.qorvi.example:18001/xfaas-api/hkapp/download");
  s._values[int(Value::sseInvestorEducationUrl)] = QStringLiteral("https://edu.sse.com.cn/tips/risk2/");
  s._values[int(Value::szseInvestorEducationUrl)] = QStringLiteral("http://investor.szse.cn/institute/rules/index.html");
  for (int t = 0; t < 2; ++t) {
    const QString suffix = t == int(QuoteTier::prod) ? QStringLiteral(".qorvi.example") : QStringLiteral(".test.qorvi.example");
    for (int m = 0; m < 3; ++m) {
      s._sockets[t][m] = QStringLiteral("quote-%1%2").arg(QLatin1String(kSocketNames[m]), suffix);
    }
    for (int a = 0; a < 4; ++a) {
      s._marketApis[t][a] = QUrl(QStringLiteral("https://md-%1%2").arg(QLatin1String(kApiNames[a]), suffix));
    }
    s._greyMarket[t] = QUrl(QStringLiteral("https://grey%1").arg(suffix));
  }
  s._ipoApi = QUrl(QStringLiteral("https://ipo.qorvi.example/api"));
  return s;
}

DeploymentSettings::LoadResult DeploymentSettings::fromJsonText(QByteArrayView text, const QString& baseDir,
                                                                const QString& sourceName) {
  return SettingsReader(baseDir, sourceName).read(text);
}

DeploymentSettings::LoadResult DeploymentSettings::fromFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    return {defaults(), QStringLiteral("built-in defaults"),
            {QStringLiteral("%1: cannot read the settings file: %2").arg(path, f.errorString())}};
  }
  const QByteArray text = f.readAll();
  return fromJsonText(text, QFileInfo(path).absolutePath(), path);
}

QString DeploymentSettings::settingsPath() {
  const QString fromEnv = qEnvironmentVariable("QORVI_SETTINGS");
  if (!fromEnv.isEmpty()) {
    return fromEnv;
  }
  const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                    : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  return QDir(dir).filePath(QStringLiteral("qorvi-settings.json"));
}

DeploymentSettings::LoadResult DeploymentSettings::load() {
  const QString path = settingsPath();
  if (qEnvironmentVariableIsEmpty("QORVI_SETTINGS") && !QFileInfo::exists(path)) {
    return {defaults(), QStringLiteral("built-in defaults"), {}};
  }
  return fromFile(path);
}

namespace {
std::optional<DeploymentSettings>& sharedSlot() {
  static std::optional<DeploymentSettings> slot;
  return slot;
}
}  // namespace

const DeploymentSettings& DeploymentSettings::shared() {
  auto& slot = sharedSlot();
  if (!slot) {
    auto loaded = load();
    if (!loaded.errors.isEmpty()) {
      qCCritical(lcDeploymentSettings).noquote()
          << "The deployment settings were rejected; the built-in defaults apply:\n  " +
                 loaded.errors.join(QStringLiteral("\n  "));
    } else {
      qCInfo(lcDeploymentSettings).noquote() << "Deployment settings from" << loaded.source;
    }
    slot = std::move(loaded.settings);
  }
  return *slot;
}

void DeploymentSettings::setShared(DeploymentSettings settings) { sharedSlot() = std::move(settings); }

QString DeploymentSettings::host(Environment env, Host host) const { return _hosts[int(env)][int(host)]; }

QString DeploymentSettings::hostName(Environment env, Host h) const {
  const auto a = parseAuthority(host(env, h));
  return a ? a->host : QString();
}

std::optional<quint16> DeploymentSettings::fixedPort(Environment env, FixedPort port) const {
  return _ports[int(env)][int(port)];
}

QString DeploymentSettings::sharedHost(SharedHost host) const { return _sharedHosts[int(host)]; }
QString DeploymentSettings::value(Value value) const { return _values[int(value)]; }
QString DeploymentSettings::secret(Secret secret) const { return _secrets[int(secret)]; }

DeploymentSettings DeploymentSettings::withOnlySecrets(std::initializer_list<Secret> kept) const {
  DeploymentSettings copy = *this;
  copy._secrets = {};
  for (const Secret s : kept) copy._secrets[int(s)] = _secrets[int(s)];
  return copy;
}

QByteArray DeploymentSettings::toJsonText() const { return SettingsWriter::write(*this); }

QString DeploymentSettings::marketSocketHost(QuoteTier tier, MarketSocket market) const {
  return _sockets[int(tier)][int(market)];
}
QUrl DeploymentSettings::marketApiBase(QuoteTier tier, MarketApi api) const { return _marketApis[int(tier)][int(api)]; }
QUrl DeploymentSettings::greyMarketBase(QuoteTier tier) const { return _greyMarket[int(tier)]; }
QUrl DeploymentSettings::ipoApiBase() const { return _ipoApi; }

QString DeploymentSettings::name(Environment v) { return QString::fromLatin1(kEnvNames[int(v)]); }
QString DeploymentSettings::name(Host v) { return QString::fromLatin1(kHostNames[int(v)]); }
QString DeploymentSettings::name(FixedPort v) { return QString::fromLatin1(kPortNames[int(v)]); }
QString DeploymentSettings::name(QuoteTier v) { return QString::fromLatin1(kTierNames[int(v)]); }
QString DeploymentSettings::name(MarketSocket v) { return QString::fromLatin1(kSocketNames[int(v)]); }
QString DeploymentSettings::name(MarketApi v) { return QString::fromLatin1(kApiNames[int(v)]); }
QString DeploymentSettings::name(SharedHost v) { return QString::fromLatin1(kSharedHostNames[int(v)]); }
QString DeploymentSettings::name(Value v) { return QString::fromLatin1(kValueNames[int(v)]); }
QString DeploymentSettings::name(Secret v) { return QString::fromLatin1(kSecretNames[int(v)]); }

std::optional<DeploymentSettings::Environment> DeploymentSettings::environmentFromName(QStringView name) {
  const int i = indexOf(kEnvNames, name);
  return i < 0 ? std::nullopt : std::optional(static_cast<Environment>(i));
}

std::optional<DeploymentSettings::Host> DeploymentSettings::hostFromName(QStringView name) {
  const int i = indexOf(kHostNames, name);
  return i < 0 ? std::nullopt : std::optional(static_cast<Host>(i));
}

std::optional<DeploymentSettings::Secret> DeploymentSettings::secretFromName(QStringView name) {
  const int i = indexOf(kSecretNames, name);
  return i < 0 ? std::nullopt : std::optional(static_cast<Secret>(i));
}

std::optional<DeploymentSettings::Authority> DeploymentSettings::parseAuthority(QStringView text) {
  Authority a;
  QStringView rest;
  if (text.startsWith(u'[')) {
    const auto close = text.indexOf(u']');
    if (close < 0) {
      return std::nullopt;
    }
    const QString inner = text.sliced(1, close - 1).toString();
    if (QHostAddress(inner).protocol() != QAbstractSocket::IPv6Protocol) {
      return std::nullopt;
    }
    a.host = text.first(close + 1).toString();
    rest = text.sliced(close + 1);
  } else {
    const auto colon = text.indexOf(u':');
    const QStringView host = colon < 0 ? text : text.first(colon);
    if (!isHostName(host)) {
      return std::nullopt;
    }
    a.host = host.toString();
    rest = colon < 0 ? QStringView() : text.sliced(colon);
  }
  if (!rest.isEmpty()) {
    if (!rest.startsWith(u':') || rest.size() < 2 || rest.size() > 6 || !allOf(rest.sliced(1), digit)) {
      return std::nullopt;
    }
    const int port = rest.sliced(1).toInt();
    if (port < 1 || port > 65535) {
      return std::nullopt;
    }
    a.port = static_cast<quint16>(port);
  }
  return a;
}

}  // namespace qorvi::config
