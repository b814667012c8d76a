// The keychain backend against a real Secret Service: a private session bus
// and gnome-keyring started by the fixture, nothing of the user's session.
#include "secure_store/keychain_store.h"

#include "support/private_keyring.h"
#include "support/test_support.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace qorvi::secure;
using namespace std::chrono_literals;

namespace {

class KeychainStoreLive : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!qEnvironmentVariableIsSet("QORVI_SECURE_NO_SERVICE")) {
      ready = keyring.start();
    }
  }

  static void TearDownTestSuite() { keyring.stop(); }

  void SetUp() override {
    if (qEnvironmentVariableIsSet("QORVI_SECURE_NO_SERVICE")) {
      GTEST_SKIP() << "runs with a secret service only";
    }
    ASSERT_TRUE(ready) << "could not start dbus-daemon and gnome-keyring-daemon";
  }

  static inline qorvi::test::PrivateKeyring keyring;
  static inline bool ready = false;
};

}  // namespace

TEST_F(KeychainStoreLive, StoresReadsBackAndRemoves) {
  KeychainStore store(QStringLiteral("qorvi-test"), 15s);
  const QString key = QStringLiteral("com.qorv.user.certificate.prod");
  const QString pem = QString::fromUtf8("-----BEGIN PRIVATE KEY-----\nMIIB密钥\n-----END PRIVATE KEY-----\n");

  EXPECT_FALSE(QCoro::waitFor(store.read(key)).value().has_value());
  Status w = QCoro::waitFor(store.write(key, pem));
  ASSERT_TRUE(w.ok()) << w.error().message.toStdString();
  ReadResult r = QCoro::waitFor(store.read(key));
  ASSERT_TRUE(r.ok()) << r.error().message.toStdString();
  EXPECT_EQ(r->value(), pem);

  ASSERT_TRUE(QCoro::waitFor(store.write(key, QStringLiteral("second"))).ok());
  EXPECT_EQ(QCoro::waitFor(store.read(key))->value(), QStringLiteral("second"));

  // Another service name is another set of entries.
  KeychainStore other(QStringLiteral("qorvi-test-other"), 15s);
  EXPECT_FALSE(QCoro::waitFor(other.read(key))->has_value());

  ASSERT_TRUE(QCoro::waitFor(store.remove(key)).ok());
  EXPECT_FALSE(QCoro::waitFor(store.read(key))->has_value());
  EXPECT_TRUE(QCoro::waitFor(store.remove(key)).ok());
}

TEST_F(KeychainStoreLive, SlowAnswerEndsAsTimeoutAndLeavesTheStoreUsable) {
  KeychainStore impatient(QStringLiteral("qorvi-test"), 0ms);
  Status w = QCoro::waitFor(impatient.write(QStringLiteral("late"), QStringLiteral("v")));
  ASSERT_FALSE(w.ok());
  EXPECT_EQ(w.error().code, Error::Code::Timeout);

  // The abandoned job still finishes in the background; later calls work.
  KeychainStore store(QStringLiteral("qorvi-test"), 15s);
  ASSERT_TRUE(QCoro::waitFor(store.write(QStringLiteral("late"), QStringLiteral("v2"))).ok());
  EXPECT_EQ(QCoro::waitFor(store.read(QStringLiteral("late")))->value(), QStringLiteral("v2"));
  EXPECT_TRUE(QCoro::waitFor(store.remove(QStringLiteral("late"))).ok());
}

TEST(KeychainNoService, FailsWithoutKeepingTheSecretAnywhere) {
  if (!qEnvironmentVariableIsSet("QORVI_SECURE_NO_SERVICE")) {
    GTEST_SKIP() << "runs in its own process with the bus pointing nowhere";
  }
  // Plain settings files would land here if the store ever fell back to them.
  qorvi::test::TempDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  qputenv("HOME", config.path().toUtf8());

  KeychainStore store(QStringLiteral("qorvi-test"), 20s);
  Status w = QCoro::waitFor(store.write(QStringLiteral("proxy_settings_password"), QStringLiteral("hunter2")));
  ASSERT_FALSE(w.ok());
  EXPECT_FALSE(w.error().message.isEmpty());
  EXPECT_NE(w.error().code, Error::Code::Timeout);

  ReadResult r = QCoro::waitFor(store.read(QStringLiteral("proxy_settings_password")));
  ASSERT_FALSE(r.ok()) << "a missing service must not read as an empty entry";
  EXPECT_FALSE(QCoro::waitFor(store.remove(QStringLiteral("proxy_settings_password"))).ok());

  EXPECT_TRUE(QDir(config.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
      << QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u' ').toStdString();
}
