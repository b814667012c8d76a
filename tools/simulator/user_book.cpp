#include "simulator/user_book.h"

#include "clock/clock.h"

#include "simulator/signature_check.h"
#include "simulator/sms_book.h"
#include "simulator/simulator.h"
#include "simulator/test_pki.h"
#include "simulator/upload_routes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QUrlQuery>

namespace qorvi::sim {

namespace {

QString text(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end()) return QString();
  if (it->is_string()) return json::qstr(*it);
  if (it->is_number_integer()) return QString::number(it->get<qint64>());
  return QString();
}

// The base64 body of a PEM key, as a login answer delivers it.
QString pemBody(const QByteArray& pem) {
  QString out;
  for (const QByteArray& line : pem.split('\n')) {
    if (line.isEmpty() || line.startsWith("-----")) continue;
    out += QString::fromLatin1(line.trimmed());
  }
  return out;
}

HttpReply notSignedIn() { return HttpReply::sessionCode(QStringLiteral("20010")); }

}  // namespace

UserBook::UserBook(Simulator& sim) : _sim(sim) { install(); }

void UserBook::addUser(const QString& mobileNo, const QString& uid, qint64 userId, const QStringList& accountNos) {
  BookUser u;
  u.mobileNo = mobileNo;
  u.uid = uid;
  u.userId = userId;
  u.username = QStringLiteral("user-") + uid;
  for (const QString& no : accountNos) {
    BookAccount a;
    a.accountNo = no;
    a.alias = QStringLiteral("alias-") + no;
    a.password = QStringLiteral("pw-") + no;
    u.accounts.append(a);
  }
  _users.append(u);
}

void UserBook::scriptQrTicket(const QList<QrStep>& steps, const QString& mobileNo) {
  QrTicket t;
  t.steps = steps;
  t.mobileNo = mobileNo;
  t.scripted = true;
  _pendingScripts.append(t);
}

UserBook::QrTicket* UserBook::qrTicket(const QString& ticket) {
  for (QrTicket& t : _tickets) {
    if (t.ticket == ticket) return &t;
  }
  return nullptr;
}

bool UserBook::setQrTicketStatus(const QString& ticket, const QString& status, const QString& mobileNo) {
  QrTicket* t = qrTicket(ticket);
  if (!t) return false;
  t->steps.clear();
  t->scripted = true;
  t->status = status;
  if (!mobileNo.isEmpty()) t->mobileNo = mobileNo;
  return true;
}

void UserBook::issueTradeSession(BookAccount& a) {
  if (a.tradeVerifyKeyDer.isEmpty()) {
    // Slots 0 and 1 are the user and trading signing keys.
    const std::optional<RsaKeyPair> pair = processRsaKeyPair(2048, 2 + _accountKeys++, nullptr);
    if (!pair) {
      a.tradeSession.clear();
      return;
    }
    a.tradePrivateKey = pemBody(pair->privateKeyPem);
    a.tradeVerifyKeyDer = pair->publicKeyDer;
  }
  ++_issuedCount;
  a.tradeSession = QStringLiteral("trade-session-%1-%2").arg(a.accountNo).arg(_issuedCount);
  _sim.setTradeVerifyKey(a.tradeSession, a.tradeVerifyKeyDer);
  _issued << a.tradeSession << a.tradePrivateKey;
}

bool UserBook::checkAccountCode(const BookAccount& a, qint64 smsCaptchaId, const QString& code,
                                const QString& eventCode) {
  if (code == QLatin1String(kSmsCode)) return true;
  for (const SmsBook::Sms& sms : _sim.sms().outbox()) {
    if (sms.accountNo == a.accountNo && sms.smsCaptchaId == smsCaptchaId && sms.eventCode == eventCode &&
        sms.code == code) {
      return _sim.sms().checkCode(sms.mobileNo, smsCaptchaId, code);
    }
  }
  return false;
}

