// The formatters' unit words and unit set follow the locale in force once the
// root's binding is installed.
#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/number_formatter.h"
#include "app/providers/l10n/l10n_number_format.h"
#include "app/providers/l10n/l10n_provider.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qorvi;

TEST(NumberFormatL10n, UnitWordsFollowTheLocaleInForce) {
  l10n::installNumberFormatL10n();
  struct Case {
    l10n::AppLocale locale;
    const char* turnover;     // 300000000
    const char* trillions;    // 2.5e12
    const char* volume;       // 12345
    const char* shortened;    // formatNum 1234567, largeShort, 2 digits
  };
  const Case cases[] = {
      {l10n::AppLocale::zhHK(), "3.00億", "2.50萬億", "1.23萬股", "123.46萬"},
      // The shell shows English in the simplified catalogue; the unit set follows the country.
      {l10n::AppLocale::enUS(), "3.00亿", "2.50万亿", "1.23万股", "1.23M"},
      {l10n::AppLocale::zhCN(), "3.00亿", "2.50万亿", "1.23万股", "123.46万"},
      // A country without its own set shortens in simplified words.
      {{QStringLiteral("fr"), QStringLiteral("FR")}, "3.00亿", "2.50万亿", "1.23万股", "123.46万"},
  };
  const core::AmountFormatter turnover = core::AmountFormatter::turnover();
  const core::UnitAmountFormatter volume = core::AmountFormatter::volume();
  for (const Case& c : cases) {
    l10n::L10nProvider::shared().setLocale(c.locale);
    SCOPED_TRACE(c.locale.name().toStdString());
    EXPECT_EQ(turnover.format(300000000.0), QString::fromUtf8(c.turnover));
    EXPECT_EQ(turnover.format(2.5e12, nullptr), QString::fromUtf8(c.trillions));
    EXPECT_EQ(volume.format(12345.0), QString::fromUtf8(c.volume));
    EXPECT_EQ(core::formatNum(1234567.0, {.fractionDigits = 2, .largeShort = true}), QString::fromUtf8(c.shortened));
    // Below the smallest unit nothing is appended, whatever the locale.
    EXPECT_EQ(core::formatNum(999.0, {.largeShort = true}), QStringLiteral("999"));
  }
  // Whatever catalogue is current answers, the English one included.
  l10n::L10n::load(QStringLiteral("en_US"));
  EXPECT_EQ(turnover.format(300000000.0), QStringLiteral("3.00hundred million"));
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
}
