#include "app/config/deployment_settings.h"

#include "json/json.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using qorvi::Json;
using qorvi::config::DeploymentSettings;
using Env = DeploymentSettings::Environment;
using Host = DeploymentSettings::Host;
using Secret = DeploymentSettings::Secret;

namespace {

// Public halves only: RSA public keys (1024 and 2048 bits) and a self-signed
// certificate. No private key is kept anywhere in the tree.
const char* kPublicKey1024 =
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQC18XCATIgK3L19bVQMxXo6fZrLM0o6ZNe6rv+PKWLiUPOGh4l2+sdEGaPO0lnDaRowRaK4dyLT"
    "ilSvhxgTTM8oZzqwywAy4IWREnDutTAWlpRwMpAQFEDYDSNznTzPnke05VQwSrx9qBTETJzKxUvF+YVdN4wf+5IG7/bj0CP9BwIDAQAB";
const char* kPublicKey2048 =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAq413ZctQtEzu3+a1IAxs/5DzMW+gt7spXQLFebHacp9kuMrQvElOayfDWL3/eokiIhQy"
    "uc/qB7ZRg+6O6MpNHWya0HLp5O5FJXjwx2LSDiYgj+u18/bJB/DjikSf8umxiFreftITNrEI7maOYIQtix9zg0qR955ynsob8E4/Km5tJD9eHM/i"
    "256z8TIGT5i+CB/pw2FaEoauxkLThcz0uU53UfDrgMsCBU0yl6jMxKcAgw/LO6zF2iqfCT9cAPE2IUtdXnR0xk/p5V+2N9Mkg2piYJknzmFslCbT"
    "s4wbgTrAyOa/eVefHsKWs1d1M5KKy7DXKQL/0Li3Ld/klFayswIDAQAB";
const char* kCaPem =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBgDCCASWgAwIBAgIUZRMgkO5HyqmCn0ncJnexUcQQaP8wCgYIKoZIzj0EAwIw\n"
    "FTETMBEGA1UEAwwKZml4dHVyZS1jYTAeFw0yNjEyMTYwMzIwMjdaFw0zNjEyMTMw\n"
    "MzIwMjdaMBUxEzARBgNVBAMMCmZpeHR1cmUtY2EwWTATBgcqhkjOPQIBBggqhkjO\n"
    "PQMBBwNCAATvD5ZyDBtzIT7XYZQF/RwscWXyb6szwtV90TmHSoS324JuLmAiyAv1\n"
    "DtPQsVP5ANMVBtRZJ9qLWtd5mk4Hfai5o1MwUTAdBgNVHQ4EFgQUqPx/GY8eovYe\n"
    "1bEAoB8IUzlvbCYwHwYDVR0jBBgwFoAUqPx/GY8eovYe1bEAoB8IUzlvbCYwDwYD\n"
    "VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNJADBGAiEA564OI/gr27qFGz5Vjvoa\n"
    "xs0I7hJy6F30UJ/TkcnZWKYCIQCTYOKa+VEywu60CDRne6Kqe70AbsmXS4ouyctk\n"
    "OD9flQ==\n"
    "-----END CERTIFICATE-----\n";

DeploymentSettings::LoadResult read(const Json& doc, const QString& baseDir = QDir::tempPath()) {
  return DeploymentSettings::fromJsonText(qorvi::json::toBytes(doc), baseDir, QStringLiteral("test.json"));
}

DeploymentSettings::LoadResult readText(const char* text) {
  return DeploymentSettings::fromJsonText(QByteArray(text), QDir::tempPath(), QStringLiteral("test.json"));
}

void expectDefaults(const DeploymentSettings& s) {
  const auto d = DeploymentSettings::defaults();
  for (int e = 0; e < 5; ++e) {
    for (int h = 0; h < 6; ++h) {
      EXPECT_EQ(s.host(Env(e), Host(h)), d.host(Env(e), Host(h)));
    }
  }
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(s.secret(Secret(k)), d.secret(Secret(k)));
  }
  EXPECT_TRUE(s.trustedCaCertificates().isEmpty());
}

}  // namespace

