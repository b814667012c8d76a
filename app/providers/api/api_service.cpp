#include "app/providers/api/api_service.h"

#include "clock/clock.h"
#include "app/core/utils/safe_convert.h"
#include "app/providers/models/json_fields.h"
#include "app/providers/user_manager.h"
#include "async/spawn.h"
#include "security/app_signer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QUrl>

namespace qorvi::providers {

namespace {

using core::BrokerPostOptions;
using core::BrokerRequest;
using core::TradeRequest;
using response_cache::CacheStrategy;

APIService::Hooks& apiHooks() {
  static APIService::Hooks h;
  return h;
}

qint64 apiNowMs() {
  return apiHooks().nowMs ? apiHooks().nowMs() : clock::defaultClock().msSinceEpoch();
}

// A request that changes something on the broker: sent every time, never
// answered from memory nor merged with an identical one.
BrokerPostOptions changingRequest(std::optional<Json> body, bool autoErrorToast = true) {
  BrokerPostOptions o;
  o.data = std::move(body);
  o.cacheStrategy = CacheStrategy::none(false);
  o.autoErrorToast = autoErrorToast;
  return o;
}

// About one named account: the main window signs it with that account's own
// session and key, or refuses to send it.
void nameTheAccount(BrokerPostOptions& o, const QString& accountNo) {
  Json extra = o.extra.value_or(Json::object());
  extra[kTradeAccountNoKey] = json::str(accountNo);
  o.extra = std::move(extra);
}

Json currentUserIdValue() {
  const std::optional<User>& user = UserManager::shared().user();
  return user && user->userId ? Json(*user->userId) : json::str(QString());
}

void addCaptchaKeys(Json& body, const QString& captchaCode, const QString& captchaId, const QString& verifyV3,
                    const QString& sceneId) {
  if (!verifyV3.isEmpty()) {
    body["sceneId"] = json::str(sceneId);
    body["captchaVerifyParam"] = json::str(verifyV3);
  } else {
    body["captchaId"] = json::str(captchaId);
    body["captchaCode"] = json::str(captchaCode);
  }
}

// A typed answer: the formatter reads the payload map (an absent one as an
// empty map); a payload it cannot read is a parse failure.
template <class T, class F>
QCoro::Task<ApiResult<T>> postAs(bool trade, QString path, BrokerPostOptions options, F format) {
  QCoro::Task<ApiResult<Json>> sent = trade ? TradeRequest::post<Json>(std::move(path), std::move(options))
                                            : BrokerRequest::post<Json>(std::move(path), std::move(options));
  const ApiResult<Json> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return core::Failure<CError>{answer.failure()};
  try {
    const Json& payload = answer.success();
    if (!payload.is_null() && !payload.is_object()) throw std::runtime_error("payload is not a map");
    co_return core::Success<T>{format(payload.is_null() ? Json::object() : payload)};
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("数据解析异常: ") + QString::fromUtf8(e.what()));
    co_return core::Failure<CError>{CError{.type = core::ErrorType::parser,
                                           .msg = QStringLiteral("数据解析异常"),
                                           .delivery = app_core::request::Delivery::answered}};
  }
}

CError encryptionFailure() {
  return CError{.type = core::ErrorType::unknown,
                .msg = QStringLiteral("password encryption failed"),
                .delivery = app_core::request::Delivery::notSent};
}

void spawnWith(const std::function<QCoro::Task<void>(QString)>& fn, QString arg) {
  if (fn) async::spawn(fn(std::move(arg)));
}

}  // namespace

void APIService::setHooks(Hooks hooks) { apiHooks() = std::move(hooks); }
const APIService::Hooks& APIService::hooks() { return apiHooks(); }

bool APIService::settingAccepted(const Json& result, const QString& accountNo) {
  if (!result.is_object()) return false;
  const auto success = result.find("success");
  if (success != result.end() && !success->is_null()) {
    return success->is_boolean() && success->get<bool>();
  }
  const auto echoed = result.find("accountNo");
  return echoed != result.end() && echoed->is_string() && json::qstr(*echoed) == accountNo;
}

