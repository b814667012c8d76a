#include "app/quote/utils/allocated_names.h"

#include "app/providers/l10n/l10n.h"

#include <gtest/gtest.h>

namespace qorvi::quote {
namespace {

TEST(AllocatedNames, FixedNamesFallbackAndPlaceholder) {
  const l10n::L10n texts;
  const QString fallback = QStringLiteral("from server");
  EXPECT_EQ(AllocatedNames::getAllocatedName(texts, QStringLiteral("hsi.hk")), texts.allocatedNames_HSI());
  EXPECT_FALSE(texts.allocatedNames_HSI().isEmpty());
  EXPECT_EQ(AllocatedNames::getAllocatedName(texts, QStringLiteral("SPY.US"), fallback), texts.allocatedNames_SPY());
  EXPECT_EQ(AllocatedNames::getAllocatedName(texts, QStringLiteral("USETF8"), fallback), texts.allocatedNames_global());
  EXPECT_EQ(AllocatedNames::getAllocatedName(texts, QStringLiteral("USETF47")), texts.allocatedNames_ftse());
  EXPECT_EQ(AllocatedNames::getAllocatedName(texts, QStringLiteral("USETF9"), fallback), fallback);
  EXPECT_EQ(AllocatedNames::getAllocatedName(texts, QStringLiteral("00700.HK")), QStringLiteral("--"));
  EXPECT_EQ(AllocatedNames::getAllocatedName(texts, QStringLiteral("00700.HK"), QString()), QString());
}

}  // namespace
}  // namespace qorvi::quote