TEST(DeploymentSettingsTest, DefaultsNameEveryHostAndHoldNoSecret) {
  const auto s = DeploymentSettings::defaults();
  for (int e = 0; e < 5; ++e) {
    for (int h = 0; h < 6; ++h) {
      EXPECT_FALSE(s.host(Env(e), Host(h)).isEmpty());
      EXPECT_TRUE(DeploymentSettings::parseAuthority(s.host(Env(e), Host(h))).has_value());
    }
  }
  for (int k = 0; k < 9; ++k) {
    EXPECT_TRUE(s.secret(Secret(k)).isEmpty()) << DeploymentSettings::name(Secret(k)).toStdString();
  }
  EXPECT_EQ(s.host(Env::mock, Host::api), s.host(Env::dev, Host::api));
  EXPECT_NE(s.host(Env::prod, Host::api), s.host(Env::uat, Host::api));
  EXPECT_EQ(s.value(DeploymentSettings::Value::greyMarketUser), QStringLiteral("apiuser"));
  EXPECT_EQ(s.value(DeploymentSettings::Value::webViewReadyEvent), QStringLiteral("onAppWebViewReady"));
  EXPECT_EQ(s.value(DeploymentSettings::Value::developerEntryCode), QStringLiteral("tlt"));
  EXPECT_EQ(s.value(DeploymentSettings::Value::defaultCurrentSymbol), QStringLiteral("00700.HK"));
  EXPECT_EQ(s.value(DeploymentSettings::Value::defaultTradeSymbol), QStringLiteral("00700.HK"));
  EXPECT_EQ(s.value(DeploymentSettings::Value::vConsoleScriptUrl), QString());
  EXPECT_EQ(QUrl(s.value(DeploymentSettings::Value::sseInvestorEducationUrl)).path(), QStringLiteral("/tips/risk2/"));
  EXPECT_EQ(QUrl(s.value(DeploymentSettings::Value::szseInvestorEducationUrl)).scheme(), QStringLiteral("http"));
  EXPECT_TRUE(s.ipoApiBase().path().endsWith(QStringLiteral("/api")));
}

Json fullFile() {
  return {
      {"environments",
       {{"dev",
         {{"api", "api.dev.broker.test:8443"},
          {"trade", "trade.dev.broker.test"},
          {"push", "push.dev.broker.test"},
          {"ports", {{"mqtt", 1883}, {"qrCode", 18088}}}}},
        {"mock", {{"trade", "trade.mock.broker.test"}}},
        {"prod", {{"api", "[::1]:9443"}, {"ods", "10.1.2.3"}}}}},
      {"hosts", {{"mockServer", "mock.broker.test:3000"}, {"connectivityProbe", "probe.broker.test"}}},
      {"values", {{"captchaSceneTest", "abc123xyz"}, {"customerServicePhone", "+852 2222 3333"}}},
      {"marketData",
       {{"test", {{"sockets", {{"hk", "quote-hk.test:9001"}}}, {"api", {{"us", "https://md-us.test/base"}}}}},
        {"prod", {{"greyMarket", "https://grey.prod.test"}}},
        {"ipoApi", "https://ipo.broker.test/api"}}},
      {"secrets",
       {{"keySalt", "0123456789abcdefghij"},
        {"messageSalt", "0123456789abcdefghijklmnopq"},
        {"passwordPublicKey", kPublicKey1024},
        {"quotePassword", "123456"},
        {"statisticsKey", "0123456789abcdefghijklm"},
        {"pushPasswordSalt", "0123456789abcdefghijklmnopqrstuV"},
        {"templateKey", "0123456789abcdefghijklmnopqrstuv"},
        {"greyMarketPasswordTest", "Ab123456"},
        {"greyMarketPasswordProd", "ABCDE123456"}}},
      {"trustedCaCertificates", {kCaPem}},
  };
}

