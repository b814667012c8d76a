// The settings file a local run writes must be one the terminal reads without
// complaint, pointing every host at the simulator.
#include "app/config/deployment_settings.h"
#include "simulator/mqtt_broker.h"
#include "simulator/simulator_fixture.h"
#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using qorvi::config::DeploymentSettings;
using namespace qorvi::sim;
using Env = DeploymentSettings::Environment;
using Host = DeploymentSettings::Host;

namespace {
QString atLocalSettings(quint16 port) { return QStringLiteral("127.0.0.1:%1").arg(port); }
}  // namespace

class LocalSettingsTest : public SimulatorFixture {
protected:
  LocalSettingsTest() { withMqtt(); }
};

TEST_F(LocalSettingsTest, TheTerminalReadsThemAndReachesOnlyTheSimulator) {
  qorvi::test::TempDir dir;
  const QString path = dir.file(QStringLiteral("qorvi-settings.json"));
  QString error;
  ASSERT_TRUE(sim->writeLocalSettings(path, &error)) << error.toStdString();
  EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

  const auto r = DeploymentSettings::fromFile(path);
  ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
  const DeploymentSettings& s = r.settings;
  for (int e = 0; e < 5; ++e) {
    SCOPED_TRACE(DeploymentSettings::name(Env(e)).toStdString());
    EXPECT_EQ(s.host(Env(e), Host::api), atLocalSettings(sim->port(Service::api)));
    EXPECT_EQ(s.host(Env(e), Host::trade), atLocalSettings(sim->port(Service::trade)));
    EXPECT_EQ(s.host(Env(e), Host::web), atLocalSettings(sim->port(Service::web)));
    EXPECT_EQ(s.host(Env(e), Host::customer), atLocalSettings(sim->port(Service::customer)));
    EXPECT_EQ(s.host(Env(e), Host::ods), atLocalSettings(sim->port(Service::ods)));
    EXPECT_EQ(s.hostName(Env(e), Host::push), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.fixedPort(Env(e), DeploymentSettings::FixedPort::mqtt), std::optional(sim->mqtt()->port()));
    EXPECT_EQ(s.fixedPort(Env(e), DeploymentSettings::FixedPort::qrCode), std::optional(sim->port(Service::web)));
    EXPECT_EQ(s.fixedPort(Env(e), DeploymentSettings::FixedPort::ods), std::optional(sim->port(Service::ods)));
  }
  using T = DeploymentSettings::QuoteTier;
  using M = DeploymentSettings::MarketSocket;
  for (T tier : {T::test, T::prod}) {
    EXPECT_EQ(s.marketSocketHost(tier, M::hk), atLocalSettings(sim->socketPort(Market::hk)));
    EXPECT_EQ(s.marketSocketHost(tier, M::us), atLocalSettings(sim->socketPort(Market::us)));
    EXPECT_EQ(s.marketSocketHost(tier, M::hs), atLocalSettings(sim->socketPort(Market::hs)));
    EXPECT_EQ(s.marketApiBase(tier, DeploymentSettings::MarketApi::hs), sim->baseUrl(Service::quoteHs));
    EXPECT_EQ(s.greyMarketBase(tier), sim->baseUrl(Service::grey));
  }
  EXPECT_EQ(s.ipoApiBase().path(), QStringLiteral("/api"));
  EXPECT_EQ(s.ipoApiBase().port(), sim->port(Service::quoteIpo));
  EXPECT_EQ(s.sharedHost(DeploymentSettings::SharedHost::mockServer), atLocalSettings(sim->port(Service::plain)));
  // Both research sites are the web service, where its research pages live.
  EXPECT_EQ(s.sharedHost(DeploymentSettings::SharedHost::researchWebsite), atLocalSettings(sim->port(Service::web)));
  EXPECT_EQ(s.sharedHost(DeploymentSettings::SharedHost::researchGroupWebsite), atLocalSettings(sim->port(Service::web)));

  using Secret = DeploymentSettings::Secret;
  EXPECT_EQ(s.secret(Secret::statisticsKey), sim->secrets().statisticsKey);
  EXPECT_EQ(s.secret(Secret::passwordPublicKey), sim->secrets().passwordPublicKey);
  EXPECT_EQ(s.secret(Secret::pushPasswordSalt), sim->secrets().pushPasswordSalt);
  for (int k = 0; k < 9; ++k) {
    EXPECT_FALSE(s.secret(Secret(k)).isEmpty()) << DeploymentSettings::name(Secret(k)).toStdString();
  }
  EXPECT_EQ(s.trustedCaCertificates(), QList<QSslCertificate>{sim->caCertificate()});
}

TEST(LocalSettingsSecretsTest, EveryRunDrawsItsOwn) {
  Simulator a;
  Simulator b;
  ASSERT_TRUE(a.start());
  ASSERT_TRUE(b.start());
  EXPECT_NE(a.secrets().keySalt, b.secrets().keySalt);
  EXPECT_NE(a.secrets().passwordPublicKey, b.secrets().passwordPublicKey);
  EXPECT_TRUE(a.secrets().passwordPrivateKeyPem.startsWith("-----BEGIN PRIVATE KEY-----"));
}
