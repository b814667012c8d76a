#include "simulator/sms_book.h"

#include "simulator/captcha_book.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace qorvi::sim {

namespace {

QString smsField(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end()) return {};
  if (it->is_string()) return QString::fromStdString(it->get<std::string>());
  if (it->is_number()) return QString::fromStdString(it->dump());
  return {};
}

QString maskedMobile(const QString& mobileNo) {
  const QString digits = mobileNo.section(u'-', -1);
  if (digits.size() < 7) return digits;
  return digits.left(3) + QStringLiteral("****") + digits.right(4);
}

}  // namespace

SmsBook::SmsBook(CaptchaBook& captchas, std::function<QString()> stateDir)
    : _captchas(captchas), _stateDir(std::move(stateDir)) {}

void SmsBook::install(const RouteAdder& add) {
  add(Service::api, QLatin1String(kSendSmsV1Path), [this](const RecordedRequest& r) { return send(r, false, false); });
  add(Service::api, QLatin1String(kSendSmsV3Path), [this](const RecordedRequest& r) { return send(r, true, false); });
  add(Service::api, QLatin1String(kLogoffSmsV1Path), [this](const RecordedRequest& r) { return send(r, false, false); });
  add(Service::api, QLatin1String(kLogoffSmsV3Path), [this](const RecordedRequest& r) { return send(r, true, false); });
  add(Service::trade, QLatin1String(kAccountSmsV2Path),
      [this](const RecordedRequest& r) { return send(r, false, true); });
  add(Service::trade, QLatin1String(kAccountSmsV3Path),
      [this](const RecordedRequest& r) { return send(r, true, true); });
}

void SmsBook::setAccountMobile(const QString& accountNo, const QString& mobileNo) {
  _accountMobiles.insert(accountNo, mobileNo);
}

HttpReply SmsBook::send(const RecordedRequest& r, bool v3, bool account) {
  const Json body = r.json().value_or(Json::object());
  // A signed-in user changing the mobile number proves it by the code alone.
  const bool captchaFree = !account && !v3 && smsField(body, "eventCode") == QLatin1String(kChangeMobileEvent) &&
                           !r.header("User-Session").isEmpty() && smsField(body, "captchaId").isEmpty() &&
                           smsField(body, "captchaCode").isEmpty();
  const bool passed = captchaFree ||
                      (v3 ? _captchas.checkProof(smsField(body, "sceneId"), smsField(body, "captchaVerifyParam"))
                          : _captchas.checkCode(smsField(body, "captchaId"), smsField(body, "captchaCode")));
  if (!passed) return HttpReply::failure(QStringLiteral("10002"), QStringLiteral("图形验证码错误"));
  Sms sms;
  sms.eventCode = smsField(body, "eventCode");
  if (account) {
    sms.accountNo = smsField(body, "accountNo");
    sms.mobileNo = _accountMobiles.value(sms.accountNo, QStringLiteral("86-13800138000"));
  } else {
    sms.mobileNo = smsField(body, "mobileNo");
    if (sms.mobileNo.isEmpty()) return HttpReply::failure(QStringLiteral("400"), QStringLiteral("mobileNo required"));
  }
  for (int i = 0; i < 6; ++i) sms.code += QChar(u'0' + QRandomGenerator::global()->bounded(10));
  std::optional<qint64> id = ++_nextId;
  if (_scriptedId) {
    id = *_scriptedId;
    _scriptedId.reset();
  }
  sms.smsCaptchaId = id.value_or(0);
  post(sms);
  Json result = Json::object();
  if (id) result["smsCaptchaId"] = *id;
  if (account) result["mobileNo"] = maskedMobile(sms.mobileNo).toStdString();
  return HttpReply::success(result);
}

void SmsBook::post(const Sms& sms) {
  _outbox << sms;
  const QString dir = _stateDir ? _stateDir() : QString();
  if (dir.isEmpty()) return;
  QFile file(QDir(dir).filePath(QLatin1String(kSmsOutboxFile)));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  const Json line{{"mobileNo", sms.mobileNo.toStdString()}, {"eventCode", sms.eventCode.toStdString()},
                  {"code", sms.code.toStdString()},         {"smsCaptchaId", sms.smsCaptchaId},
                  {"accountNo", sms.accountNo.toStdString()}};
  file.write(QByteArray::fromStdString(line.dump()) + '\n');
}

QString SmsBook::lastCode(const QString& mobileNoOrAccount) const {
  for (auto it = _outbox.crbegin(); it != _outbox.crend(); ++it) {
    if (it->mobileNo == mobileNoOrAccount || (!it->accountNo.isEmpty() && it->accountNo == mobileNoOrAccount)) {
      return it->code;
    }
  }
  return {};
}

bool SmsBook::checkCode(const QString& mobileNo, qint64 smsCaptchaId, const QString& code) {
  for (Sms& sms : _outbox) {
    if (sms.mobileNo == mobileNo && sms.smsCaptchaId == smsCaptchaId && !sms.code.isEmpty() && sms.code == code) {
      // Spent: the outbox keeps the record, not the code's use.
      sms.smsCaptchaId = -1;
      return true;
    }
  }
  return false;
}

}  // namespace qorvi::sim
