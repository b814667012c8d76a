// Mobile-number validators: valid is nothing, invalid the empty text.
#include "app/module/utils/user_account/validator.h"

#include <gtest/gtest.h>

using namespace qorvi::module;
using qorvi::providers::NationCodeListElement;

namespace {

TEST(PhoneValidatorTest, PatternsOnTheBlankFreeText) {
  struct Case {
    PhoneValidator validator;
    std::optional<QString> text;
    bool valid;
  };
  const Case cases[] = {
      {cnPhoneValidator, QStringLiteral("13800138000"), true},
      {cnPhoneValidator, QStringLiteral("  138 0013 8000 "), true},
      {cnPhoneValidator, QStringLiteral("19912345678"), true},
      {cnPhoneValidator, QStringLiteral("12800138000"), false},
      {cnPhoneValidator, QStringLiteral("1380013800"), false},
      {cnPhoneValidator, QStringLiteral("138001380001"), false},
      {cnPhoneValidator, QString(), false},
      {cnPhoneValidator, std::nullopt, false},
      {hkPhoneValidator, QStringLiteral("6123 4567"), true},
      {hkPhoneValidator, QStringLiteral("6123456"), false},
      {hkPhoneValidator, QStringLiteral("612345678"), false},
      {hkPhoneValidator, QStringLiteral("6123456a"), false},
      {intlPhoneValidator, QStringLiteral("123456"), true},
      {intlPhoneValidator, QStringLiteral("1234 5678 9012 3456 7890"), true},
      {intlPhoneValidator, QStringLiteral("12345"), false},
      {intlPhoneValidator, QStringLiteral("123456789012345678901"), false},
      {intlPhoneValidator, QString(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or(QStringLiteral("<none>")).toStdString());
    const std::optional<QString> answer = c.validator(c.text);
    if (c.valid) {
      EXPECT_EQ(answer, std::nullopt);
    } else {
      EXPECT_EQ(answer, QString());
    }
  }
}

TEST(PhoneValidatorTest, RegionChoosesTheRule) {
  const auto byCode = [](const char* code) {
    NationCodeListElement r;
    r.code = QString::fromLatin1(code);
    return phoneValidatorByRegion(r);
  };
  const QString hk = QStringLiteral("61234567");
  const QString cn = QStringLiteral("13800138000");
  EXPECT_FALSE(byCode("+852")(hk));
  EXPECT_TRUE(byCode("+852")(cn));
  EXPECT_FALSE(byCode("+86")(cn));
  EXPECT_TRUE(byCode("+86")(hk));
  EXPECT_FALSE(phoneValidatorByRegion(std::nullopt)(cn));
  EXPECT_FALSE(byCode("+853")(hk));
  EXPECT_FALSE(byCode("+853")(cn));
}

}  // namespace
