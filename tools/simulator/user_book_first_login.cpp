// "/account/changePwdFirstLogin": the forced change of a fresh account's
// initial trade password. Both passwords arrive encrypted with the test key,
// each followed by its own millisecond reading; the sign-in cache id names the
// sign-in that asked for the change and the SMS code is the one sent for
// "ACCOUNT.CAPTCHA.SIGNIN".
#include "simulator/signature_check.h"

#include "clock/clock.h"
#include "simulator/simulator.h"
#include "simulator/user_book.h"

#include <QDateTime>
#include <QRegularExpression>

namespace qorvi::sim {

namespace {

QString textOf(const Json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && it->is_string() ? json::qstr(*it) : QString();
}

// The password without its millisecond suffix, when the suffix is a time of the last minute.
std::optional<QString> withoutRecentTime(const QString& plain, const QString& expectedPrefix) {
  if (!expectedPrefix.isEmpty() && !plain.startsWith(expectedPrefix)) return std::nullopt;
  static const QRegularExpression suffix(QStringLiteral("(\\d{13})$"));
  const auto match = suffix.match(plain);
  if (!match.hasMatch()) return std::nullopt;
  const qint64 ms = match.captured(1).toLongLong();
  if (qAbs(clock::defaultClock().msSinceEpoch() - ms) > 60000) return std::nullopt;
  return plain.left(plain.size() - 13);
}

bool followsRule(const QString& p) {
  static const QRegularExpression digit(QStringLiteral("[0-9]"));
  static const QRegularExpression lower(QStringLiteral("[a-z]"));
  static const QRegularExpression upper(QStringLiteral("[A-Z]"));
  return p.size() >= 8 && p.size() <= 15 && p.contains(digit) && p.contains(lower) && p.contains(upper);
}

}  // namespace

void UserBook::installFirstLogin() {
  _sim.route(Service::trade, QStringLiteral("/account/changePwdFirstLogin"), [this](const RecordedRequest& r) {
    if (!caller(r)) return HttpReply::sessionCode(QStringLiteral("20010"));
    const Json body = r.json().value_or(Json::object());
    const QString cacheId = textOf(body, "signInCacheId");
    BookAccount* a = nullptr;
    for (BookUser& u : _users) {
      for (BookAccount& candidate : u.accounts) {
        if (!cacheId.isEmpty() && candidate.signInCacheId == cacheId && candidate.firstLogin) a = &candidate;
      }
    }
    if (!a) return HttpReply::failure(QStringLiteral("30003"), QStringLiteral("登录已失效，请重新登录"));
    const std::optional<QByteArray> newPlain = decryptPassword(_sim.secrets(), textOf(body, "newPassword"));
    const std::optional<QByteArray> oldPlain = decryptPassword(_sim.secrets(), textOf(body, "oldPassword"));
    if (!newPlain || !oldPlain) return HttpReply::failure(QStringLiteral("30001"), QStringLiteral("密码解析失败"));
    _changed << QString::fromUtf8(*newPlain) << QString::fromUtf8(*oldPlain);
    const std::optional<QString> oldPassword = withoutRecentTime(QString::fromUtf8(*oldPlain), a->password);
    if (!oldPassword || *oldPassword != a->password) {
      return HttpReply::failure(QStringLiteral("30001"), QStringLiteral("原密码错误"));
    }
    const auto idIt = body.find("smsCaptchaId");
    if (idIt == body.end() || !idIt->is_number_integer()) {
      return HttpReply::failure(QStringLiteral("10001"), QStringLiteral("验证码错误"));
    }
    if (!checkAccountCode(*a, idIt->get<qint64>(), textOf(body, "smsCaptcha"), QStringLiteral("ACCOUNT.CAPTCHA.SIGNIN"))) {
      return HttpReply::failure(QStringLiteral("10001"), QStringLiteral("验证码错误"));
    }
    const std::optional<QString> newPassword = withoutRecentTime(QString::fromUtf8(*newPlain), QString());
    if (!newPassword || !followsRule(*newPassword) || *newPassword == a->password) {
      return HttpReply::failure(QStringLiteral("30010"), QStringLiteral("新密码不符合规则"));
    }
    a->password = *newPassword;
    a->firstLogin = false;
    a->signInCacheId.clear();
    return HttpReply::success(true);
  });
}

void UserBook::installAccountEdits() {
  _sim.route(Service::trade, QStringLiteral("/account/changePassword/v1"), [this](const RecordedRequest& r) {
    if (!caller(r)) return HttpReply::sessionCode(QStringLiteral("20010"));
    BookAccount* a = tradeCaller(r);
    if (!a) return HttpReply::sessionCode(QStringLiteral("50000"));
    const Json body = r.json().value_or(Json::object());
    const std::optional<QByteArray> newPlain = decryptPassword(_sim.secrets(), textOf(body, "newPassword"));
    const std::optional<QByteArray> oldPlain = decryptPassword(_sim.secrets(), textOf(body, "oldPassword"));
    if (!newPlain || !oldPlain) return HttpReply::failure(QStringLiteral("30001"), QStringLiteral("密码解析失败"));
    _changed << QString::fromUtf8(*newPlain) << QString::fromUtf8(*oldPlain);
    const std::optional<QString> oldPassword = withoutRecentTime(QString::fromUtf8(*oldPlain), QString());
    if (!oldPassword || *oldPassword != a->password) {
      return HttpReply::failure(QStringLiteral("30001"), QStringLiteral("原密码错误"));
    }
    const std::optional<QString> newPassword = withoutRecentTime(QString::fromUtf8(*newPlain), QString());
    if (!newPassword || !followsRule(*newPassword) || *newPassword == a->password) {
      return HttpReply::failure(QStringLiteral("30010"), QStringLiteral("新密码不符合规则"));
    }
    a->password = *newPassword;
    // The account must sign in again: its session answers "50000" from now on.
    a->tradeSession.clear();
    a->tradePrivateKey.clear();
    return HttpReply::success(true);
  });
  // The device's biometric token bound to a signed-in account: the SMS code
  // of "ACCOUNT.CAPTCHA.BINDFINGER", and "encryptPwd" holding the stored
  // token, the MD5 digest of the check's token and a millisecond reading.
  _sim.route(Service::trade, QStringLiteral("/account/bindFinger/v2"), [this](const RecordedRequest& r) {
    if (!caller(r)) return HttpReply::sessionCode(QStringLiteral("20010"));
    BookAccount* a = tradeCaller(r);
    const Json body = r.json().value_or(Json::object());
    if (!a || a->accountNo != textOf(body, "accountNo")) return HttpReply::sessionCode(QStringLiteral("50000"));
    const auto idIt = body.find("smsCaptchaId");
    if (idIt == body.end() || !idIt->is_number_integer() ||
        !checkAccountCode(*a, idIt->get<qint64>(), textOf(body, "smsCaptcha"), QStringLiteral("ACCOUNT.CAPTCHA.BINDFINGER"))) {
      return HttpReply::failure(QStringLiteral("10001"), QStringLiteral("验证码错误"));
    }
    const std::optional<QByteArray> plain = decryptPassword(_sim.secrets(), textOf(body, "encryptPwd"));
    if (!plain) return HttpReply::failure(QStringLiteral("30001"), QStringLiteral("生物信息解析失败"));
    const std::optional<QString> binding = withoutRecentTime(QString::fromUtf8(*plain), QString());
    static const QRegularExpression digest(QStringLiteral("[0-9a-f]{32}$"));
    if (!binding || !digest.match(*binding).hasMatch()) {
      return HttpReply::failure(QStringLiteral("30001"), QStringLiteral("生物信息解析失败"));
    }
    a->biometricBinding = *binding;
    return HttpReply::success(true);
  });
  _sim.route(Service::trade, QStringLiteral("/account/setupAccInfo/v1"), [this](const RecordedRequest& r) {
    BookUser* u = caller(r);
    if (!u) return HttpReply::sessionCode(QStringLiteral("20010"));
    const Json body = r.json().value_or(Json::object());
    const QString accountNo = textOf(body, "accountNo");
    const QString alias = textOf(body, "accountAlias");
    for (BookAccount& a : u->accounts) {
      if (a.accountNo != accountNo) continue;
      if (alias.trimmed().isEmpty() || alias.size() > 10) {
        return HttpReply::failure(QStringLiteral("30011"), QStringLiteral("账户别名不合规"));
      }
      a.alias = alias;
      return HttpReply::success(true);
    }
    return HttpReply::failure(QStringLiteral("30002"), QStringLiteral("账户不存在"));
  });
}

}  // namespace qorvi::sim
