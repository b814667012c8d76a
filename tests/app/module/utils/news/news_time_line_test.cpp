// The 7×24 time line offscreen: its first fetch after the first frame, the
// status area (skeleton, empty view, error view with retry), the day label
// pinned while its day scrolls by and pushed away by the next, loading more
// near the end, and how it draws in both themes.
#include "app/module/utils/news/count_down_refresh_selector.h"
#include "app/module/utils/news/date_divider.h"
#include "app/module/utils/news/flash_news_item.h"
#include "app/module/utils/news/sticky_header_refresh_listview.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/status/empty_data.h"
#include "app/widgets/status/error_data.h"
#include "app/widgets/status/skeleton.h"
#include "app/widgets/sticky_list/sticky_list_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/news_item_style.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::news {
namespace time_line_test {

// Now: Thursday 2024-03-14 09:00 local.
QDateTime nowNewsTimeLine() { return QDateTime(QDate(2024, 3, 14), QTime(9, 0)); }

// `perDay` entries a day for `days` days back from now, every 40 minutes, newest first.
std::vector<AllDaysItem> entries(int days, int perDay, bool withTable = false) {
  std::vector<AllDaysItem> out;
  for (int d = 0; d < days; ++d) {
    for (int i = 0; i < perDay; ++i) {
      const QDateTime at = nowNewsTimeLine().addDays(-d).addSecs(-60 * (5 + 40 * i));
      QString content = QStringLiteral("<p>第%1日第%2条：恒生指数高开0.8%，科技股领涨，腾讯控股涨2.1%。</p>").arg(d).arg(i);
      if (withTable && i == 1) {
        content += QStringLiteral("<table><tr><th>指数</th><th>收市</th></tr><tr><td>恒指</td><td>16,720</td></tr></table>");
      }
      out.push_back({0, QStringLiteral("%1-%2").arg(d).arg(i), at.toMSecsSinceEpoch(), content});
    }
  }
  return out;
}

class TimeLineTest : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10n::load(QStringLiteral("zh_CN"));
    clock.setWallTime(nowNewsTimeLine().toUTC());
  }

  std::unique_ptr<StickyHeaderRefreshListview> make() {
    auto view = std::make_unique<StickyHeaderRefreshListview>(
        [this](bool isRefresh) -> QCoro::Task<core::ListLoadState> {
          fetches.push_back(isRefresh);
          co_return core::ListLoadState::moreAvailable;
        },
        clock);
    view->resize(900, 600);
    return view;
  }

  clock::FakeClock clock;
  std::vector<bool> fetches;
};