TEST(DeploymentSettingsTest, ReadsAFullFileAndLetsMockFallBackToDevHostByHost) {
  const auto r = read(fullFile());
  ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
  const auto& s = r.settings;
  EXPECT_EQ(r.source, QStringLiteral("test.json"));
  EXPECT_EQ(s.host(Env::dev, Host::api), QStringLiteral("api.dev.broker.test:8443"));
  EXPECT_EQ(s.hostName(Env::dev, Host::api), QStringLiteral("api.dev.broker.test"));
  EXPECT_EQ(s.host(Env::prod, Host::api), QStringLiteral("[::1]:9443"));
  EXPECT_EQ(s.host(Env::prod, Host::ods), QStringLiteral("10.1.2.3"));
  // mock: its own trade host, dev's api host from the file, dev's default for the rest.
  EXPECT_EQ(s.host(Env::mock, Host::trade), QStringLiteral("trade.mock.broker.test"));
  EXPECT_EQ(s.host(Env::mock, Host::api), QStringLiteral("api.dev.broker.test:8443"));
  EXPECT_EQ(s.host(Env::mock, Host::web), DeploymentSettings::defaults().host(Env::dev, Host::web));
  EXPECT_EQ(s.fixedPort(Env::mock, DeploymentSettings::FixedPort::mqtt), std::optional<quint16>(1883));
  EXPECT_EQ(s.fixedPort(Env::dev, DeploymentSettings::FixedPort::qrCode), std::optional<quint16>(18088));
  EXPECT_FALSE(s.fixedPort(Env::dev, DeploymentSettings::FixedPort::ods).has_value());
  // Untouched keys keep their defaults.
  EXPECT_EQ(s.host(Env::uat, Host::web), DeploymentSettings::defaults().host(Env::uat, Host::web));
  EXPECT_EQ(s.sharedHost(DeploymentSettings::SharedHost::mockServer), QStringLiteral("mock.broker.test:3000"));
  EXPECT_EQ(s.value(DeploymentSettings::Value::captchaSceneTest), QStringLiteral("abc123xyz"));
  EXPECT_EQ(s.marketSocketHost(DeploymentSettings::QuoteTier::test, DeploymentSettings::MarketSocket::hk),
            QStringLiteral("quote-hk.test:9001"));
  EXPECT_EQ(s.marketApiBase(DeploymentSettings::QuoteTier::test, DeploymentSettings::MarketApi::us),
            QUrl(QStringLiteral("https://md-us.test/base")));
  EXPECT_EQ(s.greyMarketBase(DeploymentSettings::QuoteTier::prod), QUrl(QStringLiteral("https://grey.prod.test")));
  EXPECT_EQ(s.ipoApiBase(), QUrl(QStringLiteral("https://ipo.broker.test/api")));
  EXPECT_EQ(s.secret(Secret::quotePassword), QStringLiteral("123456"));
  EXPECT_EQ(s.secret(Secret::passwordPublicKey), QString::fromLatin1(kPublicKey1024));
  ASSERT_EQ(s.trustedCaCertificates().size(), 1);
  EXPECT_TRUE(s.trustedCaCertificates().front().subjectInfo(QSslCertificate::CommonName).contains(QStringLiteral("fixture-ca")));
}