QCoro::Task<ApiResult<Area>> APIService::getNationCode() {
  QCoro::Task<ApiResult<Area>> sent =
      postAs<Area>(false, kNationCode, {}, [](const Json& r) { return Area::fromJson(r); });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<bool>> APIService::checkIsRegistered(QString mobileNo) {
  BrokerPostOptions o;
  o.data = Json{{"mobileNo", mobileNo.toStdString()}};
  o.autoErrorToast = false;
  QCoro::Task<ApiResult<bool>> sent = postAs<bool>(false, kHasRegistered, std::move(o), [](const Json& r) {
    const auto it = r.find("hasRegistered");
    return it != r.end() && it->is_string() && it->get<std::string>() == "1";
  });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<std::optional<qint64>>> APIService::sendSmsCapture(QString captchaCode, QString captchaId,
                                                                          QString captchaVerifyV3, EventID eventId,
                                                                          QString mobileNo, QString sceneId) {
  Json body = Json::object();
  body["mobileNo"] = json::str(mobileNo);
  body["eventCode"] = json::str(rawValue(eventId));
  addCaptchaKeys(body, captchaCode, captchaId, captchaVerifyV3, sceneId);
  const bool v3 = !captchaVerifyV3.isEmpty();
  const QString path = eventId == EventID::unsubscribe
                           ? (v3 ? QStringLiteral("/user/logoffSms/v3") : QStringLiteral("/user/logoffSms/v1"))
                           : (v3 ? QStringLiteral("/message/sendSmsCaptcha/v3")
                                 : QStringLiteral("/message/sendSmsCaptcha/v1"));
  QCoro::Task<ApiResult<std::optional<qint64>>> sent = postAs<std::optional<qint64>>(false, 
      path, changingRequest(std::move(body), false), [](const Json& r) { return fields::integer(r, "smsCaptchaId"); });
  co_return co_await std::move(sent);
}

QCoro::Task<std::optional<QString>> APIService::verifySmsCaptcha(EventID eventId, QString mobileNo, QString smsCaptcha,
                                                                 qint64 smsCaptchaId, QString loadingMsg) {
  Json body = Json::object();
  body["mobileNo"] = json::str(mobileNo);
  body["eventCode"] = json::str(rawValue(eventId));
  body["smsCaptchaId"] = smsCaptchaId;
  body["smsCaptcha"] = json::str(smsCaptcha);
  BrokerPostOptions o = changingRequest(std::move(body), false);
  o.loadingMsg = std::move(loadingMsg);
  QCoro::Task<ApiResult<Json>> sent = BrokerRequest::post<Json>(kVerifySms, std::move(o));
  const ApiResult<Json> answer = co_await std::move(sent);
  if (answer.isFailure()) {
    const QString message = answer.failure().msg.value_or(QString());
    if (!message.isEmpty() && apiHooks().showError) apiHooks().showError(message);
    co_return std::nullopt;
  }
  if (apiHooks().dismissLoading) apiHooks().dismissLoading();
  const Json& r = answer.success();
  if (!r.is_object()) co_return std::nullopt;
  const auto it = r.find("captchaToken");
  co_return it != r.end() && it->is_string() ? std::optional<QString>(json::qstr(*it)) : std::nullopt;
}

QCoro::Task<ApiResult<User>> APIService::userLogin(QString mobileNo, QString smsCaptcha, qint64 smsCaptchaId,
                                                   app_core::request::CancelToken cancelToken) {
  Json body = Json::object();
  body["mobileNo"] = json::str(mobileNo);
  body["smsCaptchaId"] = smsCaptchaId;
  body["smsCaptcha"] = json::str(smsCaptcha);
  body["invCode"] = nullptr;
  body["fromChannelCode"] = "0";
  BrokerPostOptions o = changingRequest(std::move(body), false);
  o.cancelToken = std::move(cancelToken);
  QCoro::Task<ApiResult<User>> sent =
      postAs<User>(false, kUserLogin, std::move(o), [](const Json& r) { return User::fromJson(r); });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<QString>> APIService::getLoginQrCode(app_core::request::CancelToken cancelToken) {
  BrokerPostOptions o;
  o.cancelToken = std::move(cancelToken);
  QCoro::Task<ApiResult<QString>> sent = postAs<QString>(
      false, kQrContent, std::move(o), [](const Json& r) { return core::asString(r, "content", QString()); });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<std::pair<QString, std::optional<User>>>> APIService::queryQrCodeLoginStatus(
    QString device, app_core::request::CancelToken cancelToken) {
  BrokerPostOptions o;
  o.cancelToken = std::move(cancelToken);
  o.data = Json{{"device", device.toStdString()}};
  o.cacheStrategy = CacheStrategy::none(true);
  using Answer = std::pair<QString, std::optional<User>>;
  QCoro::Task<ApiResult<Answer>> sent = postAs<Answer>(false, kQrStatus, std::move(o), [](const Json& r) {
    const QString status = core::asString(r, "status", QString());
    std::optional<User> user;
    // Only a user record signs anyone in; a success without one is no sign-in.
    if (const auto it = r.find("userSignInResult"); status == u"LOGIN_SUCCESS" && it != r.end() && it->is_object()) {
      user = User::fromJson(*it);
    }
    return Answer{status, std::move(user)};
  });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<User>> APIService::getUserInfo(app_core::request::CancelToken cancelToken) {
  BrokerPostOptions o;
  o.cancelToken = std::move(cancelToken);
  QCoro::Task<ApiResult<User>> sent =
      postAs<User>(false, kUserInfo, std::move(o), [](const Json& r) { return User::fromJson(r); });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<User>> APIService::modifyUserInfo(std::optional<QString> avatar,
                                                        std::optional<QString> userName) {
  Json body = Json::object();
  body["userId"] = currentUserIdValue();
  body["avatar"] = fields::orNull(avatar);
  body["username"] = fields::orNull(userName);
  BrokerPostOptions o = changingRequest(std::move(body));
  o.loadingMsg = QStringLiteral("修改中");
  QCoro::Task<ApiResult<User>> sent =
      postAs<User>(false, kUpdateUserInfo, std::move(o), [](const Json& r) { return User::fromJson(r); });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<User>> APIService::changeMobileNo(QString captchaToken, QString newMobileNo,
                                                        QString newSmsCaptcha, qint64 newSmsCaptchaId,
                                                        QString oldMobileNo) {
  Json body = Json::object();
  body["newMobileNo"] = json::str(newMobileNo);
  body["newSmsCaptchaId"] = newSmsCaptchaId;
  body["newSmsCaptcha"] = json::str(newSmsCaptcha);
  body["captchaToken"] = json::str(captchaToken);
  body["oldMobileNo"] = json::str(oldMobileNo);
  QCoro::Task<ApiResult<User>> sent = postAs<User>(false, kChangeMobile, changingRequest(std::move(body)),
                                                                [](const Json& r) { return User::fromJson(r); });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<std::optional<QString>>> APIService::getUpdateAvatarUrl() {
  Json body = Json::object();
  body["userId"] = currentUserIdValue();
  body["presignedEvent"] = "AVATAR";
  BrokerPostOptions o = changingRequest(std::move(body));
  o.loadingMsg = QStringLiteral("获取服务中...");
  QCoro::Task<ApiResult<std::optional<QString>>> sent = postAs<std::optional<QString>>(false, 
      kPresignedUrl, std::move(o), [](const Json& r) { return fields::text(r, "url"); });
  co_return co_await std::move(sent);
}

QCoro::Task<bool> APIService::uploadAvatar(QString url, QByteArray bytes) {
  // Only a pre-signed https address; anything else gets nothing.
  const QUrl target(url);
  if (!apiHooks().uploadImage || target.scheme() != QLatin1String("https") || target.host().isEmpty()) co_return false;
  QCoro::Task<bool> uploaded = apiHooks().uploadImage(std::move(url), std::move(bytes));
  co_return co_await std::move(uploaded);
}

QCoro::Task<ApiResult<bool>> APIService::userLogout() {
  QCoro::Task<ApiResult<Json>> sent = BrokerRequest::post<Json>(kUserLogout, changingRequest(std::nullopt));
  const ApiResult<Json> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return core::Failure<CError>{answer.failure()};
  if (apiHooks().clearAllBiometricInfo) async::spawn(apiHooks().clearAllBiometricInfo());
  co_return core::Success<bool>{true};
}

QCoro::Task<ApiResult<UnsusbcribePrecheck>> APIService::unsubscribePrecheck() {
  QCoro::Task<ApiResult<UnsusbcribePrecheck>> sent = postAs<UnsusbcribePrecheck>(false, 
      kLogoffPrecheck, {}, [](const Json& r) { return UnsusbcribePrecheck::fromJson(r); });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<Json>> APIService::fetchProfiles() {
  QCoro::Task<ApiResult<Json>> sent = BrokerRequest::post<Json>(
      kFetchProfiles, {}, [](const Json& r) { return r.value("userConfigResult", Json::object()); });
  co_return co_await std::move(sent);
}

QCoro::Task<bool> APIService::updateProfiles(Json settings) {
  Json body = Json::object();
  body["userConfigParams"] = std::move(settings);
  QCoro::Task<ApiResult<Json>> sent = BrokerRequest::post<Json>(kUpdateProfiles, changingRequest(std::move(body)));
  const ApiResult<Json> answer = co_await std::move(sent);
  co_return answer.isSuccess();
}

QCoro::Task<ApiResult<Json>> APIService::getEncryptedSceneId(QString sceneId, bool fromTradeModule) {
  const QString path = fromTradeModule ? QStringLiteral("/account/captcha/createEncryptedSceneId")
                                       : QStringLiteral("/user/captcha/createEncryptedSceneId");
  QCoro::Task<ApiResult<Json>> sent = BrokerRequest::post<Json>(
      path, changingRequest(Json{{"sceneId", sceneId.toStdString()}}, false), [](const Json& r) {
        Json out = Json::object();
        out["encryptedSceneId"] = r.value("encryptedSceneId", Json(nullptr));
        out["region"] = r.value("region", Json(nullptr));
        return out;
      });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<QList<Account>>> APIService::getBindedAccountList() {
  BrokerPostOptions o;
  o.extra = Json{{"needUserSession", true}};
  QCoro::Task<ApiResult<QList<Account>>> sent =
      postAs<QList<Account>>(true, kAccountList, std::move(o), [](const Json& r) {
        QList<Account> out;
        const Json list = r.value("accountList", Json(nullptr));
        if (list.is_null()) return out;
        if (!list.is_array()) throw std::runtime_error("accountList is not a list");
        for (const Json& item : list) out.append(Account::fromJson(item));
        return out;
      });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<TradeLoginResp>> APIService::tradeLogin(QString accountNo, QString password) {
  const auto encrypted = security::AppSigner::encrypt(password + QString::number(apiNowMs()));
  if (!encrypted) co_return core::Failure<CError>{encryptionFailure()};
  Json body = Json::object();
  body["accountNo"] = json::str(accountNo);
  body["password"] = json::str(*encrypted);
  body["signInMode"] = "0";
  QCoro::Task<ApiResult<TradeLoginResp>> sent = postAs<TradeLoginResp>(true, 
      kTradeSignIn, changingRequest(std::move(body), false), [](const Json& r) { return TradeLoginResp::fromJson(r); });
  ApiResult<TradeLoginResp> answer = co_await std::move(sent);
  if (answer.isSuccess() && answer.success().required2FA == false) {
    const std::optional<QString>& token = answer.success().token;
    if (token && !token->isEmpty()) {
      if (apiHooks().saveBiometricToken) {
        async::spawn([](QCoro::Task<bool> saving) -> QCoro::Task<void> {
          (void)co_await std::move(saving);
        }(apiHooks().saveBiometricToken(accountNo, *token)));
      }
    } else {
      spawnWith(apiHooks().clearBiometricInfo, accountNo);
    }
  }
  co_return answer;
}

QCoro::Task<ApiResult<Account>> APIService::bindAccount(QString accountNo, QString signInCacheId, QString smsCaptcha,
                                                        qint64 smsCaptchaId) {
  Json body = Json::object();
  body["accountNo"] = json::str(accountNo);
  body["signInCacheId"] = json::str(signInCacheId);
  body["smsCaptchaId"] = smsCaptchaId;
  body["smsCaptcha"] = json::str(smsCaptcha);
  body["fromChannelCode"] = "0";
  QCoro::Task<ApiResult<Account>> sent = postAs<Account>(true, 
      kBind, changingRequest(std::move(body), false), [](const Json& r) { return Account::fromJson(r); });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<SMSResult>> APIService::sendSmsToOpenMobileWithImageCaptcha(
    QString accountNo, QString captchaCode, QString captchaId, QString captchaVerifyV3, EventID eventId,
    QString sceneId, std::optional<QString> signInCacheId) {
  Json body = Json::object();
  body["accountNo"] = json::str(accountNo);
  body["eventCode"] = json::str(rawValue(eventId));
  if (signInCacheId) body["signInCacheId"] = json::str(*signInCacheId);
  body["idType"] = nullptr;
  body["idNo"] = nullptr;
  addCaptchaKeys(body, captchaCode, captchaId, captchaVerifyV3, sceneId);
  const QString path = captchaVerifyV3.isEmpty() ? QStringLiteral("/account/sendSmsToOpenMobile/v2")
                                                 : QStringLiteral("/account/sendSmsToOpenMobile/v3");
  QCoro::Task<ApiResult<SMSResult>> sent = postAs<SMSResult>(true, 
      path, changingRequest(std::move(body)), [](const Json& r) { return SMSResult::fromJson(r); });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<bool>> APIService::unbindAccount(QString accountNo, QString smsCaptcha, qint64 smsCaptchaId) {
  Json body = Json::object();
  body["accountNo"] = json::str(accountNo);
  body["smsCaptchaId"] = smsCaptchaId;
  body["smsCaptcha"] = json::str(smsCaptcha);
  BrokerPostOptions o = changingRequest(std::move(body), false);
  nameTheAccount(o, accountNo);
  QCoro::Task<ApiResult<Json>> sent = TradeRequest::post<Json>(kUnbind, std::move(o));
  const ApiResult<Json> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return core::Failure<CError>{answer.failure()};
  spawnWith(apiHooks().clearBiometricInfo, accountNo);
  co_return core::Success<bool>{true};
}

QCoro::Task<ApiResult<bool>> APIService::updateAccountExpireTime(QString accountNo, int minutes) {
  Json body = Json::object();
  body["accountNo"] = json::str(accountNo);
  body["expireConfig"] = minutes;
  BrokerPostOptions o = changingRequest(std::move(body));
  nameTheAccount(o, accountNo);
  QCoro::Task<ApiResult<bool>> sent = postAs<bool>(true, 
      kExpireConfig, std::move(o), [accountNo](const Json& r) { return settingAccepted(r, accountNo); });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<bool>> APIService::updateBiology2FA(QString accountNo, bool on) {
  Json body = Json::object();
  body["accountNo"] = json::str(accountNo);
  body["biology2FA"] = on;
  BrokerPostOptions o = changingRequest(std::move(body));
  nameTheAccount(o, accountNo);
  QCoro::Task<ApiResult<bool>> sent = postAs<bool>(true, 
      kExpireConfig, std::move(o), [accountNo](const Json& r) { return settingAccepted(r, accountNo); });
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<Json>> APIService::bindBiometric(QString accountNo, QString biometricToken, QString loadingMsg,
                                                       QString mobileNo, QString smsCaptcha, qint64 smsCaptchaId) {
  std::optional<QString> stored;
  if (apiHooks().storedBiometricToken) {
    QCoro::Task<std::optional<QString>> reading = apiHooks().storedBiometricToken(accountNo);
    stored = co_await std::move(reading);
  }
  const QString digest =
      QString::fromLatin1(QCryptographicHash::hash(biometricToken.toUtf8(), QCryptographicHash::Md5).toHex());
  const auto encrypted = security::AppSigner::encrypt(stored.value_or(QString()) + digest + QString::number(apiNowMs()));
  if (!encrypted) co_return core::Failure<CError>{encryptionFailure()};
  Json body = Json::object();
  body["encryptPwd"] = json::str(*encrypted);
  body["accountNo"] = json::str(accountNo);
  body["signInCacheId"] = nullptr;
  body["smsCaptchaId"] = smsCaptchaId;
  body["smsCaptcha"] = json::str(smsCaptcha);
  body["mobileNo"] = json::str(mobileNo);
  BrokerPostOptions o = changingRequest(std::move(body));
  o.loadingMsg = std::move(loadingMsg);
  nameTheAccount(o, accountNo);
  QCoro::Task<ApiResult<Json>> sent = TradeRequest::post<Json>(kBindFinger, std::move(o));
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<Json>> APIService::getBcanProtocolStatus() {
  QCoro::Task<ApiResult<Json>> sent = TradeRequest::post<Json>(kBcanStatus, {});
  co_return co_await std::move(sent);
}

QCoro::Task<ApiResult<Json>> APIService::agreeBcanProtocol() {
  QCoro::Task<ApiResult<Json>> sent = TradeRequest::post<Json>(kBcanAgree, changingRequest(std::nullopt));
  co_return co_await std::move(sent);
}

QCoro::Task<bool> APIService::unsubscribe(QString smsCaptcha, qint64 smsCaptchaId) {
  Json body = Json::object();
  body["smsCaptcha"] = json::str(smsCaptcha);
  body["smsCaptchaId"] = smsCaptchaId;
  QCoro::Task<ApiResult<Json>> sent = BrokerRequest::post<Json>(kLogoff, changingRequest(std::move(body), false));
  const ApiResult<Json> answer = co_await std::move(sent);
  if (answer.isFailure()) {
    const QString message = answer.failure().msg.value_or(QString());
    if (apiHooks().showError) apiHooks().showError(message.isEmpty() ? QStringLiteral("验证失败") : message);
    co_return false;
  }
  co_return true;
}

QCoro::Task<ApiResult<int>> APIService::bindAmount() {
  BrokerPostOptions o;
  o.autoErrorToast = false;
  QCoro::Task<ApiResult<int>> sent = postAs<int>(false, kBindAmount, std::move(o), [](const Json& r) {
    return static_cast<int>(core::asInt(r, "bindAmount", 0));
  });
  co_return co_await std::move(sent);
}

}  // namespace qorvi::providers
