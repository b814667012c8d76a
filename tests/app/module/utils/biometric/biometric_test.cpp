// The biometric store (token only in the secure store, clean-ups by exact
// key) and the guarded prompt on a scripted plug-in.
#include "app/core/storage/secure_store_holder.h"
#include "app/module/utils/biometric/biometric.h"
#include "async/blocking_wait.h"
#include "async/completer.h"
#include "native_bridge/device_info_api.h"
#include "secure_store/memory_store.h"
#include "security/secrets.h"
#include "simulator/test_secrets.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace qorvi;
using biometric::AuthenticateResult;
using biometric::BiometricAuthPlatform;
using module::Biometric;
using module::BiometricChangedActionType;

namespace {

// The plug-in as scripted by a test; a status of nullopt makes the query fail.
class ScriptedPlatform final : public BiometricAuthPlatform {
public:
  std::optional<int> status = 1;
  std::optional<AuthenticateResult> answer;
  // When set, authenticate waits for it.
  std::optional<async::Completer<void>> gate;
  int prompts = 0;

  QCoro::Task<int> canCheckBiometrics() override {
    if (!status) throw biometric::BiometricChannelError("no plug-in");
    co_return *status;
  }
  QCoro::Task<int> getBiometryType() override { co_return 0; }
  QCoro::Task<std::optional<AuthenticateResult>> authenticate(QString, QString) override {
    ++prompts;
    if (gate) co_await gate->future();
    co_return answer;
  }
};

class BiometricTest : public ::testing::Test {
protected:
  void SetUp() override {
    prefs = storage::Preferences::open(dir.file(QStringLiteral("prefs.db"))).value();
    Biometric::setPreferencesForTesting(prefs);
    secure::SecureStoreHolder::instance().setStoreForTesting(store);
    auto owned = std::make_unique<ScriptedPlatform>();
    platform = owned.get();
    BiometricAuthPlatform::setInstance(std::move(owned));
    Biometric::setUiForTesting(Biometric::Ui{
        .showChangedDialog = [this](QWidget*) -> QCoro::Task<BiometricChangedActionType> {
          ++dialogs;
          co_return dialogAnswer;
        },
        .showInfo = [this](const QString& text) { infos.append(text); }});
  }
  void TearDown() override {
    Biometric::setUiForTesting(std::nullopt);
    BiometricAuthPlatform::setInstance(nullptr);
    secure::SecureStoreHolder::instance().setStoreForTesting(nullptr);
    Biometric::setPreferencesForTesting(nullptr);
    security::setSecretsSource({});
  }

  // Flag and token for each account, as a trade login leaves them.
  void store2(const QStringList& accounts) {
    for (const QString& a : accounts) {
      ASSERT_TRUE(Biometric::setNextTimeBiometricLogin(a, true));
      prefs->setBool(QStringLiteral("biometric_first_time_login_") + a, true);
      ASSERT_TRUE(async::blockingWait(store->write(QStringLiteral("biometric_account_") + a, "enc-" + a)).ok());
    }
    QStringList listed = prefs->getStringList(Biometric::kTokenAccountsKey).value_or(QStringList());
    listed.append(accounts);
    prefs->setStringList(Biometric::kTokenAccountsKey, listed);
  }
  bool has(const QString& a) {
    const bool flag = prefs->containsKey(QStringLiteral("biometric_next_time_login_") + a);
    const bool first = prefs->containsKey(QStringLiteral("biometric_first_time_login_") + a);
    const bool token = store->entries().contains(QStringLiteral("biometric_account_") + a);
    EXPECT_TRUE(flag == first && first == token) << a.toStdString();
    return token;
  }