TEST(DeploymentSettingsTest, RejectsABrokenFileAsAWholeAndNamesEachProblem) {
  struct Case {
    const char* name;
    Json doc;
    const char* where;  // expected in the error text
  };
  const Case cases[] = {
      {"unknown top-level key", {{"hostz", Json::object()}}, "hostz: unknown setting"},
      {"unknown environment", {{"environments", {{"staging", Json::object()}}}}, "environments.staging"},
      {"unknown host key", {{"environments", {{"dev", {{"tarde", "x.test"}}}}}}, "environments.dev.tarde"},
      {"host with scheme", {{"environments", {{"dev", {{"api", "https://api.test"}}}}}}, "environments.dev.api"},
      {"host with blank", {{"environments", {{"dev", {{"web", "web .test"}}}}}}, "environments.dev.web"},
      {"port out of range", {{"environments", {{"dev", {{"api", "api.test:70000"}}}}}}, "environments.dev.api"},
      {"empty host", {{"environments", {{"uat", {{"trade", ""}}}}}}, "environments.uat.trade"},
      {"push host with port", {{"environments", {{"prod", {{"push", "push.test:1883"}}}}}}, "environments.prod.push"},
      {"host as number", {{"environments", {{"dev", {{"api", 5}}}}}}, "must be a text"},
      {"fixed port zero", {{"environments", {{"dev", {{"ports", {{"mqtt", 0}}}}}}}}, "environments.dev.ports.mqtt"},
      {"fixed port as text", {{"environments", {{"dev", {{"ports", {{"ods", "18445"}}}}}}}}, "ports.ods"},
      {"market api not http", {{"marketData", {{"test", {{"api", {{"hk", "ftp://md.test"}}}}}}}}, "marketData.test.api.hk"},
      {"market api with query", {{"marketData", {{"prod", {{"api", {{"hs", "https://md.test/?a=1"}}}}}}}}, "api.hs"},
      {"ipo api relative", {{"marketData", {{"ipoApi", "/api"}}}}, "marketData.ipoApi"},
      {"captcha scene", {{"values", {{"captchaSceneProd", "ABC"}}}}, "values.captchaSceneProd"},
      {"captcha provider prefix", {{"values", {{"captchaProviderPrefix", "abc12"}}}}, "values.captchaProviderPrefix"},
      {"captcha provider script over http", {{"values", {{"captchaProviderScriptUrl", "http://cdn.test/c.js"}}}},
       "values.captchaProviderScriptUrl"},
      {"empty page-ready event", {{"values", {{"webViewReadyEvent", ""}}}}, "values.webViewReadyEvent"},
      {"empty default security", {{"values", {{"defaultCurrentSymbol", ""}}}}, "values.defaultCurrentSymbol"},
      {"default trade security outside Hong Kong", {{"values", {{"defaultTradeSymbol", "AAPL.US"}}}},
       "values.defaultTradeSymbol"},
      {"Shanghai education page over http", {{"values", {{"sseInvestorEducationUrl", "http://edu.test/tips/risk2/"}}}},
       "values.sseInvestorEducationUrl"},
      {"Shenzhen education page not a web address", {{"values", {{"szseInvestorEducationUrl", "ftp://x.test/"}}}},
       "values.szseInvestorEducationUrl"},
      {"console script over http", {{"values", {{"vConsoleScriptUrl", "http://cdn.test/vconsole.js"}}}},
       "values.vConsoleScriptUrl"},
      {"console digest not SRI", {{"values", {{"vConsoleScriptIntegrity", "md5-abc"}}}}, "values.vConsoleScriptIntegrity"},
      {"developer entry code of other inputs", {{"values", {{"developerEntryCode", "tx"}}}}, "values.developerEntryCode"},
      {"publisher key not a PEM public key", {{"values", {{"upgradePublisherKey", "-----BEGIN PRIVATE KEY-----"}}}},
       "values.upgradePublisherKey"},
      {"CA list not a list", {{"trustedCaCertificates", "ca.pem"}}, "trustedCaCertificates"},
      {"CA file missing", {{"trustedCaCertificates", {"no-such-ca.pem"}}}, "trustedCaCertificates[0]"},
      {"CA text garbage", {{"trustedCaCertificates", {"-----BEGIN CERTIFICATE-----\nxx\n-----END CERTIFICATE-----"}}},
       "trustedCaCertificates[0]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = read(c.doc);
    ASSERT_EQ(r.errors.size(), 1) << r.errors.join(u'\n').toStdString();
    EXPECT_TRUE(r.errors.front().startsWith(QStringLiteral("test.json: "))) << r.errors.front().toStdString();
    EXPECT_TRUE(r.errors.front().contains(QLatin1String(c.where))) << r.errors.front().toStdString();
    EXPECT_EQ(r.source, QStringLiteral("built-in defaults"));
    expectDefaults(r.settings);
  }
  for (const char* text : {"{\"environments\": ", "[1, 2]", ""}) {
    const auto r = readText(text);
    EXPECT_EQ(r.errors.size(), 1) << text;
    expectDefaults(r.settings);
  }
}

TEST(DeploymentSettingsTest, ListsEveryProblemOfOneFile) {
  const Json doc = {{"environments", {{"dev", {{"api", "bad host"}, {"trade", 1}}}}},
                    {"secrets", {{"quotePassword", "12"}}},
                    {"extra", true}};
  const auto r = read(doc);
  EXPECT_EQ(r.errors.size(), 4) << r.errors.join(u'\n').toStdString();
  expectDefaults(r.settings);
}

TEST(DeploymentSettingsTest, ChecksSecretFormatsWithoutRepeatingTheirValues) {
  struct Case {
    const char* key;
    std::string value;
    bool ok;
  };
  const Case cases[] = {
      {"keySalt", "0123456789abcdefghij", true},
      {"keySalt", "0123456789abcdefghijX", false},
      {"keySalt", "0123456789abcdefghi\t", false},
      {"messageSalt", "too-short-message-salt", false},
      {"statisticsKey", "0123456789abcdefghijklm", true},
      {"statisticsKey", "0123456789abcdefghijkl", false},
      {"quotePassword", "12345a", false},
      {"quotePassword", "000000", true},
      {"pushPasswordSalt", "0123456789abcdefghijklmnopqrstu-", false},
      {"templateKey", "0123456789abcdefghijklmnopqrstuv", true},
      {"greyMarketPasswordTest", "ab123456", false},
      {"greyMarketPasswordTest", "Zq654321", true},
      {"greyMarketPasswordProd", "ABCD1234567", false},
      {"passwordPublicKey", kPublicKey1024, true},
      {"passwordPublicKey", kPublicKey2048, false},
      {"passwordPublicKey", "bm90IGEga2V5IGF0IGFsbA==", false},
      {"passwordPublicKey", "%%%not-base64%%%", false},
      {"keySalt", "", true},  // empty: not configured
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    const auto r = read({{"secrets", {{c.key, c.value}}}});
    EXPECT_EQ(r.errors.isEmpty(), c.ok) << r.errors.join(u'\n').toStdString();
    if (c.ok) {
      EXPECT_EQ(r.settings.secret(*DeploymentSettings::secretFromName(QString::fromLatin1(c.key))),
                QString::fromStdString(c.value));
    } else if (c.value.size() > 4) {
      EXPECT_FALSE(r.errors.join(u'\n').contains(QString::fromStdString(c.value)));
    }
  }
}

// What the main window hands a sub-window is this text: it reads back equal
// from any folder, and a copy that keeps some secrets carries no other.
TEST(DeploymentSettingsTest, WritesTextThatReadsBackEqualAndHoldsOnlyTheKeptSecrets) {
  const auto full = read(fullFile());
  ASSERT_TRUE(full.errors.isEmpty());
  for (const DeploymentSettings& settings : {full.settings, DeploymentSettings::defaults()}) {
    const auto back = DeploymentSettings::fromJsonText(settings.toJsonText(), QStringLiteral("/nonexistent"),
                                                       QStringLiteral("written"));
    ASSERT_TRUE(back.errors.isEmpty()) << back.errors.join(u'\n').toStdString();
    EXPECT_TRUE(back.settings == settings);
  }
  EXPECT_FALSE(full.settings == DeploymentSettings::defaults());

  const QByteArray kept =
      full.settings.withOnlySecrets({Secret::keySalt, Secret::messageSalt, Secret::passwordPublicKey}).toJsonText();
  for (const Secret gone : {Secret::quotePassword, Secret::statisticsKey, Secret::pushPasswordSalt, Secret::templateKey,
                            Secret::greyMarketPasswordTest, Secret::greyMarketPasswordProd}) {
    // Quoted: the fixture's salts share their digits.
    EXPECT_FALSE(kept.contains('"' + full.settings.secret(gone).toUtf8() + '"'))
        << DeploymentSettings::name(gone).toStdString();
  }
  EXPECT_TRUE(kept.contains('"' + full.settings.secret(Secret::messageSalt).toUtf8() + '"'));
}

TEST(DeploymentSettingsTest, ResolvesCaPathsAgainstTheSettingsFile) {
  qorvi::test::TempDir dir;
  QDir().mkpath(dir.file(QStringLiteral("certs")));
  QFile ca(dir.file(QStringLiteral("certs/ca.pem")));
  ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
  ca.write(kCaPem);
  ca.close();
  QFile settings(dir.file(QStringLiteral("qorvi-settings.json")));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write(R"({"trustedCaCertificates": ["certs/ca.pem"]})");
  settings.close();

  const auto r = DeploymentSettings::fromFile(settings.fileName());
  ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
  EXPECT_EQ(r.settings.trustedCaCertificates().size(), 1);
  EXPECT_EQ(r.source, settings.fileName());
}

TEST(DeploymentSettingsTest, FindsTheFileThroughTheEnvironmentOrNextToTheProgram) {
  qorvi::test::TempDir dir;
  const QByteArray saved = qgetenv("QORVI_SETTINGS");

  qunsetenv("QORVI_SETTINGS");
  EXPECT_EQ(DeploymentSettings::settingsPath(),
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qorvi-settings.json")));

  // A file the variable names must exist.
  const QString missing = dir.file(QStringLiteral("missing.json"));
  qputenv("QORVI_SETTINGS", missing.toUtf8());
  auto r = DeploymentSettings::load();
  ASSERT_EQ(r.errors.size(), 1);
  EXPECT_TRUE(r.errors.front().contains(missing));
  expectDefaults(r.settings);

  QFile file(dir.file(QStringLiteral("s.json")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"environments": {"sit": {"api": "api.sit.broker.test"}}})");
  file.close();
  qputenv("QORVI_SETTINGS", file.fileName().toUtf8());
  r = DeploymentSettings::load();
  EXPECT_TRUE(r.errors.isEmpty());
  EXPECT_EQ(r.settings.host(Env::sit, Host::api), QStringLiteral("api.sit.broker.test"));

  if (saved.isNull()) {
    qunsetenv("QORVI_SETTINGS");
  } else {
    qputenv("QORVI_SETTINGS", saved);
  }
}

TEST(DeploymentSettingsTest, SharedSettingsCanBeReplacedAtStart) {
  auto r = read({{"environments", {{"prod", {{"api", "api.installed.test"}}}}}});
  ASSERT_TRUE(r.errors.isEmpty());
  DeploymentSettings::setShared(r.settings);
  EXPECT_EQ(DeploymentSettings::shared().host(Env::prod, Host::api), QStringLiteral("api.installed.test"));
  DeploymentSettings::setShared(DeploymentSettings::defaults());
}

TEST(DeploymentSettingsTest, ParsesAuthorities) {
  struct Case {
    const char* text;
    const char* host;  // nullptr: rejected
    int port;          // -1: none
  };
  const Case cases[] = {
      {"api.broker.test", "api.broker.test", -1},
      {"api.broker.test:443", "api.broker.test", 443},
      {"127.0.0.1:65535", "127.0.0.1", 65535},
      {"[::1]:8443", "[::1]", 8443},
      {"localhost", "localhost", -1},
      {"api.broker.test:0", nullptr, 0},
      {"api.broker.test:", nullptr, 0},
      {"api.broker.test:80:90", nullptr, 0},
      {"https://api.broker.test", nullptr, 0},
      {"api.broker.test/path", nullptr, 0},
      {"user@api.broker.test", nullptr, 0},
      {"-bad.test", nullptr, 0},
      {"999.1.1.1", nullptr, 0},
      {"host_name.test", "host_name.test", -1},
      {"[::1", nullptr, 0},
      {"", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto a = DeploymentSettings::parseAuthority(QString::fromLatin1(c.text));
    ASSERT_EQ(a.has_value(), c.host != nullptr);
    if (a) {
      EXPECT_EQ(a->host, QString::fromLatin1(c.host));
      EXPECT_EQ(a->port ? int(*a->port) : -1, c.port);
    }
  }
}
