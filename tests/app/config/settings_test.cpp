// Environment and host settings: every address in every environment, the
// developer tools' switches, and what follows a switch and what does not.
#include "app/config/deployment_settings.h"
#include "app/config/push_endpoint.h"
#include "app/config/settings.h"
#include "app/config/web_settings.h"
#include "app/providers/l10n/l10n_config_texts.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::config;

// Every host apart, so a test can tell which environment's host an address took.
constexpr char kDeployment[] = R"({
  "environments": {
    "dev":  {"api": "api.dev.t", "trade": "trade.dev.t", "web": "web.dev.t", "push": "push.dev.t", "ods": "ods.dev.t"},
    "sit":  {"api": "api.sit.t", "trade": "trade.sit.t", "web": "web.sit.t", "push": "push.sit.t"},
    "uat":  {"api": "api.uat.t", "trade": "trade.uat.t", "web": "web.uat.t", "push": "push.uat.t",
             "customer": "cust.uat.t", "ods": "ods.uat.t"},
    "prod": {"api": "api.prod.t:8443", "trade": "trade.prod.t", "web": "web.prod.t", "push": "push.prod.t",
             "customer": "cust.prod.t", "ods": "ods.prod.t"}
  },
  "hosts": {"mockServer": "mock.t", "customerService": "cs.t"},
  "values": {"captchaSceneTest": "test12345", "captchaSceneProd": "prod12345"}
})";

DeploymentSettings load(const char* text) {
  auto loaded = DeploymentSettings::fromJsonText(QByteArray(text), QString(), QStringLiteral("test"));
  EXPECT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
  return loaded.settings;
}

class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    DeploymentSettings::setShared(load(kDeployment));
    // The names come from the catalogue, as the application's root installs them.
    l10n::installConfigTexts();
  }
  void TearDown() override {
    Settings::setEnv(CURRENT_ENV);
    Settings::setUseLocalGeneralPages(false);
    Settings::setAccountCardClickBehavior(AccountCardClickBehavior::ShowDetail);
    DeploymentSettings::setShared(DeploymentSettings::defaults());
  }
};

struct Expected {
  Env env;
  const char* baseUrl;
  const char* tradeBaseUrl;
  const char* generalWebUrl;
  const char* qrCodeLoginUrl;
  const char* reportUrl;
  const char* crpqUrl;
  const char* fundIoUrl;
  const char* captcha;
  const char* suffix;
  const char* desc;
  bool prod;
  const char* staticBase;
  const char* ods;
  const char* mqttHost;
  quint16 mqttPort;
};

TEST_F(SettingsTest, EveryAddressInEveryEnvironment) {
  const Expected table[] = {
      {Env::dev, "https://api.dev.t", "https://trade.dev.t", "https://web.dev.t/static/general",
       "https://web.dev.t/static/pages/", "https://web.sit.t/pclogs", "https://cust.uat.t/fund-trading",
       "https://cust.uat.t/fundio", "test12345", "dev", "开发环境", false, "https://web.dev.t/static",
       "https://ods.dev.t:18445/mobile/#/", "push.dev.t", 18087},
      // mock: the dev address everywhere but the API base.
      {Env::mock, "http://mock.t:3000/mock/67", "https://trade.dev.t", "https://web.dev.t/static/general",
       "https://web.dev.t/static/pages/", "https://web.sit.t/pclogs", "https://cust.uat.t/fund-trading",
       "https://cust.uat.t/fundio", "test12345", "mock", "模拟环境", false, "https://web.dev.t/static",
       "https://ods.dev.t:18445/mobile/#/", "push.dev.t", 18087},
      // sit: plain-HTTP QR pages, its own statistics host, uat's ODS host on 18446.
      {Env::sit, "https://api.sit.t", "https://trade.sit.t", "https://web.sit.t/static/general",
       "https://web.sit.t:18088/static/pages/", "https://web.sit.t/pclogs", "https://cust.uat.t/fund-trading",
       "https://cust.uat.t/fundio", "test12345", "sit", "SI环境", false, "https://web.sit.t/static",
       "https://ods.uat.t:18446/mobile/#/", "push.sit.t", 18087},
      {Env::uat, "https://api.uat.t", "https://trade.uat.t", "https://web.uat.t/static/general",
       "https://web.uat.t:18088/static/pages/", "https://web.uat.t/pclogs", "https://cust.uat.t/fund-trading",
       "https://cust.uat.t/fundio", "test12345", "uat", "UAT环境", false, "https://web.uat.t/static",
       "https://ods.uat.t:18446/mobile/#/", "push.uat.t", 18087},
      // prod: pushes from the API host's name, on 8001.
      {Env::prod, "https://api.prod.t:8443", "https://trade.prod.t", "https://web.prod.t/static/general",
       "https://web.prod.t/static/pages/", "https://web.prod.t/pclogs", "https://cust.prod.t/fund-trading",
       "https://cust.prod.t/fundio", "prod12345", "prod", "生产环境", true, "https://web.prod.t/static",
       "https://ods.prod.t/mobile/#/", "api.prod.t", 8001},
  };
  for (const Expected& x : table) {
    SCOPED_TRACE(envName(x.env).toStdString());
    Settings::setEnv(x.env);
    EXPECT_EQ(Settings::baseUrl(), x.baseUrl);
    EXPECT_EQ(Settings::tradeBaseUrl(), x.tradeBaseUrl);
    EXPECT_EQ(Settings::generalWebUrl(), x.generalWebUrl);
    EXPECT_EQ(Settings::qrCodeLoginUrl(), x.qrCodeLoginUrl);
    EXPECT_EQ(Settings::reportUrl(), x.reportUrl);
    EXPECT_EQ(Settings::crpqUrl(), x.crpqUrl);
    EXPECT_EQ(Settings::fundIoUrl(), x.fundIoUrl);
    EXPECT_EQ(Settings::onlineCustomerUrl(), "https://cs.t/cs-router");
    EXPECT_EQ(Settings::aliCaptchaSceneId(), x.captcha);
    EXPECT_EQ(Settings::getEnvSuffix(), x.suffix);
    EXPECT_EQ(Settings::envDesc(), QString::fromUtf8(x.desc));
    EXPECT_EQ(Settings::isProd(), x.prod);
    const QString base = QString::fromLatin1(x.staticBase);
    EXPECT_EQ(WebSettings::fundUrl(), base + "/funds");
    EXPECT_EQ(WebSettings::profileUrl(), base + "/profile");
    EXPECT_EQ(WebSettings::exchangeUrl(), base + "/exchange");
    EXPECT_EQ(WebSettings::selectionUrl(), base + "/selection");
    EXPECT_EQ(WebSettings::odsPlatformUrl(), x.ods);
    EXPECT_EQ(mqttHostFor(x.env), x.mqttHost);
    EXPECT_EQ(mqttPortFor(x.env), x.mqttPort);
  }
}

