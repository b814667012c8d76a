// The warrant table's column sets and cells, the titles after a language
// switch, the warrant filter panel's working copy, and the hot sectors'
// colours under the user's rise/fall reversal.
#include "app/module/quotes/pages/hot_stock/plate_index.h"
#include "app/module/quotes/pages/warrants/more_filter.h"
#include "app/module/quotes/pages/warrants/table_columns.h"
#include "app/module/utils/filter/num_text_field.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/chips/button_group.h"
#include "app_theme/app_theme.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes::warrants {
namespace columns_test {

QStringList keysOf(const WarrantColumns& set) {
  QStringList out;
  for (const WarrantColumn* c : set) out << c->key;
  return out;
}

const WarrantColumn& columnOf(const char* key) {
  for (const WarrantColumn* c : getColumns(QStringLiteral("all"))) {
    if (c->key == QLatin1String(key)) return *c;
  }
  throw std::logic_error(key);
}

TEST(WarrantColumns, SetsByTypeAreSharedObjects) {
  struct Case {
    const char* type;
    int count;
    QStringList has;
    QStringList lacks;
  };
  const Case cases[] = {
      {"all", 24, {"iv", "callLevel", "lowerStrikes", "delta"}, {}},
      {"xx", 24, {"iv", "callLevel"}, {}},
      {"bu", 24, {"iv"}, {}},  // compared exactly: lower case is unknown
      {"DC", 20, {"strike", "iv", "delta", "effectiveGearing"}, {"callLevel", "spotCallLevel", "lowerStrikes"}},
      {"DP", 20, {"strike", "iv"}, {"callLevel"}},
      {"BU", 19, {"callLevel", "spotCallLevel"}, {"iv", "lowerStrikes", "upperStrikes", "effectiveGearing", "delta"}},
      {"BE", 19, {"callLevel", "spotCallLevel"}, {"iv", "lowerStrikes", "upperStrikes", "effectiveGearing", "delta"}},
      {"IL", 20, {"lowerStrikes", "upperStrikes", "iv", "delta"}, {"strike", "moneyness", "callLevel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const WarrantColumns& set = getColumns(QString::fromLatin1(c.type));
    EXPECT_EQ(static_cast<int>(set.size()), c.count);
    EXPECT_EQ(&set, &getColumns(QString::fromLatin1(c.type)));
    const QStringList keys = keysOf(set);
    EXPECT_EQ(keys.first(), QStringLiteral("name"));
    EXPECT_EQ(keys.last(), QStringLiteral("status"));
    for (const QString& k : c.has) EXPECT_TRUE(keys.contains(k)) << k.toStdString();
    for (const QString& k : c.lacks) EXPECT_FALSE(keys.contains(k)) << k.toStdString();
  }
  // The call and put sets hold the same columns, but each is its own list.
  EXPECT_NE(&getColumns(QStringLiteral("DC")), &getColumns(QStringLiteral("DP")));
  EXPECT_EQ(getColumns(QStringLiteral("DC"))[1], getColumns(QStringLiteral("all"))[1]);
}

TEST(WarrantColumns, CellTexts) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  struct Case {
    const char* key;
    QVariant value;
    const char* text;
  };
  const Case cases[] = {
      {"volume", 9999.0, "9999股"},
      {"volume", QVariant::fromValue(qint64(12345)), "1.23万股"},
      {"volume", QVariant(), "--"},
      {"price", 0.0, "--"},
      {"price", 1.2345, "1.235"},
      {"change", 0.05, "+0.050"},
      {"strike", 120.0, "120.000"},
      {"iv", 0.0, "0.00"},
      {"delta", 0.0, "0.000"},
      {"delta", std::nan(""), "--"},
      {"changeRate", 1.5, "+1.50%"},
      {"changeRate", -2.0, "-2.00%"},
      {"premium", 12.345, "12.35%"},
      {"amount", 300000000.0, "3.00亿"},
      {"outstanding", 56789.0, "5.68万"},
      {"maturityDate", QStringLiteral("2026-03-02"), "2026-03-02"},
      {"maturityDate", QVariant(), "--"},
      {"status", QStringLiteral("n"), "正常"},
      {"status", QStringLiteral("S"), "终止交易"},
      {"status", QStringLiteral("W"), "待上市"},
      {"status", QStringLiteral("X"), "--"},
      {"status", QVariant(), "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value.toString().toStdString());
    EXPECT_EQ(cellText(columnOf(c.key), c.value).toStdString(), c.text);
  }
}

TEST(WarrantColumns, PriceChangeAndRateFollowTheRowsChangeRate) {
  theme::AppTheme& theme = theme::AppTheme::of(nullptr);
  const QVariantMap rising{{QStringLiteral("changeRate"), 1.5}, {QStringLiteral("change"), -0.2}};
  const QVariantMap flat{{QStringLiteral("change"), 0.3}};
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    theme.setReverseRaiseFallColor(reversed);
    const QColor rise = theme.color().raiseFall(1);
    EXPECT_NE(rise, theme.color().raiseFall(-1));
    for (const char* key : {"price", "change", "changeRate"}) {
      EXPECT_EQ(cellColour(columnOf(key), rising), rise) << key;
      EXPECT_EQ(cellColour(columnOf(key), flat), theme.color().raiseFall(0)) << key;
    }
    EXPECT_EQ(cellColour(columnOf("premium"), rising), theme.color().raiseFall(0));
  }
  theme.setReverseRaiseFallColor(false);
}

TEST(WarrantColumns, TitlesFollowTheLanguageAtEachBuild) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  const std::vector<big_table::TableColumn> before = tableColumns(getColumns(QStringLiteral("BU")));
  EXPECT_EQ(before[0].title, QStringLiteral("名称代码"));
  EXPECT_EQ(before[6].title, QStringLiteral("到期日"));
  l10n::L10n::load(QStringLiteral("en_US"));
  const std::vector<big_table::TableColumn> after = tableColumns(getColumns(QStringLiteral("BU")));
  EXPECT_NE(after[0].title, before[0].title);
  EXPECT_EQ(after[0].title, l10n::L10n::text(l10n::Msg::marketTab_name_code));
  // The four fixed titles stay Chinese.
  EXPECT_EQ(after[6].title, QStringLiteral("到期日"));
  l10n::L10n::load(QStringLiteral("zh_CN"));
  EXPECT_EQ(after[1].alignment, Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_TRUE(after[0].fixed);
  EXPECT_FALSE(after[0].sortable);
}

// ------------------------------------------------------------ filter panel

void tapChip(ui::ButtonGroup* group, const QString& value) {
  for (int i = 0; i < group->options().chips.size(); ++i) {
    if (group->options().chips[i].value == value) {
      QTest::mouseClick(group, Qt::LeftButton, {}, group->labelRect(i).center().toPoint());
      return;
    }
  }
  ADD_FAILURE() << "no chip " << value.toStdString();
}

TEST(WarrantMoreFilter, ChoicesStayInTheWorkingCopyUntilConfirmed) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  std::vector<FilterParams> confirmed;
  FilterParams applied = FilterParams().copyWith({.gearingRate = QStringLiteral("5-10"), .minPremium = 5});
  MoreFilter panel([&](const FilterParams& f) { confirmed.push_back(f); }, applied,
                   {WarrantIssuer{QStringLiteral("HS"), QStringLiteral("汇丰")}});
  panel.resize(375, 600);
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  // A present bound is written as the number's text with a decimal point.
  EXPECT_EQ(panel.field(0)->text(), QStringLiteral("5.0"));
  EXPECT_EQ(panel.field(1)->text(), QString());
  EXPECT_EQ(panel.group(QStringLiteral("gearingRate"))->options().selected, QStringLiteral("5-10"));
  EXPECT_EQ(panel.group(QStringLiteral("issuer"))->options().chips.size(), 2);
  EXPECT_EQ(panel.group(QStringLiteral("status"))->options().chips.size(), 3);

  tapChip(panel.group(QStringLiteral("types")), QStringLiteral("BU"));
  tapChip(panel.group(QStringLiteral("issuer")), QStringLiteral("HS"));
  EXPECT_EQ(panel.workingCopy().types, QStringList{"BU"});
  EXPECT_EQ(panel.workingCopy().issuer, QStringLiteral("HS"));
  EXPECT_TRUE(confirmed.empty());

  // Signed, any number of decimals; emptying a field clears its bound.
  QTest::keyClicks(panel.field(3)->lineEdit(), QStringLiteral("-5.12345"));
  EXPECT_EQ(panel.workingCopy().maxRate, -5.12345);
  panel.field(0)->lineEdit()->selectAll();
  QTest::keyClick(panel.field(0)->lineEdit(), Qt::Key_Backspace);
  EXPECT_FALSE(panel.workingCopy().minPremium.has_value());

  panel.confirm();
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0].types, QStringList{"BU"});
  EXPECT_EQ(confirmed[0].gearingRate, QStringLiteral("5-10"));
  EXPECT_FALSE(confirmed[0].minPremium.has_value());

  panel.reset();
  EXPECT_EQ(panel.workingCopy(), FilterParams());
  EXPECT_EQ(panel.workingCopy().status, QStringLiteral("N"));
  EXPECT_EQ(panel.group(QStringLiteral("status"))->options().selected, QStringLiteral("N"));
  EXPECT_EQ(panel.group(QStringLiteral("types"))->options().selected, QStringLiteral("all"));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(panel.field(i)->text().isEmpty()) << i;
  EXPECT_EQ(confirmed.size(), 1u);
}

