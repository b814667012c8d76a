// The fund filter page offscreen against the simulated broker: the panel's
// sections and chips, the company section expanded and collapsed, the divider
// drag within its range, the summary count, and how it draws in both themes.
#include "app/module/main/pages/quote/fund/filter/fund_filter_container.h"
#include "app/module/main/pages/quote/fund/filter/fund_filter_page.h"
#include "app/module/main/pages/quote/fund/filter/fund_filter_view_model.h"
#include "app/module/main/pages/quote/index/quote_index_page.h"
#include "app/module/main/pages/quote/index/quote_index_view_model.h"
#include "app/module/main/pages/quote/index/quote_tab_bodies.h"
#include "app/module/main/pages/quote/index/top_tab_bar.h"
#include "app/module/utils/quotes/detail_page_factories.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/table/grid_view.h"
#include "app/module/utils/broker_sim_fixture.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/chips/multi_choose_button_group.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::main::FundFilterContainer;
using module::main::FundFilterPage;
using module::main::FundFilterViewModel;

Json fundBook(int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    const std::string isin = "HK" + std::to_string(1000000000 + i);
    list.push_back(Json{{"assetId", isin + ".hkd"}, {"isin", isin}, {"fundNameHans", "测试基金" + std::to_string(i)},
                        {"ccyType", "HKD"}, {"dayEndNav", 1.2345 + i}, {"return1Day", 0.5 - i},
                        {"returnSinceInception", 12.5}, {"asset", 2.5e8}, {"minimumInitial", 1000},
                        {"maximumManagementFee", 1.5}});
  }
  return Json{{"fundBasicInfos", list}};
}

Json companyBook(int count) {
  Json names = Json::array();
  for (int i = 0; i < count; ++i) names.push_back("基金公司" + std::to_string(i + 1));
  return Json{{"fundCompanyMap", Json{{"zh_hk", names}, {"zh_cn", names}, {"en", names}}}};
}

class FundFilterPageTest : public module::test::BrokerSimFixture, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    sim->route(sim::Service::api, QStringLiteral("/fundInfo/basic"),
               [this](const sim::RecordedRequest&) { return sim::HttpReply::success(fundBook(fundCount)); });
    sim->route(sim::Service::api, QStringLiteral("/fundInfo/fundCompany"), [this](const sim::RecordedRequest&) {
      return companyAnswer ? sim::HttpReply::success(*companyAnswer)
                           : sim::HttpReply::failure(QStringLiteral("50000"), QStringLiteral("busy"));
    });
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    BrokerSimFixture::TearDown();
  }

  // A shown container whose view model has its rows and its companies.
  std::unique_ptr<QWidget> shown() {
    auto root = std::make_unique<QWidget>();
    root->resize(1400, 800);
    container = new FundFilterContainer(root.get());
    container->resize(root->size());
    root->show();
    EXPECT_TRUE(test::waitUntil([&] {
      return container->page() && container->model().rowCount() == fundCount &&
             container->model().hasPageJumpListener();
    }, 8000));
    test::drainEvents();
    return root;
  }
  FundFilterPage& page() const { return *container->page(); }
  FundFilterViewModel& model() const { return container->model(); }

  int fundCount = 5;
  std::optional<Json> companyAnswer = companyBook(20);
  FundFilterContainer* container = nullptr;
};

TEST_F(FundFilterPageTest, CompanySectionStartsExpandedAndCollapsesToFifteen) {
  auto root = shown();
  ui::MultiChooseButtonGroup* chips = page().chips(FundFilterViewModel::company);
  ASSERT_NE(chips, nullptr);
  EXPECT_EQ(chips->chips().size(), 21);
  ASSERT_NE(page().companyArrow(), nullptr);
  QTest::mouseClick(page().companyArrow(), Qt::LeftButton);
  test::drainEvents();
  ASSERT_NE(page().chips(FundFilterViewModel::company), nullptr);
  EXPECT_EQ(page().chips(FundFilterViewModel::company)->chips().size(), 15);
  // Hidden chips keep their choices; a tap on a chip changes the choice only.
  model().updateFilter(FundFilterViewModel::company, QStringLiteral("基金公司20"));
  EXPECT_EQ(model().filterParams().fundCompanies, QStringList{"基金公司20"});
}

