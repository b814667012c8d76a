#include "app/providers/api/api_service.h"
#include "app/providers/models/account.h"
#include "app/providers/models/account_records.h"
#include "app/providers/models/account_texts.h"
#include "app/providers/models/nation_code.h"
#include "app/providers/models/sms_code.h"
#include "app/providers/models/trade_login_resp.h"
#include "app/providers/models/user.h"

#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

QStringList keysOf(const Json& object) {
  QStringList out;
  for (auto it = object.begin(); it != object.end(); ++it) out << QString::fromStdString(it.key());
  return out;
}

TEST(AccountRecord, ReadsWithItsDefaultsAndWritesTwelveKeysInOrder) {
  const Account a = Account::fromJson(Json::parse(R"({"accountNo":"A1","currencyType":"RMB","accountType":"2",
      "accountProp":"3","lastLoginTs":1700000000123,"token":"t","secretKey":"k","tradeSession":"s"})"));
  EXPECT_EQ(a.currencyType, "CNY");
  EXPECT_EQ(accountTypeFromCode(a.accountType), core::AccountType::margin);
  EXPECT_EQ(accountPropFromCode(a.accountProp), std::nullopt);
  EXPECT_EQ(a.expireConfig, 180);
  EXPECT_FALSE(a.biology2FA);
  EXPECT_EQ(a.lastLoginTs(), 1700000000123);
  const Json written = a.toJson();
  EXPECT_EQ(keysOf(written), (QStringList{"accountNo", "isPrivateMode", "tradeSession", "token", "secretKey",
                                          "accountAlias", "accountType", "accountProp", "lastLoginTs", "currencyType",
                                          "expireConfig", "biology2FA"}));
  EXPECT_EQ(written["lastLoginTs"], 1700000000123);
  EXPECT_TRUE(written["accountProp"].is_null());

  for (const char* currency : {"EUR", "", "hkd"}) {
    EXPECT_EQ(Account::fromJson(Json{{"currencyType", currency}}).currencyType, "HKD") << currency;
  }
  EXPECT_EQ(Account::fromJson(Json::object()).currencyType, "HKD");
  // A present value of the wrong kind is refused, not guessed.
  EXPECT_THROW((void)Account::fromJson(Json{{"accountNo", 12}}), std::runtime_error);

  // Logging out keeps the token and the login time; a new session replaces the key.
  Account b = a;
  b.logout();
  EXPECT_FALSE(b.tradeSession);
  EXPECT_FALSE(b.secretKey);
  EXPECT_EQ(b.token, "t");
  EXPECT_EQ(b.lastLoginTs(), 1700000000123);
  b.updateSession(QDateTime::fromMSecsSinceEpoch(5), QStringLiteral("s2"));
  EXPECT_EQ(b.tradeSession, QString("s2"));
  EXPECT_FALSE(b.secretKey);
  EXPECT_EQ(b.lastLoginTs(), 5);

  // What leaves the main window carries the placeholder and no secret.
  const QString shared = accountToJson(a.withoutCredentials());
  EXPECT_FALSE(shared.contains(u"\"s\"") || shared.contains(u"\"k\"") || shared.contains(u"\"t\""));
  EXPECT_TRUE(shared.contains(kCredentialPlaceholder));
}

TEST(UserRecord, FifteenKeysAnIntegerIdAndAFieldByFieldMerge) {
  const User u = User::fromJson(Json::parse(R"({"uid":"u1","userId":42,"userSession":"s","secretKey":"k",
      "mobileNo":"86-13800000000","invUserInfo":{"uid":"inviter","userId":7}})"));
  EXPECT_EQ(u.userId, 42);
  ASSERT_TRUE(u.invUserInfo);
  EXPECT_EQ(u.invUserInfo->uid, QString("inviter"));
  EXPECT_EQ(keysOf(u.toJson()),
            (QStringList{"hasSetupUserInfo", "uid", "userType", "userSession", "secretKey", "openSession", "username",
                         "userId", "gender", "signature", "invCode", "avatar", "mobileNo", "fromChannelCode",
                         "invUserInfo"}));
  EXPECT_THROW((void)User::fromJson(Json{{"userId", "42"}}), std::runtime_error);
  EXPECT_THROW((void)User::fromJson(Json{{"uid", 1}}), std::runtime_error);
  EXPECT_FALSE(User::fromJson(Json{{"invUserInfo", "x"}}).invUserInfo);

  User fresh;
  fresh.username = QStringLiteral("new name");
  fresh.invUserInfo = std::make_shared<const User>(User::fromJson(Json{{"uid", "other"}}));
  const User merged = u.copyWith(fresh);
  EXPECT_EQ(merged.username, QString("new name"));
  EXPECT_EQ(merged.uid, QString("u1"));
  EXPECT_EQ(merged.userSession, QString("s"));
  EXPECT_EQ(merged.invUserInfo->uid, QString("other"));
  EXPECT_EQ(u.copyWith(User{}).toJson(), u.toJson());

  const User shared = u.withoutCredentials();
  EXPECT_EQ(shared.userSession, kCredentialPlaceholder);
  EXPECT_FALSE(shared.secretKey);
}

