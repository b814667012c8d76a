// The capital distribution over the day's fund flows, as the order-book tab
// stacks them, in a real window under Xvfb against the simulator over TLS: a
// user reads the distribution's unit and totals, presses on the chart near
// its left edge (the dashboard of that minute shows top right), drags to the
// right edge (it moves top left, following the pointer's minute) and lets go
// (it hides), all through xdotool.
#include "app/module/utils/handicap/fund/fund_distribution.h"
#include "app/module/utils/handicap/fund/fund_flow_dashboard.h"
#include "app/module/utils/handicap/fund/fund_flows.h"
#include "app/module/utils/handicap/fund/fund_in_outflow.h"
#include "app/module/utils/handicap/fund/realtime_fund_flows_chart.h"
#include "support/painted_texts.h"
#include "support/x11_tools.h"

#include "fund_sim_fixture.h"

#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::handicap::test {
namespace {

const QString kFundX11Symbol = QStringLiteral("00700.hk");

class FundX11Test : public FundSimFixture {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    FundSimFixture::SetUp();
  }
  void TearDown() override {
    window.reset();
    FundSimFixture::TearDown();
  }

  static bool xdo(const QStringList& args) { return qorvi::test::xdotool(args); }
  static QStringList moveTo(const QWidget* widget, QPoint local) {
    const QPoint at = widget->mapToGlobal(local);
    return {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
  }

  std::unique_ptr<QWidget> window;
};

TEST_F(FundX11Test, ReadingTheDistributionAndDraggingAcrossTheDaysFlows) {
  window = std::make_unique<QWidget>();
  auto* column = new QVBoxLayout(window.get());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* distribution = new FundDistribution(kFundX11Symbol);
  auto* flows = new FundFlows(kFundX11Symbol, core::MarketType::hk);
  column->addWidget(distribution);
  column->addWidget(flows);
  column->addStretch();
  window->resize(420, 760);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  RealtimeFundFlowsChart* chart = flows->chart();
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return distribution->loadStatus() == LoadStatus::success && chart->loadStatus() == LoadStatus::success;
  }));
  ASSERT_GE(chart->drawnPoints().size(), 2u) << "the simulator's day has minutes";
  qorvi::test::drainEvents();

  // What the user reads: the title with its unit, the totals and the legend.
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(window.get()));
  // The title and the time are painted in runs of one style each.
  const QString painted = texts.join(QString());
  EXPECT_TRUE(painted.contains(distribution->titleText())) << texts.join(u'|').toStdString();
  EXPECT_TRUE(painted.contains(distribution->updateText())) << texts.join(u'|').toStdString();
  for (const QString& label : {QStringLiteral("特大"), QStringLiteral("大单"), QStringLiteral("中单"),
                               QStringLiteral("小单"), QStringLiteral("整体")}) {
    EXPECT_TRUE(texts.contains(label)) << label.toStdString();
  }

  charts::LineChart* line = chart->chart();
  const int y = line->height() / 2;
  ASSERT_TRUE(xdo({QStringLiteral("windowraise"), QString::number(window->winId())}));
  // The day's first minutes, at the left edge: just after the open the whole
  // day is a few pixels wide.
  ASSERT_TRUE(xdo(moveTo(line, QPoint(3, y)) << QStringLiteral("mousedown") << QStringLiteral("1")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->dashboard()->isVisible(); }));
  EXPECT_EQ(chart->dashboardAlignment(), DashboardAlignment::topRight);
  ASSERT_TRUE(chart->selected().has_value());
  const QString firstMinute = chart->dashboard()->timeText();
  EXPECT_EQ(firstMinute, chart->selected()->date.value_or(QString()).left(16));

  // Held down across the chart: the dashboard moves away from the pointer
  // and shows the minute under it.
  for (const int x : {line->width() / 3, line->width() / 2, line->width() - 30}) {
    ASSERT_TRUE(xdo(moveTo(line, QPoint(x, y))));
    qorvi::test::waitUntil([] { return false; }, 60);
  }
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->dashboardAlignment() == DashboardAlignment::topLeft; }));
  ASSERT_TRUE(chart->selected().has_value());
  EXPECT_EQ(chart->dashboard()->model(), *chart->selected());
  EXPECT_NE(chart->dashboard()->timeText(), firstMinute);
  // The dashboard slides into the top left corner.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->dashboard()->pos().x() == 0; }));

  ASSERT_TRUE(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !chart->dashboard()->isVisible(); }));
  EXPECT_EQ(chart->dashboardAlignment(), DashboardAlignment::none);
  EXPECT_FALSE(chart->selected().has_value());
}

}  // namespace
}  // namespace qorvi::module::handicap::test
