// The stock filter: its choice record (text only, equal and hashed alike),
// the menu's size, the short title when the full one does not fit, the
// choice surviving a new list, and the fixed code order of the positions.
#include "app/module/utils/tables/stock_select/fund_model_extension.h"
#include "app/module/utils/tables/stock_select/stock_rule_sort.h"
#include "app/module/utils/tables/stock_select/stock_select.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/menu/pop_over_multi_select_menu.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using providers::StockSelectModel;

StockSelectModel model(const char* code, const char* name) {
  return {code ? std::optional(QString::fromUtf8(code)) : std::nullopt,
          name ? std::optional(QString::fromUtf8(name)) : std::nullopt};
}

TEST(StockSelectModelTest, OnlyTextsAreTakenAndEqualChoicesCollapse) {
  EXPECT_EQ(StockSelectModel::fromJson(Json{{"stockCode", 700}, {"stockName", "腾讯"}}), model(nullptr, "腾讯"));
  EXPECT_EQ(StockSelectModel::fromJson(Json{{"stockCode", true}}), model(nullptr, nullptr));
  EXPECT_EQ(StockSelectModel::fromJson(Json::array()), model(nullptr, nullptr));
  EXPECT_EQ(StockSelectModel::fromJson(Json{{"stockCode", "00700.HK"}, {"stockName", nullptr}}), model("00700.HK", nullptr));
  EXPECT_EQ(model("00700.HK", "腾讯").toJson(), (Json{{"stockCode", "00700.HK"}, {"stockName", "腾讯"}}));
  EXPECT_EQ(model(nullptr, nullptr).toJson(), (Json{{"stockCode", nullptr}, {"stockName", nullptr}}));

  const QSet<StockSelectModel> set{model(nullptr, nullptr), model("00700.HK", "腾讯"), model("00700.HK", "腾讯")};
  EXPECT_EQ(set.size(), 2);
  EXPECT_NE(qHash(model("", nullptr)), qHash(model(nullptr, nullptr)));
}

TEST(StockRuleSortTest, CodesByCharacterThenTheNamelessInTheirOrder) {
  const auto position = [](const char* code, const char* name) {
    providers::TradePosition p;
    p.stockCode = QString::fromLatin1(code);
    p.stockName = QString::fromUtf8(name);
    return p;
  };
  const std::vector<providers::TradePosition> sorted = StockRuleSort::orderByNumberThenAlphabet(
      {position("--", "a"), position("AAPL.US", "苹果"), position("600000.SH", "浦发"), position("--", "b"),
       position("00700.HK", "腾讯"), position("0.5.us", "点")});
  QStringList codes;
  for (const auto& p : sorted) codes << *p.stockCode + u'/' + *p.stockName;
  EXPECT_EQ(codes, (QStringList{"0.5.us/点", "00700.HK/腾讯", "600000.SH/浦发", "AAPL.US/苹果", "--/a", "--/b"}));

  providers::FundTradePosition a;
  a.isin = QStringLiteral("LU0000000002");
  providers::FundTradePosition b;
  b.isin = QStringLiteral("HK0000447943");
  const auto funds = StockRuleSort::fundOrderByNumberThenAlphabet({a, b});
  EXPECT_EQ(funds.front().isin, "HK0000447943");
}

TEST(FundNameTest, TheLocalesNameOrDashes) {
  quote::FundModel fund;
  fund.fundName = QStringLiteral("亚洲收益基金");
  fund.fundNameHant = QStringLiteral("亞洲收益基金");
  EXPECT_EQ(FundModelExtension::fundNameI18nFor(fund, "HK"), "亞洲收益基金");
  EXPECT_EQ(FundModelExtension::fundNameI18nFor(fund, "US"), "--");
  EXPECT_EQ(FundModelExtension::fundNameI18nFor(fund, "CN"), "亚洲收益基金");
}