TEST(TradeLoginRecord, TheKeyArrivesAsSecretKeyAndLeavesAsTradePrivateKey) {
  const TradeLoginResp r = TradeLoginResp::fromJson(
      Json::parse(R"({"required2FA":false,"accountNo":"A1","tradeSession":"ts","secretKey":"key","token":null})"));
  EXPECT_EQ(r.tradePrivateKey, QString("key"));
  EXPECT_EQ(r.required2FA, false);
  const Json written = r.toJson();
  EXPECT_EQ(keysOf(written), (QStringList{"required2FA", "smsMobileNo", "requiredModifyPwd", "signInCacheId",
                                          "accountNo", "tradeSession", "biology2FA", "tradePrivateKey", "token"}));
  EXPECT_EQ(written["tradePrivateKey"], "key");
  EXPECT_THROW((void)TradeLoginResp::fromJson(Json{{"required2FA", "false"}}), std::runtime_error);
}

TEST(SmallRecords, SmsRegionsAndEventCodes) {
  const SMSResult sms = SMSResult::fromJson(Json{{"mobileNo", "138****0000"}, {"smsCaptchaId", 99}});
  EXPECT_EQ(sms.smsCaptchaId, 99);
  EXPECT_EQ(UnsusbcribePrecheck::fromJson(Json::object()).accountCount, std::nullopt);

  const Area area = Area::fromJson(Json::parse(
      R"({"usualList":[{"code":"+852","nation":"中国香港","pinyin":"zhong guo xiang gang"}],
          "nationCodeMap":{"Z":[{"code":86,"nation":"中国内地","pinyin":null}],"A":[]}})"));
  ASSERT_EQ(area.usualList.size(), 1);
  EXPECT_EQ(area.usualList[0].tag, QString("*"));
  ASSERT_EQ(area.nationCodeMap.size(), 2);
  EXPECT_EQ(area.nationCodeMap[0].first, "Z");
  EXPECT_EQ(area.nationCodeMap[0].second[0].code, "86");
  EXPECT_EQ(area.nationCodeMap[0].second[0].pinyin, "");
  EXPECT_EQ(area.nationCodeMap[0].second[0].tag, QString("Z"));
  EXPECT_EQ(keysOf(area.toJson()), (QStringList{"nationCodeMap", "usualList"}));
  EXPECT_EQ(Area::fromJson(Json::object()).usualList.size(), 0);
  const NationCodeListElement home = NationCodeListElement::defaultRegion();
  EXPECT_EQ(home.code, "+86");
  EXPECT_EQ(home.nation, "中国内地");
  EXPECT_EQ(home.pinyin, "zhong guo nei di");

  EXPECT_EQ(rawValue(EventID::signUpIn), "USER.CAPTCHA.SIGNUPIN");
  EXPECT_EQ(rawValue(kAccountTwoFactor), "ACCOUNT.2FA.SIGNIN");
  EXPECT_EQ(static_cast<int>(EventID::account2FASignIn), 6);
  EXPECT_EQ(rawValue(EventID::unsubscribe), "USER.CAPTCHA.LOGOFF");
  EXPECT_EQ(rawValue(EventID::bindFinger), "ACCOUNT.CAPTCHA.BINDFINGER");
  EXPECT_EQ((PhoneInfo{QStringLiteral("+852"), QStringLiteral("61234567")}.toString()), "852-61234567");
}

TEST(SettingAnswers, ARefusalIsNeverASuccess) {
  const struct {
    const char* answer;
    bool accepted;
  } cases[] = {
      {R"({"success":true})", true},
      {R"({"success":false,"accountNo":"A1"})", false},
      {R"({"success":"true","accountNo":"A1"})", false},
      {R"({"accountNo":"A1"})", true},
      {R"({"accountNo":"B2"})", false},
      {R"({})", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(APIService::settingAccepted(Json::parse(c.answer), QStringLiteral("A1")), c.accepted) << c.answer;
  }
}

}  // namespace
}  // namespace qorvi::providers