  std::optional<AuthenticateResult> authenticate(std::function<void(BiometricChangedActionType)> cb = {}) {
    return async::blockingWait(Biometric::authenticate(nullptr, std::move(cb)));
  }

  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs;
  std::shared_ptr<secure::MemoryStore> store = std::make_shared<secure::MemoryStore>();
  ScriptedPlatform* platform = nullptr;
  BiometricChangedActionType dialogAnswer = BiometricChangedActionType::confirm;
  int dialogs = 0;
  QStringList infos;
};

TEST_F(BiometricTest, CleanUpsGoByExactAccountNotByItsPrefix) {
  store2({"123", "1234", "9"});
  async::blockingWait(Biometric::clearInfo("123"));
  EXPECT_FALSE(has("123"));
  EXPECT_TRUE(has("1234"));

  store2({"123"});
  async::blockingWait(Biometric::clearInfoExclude({"1234"}));
  EXPECT_FALSE(has("123"));
  EXPECT_FALSE(has("9"));
  EXPECT_TRUE(has("1234"));
  EXPECT_EQ(prefs->getStringList(Biometric::kTokenAccountsKey), QStringList{"1234"});

  async::blockingWait(Biometric::clearInfoExclude({}));
  EXPECT_FALSE(has("1234"));
  store2({"1", "2"});
  prefs->setString(QStringLiteral("biometric_accountant"), "kept");  // not one of the three families
  prefs->setString(QStringLiteral("other"), "kept");
  async::blockingWait(Biometric::clearAllInfo());
  EXPECT_FALSE(has("1"));
  EXPECT_FALSE(has("2"));
  EXPECT_TRUE(store->entries().isEmpty());
  EXPECT_TRUE(prefs->containsKey("other"));
  EXPECT_TRUE(prefs->containsKey("biometric_accountant"));
  EXPECT_FALSE(prefs->containsKey(Biometric::kTokenAccountsKey));
}

TEST_F(BiometricTest, FlagsAndStatus) {
  EXPECT_FALSE(Biometric::isNextTimeBiometricLogin("never"));
  EXPECT_TRUE(Biometric::setNextTimeBiometricLogin("A", true));
  EXPECT_TRUE(Biometric::isNextTimeBiometricLogin("A"));
  EXPECT_EQ(Biometric::canCheckBiometrics().status, 3);
}

TEST_F(BiometricTest, TokenLivesOnlyInTheSecureStore) {
  const auto generated = sim::TestSecrets::generate(nullptr);
  ASSERT_TRUE(generated);
  security::SecuritySecrets secrets;
  secrets.passwordPublicKey = generated->passwordPublicKey;
  security::setSecretsSource([secrets] { return secrets; });
  native_bridge::DeviceInfoAPI::shared().setPreferences(prefs);

  ASSERT_TRUE(async::blockingWait(Biometric::saveToken("A1", "login-token")));
  const QString stored = store->entries().value("biometric_account_A1");
  EXPECT_FALSE(stored.isEmpty());
  EXPECT_FALSE(stored.contains("login-token"));  // encrypted, bound to the device
  EXPECT_FALSE(prefs->containsKey("biometric_account_A1"));
  EXPECT_EQ(async::blockingWait(Biometric::getToken("A1")), stored);
  for (const QString& key : prefs->keys()) {
    EXPECT_NE(prefs->getString(key), stored) << key.toStdString();
  }

  // Without a secret service nothing is kept, in clear or otherwise.
  store->setFailure(secure::Error{secure::Error::Code::NoService, "no service"});
  EXPECT_FALSE(async::blockingWait(Biometric::saveToken("B2", "other-token")));
  EXPECT_FALSE(prefs->containsKey("biometric_account_B2"));
  EXPECT_FALSE(prefs->getStringList(Biometric::kTokenAccountsKey).value_or(QStringList()).contains("B2"));

  // A token an older version kept in clear stays until the secure write works,
  // then moves.
  prefs->setString("biometric_account_C3", "old-plain");
  EXPECT_EQ(async::blockingWait(Biometric::getToken("C3")), QStringLiteral("old-plain"));
  EXPECT_TRUE(prefs->containsKey("biometric_account_C3"));
  store->setFailure(std::nullopt);
  EXPECT_EQ(async::blockingWait(Biometric::getToken("C3")), QStringLiteral("old-plain"));
  EXPECT_FALSE(prefs->containsKey("biometric_account_C3"));
  EXPECT_EQ(store->entries().value("biometric_account_C3"), "old-plain");
  async::blockingWait(Biometric::clearInfo("C3"));
  EXPECT_FALSE(store->entries().contains("biometric_account_C3"));
}

TEST_F(BiometricTest, PromptOutcomes) {
  struct Row {
    const char* name;
    std::optional<int> status;
    std::optional<AuthenticateResult> answer;
    bool answered;  // a result (else none)
    bool cleaned;
    int dialogs;
    QStringList infos;
  };
  AuthenticateResult success{.isSuccess = true, .token = QStringLiteral("t")};
  AuthenticateResult changed{.isSuccess = false, .errorCode = 1, .errorMessage = QStringLiteral("changed")};
  AuthenticateResult otherFailure{.isSuccess = false, .errorCode = 7, .errorMessage = QStringLiteral("no")};
  const Row rows[] = {
      {"status 1, success", 1, success, true, false, 0, {}},
      {"status 5, biometrics changed", 5, changed, true, true, 1, {}},
      {"status 1, another failure", 1, otherFailure, true, false, 0, {}},
      {"status 2, nothing enrolled", 2, {}, false, false, 0, {QStringLiteral("请先录入生物认证信息")}},
      {"status 0, not available", 0, {}, false, false, 0, {}},
      {"status query fails", std::nullopt, {}, false, false, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    store2({"A"});
    dialogs = 0;
    infos.clear();
    platform->status = row.status;
    platform->answer = row.answer ? row.answer : std::optional<AuthenticateResult>(success);
    std::optional<BiometricChangedActionType> told;
    const auto result = authenticate([&told](BiometricChangedActionType t) { told = t; });
    EXPECT_EQ(result.has_value(), row.answered);
    if (row.answered) {
      EXPECT_EQ(result->isSuccess, row.answer->isSuccess);
      EXPECT_EQ(result->errorCode, row.answer->errorCode);
    }
    EXPECT_EQ(has("A"), !row.cleaned);
    EXPECT_EQ(dialogs, row.dialogs);
    EXPECT_EQ(told.has_value(), row.dialogs > 0);
    EXPECT_EQ(infos, row.infos);
    // Whatever happened, the next prompt is not refused as overlapping.
    EXPECT_FALSE(Biometric::authenticating());
    async::blockingWait(Biometric::clearAllInfo());
  }
  // The changed-biometrics dialog passes the pressed button on.
  dialogAnswer = BiometricChangedActionType::cancel;
  platform->status = 1;
  platform->answer = changed;
  std::optional<BiometricChangedActionType> told;
  (void)authenticate([&told](BiometricChangedActionType t) { told = t; });
  EXPECT_EQ(told, BiometricChangedActionType::cancel);
}

TEST_F(BiometricTest, OverlappingPromptIsRefusedAndAFailedStatusQueryDoesNotStickTheFlag) {
  // A failed status query first: the next call still prompts.
  platform->status = std::nullopt;
  EXPECT_FALSE(authenticate().has_value());
  platform->status = 1;
  platform->answer = AuthenticateResult{.isSuccess = true};
  platform->gate.emplace();
  bool firstDone = false;
  std::optional<AuthenticateResult> first;
  auto run = [&]() -> QCoro::Task<void> {
    first = co_await Biometric::authenticate(nullptr);
    firstDone = true;
  };
  auto running = run();
  EXPECT_EQ(platform->prompts, 1);
  const auto second = authenticate();
  ASSERT_TRUE(second.has_value());
  EXPECT_FALSE(second->isSuccess);
  EXPECT_EQ(second->errorCode, 2);
  EXPECT_EQ(second->errorMessage, QStringLiteral("有未结束的认证流程，\n请稍后再试!"));
  EXPECT_EQ(platform->prompts, 1);
  platform->gate->complete();
  ASSERT_TRUE(test::waitUntil([&] { return firstDone; }));
  EXPECT_TRUE(first->isSuccess);
  EXPECT_FALSE(Biometric::authenticating());
}

}  // namespace
