#include "simulator/account_retrieval_routes.h"

#include "clock/clock.h"

#include "simulator/signature_check.h"
#include "simulator/simulator.h"
#include "simulator/sms_book.h"
#include "simulator/user_book.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace qorvi::sim {

namespace {

QString text(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end()) return QString();
  if (it->is_string()) return json::qstr(*it);
  if (it->is_number_integer()) return QString::number(it->get<qint64>());
  return QString();
}

QString blankless(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

HttpReply notFound() { return HttpReply::failure(QStringLiteral("30010"), QStringLiteral("找不到开户的信息")); }

bool passwordRule(const QString& p) {
  static const QRegularExpression digit(QStringLiteral("[0-9]")), lower(QStringLiteral("[a-z]")),
      upper(QStringLiteral("[A-Z]"));
  return p.size() >= 8 && p.size() <= 15 && p.contains(digit) && p.contains(lower) && p.contains(upper);
}

constexpr qint64 kTokenLifeMs = 5 * 60 * 1000;

}  // namespace

AccountRetrievalRoutes::AccountRetrievalRoutes(Simulator& sim, UserBook& users) : _sim(sim), _users(users) {
  install();
}

void AccountRetrievalRoutes::setIdentity(const QString& accountNo, const QString& idNo, const QString& mobileNo) {
  _identities.insert(accountNo, {idNo, mobileNo});
  _sim.sms().setAccountMobile(accountNo, mobileNo);
}

void AccountRetrievalRoutes::seedDemo() {
  setIdentity(QStringLiteral("80000001"), QStringLiteral("11010519491231002X"), QStringLiteral("86-13800138000"));
  setIdentity(QStringLiteral("80000002"), QStringLiteral("A123456(7)"), QStringLiteral("852-61234567"));
}

void AccountRetrievalRoutes::expireToken(const QString& token) {
  if (auto it = _tokens.find(token); it != _tokens.end()) it->issued = clock::defaultClock().nowUtc().addSecs(-3600);
}

QString AccountRetrievalRoutes::accountFor(const QString& idNo, const QString& mobileNo) const {
  const QString id = blankless(idNo);
  for (auto it = _identities.cbegin(); it != _identities.cend(); ++it) {
    if (blankless(it->idNo) == id && it->mobileNo == mobileNo) return it.key();
  }
  return {};
}

bool AccountRetrievalRoutes::spendToken(const QString& token, const QString& mobileNo) {
  auto it = _tokens.find(token);
  if (it == _tokens.end() || it->used || it->mobileNo != mobileNo ||
      it->issued.msecsTo(clock::defaultClock().nowUtc()) > kTokenLifeMs) {
    return false;
  }
  it->used = true;
  return true;
}

void AccountRetrievalRoutes::installMobileChange() {
  _routes.route(QStringLiteral("/user/changeMobileNo/v1"), [this](const RecordedRequest& r) {
    UserBook::BookUser* u = _users.userBySession(QString::fromUtf8(r.header("User-Session")));
    if (!u) return HttpReply::sessionCode(QStringLiteral("20010"));
    const Json body = r.json().value_or(Json::object());
    const QString newMobileNo = text(body, "newMobileNo");
    if (text(body, "oldMobileNo") != u->mobileNo || !spendToken(text(body, "captchaToken"), u->mobileNo)) {
      return HttpReply::failure(QStringLiteral("40008"), QStringLiteral("验证码TOKEN无效"));
    }
    if (!_sim.sms().checkCode(newMobileNo, text(body, "newSmsCaptchaId").toLongLong(), text(body, "newSmsCaptcha"))) {
      return HttpReply::failure(QStringLiteral("10001"), QStringLiteral("验证码错误"));
    }
    if (newMobileNo.isEmpty() || _users.user(newMobileNo)) {
      return HttpReply::failure(QStringLiteral("20002"), QStringLiteral("该手机号已注册"));
    }
    u->mobileNo = newMobileNo;
    return HttpReply::success(_users.userRecord(*u));
  });
}

