// The simulated broker's users and their trading accounts, stateful: sign-in
// by SMS code (one fixed test code) and by a scripted QR-code sequence, user
// sessions signed with the test user key, the bound accounts of each user,
// trading sign-in that reads the encrypted password and checks its
// millisecond suffix, one trading session per account with a key of its own,
// binding and unbinding with an SMS code, session lifetime and biometric
// second factor, the bind allowance, BCAN consent, log-off ("/user/logoff/precheck"
// answers the bound accounts' count; "/user/logoff" takes the code sent for
// "USER.CAPTCHA.LOGOFF" or the fixed one and removes the user with its
// accounts) and (for signed-in users) the simulator's pre-signed upload
// addresses.
//
// Install it on a started simulator; it routes the paths on Service::api and
// Service::trade. Session codes and delays are scripted per request with
// Simulator::enqueue as for any path.
//
// Sign-in: "/user/signUpIn/v1" takes the fixed test code, a code the SMS
// outbox sent under the request's smsCaptchaId, or one handed out through
// issueSmsCode (each of those once; a spent one is refused without a message),
// and registers an unknown number.
// QR login: "/user/login/qr/content" hands out a fresh ticket each time; each
// ticket plays the next script given to scriptQrTicket (step by step, each
// answer after its delay), then stays at its last status, or follows what the
// stand-in phone page ("/static/pages/scan_login.html?confirm=<ticket>" on
// Service::web, over TLS) does to it.
#pragma once

#include "json/json.h"
#include "simulator/route_set.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::sim {

// Where the standalone simulator appends each QR ticket it issues (one JSON
// object a line, in its state directory), for scripts that play the phone.
inline constexpr char kQrOutboxFile[] = "qr-outbox.jsonl";

class Simulator;
struct RecordedRequest;

class UserBook final {
public:
  static constexpr const char* kSmsCode = "246810";

  struct BookAccount {
    QString accountNo;
    QString alias;
    QString password;
    QString accountType = QStringLiteral("1");
    int expireConfig = 180;
    bool biology2FA = false;
    // Sign-in scripting: an account new to this device answers an SMS second
    // factor (then the bind signs it in); a fresh account must change its
    // initial password first. `nextSignInCodes` fail the next sign-ins, one each.
    bool newDevice = false;
    bool firstLogin = false;
    QStringList nextSignInCodes;
    // The cache id of the last sign-in that asked for a second step.
    QString signInCacheId;
    // Set while signed in.
    QString tradeSession;
    QString tradePrivateKey;  // base64 PKCS#8 body
    QByteArray tradeVerifyKeyDer;
    // What "/account/custDetail/v1" answers; unset: a record made up from
    // the account number.
    Json clientRecord;
    // The device binding "/account/bindFinger/v2" took last: the stored token
    // the client sent (possibly empty) followed by its check's digest.
    QString biometricBinding;
  };
  struct BookUser {
    QString mobileNo;
    QString uid;
    qint64 userId = 0;
    QString username;
    // Empty: the web service's "/avatar.png".
    QString avatar;
    QString userSession;  // while signed in
    QString openSession;
    QList<BookAccount> accounts;
    int bindAmount = 3;
    // On the desktop white list: a QR sign-in of this user is let through.
    bool pcWhiteListed = true;
  };
  // One answer of a ticket's status script.
  struct QrStep {
    QString status;
    int delayMs = 0;
  };

  // Installs the routes; the book lives as long as the simulator uses it.
  explicit UserBook(Simulator& sim);
  UserBook(const UserBook&) = delete;
  UserBook& operator=(const UserBook&) = delete;

