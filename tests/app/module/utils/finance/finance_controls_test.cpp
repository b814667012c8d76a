// The load-state wrapper, the two-option toggle and the drop-down selector:
// what each shows and which action each press calls.
#include "app/module/utils/finance/dropdown_select.h"
#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/quotes/pages/profiles/profiles_page_parts.h"
#include "app/module/utils/finance/charts/chart_value_label.h"
#include "app/module/utils/finance/statements/statement_values.h"
#include "app/module/utils/finance/zhibiao.h"
#include "app/module/utils/base/load_status_view.h"
#include "app/module/utils/finance/switch_button.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/overlay_popup.h"
#include "error_guard/error_guard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <limits>

using namespace qorvi;
using namespace qorvi::module::finance;

namespace {

TEST(FinanceControlsTest, LoadStatusViewStates) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  int retries = 0;
  auto* content = new QLabel(QStringLiteral("content"));
  LoadStatusView view(LoadStatus::loading, content, {.retry = [&] { ++retries; }});
  view.resize(300, 200);
  view.show();
  EXPECT_FALSE(content->isVisible());
  EXPECT_TRUE(view.text().isEmpty());

  view.setStatus(LoadStatus::failed);
  EXPECT_EQ(view.imagePath(), QStringLiteral("assets/images/[theme]/error_box.png"));
  EXPECT_EQ(view.text(), QString::fromUtf8("加载失败，点击重试"));
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(retries, 1);
  {
    // The picture is drawn above the text: the middle column is not all background.
    const QImage shot = view.grab().toImage();
    const QColor background = shot.pixelColor(2, 2);
    int painted = 0;
    for (int y = 0; y < shot.height() / 2; ++y) painted += shot.pixelColor(shot.width() / 2, y) != background;
    EXPECT_GT(painted, 5) << "the error picture is missing";
  }

  view.setStatus(LoadStatus::noData);
  EXPECT_EQ(view.imagePath(), QStringLiteral("assets/images/[theme]/empty.png"));
  EXPECT_EQ(view.text(), QString::fromUtf8("暂无数据"));
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(retries, 1);

  view.setStatus(LoadStatus::success);
  EXPECT_TRUE(content->isVisible());
  EXPECT_EQ(content->geometry(), view.rect());

  // Failed without a retry: the area shows, a tap does nothing.
  LoadStatusView bare(LoadStatus::failed, nullptr);
  bare.resize(100, 100);
  QTest::mouseClick(&bare, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(bare.text().isEmpty());

  l10n::L10n::load(QStringLiteral("en_US"));
  EXPECT_EQ(EmptyBlock::text(), QString::fromUtf8("暂无数据"));
  l10n::L10n::load(QStringLiteral("zh_CN"));
}

TEST(FinanceControlsTest, SwitchButtonReportsEveryPressIncludingTheSelectedOption) {
  std::vector<int> pressed;
  SwitchButton button({QStringLiteral("年报"), QStringLiteral("季报")}, {true, false},
                      [&](int i) { pressed.push_back(i); });
  button.resize(button.sizeHint());
  QTest::mouseClick(&button, Qt::LeftButton, {}, button.optionRect(0).center());
  QTest::mouseClick(&button, Qt::LeftButton, {}, button.optionRect(1).center());
  EXPECT_EQ(pressed, (std::vector<int>{0, 1}));
  EXPECT_EQ(button.selected(), (std::array<bool, 2>{true, false}));
  SwitchButton_AssetDetail wide({QStringLiteral("a"), QStringLiteral("longer label")}, {false, true}, {});
  EXPECT_EQ(wide.optionRect(0).width(), wide.optionRect(1).width());
}

TEST(FinanceControlsTest, DropdownChoosingTheCurrentValueCallsNothing) {
  std::vector<int> changes;
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  overlay::OverlayHost host;
  host.resize(400, 400);
  auto* page = new QWidget;
  host.setContent(page);
  auto* select = new DropdownSelect<int>(2, {{QStringLiteral("one"), 1}, {QStringLiteral("two"), 2}}, 120,
                                         [&](const int& v) { changes.push_back(v); }, page);
  host.show();
  (void)QTest::qWaitForWindowExposed(&host);
  EXPECT_EQ(select->triggerText(), QStringLiteral("two"));
  for (int row : {1, 0}) {
    select->popup()->open();
    QCoreApplication::processEvents();
    ASSERT_TRUE(select->popup()->isOpen());
    ASSERT_NE(select->openList(), nullptr);
    EXPECT_EQ(select->openList()->sizeHint(), QSize(120, 2 * 37));
    select->openList()->choose(row);
    EXPECT_FALSE(select->popup()->isOpen());
  }
  EXPECT_EQ(changes, std::vector<int>{1});

  DropdownSelect<int> unmatched(5, {{QStringLiteral("one"), 1}}, 100, {});
  EXPECT_EQ(unmatched.triggerText(), QStringLiteral("--"));
}

// One rounding rule on every figure of the company-data screens: the decimal
// reading of the value, half away from zero; "--" for what is not a number;
// large amounts in the statements' units.
TEST(FinanceControlsTest, EveryFigureOfTheFinanceScreensReadsTheSameDigits) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double value;
    const char* amount;  // a plain figure: PE, EPS, a statement cell
    const char* percent; // the same figure read as percentage points
  } cases[] = {
      {2.675, "2.68", "2.68%"},     {1.005, "1.01", "1.01%"},   {-0.001, "-0.00", "-0.00%"},
      {1e15, "1000.00万亿", nullptr}, {nan, "--", "--"},
  };
  const auto profileFixed2 = module::quotes::profiles_pages::fixed2Formatter();
  for (const auto& c : cases) {
    const std::string at = std::to_string(c.value);
    const QString amount = QString::fromUtf8(c.amount);
    EXPECT_EQ(formatStatementAmount(c.value, nullptr), amount) << at;
    for (KeyIndicatorType type : {KeyIndicatorType::PE, KeyIndicatorType::PB, KeyIndicatorType::EPS, KeyIndicatorType::JZC,
                                  KeyIndicatorType::XJL, KeyIndicatorType::YS}) {
      EXPECT_EQ(Zhibiao::leftAxisText(type, c.value), amount) << at << " " << static_cast<int>(type);
    }
    EXPECT_EQ(core::AmountFormatter().format(c.value), amount) << at << " (form, charts, composition)";
    if (!c.percent) continue;
    const QString percent = QString::fromUtf8(c.percent);
    EXPECT_EQ(Zhibiao::leftAxisText(KeyIndicatorType::ROE, c.value), percent) << at;
    EXPECT_EQ(Zhibiao::leftAxisText(KeyIndicatorType::ROA, c.value), percent) << at;
    EXPECT_EQ(formatStatementYoY(c.value), percent) << at;
    EXPECT_EQ(profileFixed2(c.value, {}, {}).toString(), std::isnan(c.value) ? QStringLiteral("--") : amount) << at;
    if (std::isnan(c.value)) continue;
    // The composition table's rates and the charts' signed rates.
    EXPECT_EQ(core::PercentFormatter::rawPercent().format(c.value), percent) << at;
    const QString signedRate = chartPercentLabel(c.value);
    EXPECT_EQ(signedRate.startsWith(u'+') ? signedRate.mid(1) : signedRate, percent) << at;
  }
}

}  // namespace