class StockSelectTest : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }

  static std::vector<StockSelectModel> choices(int n) {
    std::vector<StockSelectModel> out{model(nullptr, nullptr)};
    for (int i = 1; i < n; ++i) {
      out.push_back({QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("股票%1").arg(i)});
    }
    return out;
  }
};

TEST_P(StockSelectTest, TheMenuGrowsWithItsEntriesWithinItsBounds) {
  EXPECT_EQ(StockSelect::menuHeight(3), 128);
  EXPECT_EQ(StockSelect::menuHeight(6), 192);
  EXPECT_EQ(StockSelect::menuHeight(12), 256);
  StockSelect select({.choices = choices(3)});
  EXPECT_EQ(select.menuSize().height(), 128);
  EXPECT_GE(select.widestWidth(), StockSelect::kMinWidth);
  EXPECT_EQ(select.menuSize().width(), select.widestWidth() + 60);
  EXPECT_EQ(select.menu()->panelSize(), select.menuSize());
  const qreal widest = select.widestWidth();
  select.setChoices({model(nullptr, nullptr), model("00700.HK", "一个名字非常非常非常非常非常非常非常非常非常长的证券")});
  EXPECT_GT(select.widestWidth(), widest);
  const qreal grown = select.widestWidth();
  select.setChoices(choices(2));
  EXPECT_EQ(select.widestWidth(), grown) << "the widest width never shrinks";
}

TEST_P(StockSelectTest, TheChoiceSurvivesANewListAndTheTitleFitsItsRoom) {
  std::vector<std::pair<int, std::optional<StockSelectModel>>> changed;
  StockSelect select({.onChanged = [&changed](int i, const std::optional<StockSelectModel>& m) { changed.emplace_back(i, m); },
                      .choices = choices(4),
                      .titleWidth = 300});
  EXPECT_EQ(select.shownTitle(), "全部代码");
  std::vector<menu::CheckableMenuItem> items = select.getItems();
  ASSERT_EQ(items.size(), 4U);
  EXPECT_TRUE(items[0].selected);
  items[2].onTap();
  ASSERT_EQ(changed.size(), 1U);
  EXPECT_EQ(changed[0].first, 2);
  EXPECT_EQ(changed[0].second->stockCode, "00002.HK");
  EXPECT_EQ(select.shownTitle(), "00002.HK  股票2");
  select.setChoices(choices(6));
  EXPECT_EQ(select.selected()->stockCode, "00002.HK");
  EXPECT_TRUE(select.getItems()[2].selected);
  EXPECT_FALSE(select.getItems()[0].selected);

  // A room too narrow for the full title: the name alone.
  select.setTitleWidth(0);
  select.setChoices({model(nullptr, nullptr), model("00002.HK", "一个名字非常非常非常非常非常非常非常长的证券")});
  select.choose(1);
  EXPECT_EQ(select.shownTitle(), "一个名字非常非常非常非常非常非常非常长的证券");
  select.getItems()[0].onTap();
  EXPECT_FALSE(select.selected().has_value());
  EXPECT_EQ(changed.back().first, 0);
  EXPECT_FALSE(changed.back().second.has_value());

  StockSelect funds({.choices = {model(nullptr, nullptr)}, .isFund = true});
  EXPECT_EQ(funds.allLabel(), "全部基金");
}

TEST_P(StockSelectTest, TheInitialCodeIsChosenAfterTheFirstFrame) {
  QWidget window;
  auto* select = new StockSelect({.initialCode = QStringLiteral("00002.HK"), .choices = choices(3)}, &window);
  EXPECT_FALSE(select->selected().has_value());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return select->selected().has_value(); }, 3000));
  EXPECT_EQ(select->selected()->stockCode, "00002.HK");
  EXPECT_TRUE(select->getItems()[2].selected);
}

INSTANTIATE_TEST_SUITE_P(Themes, StockSelectTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Light" : "Dark"; });

}  // namespace
}  // namespace qorvi::module