TEST_F(SettingsTest, DeploymentPortsReplaceTheFixedOnes) {
  DeploymentSettings::setShared(load(R"({
    "environments": {
      "sit":  {"web": "web.sit.t", "ports": {"qrCode": 28088, "ods": 28446}},
      "uat":  {"ods": "ods.uat.t"},
      "prod": {"api": "127.0.0.1:9443", "ports": {"mqtt": 1883}}
    },
    "hosts": {"mockServer": "127.0.0.1:4000"}
  })"));
  Settings::setEnv(Env::sit);
  EXPECT_EQ(Settings::qrCodeLoginUrl(), "https://web.sit.t:28088/static/pages/");
  EXPECT_EQ(WebSettings::odsPlatformUrl(), "https://ods.uat.t:28446/mobile/#/");
  Settings::setEnv(Env::mock);
  EXPECT_EQ(Settings::baseUrl(), "http://127.0.0.1:4000/mock/67");
  EXPECT_EQ(mqttHostFor(Env::prod), "127.0.0.1");
  EXPECT_EQ(mqttPortFor(Env::prod), 1883);
}

TEST_F(SettingsTest, LocalGeneralPagesServeDevAndMockOnly) {
  Settings::setUseLocalGeneralPages(true);
  for (Env e : {Env::dev, Env::mock}) {
    Settings::setEnv(e);
    EXPECT_EQ(Settings::generalWebUrl(), "http://localhost:3000/static/general");
  }
  Settings::setEnv(Env::sit);
  EXPECT_EQ(Settings::generalWebUrl(), "https://web.sit.t/static/general");
  Settings::setUseLocalGeneralPages(false);
  Settings::setEnv(Env::dev);
  EXPECT_EQ(Settings::generalWebUrl(), "https://web.dev.t/static/general");
}

TEST_F(SettingsTest, AddressesFollowASwitchButThePushEndpointDoesNot) {
  EXPECT_EQ(Settings::env(), CURRENT_ENV);
  const QString pushHost = MQTT_HOST();
  const quint16 pushPort = MQTT_PORT();
  EXPECT_EQ(pushHost, mqttHostFor(CURRENT_ENV));
  EXPECT_EQ(pushPort, mqttPortFor(CURRENT_ENV));

  Settings::setEnv(Env::prod);
  EXPECT_EQ(Settings::baseUrl(), "https://api.prod.t:8443");
  EXPECT_EQ(Settings::cycleEnv(), Env::dev);
  EXPECT_EQ(Settings::baseUrl(), "https://api.dev.t");
  EXPECT_EQ(MQTT_HOST(), pushHost);
  EXPECT_EQ(MQTT_PORT(), pushPort);
}

TEST_F(SettingsTest, DeveloperToolsCycleDevUatProd) {
  EXPECT_EQ(Settings::nextDeveloperEnv(Env::dev), Env::uat);
  EXPECT_EQ(Settings::nextDeveloperEnv(Env::uat), Env::prod);
  EXPECT_EQ(Settings::nextDeveloperEnv(Env::prod), Env::dev);
  EXPECT_EQ(Settings::nextDeveloperEnv(Env::mock), Env::dev);
  EXPECT_EQ(Settings::nextDeveloperEnv(Env::sit), Env::dev);
}

TEST_F(SettingsTest, AccountCardClickBehaviorTogglesWithItsName) {
  EXPECT_EQ(Settings::accountCardClickBehavior(), AccountCardClickBehavior::ShowDetail);
  EXPECT_EQ(Settings::accountCardClickBehaviorDesc(), "显示详情");
  EXPECT_EQ(Settings::toggleAccountCardClickBehavior(), AccountCardClickBehavior::SwitchTab);
  EXPECT_EQ(Settings::accountCardClickBehaviorDesc(), "切换Tab");
  EXPECT_EQ(Settings::toggleAccountCardClickBehavior(), AccountCardClickBehavior::ShowDetail);
}

TEST(EnvTest, NamesAndTextForms) {
  const std::pair<Env, const char*> names[] = {
      {Env::dev, "dev"}, {Env::mock, "mock"}, {Env::sit, "sit"}, {Env::uat, "uat"}, {Env::prod, "prod"}};
  int index = 0;
  for (const auto& [env, name] : names) {
    EXPECT_EQ(utils::enumIndex(env), index++);
    EXPECT_EQ(envName(env), name);
    EXPECT_EQ(envText(env), QStringLiteral("Env.") + name);
  }
}

}  // namespace
