// The biometric channel: the Linux plug-in says "not available", and the
// client reads the platform's answers by the channel's null and failure rules.
#include "launcher/plugins/biometric_auth_plugin.h"

#include "biometric_auth/biometric_auth.h"
#include "plugin_fixture.h"

#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::launcher;
using namespace qorvi::launcher::test;
using biometric::BiometricAuth;
using biometric::BiometricAuthPlatform;
using biometric::BiometryType;
using biometric::MethodChannelBiometricAuth;

namespace {

class BiometricChannel : public ::testing::Test {
protected:
  void TearDown() override { BiometricAuthPlatform::setInstance(nullptr); }
  void useChannelOf(Engine& engine) {
    BiometricAuthPlatform::setInstance(std::make_unique<MethodChannelBiometricAuth>(engine.app));
  }
  // A platform side answering `method` with `answer` (a reply).
  void fakePlatform(Engine& engine, std::function<MethodReply(const host::MethodCall&)> answer) {
    channel = std::make_shared<host::MethodChannel>(
        engine.registry.registrarForPlugin(QStringLiteral("FakeBiometric"))->messenger(), QStringLiteral("biometric_auth"));
    channel->setMethodCallHandler([answer](const host::MethodCall& call, const host::MethodResult& result) {
      calls.append(call);
      result.reply(answer(call));
    });
  }
  std::shared_ptr<host::MethodChannel> channel;
  static inline QList<host::MethodCall> calls;
};

TEST_F(BiometricChannel, LinuxPluginAnswersNotAvailable) {
  Engine engine;
  engine.add<BiometricAuthPlugin>("BiometricAuthPlugin");
  useChannelOf(engine);
  EXPECT_EQ(QCoro::waitFor(BiometricAuth::canCheckBiometrics()).status, 0);
  EXPECT_EQ(QCoro::waitFor(BiometricAuth::getBiometryType()), BiometryType::none);
  const auto result = QCoro::waitFor(BiometricAuth::authenticate("认证失败", "取消", "请认证"));
  EXPECT_FALSE(result.isSuccess);
  EXPECT_EQ(result.errorMessage, QStringLiteral("认证失败"));
  EXPECT_FALSE(result.errorCode.has_value());
  EXPECT_FALSE(result.token.has_value());
  EXPECT_FALSE(QCoro::waitFor(BiometricAuth::isBiometricChange()));
}

TEST_F(BiometricChannel, ClientReadsAnswersAndTurnsFailuresIntoTheGivenMessage) {
  Engine engine;
  calls.clear();
  MethodReply authAnswer = MethodReply::success(host::json{{"isSuccess", true}, {"token", "tok"}});
  fakePlatform(engine, [&authAnswer](const host::MethodCall& call) {
    if (call.method == u"getBiometryType") return MethodReply::success(2);
    if (call.method == u"canCheckBiometrics") return MethodReply::success("five");
    return authAnswer;
  });
  useChannelOf(engine);

  auto ok = QCoro::waitFor(BiometricAuth::authenticate("failed", "Cancel", "Title"));
  EXPECT_TRUE(ok.isSuccess);
  EXPECT_EQ(ok.token, QStringLiteral("tok"));
  EXPECT_FALSE(ok.errorCode.has_value());
  EXPECT_FALSE(ok.errorMessage.has_value());
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].arguments, (host::json{{"title", "Title"}, {"subTitle", " "}, {"cancelButtonTitle", "Cancel"}}));

  for (const MethodReply& bad : {MethodReply::success(nullptr), MethodReply::error("E", "boom"),
                                 MethodReply::success(host::json{{"isSuccess", "yes"}}), MethodReply::success(3)}) {
    authAnswer = bad;
    auto failed = QCoro::waitFor(BiometricAuth::authenticate("failed", "Cancel", "Title"));
    EXPECT_FALSE(failed.isSuccess);
    EXPECT_EQ(failed.errorMessage, QStringLiteral("failed"));
    EXPECT_FALSE(failed.errorCode.has_value());
  }
  EXPECT_EQ(QCoro::waitFor(BiometricAuth::getBiometryType()), BiometryType::faceId);
  // A status that is no integer reaches the caller as an error.
  // (QCoro::waitFor never ends on a failing task: the failure is caught inside.)
  auto threw = []() -> QCoro::Task<bool> {
    try {
      (void)co_await BiometricAuth::canCheckBiometrics();
    } catch (const biometric::BiometricChannelError&) {
      co_return true;
    }
    co_return false;
  };
  EXPECT_TRUE(QCoro::waitFor(threw()));
}

}  // namespace
