// The news, announcement, research and placeholder lists as they draw against
// the simulator, in the light and the dark desktop theme: alternating row
// backgrounds, titles and their right-hand texts.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/utils/news_info/info_row.h"
#include "app/module/utils/news_info/news_list.h"
#include "app/module/utils/news_info/notice_list.h"
#include "app/module/utils/news_info/report_list.h"
#include "app/module/utils/news_info/reseach_report_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::news_info {
namespace render_test {

bool spinUntil(const std::function<bool()>& done, int ms = 15000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

bool near(const QColor& a, const QColor& b, int tolerance = 6) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QString textsOfTree(QWidget* root) {
  QList<QWidget*> widgets{root};
  widgets += root->findChildren<QWidget*>();
  QStringList out;
  for (QWidget* w : widgets) {
    if (w->isVisible()) out += test::textsOf(test::paintedTexts(w));
  }
  return out.join(u'|');
}

class NewsListsRender : public quote::test::QuoteSimFixture, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    view.resize(640, 420);
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    quote::test::QuoteSimFixture::TearDown();
  }
  static const theme::CustomColor& colours() { return theme::AppTheme::of(nullptr).color(); }

  template <class L>
  void show(L* list) {
    view.addSection(list->frame());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(spinUntil([&] { return !list->items().empty() && !list->frame()->isFetching(); }));
    view.relayout();
    QCoreApplication::processEvents();
  }

  // Rows 2 and 3 alternate the theme's backgrounds (row 0 may sit under the
  // offscreen cursor, which hovers it).
  void expectAlternatingRows() {
    const QImage image = view.viewport()->grab().toImage();
    const QColor first = image.pixelColor(4, 2 * InfoRow::kHeight + InfoRow::kHeight / 2);
    const QColor second = image.pixelColor(4, 3 * InfoRow::kHeight + InfoRow::kHeight / 2);
    EXPECT_TRUE(near(first, colours().contentBackground)) << first.name().toStdString() << " vs "
                                                          << colours().contentBackground.name().toStdString();
    EXPECT_TRUE(near(second, colours().background)) << second.name().toStdString() << " vs "
                                                    << colours().background.name().toStdString();
  }

  ui::SliverScrollView view;
};

TEST_P(NewsListsRender, News) {
  auto* list = new NewsList(QStringLiteral("00700.hk"), {});
  show(list);
  const QString texts = textsOfTree(&view);
  EXPECT_TRUE(texts.contains(QStringLiteral("腾讯控股"))) << texts.toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("刚刚")));
  EXPECT_TRUE(texts.contains(QStringLiteral("分钟前")));
  EXPECT_TRUE(texts.contains(QStringLiteral("财华社")));
  expectAlternatingRows();
}

TEST_P(NewsListsRender, Announcements) {
  auto* list = new NoticeList(QStringLiteral("00700.hk"), {});
  show(list);
  const QString texts = textsOfTree(&view);
  EXPECT_TRUE(texts.contains(QStringLiteral("2024-03-05 19:32"))) << texts.toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("董事会会议召开日期")));
  expectAlternatingRows();
}

TEST_P(NewsListsRender, ResearchWithDividers) {
  auto* list = new ResearchReportList(QStringLiteral("00700.hk"));
  show(list);
  const QString texts = textsOfTree(&view);
  EXPECT_TRUE(texts.contains(QStringLiteral("深度报告"))) << texts.toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("-01-")));
}

TEST_P(NewsListsRender, Placeholder) {
  view.addSection(ReportList::create());
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.relayout();
  QCoreApplication::processEvents();
  const QString texts = textsOfTree(&view);
  EXPECT_TRUE(texts.contains(QStringLiteral("2021-07-17 09:35"))) << texts.toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("MOCK")));
}

INSTANTIATE_TEST_SUITE_P(Themes, NewsListsRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace render_test
}  // namespace qorvi::module::news_info
