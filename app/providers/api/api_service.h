// Every request of the user-account side to the broker: the user's sign-in
// by SMS code and by QR code, profile, avatar, mobile number and settings,
// SMS codes and their checks, the bound trading accounts, their sign-in,
// binding, unbinding, session lifetime, biometric second factor and binding,
// the BCAN consent and the user's log-off. Stateless; each call builds one
// request for the broker clients and gives back a Result.
//
// Requests that change something on the broker are never answered from the
// response cache nor merged with a twin: each goes out as sent. A request
// about a named account carries that account's number in its extra map
// ("trade_account_no"), so the main window signs it with that account's own
// session and key, or refuses it when the account holds none.
#pragma once

#include "app/core/utils/request/broker_request.h"
#include "app/providers/models/account.h"
#include "app/providers/models/account_records.h"
#include "app/providers/models/nation_code.h"
#include "app/providers/models/sms_code.h"
#include "app/providers/models/trade_login_resp.h"
#include "app/providers/models/user.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace qorvi::providers {

using core::CError;
template <class T>
using ApiResult = core::Result<T, CError>;

// The extra-map key naming the account a trading request is about.
inline constexpr char kTradeAccountNoKey[] = "trade_account_no";

class APIService final {
public:
  APIService() = delete;

  // What the service needs of layers above it; the composition root fills it.
  // Unset members do nothing (no upload, nothing stored or cleared).
  struct Hooks {
    std::function<QCoro::Task<bool>(QString account, QString token)> saveBiometricToken;
    std::function<QCoro::Task<void>(QString account)> clearBiometricInfo;
    std::function<QCoro::Task<void>()> clearAllBiometricInfo;
    // The stored (encrypted) login token of an account.
    std::function<QCoro::Task<std::optional<QString>>(QString account)> storedBiometricToken;
    // The pre-signed upload (PUT to an https address only).
    std::function<QCoro::Task<bool>(QString url, QByteArray bytes)> uploadImage;
    // The error toast of the log-off request.
    std::function<void(const QString& message)> showError;
    std::function<void()> dismissLoading;
    // The current time in ms since the epoch (tests pin it).
    std::function<qint64()> nowMs;
  };
  static void setHooks(Hooks hooks);
  [[nodiscard]] static const Hooks& hooks();

  // The paths, as sent.
  static constexpr const char* kUserLogin = "/user/signUpIn/v1";
  static constexpr const char* kQrContent = "/user/login/qr/content";
  static constexpr const char* kQrStatus = "/user/login/qr/statusQry";
  static constexpr const char* kUserInfo = "/user/getUserInfo/v1";
  static constexpr const char* kUpdateUserInfo = "/user/updateUserInfo/v1";
  static constexpr const char* kChangeMobile = "/user/changeMobileNo/v1";
  static constexpr const char* kPresignedUrl = "/user/oss/presignedUrl";
  static constexpr const char* kUserLogout = "/user/logout/v1";
  static constexpr const char* kLogoffPrecheck = "/user/logoff/precheck";
  static constexpr const char* kLogoff = "/user/logoff";
  static constexpr const char* kFetchProfiles = "/sys/getAllUserConfig/v1";
  static constexpr const char* kUpdateProfiles = "/sys/renewUserConfig/v1";
  static constexpr const char* kNationCode = "/sys/getNationCode/v2";
  static constexpr const char* kHasRegistered = "/user/hasRegistered/v1";
  static constexpr const char* kVerifySms = "/message/verifySmsCaptcha/v1";
  static constexpr const char* kAccountList = "/account/list/v1";
  static constexpr const char* kTradeSignIn = "/account/signIn/v2";
  static constexpr const char* kBind = "/account/bind/v2";
  static constexpr const char* kUnbind = "/account/unbind/v1";
  static constexpr const char* kExpireConfig = "/account/expireConfig/v1";
  static constexpr const char* kBindFinger = "/account/bindFinger/v2";
  static constexpr const char* kBcanStatus = "/account/protocol/bcan/status";
  static constexpr const char* kBcanAgree = "/account/protocol/bcan/agree";
  static constexpr const char* kBindAmount = "/account/bindAmount/v1";

