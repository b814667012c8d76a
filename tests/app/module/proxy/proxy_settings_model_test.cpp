// The proxy record's forms: tolerant reading, the directive, the browser's
// map and the QNetworkProxy built from the fields.
#include "app/module/proxy/proxy_settings_model.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using qorvi::proxy::ProxySettingsModel;
using qorvi::proxy::ProxyType;

ProxySettingsModel record(ProxyType type, QString address, QString port, QString user = {}, QString password = {}) {
  ProxySettingsModel m;
  m.type = type;
  m.address = std::move(address);
  m.port = std::move(port);
  m.username = std::move(user);
  m.password = std::move(password);
  return m;
}

TEST(ProxySettingsModelTest, FromJsonReadsToleratingWrongKindsAndOutOfRangeTypes) {
  struct Row {
    const char* json;
    bool autoConnect;
    ProxyType type;
    const char* address;
    const char* port;
  };
  const Row rows[] = {
      {R"({})", false, ProxyType::none, "", ""},
      {R"({"type": 1, "address": "h", "port": "8080"})", false, ProxyType::http, "h", "8080"},
      // An index out of range is http only when the record connects automatically.
      {R"({"autoConnect": true, "type": 5})", true, ProxyType::http, "", ""},
      {R"({"autoConnect": false, "type": 5})", false, ProxyType::none, "", ""},
      {R"({"type": 5})", false, ProxyType::none, "", ""},
      {R"({"autoConnect": true, "type": -1})", true, ProxyType::http, "", ""},
      // Wrong kinds give their defaults or their text forms.
      {R"({"autoConnect": "true", "type": "1", "address": 12, "port": 8080})", true, ProxyType::http, "12", "8080"},
      {R"({"autoConnect": [], "type": {}, "address": null, "port": []})", false, ProxyType::none, "", ""},
      // Stored with autoConnect and no type: none.
      {R"({"autoConnect": true, "address": "h", "port": "1"})", true, ProxyType::none, "h", "1"},
  };
  for (const Row& row : rows) {
    const ProxySettingsModel m = ProxySettingsModel::fromJson(*json::parse(QByteArray(row.json)));
    EXPECT_EQ(m.autoConnect, row.autoConnect) << row.json;
    EXPECT_EQ(m.type, row.type) << row.json;
    EXPECT_EQ(m.address, QString::fromUtf8(row.address)) << row.json;
    EXPECT_EQ(m.port, QString::fromUtf8(row.port)) << row.json;
  }
  // Not a map at all: defaults.
  EXPECT_EQ(ProxySettingsModel::fromJson(Json::array({1, 2})), ProxySettingsModel());
}

TEST(ProxySettingsModelTest, ProxyUrlIsDirectOrCarriesCredentialsOnlyWhenBothAreGiven) {
  EXPECT_EQ(ProxySettingsModel().proxyUrl(), "DIRECT");
  EXPECT_EQ(record(ProxyType::none, "h", "1").proxyUrl(), "DIRECT");
  EXPECT_EQ(record(ProxyType::http, "", "1").proxyUrl(), "DIRECT");
  EXPECT_EQ(record(ProxyType::http, "proxy.lan", "3128").proxyUrl(), "PROXY proxy.lan:3128");
  EXPECT_EQ(record(ProxyType::http, "proxy.lan", "3128", "bob", "").proxyUrl(), "PROXY proxy.lan:3128");
  EXPECT_EQ(record(ProxyType::http, "proxy.lan", "3128", "", "pw").proxyUrl(), "PROXY proxy.lan:3128");
  EXPECT_EQ(record(ProxyType::http, "proxy.lan", "3128", "bob", "pw").proxyUrl(), "PROXY bob:pw@proxy.lan:3128");
}

TEST(ProxySettingsModelTest, FormsKeepTheirMembersAndTheStoredFormHasNoPassword) {
  ProxySettingsModel m = record(ProxyType::http, "10.0.0.1", "8080", "u", "secret");
  m.autoConnect = true;
  const Json full = m.toJson();
  std::vector<std::string> keys;
  for (auto it = full.begin(); it != full.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"autoConnect", "type", "address", "port", "username", "password"}));
  EXPECT_EQ(full["type"], 1);
  EXPECT_EQ(ProxySettingsModel::fromJson(full), m);

  const Json stored = m.toStoredJson();
  EXPECT_FALSE(stored.contains("password"));
  EXPECT_EQ(stored["address"], "10.0.0.1");

  EXPECT_EQ(m.toConfig(), (Json{{"type", "http"}, {"address", "10.0.0.1"}, {"port", "8080"}, {"username", "u"},
                                {"password", "secret"}}));
  EXPECT_EQ(ProxySettingsModel().toConfig()["type"], "none");
}

TEST(ProxySettingsModelTest, TheNetworkProxyComesFromTheFieldsSoColonsAndAtsSurvive) {
  EXPECT_EQ(ProxySettingsModel().networkProxy().type(), QNetworkProxy::NoProxy);

  const QNetworkProxy tricky = record(ProxyType::http, "127.0.0.1", "3128", "a:b@c", "p@ss:w:rd").networkProxy();
  EXPECT_EQ(tricky.type(), QNetworkProxy::HttpProxy);
  EXPECT_EQ(tricky.hostName(), "127.0.0.1");
  EXPECT_EQ(tricky.port(), 3128);
  EXPECT_EQ(tricky.user(), "a:b@c");
  EXPECT_EQ(tricky.password(), "p@ss:w:rd");

  // Credentials only as a pair, like the directive.
  EXPECT_TRUE(record(ProxyType::http, "h", "1", "bob", "").networkProxy().user().isEmpty());
  // A port that cannot be one fails the connection instead of going direct.
  for (const char* port : {"", "65536", "x1"}) {
    const QNetworkProxy bad = record(ProxyType::http, "h", QString::fromLatin1(port)).networkProxy();
    EXPECT_EQ(bad.type(), QNetworkProxy::HttpProxy) << port;
    EXPECT_EQ(bad.port(), 0) << port;
  }
}

}  // namespace