bool UserBook::checkUserCode(const QString& mobileNo, qint64 smsCaptchaId, const QString& code,
                             const QString& eventCode) {
  if (code == QLatin1String(kSmsCode)) return true;
  for (const SmsBook::Sms& sms : _sim.sms().outbox()) {
    if (sms.accountNo.isEmpty() && sms.mobileNo == mobileNo && sms.smsCaptchaId == smsCaptchaId &&
        sms.eventCode == eventCode && sms.code == code) {
      return _sim.sms().checkCode(mobileNo, smsCaptchaId, code);
    }
  }
  return false;
}

void UserBook::issueSmsCode(const QString& mobileNo, const QString& code) { _smsCodes[mobileNo].append(code); }

void UserBook::expireSession(const QString& mobileNo) {
  if (BookUser* u = user(mobileNo)) {
    u->userSession.clear();
    u->openSession.clear();
  }
}

Json UserBook::signIn(BookUser& u) {
  ++_issuedCount;
  u.userSession = QStringLiteral("user-session-%1-%2").arg(u.uid).arg(_issuedCount);
  u.openSession = QStringLiteral("open-session-%1-%2").arg(u.uid).arg(_issuedCount);
  _issued << u.userSession << u.openSession << _sim.secrets().userSigningKey;
  return userJson(u, true);
}

void UserBook::scriptQrStatuses(const QStringList& statuses, const QString& mobileNo) {
  _qrStatuses = statuses;
  _qrMobile = mobileNo;
}

UserBook::BookUser* UserBook::user(const QString& mobileNo) {
  for (BookUser& u : _users) {
    if (u.mobileNo == mobileNo) return &u;
  }
  return nullptr;
}

UserBook::BookUser* UserBook::userBySession(const QString& userSession) {
  if (userSession.isEmpty()) return nullptr;
  for (BookUser& u : _users) {
    if (u.userSession == userSession) return &u;
  }
  return nullptr;
}

UserBook::BookAccount* UserBook::account(const QString& accountNo) {
  for (BookUser& u : _users) {
    for (BookAccount& a : u.accounts) {
      if (a.accountNo == accountNo) return &a;
    }
  }
  return nullptr;
}

Json UserBook::userJson(const BookUser& u, bool withCredentials) const {
  Json out = Json::object();
  out["uid"] = u.uid.toStdString();
  out["userId"] = u.userId;
  out["username"] = u.username.toStdString();
  out["mobileNo"] = u.mobileNo.toStdString();
  if (u.avatar.isEmpty()) {
    QUrl picture = _sim.baseUrl(Service::web);
    picture.setPath(QStringLiteral("/avatar.png"));
    out["avatar"] = picture.toString().toStdString();
  } else {
    out["avatar"] = u.avatar.toStdString();
  }
  if (withCredentials) {
    out["userSession"] = u.userSession.toStdString();
    out["openSession"] = u.openSession.toStdString();
    out["secretKey"] = _sim.secrets().userSigningKey.toStdString();
  }
  return out;
}

Json UserBook::accountJson(const BookAccount& a) const {
  Json out = Json::object();
  out["accountNo"] = a.accountNo.toStdString();
  out["accountAlias"] = a.alias.toStdString();
  out["accountType"] = a.accountType.toStdString();
  out["accountProp"] = "1";
  out["expireConfig"] = a.expireConfig;
  out["biology2FA"] = a.biology2FA;
  return out;
}

UserBook::BookUser* UserBook::caller(const RecordedRequest& r) {
  return userBySession(QString::fromUtf8(r.header("User-Session")));
}

const UserBook::BookAccount* UserBook::accountBySession(const QString& tradeSession) const {
  if (tradeSession.isEmpty()) return nullptr;
  for (const BookUser& u : _users) {
    for (const BookAccount& a : u.accounts) {
      if (a.tradeSession == tradeSession) return &a;
    }
  }
  return nullptr;
}

UserBook::BookAccount* UserBook::tradeCaller(const RecordedRequest& r) {
  const QString session = QString::fromUtf8(r.header("Trade-Session"));
  if (session.isEmpty()) return nullptr;
  for (BookUser& u : _users) {
    for (BookAccount& a : u.accounts) {
      if (a.tradeSession == session) return &a;
    }
  }
  return nullptr;
}

