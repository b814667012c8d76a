// The broker's SMS codes as the simulator keeps them. The simulator stands in
// for the phone: every code sent lands in an outbox that tests read and that
// the standalone simulator also appends to "sms-outbox.jsonl" in its state
// directory (one JSON object a line), where the local demo reads it.
//   /message/sendSmsCaptcha/v1   POST {"mobileNo", "eventCode", "captchaId", "captchaCode"}
//   /message/sendSmsCaptcha/v3   POST {"mobileNo", "eventCode", "sceneId", "captchaVerifyParam"}
//   /user/logoffSms/v1|v3        the same two for the log-off's code
//   /account/sendSmsToOpenMobile/v2|v3 (trade service)  POST {"accountNo", "eventCode", ..., the
//                                captcha keys as above} -> {"mobileNo" (masked), "smsCaptchaId"}
// The user paths answer {"smsCaptchaId"}. A wrong or spent captcha is refused
// with code "10002"; the next answer's id can be scripted (0, or none at all).
// A signed-in user's code for a number change ("USER.CAPTCHA.CHANGEMOBILE",
// v1 with a "User-Session") needs no captcha.
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace qorvi::sim {

class CaptchaBook;

inline constexpr char kSendSmsV1Path[] = "/message/sendSmsCaptcha/v1";
inline constexpr char kSendSmsV3Path[] = "/message/sendSmsCaptcha/v3";
inline constexpr char kLogoffSmsV1Path[] = "/user/logoffSms/v1";
inline constexpr char kLogoffSmsV3Path[] = "/user/logoffSms/v3";
inline constexpr char kAccountSmsV2Path[] = "/account/sendSmsToOpenMobile/v2";
inline constexpr char kAccountSmsV3Path[] = "/account/sendSmsToOpenMobile/v3";
inline constexpr char kSmsOutboxFile[] = "sms-outbox.jsonl";
inline constexpr char kChangeMobileEvent[] = "USER.CAPTCHA.CHANGEMOBILE";

class SmsBook final {
public:
  using RouteAdder = std::function<void(Service service, const QString& path, HttpHandler handler)>;

  struct Sms {
    QString mobileNo;
    QString eventCode;
    QString code;
    qint64 smsCaptchaId = 0;
    // The account the code was asked for (account paths only).
    QString accountNo;
  };

  // The outbox file goes into whatever directory `stateDir` names (none: no file).
  SmsBook(CaptchaBook& captchas, std::function<QString()> stateDir);
  void install(const RouteAdder& add);

  [[nodiscard]] const QList<Sms>& outbox() const { return _outbox; }
  // The last code sent to that number (or for that account); empty when none.
  [[nodiscard]] QString lastCode(const QString& mobileNoOrAccount) const;
  // True when the code is the one sent under that id to that number; a
  // right code is spent.
  bool checkCode(const QString& mobileNo, qint64 smsCaptchaId, const QString& code);

  // The mobile number on file of a trading account (default "86-13800138000").
  void setAccountMobile(const QString& accountNo, const QString& mobileNo);
  // The id the next answer carries: a number (0 included), or none for an
  // answer without "smsCaptchaId". Used once.
  void scriptNextId(std::optional<qint64> id) { _scriptedId = id; }
  // Puts a message into the outbox (a notice without an id: smsCaptchaId -1).
  void post(const Sms& sms);

private:
  HttpReply send(const RecordedRequest& r, bool v3, bool account);

  CaptchaBook& _captchas;
  std::function<QString()> _stateDir;
  QList<Sms> _outbox;
  QHash<QString, QString> _accountMobiles;
  std::optional<std::optional<qint64>> _scriptedId;
  qint64 _nextId = 5000;
};

}  // namespace qorvi::sim
