// Deployment settings: every host name, port override, shared secret and extra
// trusted CA the terminal needs, read once from a JSON file at start.
//
// The file is found through the environment variable QORVI_SETTINGS, else
// "qorvi-settings.json" next to the executable. Without a file the build's
// defaults apply; they name placeholder hosts and hold no secret (every secret
// is empty). A file that fails validation is rejected as a whole: the errors
// are reported, listing every problem, and the defaults apply.
//
// File layout (every member optional; a member left out keeps its default):
//
//   {
//     "environments": {
//       "<dev|mock|sit|uat|prod>": {
//         "api": "host[:port]", "trade": "...", "web": "...", "customer": "...",
//         "ods": "...", "push": "host",            // push: the MQTT host, no port
//         "ports": { "mqtt": 18087, "qrCode": 18088, "ods": 18445 }
//       }
//     },
//     "hosts":   { "mockServer": "host[:port]", "customerService": "...", ... },
//     "values":  { "captchaSceneTest": "...", "greyMarketUser": "...", ... },
//     "marketData": {
//       "<test|prod>": {
//         "sockets": { "hk": "host[:port]", "us": "...", "hs": "..." },
//         "api": { "hk": "https://...", "us": "...", "hs": "...", "f10": "..." },
//         "greyMarket": "https://..."
//       },
//       "ipoApi": "https://.../api"
//     },
//     "secrets": { "keySalt": "...", "messageSalt": "...", ... },
//     "trustedCaCertificates": [ "ca.pem", "-----BEGIN CERTIFICATE-----..." ]  // paths from the file's folder
//   }
//
// Host values are host names or IP addresses (IPv6 in brackets) with an
// optional port, used as written wherever an address has no port of its own.
// Addresses that fix a port (MQTT 18087/8001, the QR-code pages on plain HTTP
// 18088, the ODS pages 18445/18446) take only the host part and the port from
// "ports" when it is given, else the port they fix. The mock server's port
// comes with its own value (3000 when it has none). Whatever "mock" leaves out
// it takes from "dev", key by key.
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <initializer_list>
#include <optional>

namespace qorvi::config {

struct SettingsLoadResult;

class DeploymentSettings final {
public:
  // In the order of the application's server environments.
  enum class Environment { dev, mock, sit, uat, prod };
  enum class Host { api, trade, web, push, customer, ods };
  // Ports that the addresses would otherwise fix.
  enum class FixedPort { mqtt, qrCode, ods };
  // Market-data servers come as a test and a production set.
  enum class QuoteTier { test, prod };
  enum class MarketSocket { hk, us, hs };
  enum class MarketApi { hk, us, hs, f10 };
  // Environment-independent hosts.
  enum class SharedHost {
    mockServer,
    customerService,
    publicWebsite,
    documentHost,
    websiteHome,
    connectivityProbe,
    appDomain,
    groupDomain,
    // The research pages: the broker's public site and its mainland group's site.
    researchWebsite,
    researchGroupWebsite
  };
  // Plain configuration values that are not secret. The contact* values are
  // the operator's contact details on the contact-us page (telephone numbers
  // as shown; their links are made from the digits).
  enum class Value {
    captchaSceneTest,
    captchaSceneProd,
    customerServicePhone,
    greyMarketUser,
    // The event broker pages wait for at each load end ("onAppWebViewReady").
    webViewReadyEvent,
    // The in-page debugging console outside production: an https script
    // address and its subresource-integrity digest ("sha384-…"); none by default.
    vConsoleScriptUrl,
    vConsoleScriptIntegrity,
    contactMainlandPhone,
    contactNightTradingPhone,
    contactEmail,
    contactAddress,
    contactComplaintPhone,
    contactComplaintEmail,
    complaintDocumentUrl,
    // The house's own broker number in the broker queues (digits); none by default.
    houseBrokerNumber,
    // The side bar's hidden developer entry: three inputs on the logo, "t"
    // a tap and "l" a long press (outside production only).
    developerEntryCode,
    // The publisher's RSA public key (PEM) that a downloaded installer
    // package's detached signature must verify with; none by default, and
    // without it no package is ever opened.
    upgradePublisherKey,
    // The slider captcha provider: the identity prefix it assigned (7 lower-case
    // letters and digits) and the https address of its script; none by default.
    captchaProviderPrefix,
    captchaProviderScriptUrl,
    // The security every window shows before the user picks one (a symbol
    // such as "00700.HK"); never empty.
    defaultCurrentSymbol,
    // The two mainland exchanges' investor-education pages that the B-share
    // risk notice links to: Shanghai's is https, Shenzhen's may be plain http.
    sseInvestorEducationUrl,
    szseInvestorEducationUrl,
    // The broker's own listed security that the workspace's built-in
    // templates and new cards show (a symbol such as "00000.hk") and its
    // display name; none by default (the cards then take defaultCurrentSymbol).
    defaultCardSymbol,
    defaultCardSymbolName,
    // The https address of the PDF the developer options open in the PDF viewer.
    developerTestPdfUrl,
    // The Hong Kong security the trade page's order entry and order book
    // show while the current security cannot be traded (an index, a plate,
    // a grey-market item); never empty.
    defaultTradeSymbol,
    // The developer tools' test addresses (developer builds; a production
    // deployment names none): an outside test site, an outside shopping
    // site, the local development server of the general pages
    // (scheme://host:port, port 3000 by default), the local test server of
    // the pop-up pages (port 3003) and the test edition's download address.
    developerTestSiteUrl,
    developerShoppingSiteUrl,
    developerLocalPagesUrl,
    developerLocalTestUrl,
    developerDownloadUrl
  };
  // Shared with the broker's servers; never logged.
  enum class Secret {
    keySalt,
    messageSalt,
    passwordPublicKey,
    quotePassword,
    statisticsKey,
    pushPasswordSalt,
    templateKey,
    greyMarketPasswordTest,
    greyMarketPasswordProd
  };