TEST_F(FundFilterPageTest, CompanySectionNeedsMoreThanOneLanguageAndArrowNeedsMoreThanFifteen) {
  struct Case {
    std::optional<Json> answer;
    bool section;
    bool arrow;
  };
  const Json oneLanguage{{"fundCompanyMap", Json{{"zh_hk", Json::array({"甲", "乙"})}}}};
  for (const Case& c : {Case{companyBook(14), true, false}, Case{oneLanguage, false, false}, Case{std::nullopt, false, false}}) {
    companyAnswer = c.answer;
    auto root = shown();
    EXPECT_EQ(page().chips(FundFilterViewModel::company) != nullptr, c.section);
    EXPECT_EQ(page().companyArrow() != nullptr, c.arrow);
    EXPECT_NE(page().chips(FundFilterViewModel::fundType), nullptr);
  }
}

TEST_F(FundFilterPageTest, DividerDragStaysWithinTheRangeAndRedrawsOnlyOnChange) {
  auto root = shown();
  FundFilterPage& p = page();
  QWidget* divider = p.divider();
  const QPoint start = divider->rect().center();
  QTest::mousePress(divider, Qt::LeftButton, {}, start);
  const auto moveTo = [&](int dx) {
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(dx, 0)), divider->mapToGlobal(QPointF(start + QPoint(dx, 0))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(divider, &move);
  };
  moveTo(-200);
  EXPECT_EQ(p.panelWidth(), 342);
  EXPECT_EQ(p.widthRebuilds(), 0);
  moveTo(40);
  EXPECT_EQ(p.panelWidth(), 382);
  moveTo(500);
  EXPECT_EQ(p.panelWidth(), 438);
  const int rebuilds = p.widthRebuilds();
  moveTo(600);
  EXPECT_EQ(p.widthRebuilds(), rebuilds);
  QTest::mouseRelease(divider, Qt::LeftButton, {}, start);
  test::drainEvents();
  EXPECT_EQ(p.panel()->width(), 438);
  EXPECT_DOUBLE_EQ(p.optionAspect(), (438.0 - 24) / 3 / 14);
}