TEST_F(TimeLineTest, FetchesTheFirstPageOnceAfterTheFirstFrame) {
  auto view = make();
  EXPECT_TRUE(fetches.empty());
  view->show();
  EXPECT_TRUE(fetches.empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(fetches, std::vector<bool>{true});
  view->hide();
  view->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(fetches, std::vector<bool>{true});
}

TEST_F(TimeLineTest, WithoutRowsTheStatusAreaShowsSkeletonEmptyOrErrorWithRetry) {
  auto view = make();
  view->show();
  QCoreApplication::processEvents();
  fetches.clear();
  EXPECT_NE(dynamic_cast<ui::Skeleton*>(view->statusView()), nullptr);

  view->setMeta(AllDaysMeta{.status = core::ListLoadState::noMoreData});
  auto* empty = dynamic_cast<ui::EmptyData*>(view->statusView());
  ASSERT_NE(empty, nullptr);
  QCoreApplication::processEvents();
  // 65 above it.
  EXPECT_EQ(empty->mapTo(view->list()->viewport(), QPoint(0, 0)).y(), 65);

  view->setMeta(AllDaysMeta{.status = core::ListLoadState::failed});
  auto* error = dynamic_cast<ui::ErrorData*>(view->statusView());
  ASSERT_NE(error, nullptr);
  QTest::mouseClick(error->retryButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(fetches, std::vector<bool>{true});

  // Rows shown: nothing under them, whatever the state.
  AllDaysMeta meta{.dataList = entries(1, 3), .status = core::ListLoadState::failed};
  view->setMeta(meta);
  EXPECT_EQ(view->statusView(), nullptr);
  EXPECT_EQ(view->rows().size(), 4u);
}

TEST_F(TimeLineTest, TheDayLabelStaysPinnedUntilTheNextDayPushesItAway) {
  auto view = make();
  view->show();
  QCoreApplication::processEvents();
  view->setMeta(AllDaysMeta{.dataList = entries(4, 12), .status = core::ListLoadState::moreAvailable});
  ui::StickyListView* list = view->list();
  list->layoutIfNeeded();
  // Scroll a few entries into today.
  list->jumpTo(300);
  ASSERT_NE(list->element().stickyItem(), nullptr);
  EXPECT_EQ(list->element().stickyItem()->index, 0);
  const auto* pinned = dynamic_cast<const DateDivider*>(list->element().stickyItem()->element.get());
  ASSERT_NE(pinned, nullptr);
  EXPECT_EQ(pinned->day(), QStringLiteral("今天"));
  // Find yesterday's label and scroll so it sits 10 px below the top.
  const int yesterday = 13;
  ASSERT_TRUE(view->rows()[yesterday].isLabel());
  qreal labelTop = -1;
  for (int guard = 0; guard < 20 && labelTop < 0; ++guard) {
    list->jumpTo(list->scrollOffset() + 400);
    for (const auto& item : list->element().renderItems()) {
      if (item->index == yesterday) labelTop = item->offset;
    }
  }
  ASSERT_GE(labelTop, 0);
  list->jumpTo(labelTop - 10);
  const auto entriesNow = list->element().paintEntries();
  ASSERT_TRUE(entriesNow.back().pinned);
  EXPECT_EQ(entriesNow.back().item->index, 0);
  EXPECT_NEAR(entriesNow.back().y, 10 - entriesNow.back().item->height, 0.5);
  // Past it, yesterday is pinned.
  list->jumpTo(labelTop + 50);
  EXPECT_EQ(list->element().stickyItem()->index, yesterday);
  QCoreApplication::processEvents();
  EXPECT_EQ(view->controller().sliverController().stickyIndex(), yesterday);
}

TEST_F(TimeLineTest, ScrollingNearTheEndAsksForTheNextPage) {
  auto view = make();
  view->show();
  QCoreApplication::processEvents();
  view->setMeta(AllDaysMeta{.dataList = entries(2, 10), .status = core::ListLoadState::moreAvailable});
  view->list()->layoutIfNeeded();
  fetches.clear();
  clock.advance(std::chrono::seconds(1));
  QScrollBar* bar = view->list()->verticalScrollBar();
  bar->setValue(bar->maximum() / 2);
  EXPECT_TRUE(fetches.empty());
  bar->setValue(bar->maximum());
  QCoreApplication::processEvents();
  EXPECT_EQ(fetches, std::vector<bool>{false});
}

class TimeLineRender : public TimeLineTest, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    TimeLineTest::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
};

TEST_P(TimeLineRender, DrawsTheLabelsEntriesTableAndCountDownInTheTheme) {
  auto view = make();
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  view->setMeta(AllDaysMeta{.dataList = entries(3, 4, true), .status = core::ListLoadState::moreAvailable});
  view->list()->layoutIfNeeded();
  QCoreApplication::processEvents();
  const theme::NewsItemStyle st = theme::newsItemStyle(view.get());

  const QStringList listTexts = test::textsOf(test::paintedTexts(view->list()->viewport()));
  EXPECT_TRUE(listTexts.contains(QStringLiteral("今天")));
  EXPECT_TRUE(listTexts.contains(QStringLiteral("08:55")));
  const QStringList barTexts = test::textsOf(test::paintedTexts(view->selector()));
  // Digits and Chinese reach the painter as runs of their own.
  EXPECT_TRUE(barTexts.join(QString()).contains(QStringLiteral("60秒后刷新"))) << barTexts.join(u'|').toStdString();

  const QImage image = view->grab().toImage();
  // The page background beside the entries, in the theme.
  const QPoint beside = view->list()->viewport()->mapTo(view.get(), QPoint(40, 120));
  EXPECT_EQ(image.pixelColor(beside), st.pageBg);
  // The first entry's circle is stroked in the primary colour around its centre.
  auto* entry = dynamic_cast<const FlashNewsItem*>(view->list()->element().renderItems()[1]->element.get());
  ASSERT_NE(entry, nullptr);
  const qreal top = view->list()->element().renderItems()[1]->offset;
  int primaryPixels = 0;
  const QPoint circleAt = view->list()->viewport()->mapTo(view.get(), QPoint(st.flashInset, int(top)));
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 20; ++y) {
      const QColor c = image.pixelColor(circleAt + QPoint(x, y));
      if (std::abs(c.red() - st.primary.red()) < 40 && std::abs(c.green() - st.primary.green()) < 40) ++primaryPixels;
    }
  }
  EXPECT_GT(primaryPixels, 6);
  // The table's header cell has its background.
  bool headerBackground = false;
  for (int y = 0; y < image.height() && !headerBackground; ++y) {
    for (int x = st.flashInset + 20; x < st.flashInset + 120; ++x) {
      if (image.pixelColor(x, y) == st.tableHeaderBg) {
        headerBackground = true;
        break;
      }
    }
  }
  EXPECT_TRUE(headerBackground);
}

INSTANTIATE_TEST_SUITE_P(Themes, TimeLineRender, testing::Bool(),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace time_line_test
}  // namespace qorvi::module::news