void UserBook::install() {
  installFirstLogin();
  installClientDetail();
  installAccountEdits();
  _routes.route(Service::api, QStringLiteral("/user/signUpIn/v1"), [this](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    const QString mobileNo = text(body, "mobileNo");
    const QString code = text(body, "smsCaptcha");
    QStringList& codes = _smsCodes[mobileNo];
    const bool fixed = code == QLatin1String(kSmsCode);
    if (!fixed && _usedSmsCodes.value(mobileNo).contains(code)) {
      // A used code: refused without a message.
      return HttpReply::failure(QStringLiteral("10001"), QString());
    }
    // A code from the SMS outbox counts under the id it was sent with.
    const auto id = body.find("smsCaptchaId");
    const bool sent = !fixed && !codes.contains(code) && id != body.end() && id->is_number_integer() &&
                      _sim.sms().checkCode(mobileNo, id->get<qint64>(), code);
    if (!fixed && !sent && !codes.contains(code)) {
      return HttpReply::failure(QStringLiteral("10001"), QStringLiteral("验证码错误"));
    }
    codes.removeOne(code);
    if (!fixed) _usedSmsCodes[mobileNo].append(code);
    BookUser* u = user(mobileNo);
    if (!u) {
      // An unknown number is registered by its first sign-in.
      const qint64 id = 5000 + _users.size();
      addUser(mobileNo, QStringLiteral("r%1").arg(id), id, {});
      u = user(mobileNo);
    }
    return HttpReply::success(signIn(*u));
  });
  _routes.route(Service::api, QStringLiteral("/user/hasRegistered/v1"), [this](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    return HttpReply::success({{"hasRegistered", user(text(body, "mobileNo")) ? "1" : "0"}});
  });
  installQr();
  _routes.route(Service::api, QStringLiteral("/user/getUserInfo/v1"), [this](const RecordedRequest& r) {
    BookUser* u = caller(r);
    return u ? HttpReply::success(userJson(*u, false)) : notSignedIn();
  });
  _routes.route(Service::api, QStringLiteral("/user/updateUserInfo/v1"), [this](const RecordedRequest& r) {
    BookUser* u = caller(r);
    if (!u) return notSignedIn();
    const Json body = r.json().value_or(Json::object());
    if (!text(body, "username").isEmpty()) u->username = text(body, "username");
    if (!text(body, "avatar").isEmpty()) u->avatar = text(body, "avatar");
    return HttpReply::success(userJson(*u, false));
  });
  _routes.route(Service::api, QStringLiteral("/user/logout/v1"), [this](const RecordedRequest& r) {
    // Idempotent: signing out without a session is no error.
    BookUser* u = caller(r);
    if (!u) return HttpReply::success(true);
    u->userSession.clear();
    u->openSession.clear();
    return HttpReply::success(true);
  });
  _routes.route(Service::api, QStringLiteral("/account/bindAmount/v1"), [this](const RecordedRequest& r) {
    BookUser* u = caller(r);
    return u ? HttpReply::success({{"bindAmount", u->bindAmount}}) : notSignedIn();
  });
  _routes.route(Service::api, QStringLiteral("/user/logoff/precheck"), [this](const RecordedRequest& r) {
    BookUser* u = caller(r);
    return u ? HttpReply::success({{"accountCount", u->accounts.size()}}) : notSignedIn();
  });
  _routes.route(Service::api, QStringLiteral("/user/logoff"), [this](const RecordedRequest& r) {
    BookUser* u = caller(r);
    if (!u) return notSignedIn();
    const Json body = r.json().value_or(Json::object());
    const QString code = text(body, "smsCaptcha");
    const qint64 smsId = body.value("smsCaptchaId", qint64(0));
    if (!checkUserCode(u->mobileNo, smsId, code, QStringLiteral("USER.CAPTCHA.LOGOFF"))) {
      return HttpReply::failure(QStringLiteral("10001"), QStringLiteral("验证码错误"));
    }
    // The registration ends: the number signs up anew next time.
    const QString mobileNo = u->mobileNo;
    _users.removeIf([&](const BookUser& kept) { return kept.mobileNo == mobileNo; });
    _loggedOff << mobileNo;
    return HttpReply::success(true);
  });
  _routes.route(Service::api, QStringLiteral("/user/oss/presignedUrl"), [this](const RecordedRequest& r) {
    // The simulator's one-use upload addresses, for signed-in users only.
    return caller(r) ? _sim.uploads().presignedUrl(r) : notSignedIn();
  });

  _routes.route(Service::trade, QStringLiteral("/account/list/v1"), [this](const RecordedRequest& r) {
    BookUser* u = caller(r);
    if (!u) return notSignedIn();
    Json list = Json::array();
    for (const BookAccount& a : u->accounts) list.push_back(accountJson(a));
    return HttpReply::success({{"accountList", list}});
  });
  _routes.route(Service::trade, QStringLiteral("/account/signIn/v2"), [this](const RecordedRequest& r) {
    BookUser* u = caller(r);
    if (!u) return notSignedIn();
    const Json body = r.json().value_or(Json::object());
    BookAccount* a = account(text(body, "accountNo"));
    const std::optional<QByteArray> plain = decryptPassword(_sim.secrets(), text(body, "password"));
    if (!a || !plain) return HttpReply::failure(QStringLiteral("30001"), QStringLiteral("账户或密码错误"));
    const QString password = QString::fromUtf8(*plain);
    _decrypted << password;
    const QString suffix = password.mid(a->password.size());
    bool numeric = false;
    const qint64 ms = suffix.toLongLong(&numeric);
    const qint64 skew = qAbs(clock::defaultClock().msSinceEpoch() - ms);
    if (!password.startsWith(a->password) || !numeric || skew > 60000) {
      return HttpReply::failure(QStringLiteral("30001"), QStringLiteral("账户或密码错误"));
    }
    if (!a->nextSignInCodes.isEmpty()) {
      return HttpReply::failure(a->nextSignInCodes.takeFirst(), QStringLiteral("交易密码错误"));
    }
    if (a->firstLogin || a->newDevice) {
      // A second step first: no session yet, only the cache id that proves this sign-in.
      ++_issuedCount;
      a->signInCacheId = QStringLiteral("sign-in-cache-%1-%2").arg(a->accountNo).arg(_issuedCount);
      Json pending = Json::object();
      pending["required2FA"] = true;
      pending["requiredModifyPwd"] = a->firstLogin;
      pending["signInCacheId"] = a->signInCacheId.toStdString();
      pending["accountNo"] = a->accountNo.toStdString();
      return HttpReply::success(pending);
    }
    issueTradeSession(*a);
    if (a->tradeSession.isEmpty()) return HttpReply::failure(QStringLiteral("99999"), QStringLiteral("no key"));
    Json result = Json::object();
    result["required2FA"] = false;
    result["accountNo"] = a->accountNo.toStdString();
    result["tradeSession"] = a->tradeSession.toStdString();
    result["secretKey"] = a->tradePrivateKey.toStdString();
    result["biology2FA"] = a->biology2FA;
    result["token"] = nullptr;
    return HttpReply::success(result);
  });
  _routes.route(Service::trade, QStringLiteral("/account/unbind/v1"), [this](const RecordedRequest& r) {
    BookUser* u = caller(r);
    BookAccount* signedIn = tradeCaller(r);
    const Json body = r.json().value_or(Json::object());
    const QString accountNo = text(body, "accountNo");
    if (!u) return notSignedIn();
    if (!signedIn || signedIn->accountNo != accountNo) return HttpReply::sessionCode(QStringLiteral("50000"));
    if (text(body, "smsCaptcha") != QLatin1String(kSmsCode)) {
      return HttpReply::failure(QStringLiteral("10001"), QStringLiteral("验证码错误"));
    }
    for (qsizetype i = 0; i < u->accounts.size(); ++i) {
      if (u->accounts[i].accountNo == accountNo) {
        u->accounts.removeAt(i);
        break;
      }
    }
    return HttpReply::success(true);
  });
  _routes.route(Service::trade, QStringLiteral("/account/bind/v2"), [this](const RecordedRequest& r) {
    BookUser* u = caller(r);
    if (!u) return notSignedIn();
    const Json body = r.json().value_or(Json::object());
    BookAccount* a = account(text(body, "accountNo"));
    const auto idIt = body.find("smsCaptchaId");
    const qint64 smsId = idIt != body.end() && idIt->is_number_integer() ? idIt->get<qint64>() : 0;
    if (!a) {
      if (text(body, "smsCaptcha") != QLatin1String(kSmsCode)) return HttpReply::failure(QStringLiteral("10001"), QString());
      return HttpReply::failure(QStringLiteral("30002"), QStringLiteral("账户不存在"));
    }
    if (!checkAccountCode(*a, smsId, text(body, "smsCaptcha"), QStringLiteral("ACCOUNT.CAPTCHA.BIND"))) {
      return HttpReply::failure(QStringLiteral("10001"), QString());
    }
    if (a->newDevice) {
      // The second factor of a sign-in from a new device: its cache id, then the session.
      if (a->signInCacheId.isEmpty() || text(body, "signInCacheId") != a->signInCacheId) {
        return HttpReply::failure(QStringLiteral("30003"), QStringLiteral("登录已失效，请重新登录"));
      }
      a->newDevice = false;
      a->signInCacheId.clear();
      issueTradeSession(*a);
    }
    Json out = accountJson(*a);
    out["tradeSession"] = a->tradeSession.isEmpty() ? Json(nullptr) : Json(a->tradeSession.toStdString());
    out["secretKey"] = a->tradePrivateKey.isEmpty() ? Json(nullptr) : Json(a->tradePrivateKey.toStdString());
    return HttpReply::success(out);
  });
  _routes.route(Service::trade, QStringLiteral("/account/expireConfig/v1"), [this](const RecordedRequest& r) {
    BookAccount* signedIn = tradeCaller(r);
    const Json body = r.json().value_or(Json::object());
    const QString accountNo = text(body, "accountNo");
    if (!signedIn || signedIn->accountNo != accountNo) return HttpReply::sessionCode(QStringLiteral("50000"));
    if (const auto it = body.find("expireConfig"); it != body.end() && it->is_number_integer()) {
      const int minutes = it->get<int>();
      if (minutes < 1 || minutes > 180) return HttpReply::success({{"success", false}, {"accountNo", accountNo.toStdString()}});
      signedIn->expireConfig = minutes;
    }
    if (const auto it = body.find("biology2FA"); it != body.end() && it->is_boolean()) {
      signedIn->biology2FA = it->get<bool>();
    }
    return HttpReply::success({{"success", true}, {"accountNo", accountNo.toStdString()}});
  });
  _routes.route(Service::trade, QStringLiteral("/account/protocol/bcan/status"), [this](const RecordedRequest& r) {
    return tradeCaller(r) ? HttpReply::success({{"clientType", "1"}, {"hkidrConsent", "N"}})
                          : HttpReply::sessionCode(QStringLiteral("50000"));
  });
  _routes.route(Service::trade, QStringLiteral("/account/protocol/bcan/agree"), [](const RecordedRequest&) {
    return HttpReply::success(nullptr);
  });
}

