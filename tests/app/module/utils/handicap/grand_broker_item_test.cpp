// The top brokers' rows and items without a server: amounts, bar ratios and
// widths, the rows of uneven sides, the side and house styles in both themes
// and with rise and fall reversed.
#include "app/module/utils/handicap/grand_broker.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace qorvi::module::handicap {
namespace {

theme::AppTheme::Options themeOptions() {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  return o;
}

quote::BSItem entry(const char* name, std::optional<qint64> net) {
  quote::BSItem i;
  i.brokerId = QStringLiteral("1000");
  i.brokerName = QString::fromUtf8(name);
  i.netVolume = net;
  return i;
}

TEST(GrandBrokerItem, AmountsAreTenThousandSharesWithTwoDecimalsAndASignWhenPositive) {
  struct Case {
    qint64 net;
    const char* text;
  };
  for (const Case c : {Case{1'234'567, "+123.46"}, Case{-500'000, "-50.00"}, Case{12'345'678, "+1234.57"},
                       Case{0, "0.00"}, Case{1'234'550, "+123.46"}, Case{-1'234'550, "-123.46"}}) {
    GrandBrokerItem i;
    i.netVolume = c.net;
    EXPECT_EQ(i.amountText(), QString::fromLatin1(c.text)) << c.net;
  }
  GrandBrokerItem unnamed;
  EXPECT_EQ(unnamed.nameText(), QStringLiteral("--"));
}

TEST(GrandBrokerRows, TwelveBuyersAndFourSellersGiveTenRowsWithTheSellColumnEndingEarly) {
  quote::BrokerStatistics s;
  for (int i = 0; i < 12; ++i) s.buy.push_back(entry("买", 1000 * (12 - i)));
  for (int i = 0; i < 4; ++i) s.sell.push_back(entry("卖", -24'000 + 1000 * i));
  const std::vector<GrandBrokerRow> rows = grandBrokerRows(s);
  ASSERT_EQ(rows.size(), 10u);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_TRUE(rows[r].buy.has_value()) << r;
    EXPECT_EQ(rows[r].sell.has_value(), r < 4) << r;
  }
  // The largest absolute net volume of either side (the first seller's) fills the bar.
  EXPECT_DOUBLE_EQ(rows[0].sell->ratio, 1.0);
  EXPECT_DOUBLE_EQ(rows[0].buy->ratio, 0.5);
  EXPECT_FALSE(rows[0].buy->rightColumn);
  EXPECT_TRUE(rows[0].sell->rightColumn);
}

TEST(GrandBrokerRows, NetVolumesAllZeroOrMissingGiveEmptyBarsAndNoEntriesGiveNoRows) {
  quote::BrokerStatistics s;
  s.buy = {entry("a", 0), entry("", std::nullopt)};
  const std::vector<GrandBrokerRow> rows = grandBrokerRows(s);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[0].buy->ratio, 0.0);
  EXPECT_DOUBLE_EQ(rows[1].buy->ratio, 0.0);
  EXPECT_EQ(rows[1].buy->nameText(), QStringLiteral("--"));
  EXPECT_TRUE(grandBrokerRows(quote::BrokerStatistics()).empty());
}

TEST(GrandBrokerItem, TheBarSpansTheRatioOfTheColumnLessSixty) {
  theme::AppTheme appTheme(themeOptions());
  QWidget context;
  GrandBrokerItem i;
  struct Case {
    double ratio;
    qreal width;
    qreal bar;
  };
  for (const Case c : {Case{1.0, 260, 200}, Case{0.5, 260, 100}, Case{0.0, 260, 0}, Case{1.0, 40, 0}}) {
    i.ratio = c.ratio;
    EXPECT_DOUBLE_EQ(i.barWidth(c.width, &context), c.bar) << c.ratio << " " << c.width;
  }
  EXPECT_DOUBLE_EQ(GrandBrokerItem::height(&context), 12 + 3 + 15 + 12);
}

TEST(GrandBrokerItemStyle, SidesTakeRiseAndFallWithLaterRowsFainterAndTheHouseTakesThePrimaryColour) {
  theme::AppTheme appTheme(themeOptions());
  QWidget context;
  const auto check = [&](QRgb primary) {
    const theme::CustomColor& c = appTheme.color();
    const bool reversed = appTheme.raiseFallReverseSetting().value_or(false);
    const QColor rise = reversed ? c.fall : c.raise;
    const QColor fall = reversed ? c.raise : c.fall;
    EXPECT_EQ(GrandBrokerItemStyle::firstBuy(&context).bar, rise);
    EXPECT_EQ(GrandBrokerItemStyle::firstSale(&context).bar, fall);
    QColor faint = rise;
    faint.setAlpha(102);
    EXPECT_EQ(GrandBrokerItemStyle::buy(&context).bar, faint);
    EXPECT_EQ(GrandBrokerItemStyle::sale(&context).bar.alpha(), 102);
    EXPECT_EQ(GrandBrokerItemStyle::firstBuy(&context).text, c.primaryText);
    EXPECT_EQ(GrandBrokerItemStyle::firstBuy(&context).amount, c.secondaryText);
    const GrandBrokerItemStyle house = GrandBrokerItemStyle::primary(&context);
    EXPECT_EQ(house.text.rgba(), primary);
    EXPECT_EQ(house.amount.rgba(), primary);
    EXPECT_EQ(house.bar.rgba(), primary);
    GrandBrokerItem item;
    item.houseBroker = true;
    item.style = GrandBrokerItemStyle::sale(&context);
    EXPECT_EQ(item.resolvedStyle(&context), house);
    item.houseBroker = false;
    EXPECT_EQ(item.resolvedStyle(&context), GrandBrokerItemStyle::sale(&context));
    item.style.reset();
    EXPECT_EQ(item.resolvedStyle(&context), GrandBrokerItemStyle::firstBuy(&context));
  };
  check(0xFFE92424);
  appTheme.setReverseRaiseFallColor(true);
  check(0xFFE92424);
  appTheme.setThemeType(theme::pcDarkTheme());
  check(0xFFF54345);
}

}  // namespace
}  // namespace qorvi::module::handicap
