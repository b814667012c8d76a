#include "app/module/utils/user_account/validator.h"

#include "app/module/utils/base/phone_string.h"

#include <QRegularExpression>

namespace qorvi::module {

namespace {

std::optional<QString> check(const std::optional<QString>& text, const QRegularExpression& pattern) {
  if (text && pattern.match(PhoneSplit::pure(*text)).hasMatch()) return std::nullopt;
  return QString();
}

}  // namespace

std::optional<QString> cnPhoneValidator(const std::optional<QString>& text) {
  static const QRegularExpression pattern(QStringLiteral("^1[3-9][0-9]{9}$"));
  return check(text, pattern);
}

std::optional<QString> hkPhoneValidator(const std::optional<QString>& text) {
  static const QRegularExpression pattern(QStringLiteral("^[0-9]{8}$"));
  return check(text, pattern);
}

std::optional<QString> intlPhoneValidator(const std::optional<QString>& text) {
  static const QRegularExpression pattern(QStringLiteral("^[0-9]{6,20}$"));
  return check(text, pattern);
}

PhoneValidator phoneValidatorByRegion(const std::optional<providers::NationCodeListElement>& region) {
  const QString code = region ? region->code : QString();
  if (code == u"+852") return hkPhoneValidator;
  if (code.isEmpty() || code == u"+86") return cnPhoneValidator;
  return intlPhoneValidator;
}

}  // namespace qorvi::module
