// The market tab's charts and cards as they draw in the light and the dark
// desktop theme: the mixed chart with bars and lines and an open long-press
// box, the overview card with and without the limit levels, and without data.
#include "app/module/utils/finance/charts/mix_chart.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/module/utils/market/hsg/widget/quote_change_widget.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/status/status_placeholder.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/market_chart_style.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "support/painted_texts.h"

#include <QImage>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace qorvi::module::market::hsg {
namespace {

bool near(const QColor& a, const QColor& b, int tolerance = 10) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

int pixelsOf(const QImage& image, const QRect& box, const QColor& colour, int tolerance = 10) {
  int n = 0;
  for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y) {
    for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x) {
      if (near(image.pixelColor(x, y), colour, tolerance)) ++n;
    }
  }
  return n;
}

// Every text the tree paints, run together: a line in two scripts is painted
// as several runs.
QString textsOfTree(QWidget* root) { return test::textsOf(test::paintedTextsOfTree(root)).join(QString()); }

// `colour` laid over `background`.
QColor over(const QColor& colour, const QColor& background) {
  const double a = colour.alphaF();
  return QColor::fromRgbF(a * colour.redF() + (1 - a) * background.redF(), a * colour.greenF() + (1 - a) * background.greenF(),
                          a * colour.blueF() + (1 - a) * background.blueF());
}

MarketStatisticsBean statistics() {
  MarketStatisticsBean s;
  s.limitDown = 4;
  s.fall4 = 35;
  s.fall3 = 70;
  s.fall2 = 180;
  s.fall1 = 820;
  s.flat = 260;
  s.rise1 = 950;
  s.rise2 = 160;
  s.rise3 = 60;
  s.rise4 = 25;
  s.limitUp = 11;
  s.fall = 1105;
  s.rise = 1195;
  s.flat = 260;
  s.time = QStringLiteral("2026-12-18 15:02:11");
  return s;
}

class MarketChartsRender : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
  static const theme::CustomColor& colours() { return theme::AppTheme::of(nullptr).color(); }
};

TEST_P(MarketChartsRender, OverviewCardWithAndWithoutLimits) {
  QWidget host;
  host.setAutoFillBackground(true);
  QPalette pal = host.palette();
  pal.setColor(QPalette::Window, colours().background);
  host.setPalette(pal);
  host.resize(375, 470);
  MarketOverview a(statistics(), true, std::nullopt, &host);
  a.setGeometry(0, 0, 375, 228);
  MarketOverview hk(statistics(), false, QStringLiteral("注：港股市场停牌 12 家"), &host);
  hk.setGeometry(0, 236, 375, 228);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  const QImage image = host.grab().toImage();
  const QString texts = textsOfTree(&host);
  for (const QString& t : {QStringLiteral("更新：2026-12-18 15:02:11"), QStringLiteral("注：A股市场涨停 11, 跌停 4 家"),
                           QStringLiteral("注：港股市场停牌 12 家"), QStringLiteral("下跌"), QStringLiteral("上涨"),
                           QStringLiteral("1105"), QStringLiteral("1195"), QStringLiteral("平"), QStringLiteral("≤-7")}) {
    EXPECT_TRUE(texts.contains(t)) << t.toStdString();
  }
  // The limit levels only on the card that asks for them.
  EXPECT_TRUE(a.distribution()->layout().levels.front().title.text() == QStringLiteral("跌停"));
  EXPECT_EQ(hk.distribution()->layout().levels.front().title.text(), QStringLiteral("≤-7"));
  // Both cards on the card background; fall bars on the left, rise bars on the right.
  EXPECT_TRUE(near(image.pixelColor(4, 4), theme::MarketChartStyles::of(&a).overview.background, 4));
  const QColor fall = colours().raiseFall(-1.0);
  const QColor rise = colours().raiseFall(1.0);
  EXPECT_GT(pixelsOf(image, QRect(0, 0, 150, 180), fall), 100);
  EXPECT_GT(pixelsOf(image, QRect(220, 0, 155, 180), rise), 100);
  EXPECT_GT(pixelsOf(image, QRect(0, 236, 150, 180), fall), 100);
  EXPECT_GT(pixelsOf(image, QRect(220, 236, 155, 180), rise), 100);
  // The rise-versus-fall bar under each distribution.
  EXPECT_GT(pixelsOf(image, QRect(0, 190, 375, 24), rise), 20);
  EXPECT_GT(pixelsOf(image, QRect(0, 190, 375, 24), fall), 20);
}