  static QCoro::Task<ApiResult<Area>> getNationCode();
  static QCoro::Task<ApiResult<bool>> checkIsRegistered(QString mobileNo);
  // "/message/sendSmsCaptcha/v1|v3", or "/user/logoffSms/v1|v3" for the
  // log-off event; v3 when the new-captcha proof is given.
  static QCoro::Task<ApiResult<std::optional<qint64>>> sendSmsCapture(QString captchaCode, QString captchaId,
                                                                      QString captchaVerifyV3, EventID eventId,
                                                                      QString mobileNo, QString sceneId);
  // The check token, or none (a failure shows its message).
  static QCoro::Task<std::optional<QString>> verifySmsCaptcha(EventID eventId, QString mobileNo, QString smsCaptcha,
                                                              qint64 smsCaptchaId, QString loadingMsg = QString());
  static QCoro::Task<ApiResult<User>> userLogin(QString mobileNo, QString smsCaptcha, qint64 smsCaptchaId,
                                                app_core::request::CancelToken cancelToken = {});
  static QCoro::Task<ApiResult<QString>> getLoginQrCode(app_core::request::CancelToken cancelToken = {});
  // The status text and, only for "LOGIN_SUCCESS", the signed-in user.
  static QCoro::Task<ApiResult<std::pair<QString, std::optional<User>>>> queryQrCodeLoginStatus(
      QString device, app_core::request::CancelToken cancelToken = {});
  static QCoro::Task<ApiResult<User>> getUserInfo(app_core::request::CancelToken cancelToken = {});
  static QCoro::Task<ApiResult<User>> modifyUserInfo(std::optional<QString> avatar, std::optional<QString> userName);
  static QCoro::Task<ApiResult<User>> changeMobileNo(QString captchaToken, QString newMobileNo, QString newSmsCaptcha,
                                                     qint64 newSmsCaptchaId, QString oldMobileNo);
  static QCoro::Task<ApiResult<std::optional<QString>>> getUpdateAvatarUrl();
  static QCoro::Task<bool> uploadAvatar(QString url, QByteArray bytes);
  // Success also drops every account's biometric data.
  static QCoro::Task<ApiResult<bool>> userLogout();
  static QCoro::Task<ApiResult<UnsusbcribePrecheck>> unsubscribePrecheck();
  static QCoro::Task<ApiResult<Json>> fetchProfiles();
  static QCoro::Task<bool> updateProfiles(Json settings);
  static QCoro::Task<ApiResult<Json>> getEncryptedSceneId(QString sceneId, bool fromTradeModule);

  static QCoro::Task<ApiResult<QList<Account>>> getBindedAccountList();
  // The password followed by the current ms, encrypted with the broker's key.
  // With required2FA exactly false the answer's biometric token is stored, or
  // the account's biometric data cleared (not awaited).
  static QCoro::Task<ApiResult<TradeLoginResp>> tradeLogin(QString accountNo, QString password);
  static QCoro::Task<ApiResult<Account>> bindAccount(QString accountNo, QString signInCacheId, QString smsCaptcha,
                                                     qint64 smsCaptchaId);
  static QCoro::Task<ApiResult<SMSResult>> sendSmsToOpenMobileWithImageCaptcha(
      QString accountNo, QString captchaCode, QString captchaId, QString captchaVerifyV3, EventID eventId,
      QString sceneId, std::optional<QString> signInCacheId);
  // About the named account. Success also drops its biometric data.
  static QCoro::Task<ApiResult<bool>> unbindAccount(QString accountNo, QString smsCaptcha, qint64 smsCaptchaId);
  static QCoro::Task<ApiResult<bool>> updateAccountExpireTime(QString accountNo, int minutes);
  static QCoro::Task<ApiResult<bool>> updateBiology2FA(QString accountNo, bool on);
  static QCoro::Task<ApiResult<Json>> bindBiometric(QString accountNo, QString biometricToken, QString loadingMsg,
                                                    QString mobileNo, QString smsCaptcha, qint64 smsCaptchaId);
  static QCoro::Task<ApiResult<Json>> getBcanProtocolStatus();
  static QCoro::Task<ApiResult<Json>> agreeBcanProtocol();
  // The user's log-off; a failure shows its message (or "验证失败").
  static QCoro::Task<bool> unsubscribe(QString smsCaptcha, qint64 smsCaptchaId);
  static QCoro::Task<ApiResult<int>> bindAmount();

  // A settings change counts only when "success" is true; the echoed account
  // number counts only when "success" is absent.
  [[nodiscard]] static bool settingAccepted(const Json& result, const QString& accountNo);
};

}  // namespace qorvi::providers
