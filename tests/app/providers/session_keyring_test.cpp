// The session's credentials in a real keyring: a private session bus and
// gnome-keyring, the same KeychainStore the application uses.
#include "app/core/storage/secure_store_holder.h"
#include "app/providers/credential_store.h"
#include "app/providers/user_manager.h"
#include "secure_store/keychain_store.h"
#include "session_test_support.h"
#include "support/private_keyring.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

using namespace std::chrono_literals;

bool noService() { return qEnvironmentVariableIsSet("QORVI_SECURE_NO_SERVICE"); }

std::shared_ptr<secure::KeychainStore> keychain() {
  return std::make_shared<secure::KeychainStore>(QString::fromLatin1(secure::SecureStoreHolder::kServiceName), 15s);
}

// Every byte the preference file (and its journals) holds.
QByteArray fileBytes(const QString& path) {
  QByteArray bytes;
  for (const char* suffix : {"", "-wal", "-journal"}) {
    QFile file(path + QLatin1String(suffix));
    if (file.open(QIODevice::ReadOnly)) bytes += file.readAll();
  }
  return bytes;
}

class SessionKeyring : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!noService()) ready = keyring.start();
  }
  static void TearDownTestSuite() { keyring.stop(); }

  void SetUp() override {
    if (noService()) GTEST_SKIP() << "runs with a secret service only";
    ASSERT_TRUE(ready) << "could not start dbus-daemon and gnome-keyring-daemon";
    stores = std::make_unique<test::SessionStores>();
    secure::SecureStoreHolder::instance().setStoreForTesting(store);
    for (const QString& key : CredentialStore::keys()) (void)async::blockingWait(store->remove(key));
  }
  void TearDown() override { stores.reset(); }

  std::optional<QString> stored(const QString& key) {
    test::SessionStores::settle();
    auto read = async::blockingWait(store->read(key));
    return read.ok() ? *read : std::nullopt;
  }
  void write(const QString& key, const QString& value) { ASSERT_TRUE(async::blockingWait(store->write(key, value)).ok()); }

  static inline qorvi::test::PrivateKeyring keyring;
  static inline bool ready = false;
  std::shared_ptr<secure::KeychainStore> store = keychain();
  std::unique_ptr<test::SessionStores> stores;
};

TEST_F(SessionKeyring, RestoreFollowsTheAutoLoginFlagAndTheStoredRecord) {
  const QString session = QString::fromLatin1(CredentialStore::kSessionKey);
  const QString info = QString::fromLatin1(CredentialStore::kInfoKey);
  const struct {
    const char* name;
    bool autoLogin;
    std::optional<QString> record;  // none: absent
    bool signedIn;
    bool userSet;
  } cases[] = {
      {"auto-login off", false, QStringLiteral(R"({"uid":"u1"})"), false, false},
      {"record stored as empty text", true, QString(), false, false},
      {"no record", true, std::nullopt, true, false},
      {"record and session", true, QStringLiteral(R"({"uid":"u1","userId":3})"), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::SessionStores::reset();
    for (const QString& key : CredentialStore::keys()) (void)async::blockingWait(store->remove(key));
    ASSERT_TRUE(stores->prefs->setBool(CredentialStore::kAutoLoginKey, c.autoLogin).ok());
    write(session, QStringLiteral("stored-session"));
    write(CredentialStore::certificateKey(), QStringLiteral("stored-key"));
    if (c.record) write(info, *c.record);

    async::blockingWait(UserManager::shared().initialize());
    const UserManager& users = UserManager::shared();
    EXPECT_EQ(users.isLogin(), c.signedIn);
    EXPECT_EQ(users.user().has_value(), c.userSet);
    if (c.signedIn) {
      EXPECT_EQ(users.userSession(), QString("stored-session"));
      EXPECT_EQ(users.userPrivateKey(), QString("stored-key"));
    } else if (!c.autoLogin) {
      // Left holding "", not removed.
      for (const QString& key : {session, info, CredentialStore::certificateKey(), CredentialStore::openSessionKey()}) {
        EXPECT_EQ(stored(key), QString()) << key.toStdString();
      }
    }
  }
}

TEST_F(SessionKeyring, APlainCredentialMovesToTheKeyringAndLeavesTheFile) {
  const QString session = QString::fromLatin1(CredentialStore::kSessionKey);
  const QString path = stores->dir.file(QStringLiteral("prefs.db"));
  CredentialStore::shared().setPreferencesForTesting(nullptr);
  ASSERT_TRUE(stores->prefs->setBool(CredentialStore::kAutoLoginKey, true).ok());
  ASSERT_TRUE(stores->prefs->setString(session, QStringLiteral("plain-secret-session-7716")).ok());
  stores->prefs.reset();
  ASSERT_TRUE(fileBytes(path).contains("plain-secret-session-7716"));
  stores->prefs = storage::Preferences::open(path).value();
  CredentialStore::shared().setPreferencesForTesting(stores->prefs);

  async::blockingWait(UserManager::shared().initialize());
  EXPECT_TRUE(UserManager::shared().isLogin());
  EXPECT_EQ(stored(session), QString("plain-secret-session-7716"));
  EXPECT_FALSE(stores->prefs->containsKey(session));
  CredentialStore::shared().setPreferencesForTesting(nullptr);
  stores->prefs.reset();
  EXPECT_FALSE(fileBytes(path).contains("plain-secret-session-7716"));
}

// Its own process: the bus points nowhere, so the keychain has no service.
TEST(SessionKeyringNoService, TheUserStaysSignedOutAndNothingIsWrittenInTheClear) {
  if (!noService()) GTEST_SKIP() << "runs in its own process with the bus pointing nowhere";
  qorvi::test::TempDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  qputenv("HOME", config.path().toUtf8());
  test::SessionStores stores;
  secure::SecureStoreHolder::instance().setStoreForTesting(keychain());
  const QString path = stores.dir.file(QStringLiteral("prefs.db"));
  const QString session = QString::fromLatin1(CredentialStore::kSessionKey);
  ASSERT_TRUE(stores.prefs->setBool(CredentialStore::kAutoLoginKey, true).ok());
  ASSERT_TRUE(stores.prefs->setString(session, QStringLiteral("plain-secret-session-3392")).ok());

  async::blockingWait(UserManager::shared().initialize());
  // The plain value leaves the file even though nothing can take it.
  EXPECT_FALSE(stores.prefs->containsKey(session));

  UserManager::shared().updateSession(QStringLiteral("fresh-secret-session-5120"), QStringLiteral("open-secret-4410"),
                                      QStringLiteral("key-secret-9931"));
  test::SessionStores::settle();
  for (const QString& key : CredentialStore::keys()) EXPECT_FALSE(stores.prefs->containsKey(key)) << key.toStdString();
  CredentialStore::shared().setPreferencesForTesting(nullptr);
  stores.prefs.reset();
  const QByteArray bytes = fileBytes(path);
  for (const char* secret :
       {"plain-secret-session-3392", "fresh-secret-session-5120", "open-secret-4410", "key-secret-9931"}) {
    EXPECT_FALSE(bytes.contains(secret)) << secret;
  }
  // No settings file of any kind took the secrets in their place.
  QDirIterator files(config.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("fresh-secret-session-5120")) << file.fileName().toStdString();
  }
}

}  // namespace
}  // namespace qorvi::providers
