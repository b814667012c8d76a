// The deployment settings of a local run: every host on 127.0.0.1, the ports
// this simulator listens on, the secrets it drew and its test CA.
#include "simulator/captcha_book.h"
#include "simulator/mqtt_broker.h"
#include "simulator/service_pages.h"
#include "simulator/simulator_p.h"

namespace qorvi::sim {

namespace {
std::string at(quint16 port) { return "127.0.0.1:" + std::to_string(port); }
std::string url(quint16 port, const char* path = "") { return "https://" + at(port) + path; }
}  // namespace

Json Simulator::localSettings() const {
  const auto p = [this](Service s) { return port(s); };
  Json envs = Json::object();
  for (const char* env : {"dev", "mock", "sit", "uat", "prod"}) {
    Json e = Json::object();
    e["api"] = at(p(Service::api));
    e["trade"] = at(p(Service::trade));
    e["web"] = at(p(Service::web));
    e["push"] = "127.0.0.1";
    e["customer"] = at(p(Service::customer));
    e["ods"] = at(p(Service::ods));
    Json ports = Json::object();
    if (mqtt()) {
      ports["mqtt"] = mqtt()->port();
    }
    ports["qrCode"] = p(Service::web);  // the QR page carries a login ticket: TLS only
    ports["ods"] = p(Service::ods);
    e["ports"] = ports;
    envs[env] = e;
  }

  Json hosts = Json::object();
  hosts["mockServer"] = at(p(Service::plain));
  hosts["customerService"] = at(p(Service::web));
  hosts["publicWebsite"] = at(p(Service::web));
  hosts["documentHost"] = at(p(Service::web));
  hosts["websiteHome"] = at(p(Service::web));
  hosts["connectivityProbe"] = "localhost";
  hosts["appDomain"] = "127.0.0.1";
  hosts["groupDomain"] = "localhost";
  hosts["researchWebsite"] = at(p(Service::web));
  hosts["researchGroupWebsite"] = at(p(Service::web));

  const TestSecrets& s = secrets();
  Json values = Json::object();
  values["captchaSceneTest"] = s.captchaSceneTest.toStdString();
  values["captchaSceneProd"] = s.captchaSceneProd.toStdString();
  values["captchaProviderPrefix"] = s.captchaProviderPrefix.toStdString();
  values["captchaProviderScriptUrl"] = url(p(Service::web), kCaptchaProviderScriptPath);
  values["customerServicePhone"] = "+852 0000 0000";
  values["greyMarketUser"] = "apiuser";
  values["houseBrokerNumber"] = "8888";
  values["defaultCurrentSymbol"] = "00700.HK";
  values["defaultTradeSymbol"] = "00700.HK";
  // The house security of the workspace's templates and new cards.
  values["defaultCardSymbol"] = "00000.hk";
  values["defaultCardSymbolName"] = "科维证券";
  values["developerTestPdfUrl"] = url(p(Service::web), kTestPdfPath);
  // The developer tools' outside and local test servers: this web service.
  values["developerTestSiteUrl"] = url(p(Service::web), kDevTestSitePath);
  values["developerShoppingSiteUrl"] = url(p(Service::web), kDevShopSitePath);
  values["developerLocalPagesUrl"] = url(p(Service::web));
  values["developerLocalTestUrl"] = url(p(Service::web));
  values["developerDownloadUrl"] = url(p(Service::web), kDevDownloadPath);
  values["upgradePublisherKey"] = d->upgrade.publisherPublicKeyPem().toStdString();

  Json tier = Json::object();
  tier["sockets"] = {{"hk", at(socketPort(Market::hk))}, {"us", at(socketPort(Market::us))}, {"hs", at(socketPort(Market::hs))}};
  tier["api"] = {{"hk", url(p(Service::quoteHk))},
                 {"us", url(p(Service::quoteUs))},
                 {"hs", url(p(Service::quoteHs))},
                 {"f10", url(p(Service::quoteF10))}};
  tier["greyMarket"] = url(p(Service::grey));
  Json market = Json::object();
  market["test"] = tier;
  market["prod"] = tier;
  market["ipoApi"] = url(p(Service::quoteIpo), "/api");

  Json secrets = Json::object();
  secrets["keySalt"] = s.keySalt.toStdString();
  secrets["messageSalt"] = s.messageSalt.toStdString();
  secrets["passwordPublicKey"] = s.passwordPublicKey.toStdString();
  secrets["quotePassword"] = s.quotePassword.toStdString();
  secrets["statisticsKey"] = s.statisticsKey.toStdString();
  secrets["pushPasswordSalt"] = s.pushPasswordSalt.toStdString();
  secrets["templateKey"] = s.templateKey.toStdString();
  secrets["greyMarketPasswordTest"] = s.greyMarketPasswordTest.toStdString();
  secrets["greyMarketPasswordProd"] = s.greyMarketPasswordProd.toStdString();

  Json doc = Json::object();
  doc["environments"] = envs;
  doc["hosts"] = hosts;
  doc["values"] = values;
  doc["marketData"] = market;
  doc["secrets"] = secrets;
  doc["trustedCaCertificates"] = Json::array({caCertificatePath().toStdString()});
  return doc;
}

}  // namespace qorvi::sim