  // A user with its bound accounts ("accountNo", password "pw-" + accountNo).
  void addUser(const QString& mobileNo, const QString& uid, qint64 userId, const QStringList& accountNos);
  // What the QR-code poll answers next, one status each ("LOGIN_SUCCESS"
  // signs the user of `mobileNo` in); then "NON_SCAN". Used for tickets
  // without a script of their own.
  void scriptQrStatuses(const QStringList& statuses, const QString& mobileNo);
  // The script of the next ticket handed out without one (queued: one per ticket).
  // "LOGIN_SUCCESS" signs `mobileNo` in, or answers "NOT_IN_WHITELIST" when
  // that user is not white-listed.
  void scriptQrTicket(const QList<QrStep>& steps, const QString& mobileNo);
  // The tickets handed out, oldest first.
  [[nodiscard]] const QStringList& qrTickets() const { return _qrTickets; }
  // What the phone does to a ticket: "SCANNED", "LOGIN_SUCCESS" (as
  // `mobileNo`), "LOGIN_CANCEL" or "EXPIRED". False for an unknown ticket.
  bool setQrTicketStatus(const QString& ticket, const QString& status, const QString& mobileNo = QString());
  // A code that "/user/signUpIn/v1" accepts once for this number.
  void issueSmsCode(const QString& mobileNo, const QString& code);
  // The session of this user is gone: its requests answer "20010".
  void expireSession(const QString& mobileNo);
  // The numbers whose registration "/user/logoff" ended (the user is gone
  // from the book), oldest first.
  [[nodiscard]] const QStringList& loggedOff() const { return _loggedOff; }

  [[nodiscard]] BookUser* userBySession(const QString& userSession);
  // The record the user paths answer, without credentials.
  [[nodiscard]] Json userRecord(const BookUser& u) const { return userJson(u, false); }
  [[nodiscard]] BookUser* user(const QString& mobileNo);
  [[nodiscard]] BookAccount* account(const QString& accountNo);
  // The signed-in account holding this trading session.
  [[nodiscard]] const BookAccount* accountBySession(const QString& tradeSession) const;
  // The passwords the sign-in read, with their millisecond suffixes.
  [[nodiscard]] const QStringList& decryptedPasswords() const { return _decrypted; }
  // Every user session, open session, private key and trade session or key issued.
  [[nodiscard]] QStringList issuedSecrets() const { return _issued; }
  // The passwords "/account/changePwdFirstLogin" and "/account/changePassword/v1"
  // read (new, then old), with their suffixes.
  [[nodiscard]] const QStringList& changedPasswords() const { return _changed; }

private:
  Json userJson(const BookUser& u, bool withCredentials) const;
  Json accountJson(const BookAccount& a) const;
  BookUser* caller(const RecordedRequest& r);
  BookAccount* tradeCaller(const RecordedRequest& r);
  void install();
  void installQr();
  void writeQrOutbox(const QString& ticket) const;
  // "/account/changePwdFirstLogin" (user_book_first_login.cpp).
  void installFirstLogin();
  // "/account/custDetail/v1" (user_book_client_detail.cpp).
  void installClientDetail();
  [[nodiscard]] Json clientRecord(const BookAccount& a) const;
  // "/account/changePassword/v1", "/account/setupAccInfo/v1" and
  // "/account/bindFinger/v2" (there too).
  void installAccountEdits();
  // A new trading session and key for `a`, remembered as issued.
  void issueTradeSession(BookAccount& a);
  // A code the SMS outbox sent for this account under `smsCaptchaId` and
  // `eventCode` (spent once), or the fixed test code.
  bool checkAccountCode(const BookAccount& a, qint64 smsCaptchaId, const QString& code, const QString& eventCode);
  // The same for a user's own number (user paths, no account).
  bool checkUserCode(const QString& mobileNo, qint64 smsCaptchaId, const QString& code, const QString& eventCode);
  // A new user session, open session and key for `u`, remembered as issued.
  Json signIn(BookUser& u);

  struct QrTicket {
    QString ticket;
    QList<QrStep> steps;
    QString mobileNo;
    QString status = QStringLiteral("NON_SCAN");
    bool scripted = false;
  };
  QrTicket* qrTicket(const QString& ticket);

  Simulator& _sim;
  RouteSet _routes{_sim};
  QList<BookUser> _users;
  QStringList _qrStatuses;
  QString _qrMobile;
  QStringList _decrypted;
  QStringList _changed;
  QStringList _issued;
  QStringList _loggedOff;
  int _issuedCount = 0;
  int _accountKeys = 0;  // key slots handed to accounts so far
  QList<QrTicket> _tickets;
  QStringList _qrTickets;
  QList<QrTicket> _pendingScripts;
  QHash<QString, QStringList> _smsCodes;      // number → codes not used yet
  QHash<QString, QStringList> _usedSmsCodes;  // number → codes spent
};

}  // namespace qorvi::sim
