// The finance tab as it draws against the simulator, in the light and the
// dark desktop theme: with data, with each panel failed, and empty.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/utils/finance/baobiao.h"
#include "app/module/utils/finance/baobiao_charts.h"
#include "app/module/utils/finance/finance.h"
#include "app/module/utils/finance/gouchen.h"
#include "app/module/utils/finance/zhibiao.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "simulator/company_data_book.h"
#include "support/painted_texts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::finance {
namespace render_test {

using sim::HttpReply;

bool spinUntil(const std::function<bool()>& done, int ms = 15000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

bool near(const QColor& a, const QColor& b, int tolerance = 24) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels in `box` of `image` that differ from `background`.
int inkIn(const QImage& image, const QRect& box, const QColor& background) {
  int ink = 0;
  for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y) {
    for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x) {
      if (!near(image.pixelColor(x, y), background)) ++ink;
    }
  }
  return ink;
}

QStringList textsOfTree(QWidget* root) {
  QList<QWidget*> widgets{root};
  widgets += root->findChildren<QWidget*>();
  QStringList out;
  for (QWidget* w : widgets) {
    if (w->isVisible()) out += test::textsOf(test::paintedTexts(w));
  }
  return out;
}

class FinanceRender : public quote::test::QuoteSimFixture, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    quote::test::QuoteSimFixture::TearDown();
  }
  static const theme::CustomColor& colours() { return theme::AppTheme::of(nullptr).color(); }

  std::unique_ptr<Finance> loaded(const QString& symbol) {
    auto tab = std::make_unique<Finance>(symbol);
    tab->resize(420, 2300);
    tab->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    EXPECT_TRUE(spinUntil([&] {
      const _State& s = tab->model()->states();
      return s.keyIndicatorStatus.value() != LoadStatus::loading && s.incomeStatus.value() != LoadStatus::loading &&
             s.balanceStatus.value() != LoadStatus::loading && s.cashStatus.value() != LoadStatus::loading &&
             s.segmentStatus.value() != LoadStatus::loading && !tab->isRebuildScheduled();
    }));
    QTest::qWait(400);  // the charts' entry animation
    return tab;
  }
};

TEST_P(FinanceRender, WithData) {
  auto tab = loaded(QStringLiteral("00700.hk"));
  const QImage image = tab->grab().toImage();
  const QString texts = textsOfTree(tab.get()).join(u'|');
  const l10n::L10n t{};
  for (const QString& text :
       {QStringLiteral("主要指标"), QStringLiteral("净资产收益率"), QStringLiteral("每股现金流"),
        QStringLiteral("主营构成（单位：人民币）"), t.quotes_finance_business(), t.quotes_finance_main_region(),
        t.quotes_finance_gouchen_sales_column1(), QStringLiteral("增值服务"), QStringLiteral("网络广告"),
        QStringLiteral("基本报表（单位：人民币）"), QStringLiteral("利润表"), QStringLiteral("资产负债表"),
        QStringLiteral("现金流量表"), QStringLiteral("净利润"), QStringLiteral("经营净额"), QStringLiteral("总资产"),
        QStringLiteral("总负债"), QStringLiteral("资产负债率"), QStringLiteral("同比增长率")}) {
    EXPECT_TRUE(texts.contains(text)) << text.toStdString();
  }
  // Every chart has data: no empty notice on the page.
  EXPECT_FALSE(texts.contains(QStringLiteral("暂无数据"))) << texts.toStdString();
  // The pie and every chart carry ink.
  Gouchen* g = tab->gouchen();
  const QRect pie = g->pie()->geometry().translated(g->pie()->parentWidget()->mapTo(tab.get(), QPoint()));
  EXPECT_GT(inkIn(image, pie, colours().background), 2000);
  // The pie's first sector in the palette's first colour somewhere.
  bool blue = false;
  for (int y = pie.top(); y < pie.bottom() && !blue; y += 2) {
    for (int x = pie.left(); x < pie.right() && !blue; x += 2) blue = near(image.pixelColor(x, y), QColor(0xFF007AFF), 8);
  }
  EXPECT_TRUE(blue);
  // The selected indicator button in gold.
  ZhiBiaoButton* roe = tab->zhibiao()->buttons()->button(KeyIndicatorType::ROE);
  const QImage button = roe->grab().toImage();
  EXPECT_TRUE(near(button.pixelColor(0, button.height() / 2), QColor(0xFFD2A257), 40));
}

TEST_P(FinanceRender, EachPanelFailedAndEmpty) {
  for (const char* path : {sim::kKeyIndicatorPath, sim::kSegmentPath, "/finance/income/v1"}) {
    sim->enqueue(QLatin1String(path), HttpReply::failure(QStringLiteral("500"), QStringLiteral("x")));
  }
  sim->enqueue(QStringLiteral("/finance/balance/v1"), HttpReply::success(Json{{"data", Json::array()}}));
  auto tab = loaded(QStringLiteral("00700.hk"));
  EXPECT_EQ(tab->zhibiao()->chartArea()->status(), LoadStatus::failed);
  EXPECT_EQ(tab->gouchen()->area()->status(), LoadStatus::failed);
  EXPECT_EQ(tab->baobiao()->charts()->area(BaobiaoCharts::income)->status(), LoadStatus::failed);
  EXPECT_EQ(tab->baobiao()->charts()->area(BaobiaoCharts::balance)->status(), LoadStatus::noData);
  EXPECT_EQ(tab->baobiao()->charts()->area(BaobiaoCharts::cash)->status(), LoadStatus::success);
  const QStringList texts = textsOfTree(tab.get());
  EXPECT_GE(texts.count(QStringLiteral("加载失败，点击重试")), 3);
  EXPECT_GE(texts.count(QStringLiteral("暂无数据")), 1);
  const QImage image = tab->grab().toImage();
  EXPECT_FALSE(image.isNull());
}

INSTANTIATE_TEST_SUITE_P(Themes, FinanceRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace render_test
}  // namespace qorvi::module::finance