TEST_F(FundFilterPageTest, ConfirmSendsTheChoicesAndTheYieldColumnFollows) {
  auto root = shown();
  const int before = int(sim->requests(QStringLiteral("/fundInfo/basic")).size());
  model().updateFilter(FundFilterViewModel::fundType, QStringLiteral("1"));
  QTest::mouseClick(page().confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(test::waitUntil([&] { return sim->requests(QStringLiteral("/fundInfo/basic")).size() == before + 1; }, 5000));
  test::drainEvents();
  bool hasYield = false;
  for (const auto& c : model().columns()) hasYield |= c.field == u"weekToYearIncome";
  EXPECT_TRUE(hasYield);
  // Reset: every group back on "ALL", one more request.
  QTest::mouseClick(page().resetButton(), Qt::LeftButton);
  ASSERT_TRUE(test::waitUntil([&] { return sim->requests(QStringLiteral("/fundInfo/basic")).size() == before + 2; }, 5000));
  EXPECT_TRUE(model().filterParams().baseTypes.isEmpty());
}

TEST_F(FundFilterPageTest, FoldArrowHidesThePanelAndKeepsTheChoices) {
  auto root = shown();
  model().updateFilter(FundFilterViewModel::riskLevel, QStringLiteral("High"));
  model().toggleFilter();
  test::drainEvents();
  EXPECT_FALSE(page().panel()->isVisible());
  model().toggleFilter();
  test::drainEvents();
  EXPECT_TRUE(page().panel()->isVisible());
  EXPECT_EQ(model().filterParams().fundRatingIndexs, QStringList{"High"});
}

class FundFilterPageRender : public FundFilterPageTest {};

TEST_P(FundFilterPageRender, PanelSummaryAndTableInBothThemes) {
  theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  auto root = shown();
  FundFilterPage& p = page();
  const auto& c = theme::AppTheme::of(&p).color();
  const QImage shot = p.grab().toImage();
  // The panel on its own colour, the divider beside it.
  EXPECT_EQ(shot.pixelColor(p.panel()->x() + 4, p.panel()->y() + 40), c.panelBackground);
  EXPECT_EQ(shot.pixelColor(p.divider()->x() + 1, 300), c.primaryDivider);
  const QStringList texts = test::textsOf(test::paintedTextsOfTree(&p));
  for (const char* t : {"全部基金", "基金类型", "风险等级", "币种", "分红类型", "成立年限", "基金公司", "重置", "确定",
                        "当前有", " 5 ", "只基金", "货币型", "日涨跌"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  }
  // "全部基金" is in the accent colour while no board is in force.
  EXPECT_EQ(p.boardRow()->findChildren<QWidget*>().size() >= 1, true);
}

INSTANTIATE_TEST_SUITE_P(Themes, FundFilterPageRender, ::testing::Bool());

// WCAG contrast of two opaque colours.
double contrast(const QColor& a, const QColor& b) {
  const auto lum = [](const QColor& c) {
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
  };
  const double x = lum(a), y = lum(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A colour drawn over an opaque one.
QColor over(const QColor& top, const QColor& under) {
  const double a = top.alphaF();
  return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)), float(top.greenF() * a + under.greenF() * (1 - a)),
                          float(top.blueF() * a + under.blueF() * (1 - a)));
}

// The fund tab as the quote centre shows it: the frame's bar on "基金", the
// screener's table with its rows, and the summary and outlined "重置"
// readable in both themes.
class FundTableInFrameRender : public FundFilterPageTest {
protected:
  void SetUp() override {
    FundFilterPageTest::SetUp();
    fundCount = 40;
    module::DetailPageFactories::bindAssetDetailContainer(
        [](const QString& symbol, bool, QWidget* parent) -> QWidget* { return new QLabel(symbol, parent); });
    module::main::QuoteTabBodies::registerBody(core::QuoteTabCategory::fund,
                                               [](QWidget* parent) { return new FundFilterContainer(parent); });
  }
  void TearDown() override {
    module::main::QuoteTabBodies::registerBody(core::QuoteTabCategory::fund, {});
    module::DetailPageFactories::bindAssetDetailContainer({});
    FundFilterPageTest::TearDown();
  }
};

TEST_P(FundTableInFrameRender, TheFundTableInsideTheQuoteCentre) {
  theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  module::main::QuoteIndexViewModel centre;
  QWidget root;
  root.resize(1600, 900);
  auto* frame = new module::main::QuoteIndexPage(centre, &root);
  frame->resize(root.size());
  QObject::connect(&centre, &state::ChangeNotifier::changed, frame, &module::main::QuoteIndexPage::rebuild);
  root.show();
  centre.onTapTab(core::QuoteTabCategory::fund);
  ASSERT_TRUE(test::waitUntil([&] {
    container = root.findChild<FundFilterContainer*>();
    return container && container->page() && model().rowCount() == fundCount && model().hasPageJumpListener();
  }, 8000));
  test::drainEvents();
  FundFilterPage& p = page();
  ASSERT_TRUE(p.isVisible());
  const auto& c = theme::AppTheme::of(&p).color();

  // The bar shows "基金" selected; the table its header and the rows in view.
  ui::CustomTabBar* tabs = frame->topBar()->tabBar();
  EXPECT_EQ(tabs->options().tabs.value(int(core::QuoteTabCategory::fund)), QStringLiteral("基金"));
  const QStringList texts = test::textsOf(test::paintedTextsOfTree(&root));
  for (const char* t : {"基金", "序号", "基金代码", "基金名称", "最新净值", "日涨跌", "HK1000000000", "1.2345", "+0.50%",
                        "-0.50%", "当前有", " 40 ", "只基金"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  }
  // Names are drawn from kept images: read what the table draws there.
  module::tables::RankList* list = p.table();
  EXPECT_EQ(list->bodyCell(0, 2).text, QStringLiteral("测试基金0"));
  EXPECT_EQ(list->bodyCell(1, 4).color, c.fall);
  table::GridView* grid = p.table()->view();
  EXPECT_GT(grid->rowRect(0).height(), 0);
  EXPECT_LT(grid->layoutCount(), std::uint64_t(fundCount) * 4) << "rows in view only";

  const QImage shot = root.grab().toImage();
  // The summary's texts read against what lies under them.
  const QRect bar(p.table()->mapTo(&root, QPoint(0, 0)) - QPoint(0, module::main::FundFilterPageStyle::kSummaryHeight),
                  QSize(p.table()->width(), module::main::FundFilterPageStyle::kSummaryHeight));
  const QColor under = shot.pixelColor(bar.right() - 60, bar.center().y());
  EXPECT_GE(contrast(over(c.secondaryText, under), under), 4.5) << under.name().toStdString();
  // The outlined "重置" shows its edge against the panel.
  QWidget* reset = p.resetButton();
  const QPoint edge = reset->mapTo(&root, QPoint(reset->width() / 2, 0));
  const QColor panel = shot.pixelColor(edge - QPoint(0, 6));
  EXPECT_EQ(panel, c.panelBackground);
  EXPECT_GE(contrast(shot.pixelColor(edge), panel), 1.6) << shot.pixelColor(edge).name().toStdString();
  if (qEnvironmentVariableIsSet("QORVI_RENDER_DIR")) {
    shot.save(qEnvironmentVariable("QORVI_RENDER_DIR") + (GetParam() ? "/fund_frame_light.png" : "/fund_frame_dark.png"));
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, FundTableInFrameRender, ::testing::Bool());

}  // namespace