// The standalone simulator plays the phone for scripts too: every ticket a QR
// code shows is appended to the state directory's outbox, as SMS codes are.
void UserBook::writeQrOutbox(const QString& ticket) const {
  const QString dir = _sim.stateDir();
  if (dir.isEmpty()) return;
  QFile file(QDir(dir).filePath(QLatin1String(kQrOutboxFile)));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.write(QByteArray::fromStdString(Json{{"ticket", ticket.toStdString()}}.dump()) + '\n');
}

void UserBook::installQr() {
  _routes.route(Service::api, QStringLiteral("/user/login/qr/content"), [this](const RecordedRequest&) {
    QrTicket t = _pendingScripts.isEmpty() ? QrTicket() : _pendingScripts.takeFirst();
    // Unguessable enough for a test ticket, and with characters a query must escape.
    t.ticket = QStringLiteral("qr+%1/%2").arg(_tickets.size() + 1).arg(clock::defaultClock().msSinceEpoch() % 100000);
    _tickets.append(t);
    _qrTickets.append(t.ticket);
    writeQrOutbox(t.ticket);
    return HttpReply::success({{"content", t.ticket.toStdString()}});
  });
  _routes.route(Service::api, QStringLiteral("/user/login/qr/statusQry"), [this](const RecordedRequest& r) {
    const QString device = text(r.json().value_or(Json::object()), "device");
    QrTicket* t = qrTicket(device);
    QString status;
    QString mobileNo = _qrMobile;
    int delayMs = 0;
    if (t && t->scripted) {
      if (!t->steps.isEmpty()) {
        const QrStep step = t->steps.takeFirst();
        t->status = step.status;
        delayMs = step.delayMs;
      }
      status = t->status;
      mobileNo = t->mobileNo;
      // A sign-in is answered once; the ticket is spent after it.
      if (status == u"LOGIN_SUCCESS") t->status = QStringLiteral("EXPIRED");
    } else {
      status = _qrStatuses.isEmpty() ? QStringLiteral("NON_SCAN") : _qrStatuses.takeFirst();
    }
    Json result{{"status", status.toStdString()}};
    if (status == u"LOGIN_SUCCESS") {
      if (BookUser* u = user(mobileNo)) {
        if (u->pcWhiteListed) {
          result["userSignInResult"] = signIn(*u);
        } else {
          result["status"] = "NOT_IN_WHITELIST";
        }
      }
    }
    return HttpReply::success(result).after(delayMs);
  });
  // The stand-in phone: a page that scans, confirms, cancels or expires a ticket.
  _routes.route(Service::web, QStringLiteral("/static/pages/scan_login.html"), [this](const RecordedRequest& r) {
    const QString ticket = r.query.queryItemValue(QStringLiteral("confirm"), QUrl::FullyDecoded);
    const QString op = r.query.queryItemValue(QStringLiteral("op"), QUrl::FullyDecoded);
    const QString mobileNo = r.query.queryItemValue(QStringLiteral("mobileNo"), QUrl::FullyDecoded);
    QString note;
    if (!op.isEmpty()) {
      static const QHash<QString, QString> kOps = {{QStringLiteral("scan"), QStringLiteral("SCANNED")},
                                                   {QStringLiteral("confirm"), QStringLiteral("LOGIN_SUCCESS")},
                                                   {QStringLiteral("cancel"), QStringLiteral("LOGIN_CANCEL")},
                                                   {QStringLiteral("expire"), QStringLiteral("EXPIRED")}};
      const QString status = kOps.value(op);
      const QString who = mobileNo.isEmpty() && !_users.isEmpty() ? _users.first().mobileNo : mobileNo;
      note = !status.isEmpty() && setQrTicketStatus(ticket, status, who) ? status : QStringLiteral("unknown ticket");
    }
    QString page = QStringLiteral(
        "<!doctype html><meta charset=\"utf-8\"><title>scan login</title>"
        "<p>ticket: <code>%1</code></p><p>%2</p>")
                       .arg(ticket.toHtmlEscaped(), note.toHtmlEscaped());
    for (const char* action : {"scan", "confirm", "cancel", "expire"}) {
      page += QStringLiteral("<form method=\"get\"><input type=\"hidden\" name=\"confirm\" value=\"%1\">"
                             "<input type=\"hidden\" name=\"op\" value=\"%2\"><button>%2</button></form>")
                  .arg(ticket.toHtmlEscaped(), QLatin1String(action));
    }
    return HttpReply::raw(200, page.toUtf8(), "text/html; charset=utf-8");
  });
}

}  // namespace qorvi::sim