  using LoadResult = SettingsLoadResult;

  // The build's defaults: placeholder hosts, no secrets, no extra CA.
  [[nodiscard]] static DeploymentSettings defaults();

  // Relative CA paths resolve against baseDir; sourceName prefixes error lines.
  [[nodiscard]] static LoadResult fromJsonText(QByteArrayView text, const QString& baseDir,
                                               const QString& sourceName);
  [[nodiscard]] static LoadResult fromFile(const QString& path);

  // QORVI_SETTINGS when set, else qorvi-settings.json in the application directory.
  [[nodiscard]] static QString settingsPath();
  // Reads settingsPath(). A missing default file is not an error; a missing
  // file that QORVI_SETTINGS names is.
  [[nodiscard]] static LoadResult load();

  // The settings of this process: loaded on first use (errors are logged),
  // or whatever setShared installed.
  [[nodiscard]] static const DeploymentSettings& shared();
  static void setShared(DeploymentSettings settings);

  [[nodiscard]] QString host(Environment env, Host host) const;
  // The host part of host(env, h), without any port.
  [[nodiscard]] QString hostName(Environment env, Host host) const;
  [[nodiscard]] std::optional<quint16> fixedPort(Environment env, FixedPort port) const;
  [[nodiscard]] QString sharedHost(SharedHost host) const;
  [[nodiscard]] QString value(Value value) const;
  [[nodiscard]] QString secret(Secret secret) const;
  // A copy that holds only the given secrets, every other one empty: what a
  // process that needs no more keeps.
  [[nodiscard]] DeploymentSettings withOnlySecrets(std::initializer_list<Secret> kept) const;
  // These settings as the file's text, every member written out and the
  // trusted CAs as PEM texts: reading it back gives settings equal to these,
  // whatever folder it is read from. Empty secrets are left out.
  [[nodiscard]] QByteArray toJsonText() const;

  bool operator==(const DeploymentSettings& other) const = default;

  [[nodiscard]] QString marketSocketHost(QuoteTier tier, MarketSocket market) const;
  [[nodiscard]] QUrl marketApiBase(QuoteTier tier, MarketApi api) const;
  [[nodiscard]] QUrl greyMarketBase(QuoteTier tier) const;
  [[nodiscard]] QUrl ipoApiBase() const;

  [[nodiscard]] const QList<QSslCertificate>& trustedCaCertificates() const { return _trustedCas; }

  // Names as they appear in the file.
  [[nodiscard]] static QString name(Environment env);
  [[nodiscard]] static QString name(Host host);
  [[nodiscard]] static QString name(FixedPort port);
  [[nodiscard]] static QString name(QuoteTier tier);
  [[nodiscard]] static QString name(MarketSocket market);
  [[nodiscard]] static QString name(MarketApi api);
  [[nodiscard]] static QString name(SharedHost host);
  [[nodiscard]] static QString name(Value value);
  [[nodiscard]] static QString name(Secret secret);
  [[nodiscard]] static std::optional<Environment> environmentFromName(QStringView name);
  [[nodiscard]] static std::optional<Host> hostFromName(QStringView name);
  [[nodiscard]] static std::optional<Secret> secretFromName(QStringView name);

  // "host" or "host:port" (IPv6 in brackets); splits it, nullopt when malformed.
  struct Authority {
    QString host;
    std::optional<quint16> port;
  };
  [[nodiscard]] static std::optional<Authority> parseAuthority(QStringView text);

private:
  DeploymentSettings() = default;
  friend class SettingsReader;
  friend class SettingsWriter;

  static constexpr int kEnvs = 5;
  std::array<std::array<QString, 6>, kEnvs> _hosts;
  std::array<std::array<std::optional<quint16>, 3>, kEnvs> _ports;
  std::array<QString, 10> _sharedHosts;
  std::array<QString, 31> _values;
  std::array<QString, 9> _secrets;
  std::array<std::array<QString, 3>, 2> _sockets;
  std::array<std::array<QUrl, 4>, 2> _marketApis;
  std::array<QUrl, 2> _greyMarket;
  QUrl _ipoApi;
  QList<QSslCertificate> _trustedCas;
};

struct SettingsLoadResult {
  DeploymentSettings settings;
  // Where the values came from: the file path, or "built-in defaults".
  QString source;
  // Empty when the file was read; else one line per problem (the defaults apply).
  QStringList errors;
};

}  // namespace qorvi::config
