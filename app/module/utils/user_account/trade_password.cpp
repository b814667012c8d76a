#include "app/module/utils/user_account/trade_password.h"

#include "security/app_signer.h"

#include <QRegularExpression>

namespace qorvi::module {

bool isTradePasswordValid(const QString& password) {
  static const QRegularExpression digit(QStringLiteral("[0-9]"));
  static const QRegularExpression lower(QStringLiteral("[a-z]"));
  static const QRegularExpression upper(QStringLiteral("[A-Z]"));
  return password.size() >= 8 && password.size() <= 15 && password.contains(digit) && password.contains(lower) &&
         password.contains(upper);
}

std::optional<QString> encryptTradePassword(const QString& password, clock::Clock& clock) {
  auto encrypted = security::AppSigner::encrypt(password + QString::number(clock.msSinceEpoch()));
  if (!encrypted) return std::nullopt;
  return *encrypted;
}

}  // namespace qorvi::module