TEST(WarrantFilterBar, SearchPicksOnlyDerivatives) {
  for (const char* secType : {"1", "3", "6"}) {
    EXPECT_TRUE(FilterBar::onSearchPicked({{QStringLiteral("secType"), QString::fromLatin1(secType)},
                                           {QStringLiteral("assetId"), QStringLiteral("12345.hk")}}))
        << secType;
  }
  for (const char* secType : {"2", "", "13"}) {
    EXPECT_FALSE(FilterBar::onSearchPicked({{QStringLiteral("secType"), QString::fromLatin1(secType)}})) << secType;
  }
}

// ------------------------------------------------------------ hot sectors

TEST(HotSectorColours, FixedPaletteSwappedUnderReversal) {
  using quotes::PlatePageContent;
  const QColor red = QColor::fromRgba(0xFFF44345);
  const QColor green = QColor::fromRgba(0xFF14BA71);
  const QColor flat = QColor::fromRgba(0xFF666666);
  EXPECT_EQ(PlatePageContent::rateColour(1.2, false), red);
  EXPECT_EQ(PlatePageContent::rateColour(-1.2, false), green);
  EXPECT_EQ(PlatePageContent::rateColour(1.2, true), green);
  EXPECT_EQ(PlatePageContent::rateColour(-1.2, true), red);
  EXPECT_EQ(PlatePageContent::rateColour(0.0, true), flat);
  EXPECT_EQ(PlatePageContent::rateColour(std::nullopt, false), flat);
}

}  // namespace columns_test
}  // namespace qorvi::module::quotes::warrants