TEST_P(MarketChartsRender, OverviewCardWithoutStatistics) {
  MarketOverview none(std::nullopt, true);
  none.resize(375, 228);
  none.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&none));
  EXPECT_FALSE(textsOfTree(&none).contains(QStringLiteral("更新")));
  EXPECT_NE(none.placeholder(), nullptr);
  EXPECT_TRUE(none.placeholder()->isVisible());
}

TEST_P(MarketChartsRender, MixChartWithBarsLinesAndALongPressBox) {
  clock::FakeClock clock;
  finance::MixChartParams p;
  for (int i = 0; i < 20; ++i) {
    const double inflow = 1e8 * 8 * std::sin(i * 0.7);
    p.data.emplace_back(QStringLiteral("12-%1").arg(i + 1, 2, 10, QChar('0')),
                        std::vector<std::optional<double>>{inflow, 3300 + 40 * std::cos(i * 0.3)});
  }
  finance::MixChartSerieConfig bars;
  bars.color = colours().raiseFall(1.0);
  bars.negativeColor = colours().raiseFall(-1.0);
  bars.name = QStringLiteral("净流入");
  finance::MixChartSerieConfig line;
  line.color = QColor(0xFFB884E6);
  line.name = QStringLiteral("上证指数");
  line.isLine = true;
  line.isRightAxis = true;
  line.group = QStringLiteral("a_index");
  finance::MixChartSerieConfig other = line;
  other.color = QColor(0xFF00C0CC);
  other.name = QStringLiteral("深证成指");
  other.visible = false;
  p.series = {bars, line, other};
  p.leftAxisFormatter = [](double v, int) { return QString::number(v / 1e8, 'f', 2); };
  p.rightAxisFormatter = [](double v, int) { return QString::number(v, 'f', 2); };
  p.xLabelFormatter = [](const QString& label, int i) { return i % 5 == 0 ? label : QString(); };
  p.leftAxisTitle = QStringLiteral("净流入(亿)");
  p.rightAxisTitle = QStringLiteral("指数");
  p.height = 220;
  finance::MixChart chart(p, nullptr, &clock);
  chart.resize(420, chart.sizeHint().height());
  chart.setAutoFillBackground(true);
  QPalette pal = chart.palette();
  pal.setColor(QPalette::Window, colours().background);
  chart.setPalette(pal);
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  const QString texts = textsOfTree(&chart);
  chart.canvas()->onLongPressStart({250, 100});
  const QImage image = chart.grab().toImage();
  const QString pressed = textsOfTree(&chart);
  for (const QString& t : {QStringLiteral("净流入(亿)"), QStringLiteral("指数"), QStringLiteral("12-01"),
                           QStringLiteral("12-06"), QStringLiteral("净流入"), QStringLiteral("上证指数"),
                           QStringLiteral("深证成指")}) {
    EXPECT_TRUE(texts.contains(t)) << t.toStdString();
  }
  ASSERT_TRUE(chart.canvas()->target());
  EXPECT_TRUE(pressed.contains(chart.canvas()->target()->left.text.text()));
  EXPECT_TRUE(pressed.contains(chart.canvas()->target()->right.text.text()));
  EXPECT_TRUE(pressed.contains(chart.canvas()->target()->label.text.text()));
  // Rising and falling bars, the index line, and the long-press boxes.
  EXPECT_GT(pixelsOf(image, QRect(48, 24, 312, 181), colours().raiseFall(1.0)), 150);
  EXPECT_GT(pixelsOf(image, QRect(48, 24, 312, 181), colours().raiseFall(-1.0)), 150);
  EXPECT_GT(pixelsOf(image, QRect(48, 24, 312, 181), QColor(0xFFB884E6), 30), 40);
  EXPECT_EQ(pixelsOf(image, QRect(48, 24, 312, 181), QColor(0xFF00C0CC), 8), 0);
  const QColor box = over(theme::MarketChartStyles::of(&chart).mixChart.targetBackground, colours().background);
  EXPECT_GT(pixelsOf(image, QRect(0, 92, 30, 16), box, 4), 30);
}

INSTANTIATE_TEST_SUITE_P(Themes, MarketChartsRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::market::hsg