void AccountRetrievalRoutes::install() {
  installMobileChange();
  _routes.route(Service::trade, QStringLiteral("/account/verifyOpenAccInfo/v1"), [this](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    return accountFor(text(body, "idNo"), text(body, "mobileNo")).isEmpty() ? notFound() : HttpReply::success(true);
  });
  _routes.route(Service::trade, QStringLiteral("/account/retrieveAccount/v1"), [this](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    const QString mobileNo = text(body, "mobileNo");
    const QString accountNo = accountFor(text(body, "idNo"), mobileNo);
    if (accountNo.isEmpty()) return notFound();
    if (!_sim.sms().checkCode(mobileNo, text(body, "smsCaptchaId").toLongLong(), text(body, "smsCaptcha"))) {
      return HttpReply::failure(QStringLiteral("10001"), QStringLiteral("验证码错误"));
    }
    SmsBook::Sms notice;
    notice.mobileNo = mobileNo;
    notice.eventCode = QStringLiteral("ACCOUNT.RETRIEVE.RESULT");
    notice.code = accountNo;
    notice.smsCaptchaId = -1;
    notice.accountNo = accountNo;
    _sim.sms().post(notice);
    return HttpReply::success(true);
  });
  _routes.route(Service::trade, QStringLiteral("/account/getOpenMobileNo/v1"), [this](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    const auto it = _identities.constFind(text(body, "accountNo"));
    if (it == _identities.cend() || blankless(it->idNo) != blankless(text(body, "idNo"))) return notFound();
    return HttpReply::success({{"mobileNo", it->mobileNo.toStdString()}});
  });
  _routes.route(QStringLiteral("/message/verifySmsCaptcha/v1"), [this](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    const QString mobileNo = text(body, "mobileNo");
    if (!_sim.sms().checkCode(mobileNo, text(body, "smsCaptchaId").toLongLong(), text(body, "smsCaptcha"))) {
      return HttpReply::failure(QStringLiteral("10001"), QStringLiteral("验证码错误"));
    }
    const QString token = QStringLiteral("cap-%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QChar('0'));
    _tokens.insert(token, {mobileNo, clock::defaultClock().nowUtc(), false});
    _tokenOrder << token;
    return HttpReply::success({{"captchaToken", token.toStdString()}});
  });
  _routes.route(Service::trade, QStringLiteral("/account/resetPassword/v1"), [this](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    const QString accountNo = text(body, "accountNo");
    const auto id = _identities.constFind(accountNo);
    auto token = _tokens.find(text(body, "captchaToken"));
    const bool fresh = token != _tokens.end() && !token->used &&
                       token->issued.msecsTo(clock::defaultClock().nowUtc()) <= kTokenLifeMs;
    if (!fresh || id == _identities.cend() || token->mobileNo != id->mobileNo) {
      return HttpReply::failure(QStringLiteral("40008"), QStringLiteral("验证码TOKEN无效"));
    }
    token->used = true;
    if (blankless(id->idNo) != blankless(text(body, "idNo")) || text(body, "idType") != u"1" ||
        text(body, "mobileNo") != id->mobileNo) {
      return notFound();
    }
    const std::optional<QByteArray> plain = decryptPassword(_sim.secrets(), text(body, "newPassword"));
    UserBook::BookAccount* account = _users.account(accountNo);
    if (!plain || !account) return HttpReply::failure(QStringLiteral("30001"), QStringLiteral("密码格式错误"));
    // The password, then the sending time in milliseconds (13 digits).
    const QString sent = QString::fromUtf8(*plain);
    const QString password = sent.left(sent.size() - 13);
    bool numeric = false;
    const qint64 ms = sent.right(13).toLongLong(&numeric);
    if (sent.size() <= 13 || !numeric || qAbs(clock::defaultClock().msSinceEpoch() - ms) > 60000 ||
        !passwordRule(password)) {
      return HttpReply::failure(QStringLiteral("30003"), QStringLiteral("请输入8-15位数字及大小写字母组合"));
    }
    account->password = password;
    return HttpReply::success(true);
  });
}

}  // namespace qorvi::sim
