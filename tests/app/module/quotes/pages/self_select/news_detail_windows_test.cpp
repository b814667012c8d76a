// The news and announcement windows against the simulator: what the main
// window's groups send and answer, the news page over the scripted book of
// 47 items (20, 20 and a short page of 7) scrolled to its end, and both pages
// as they draw in the light and the dark theme.
#include "../../../../quote/http/quote_sim_fixture.h"
#include "app/config/settings.h"
#include "app/module/quotes/pages/self_select/news_detail_page.h"
#include "app/module/quotes/pages/self_select/news_detail_view_model.h"
#include "app/module/quotes/pages/self_select/news_detail_window_info.h"
#include "app/module/utils/self_select/news_detail_method_group.h"
#include "app/module/utils/self_select/news_detail_window.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/status/status_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/info_detail_style.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "clock/clock.h"
#include "simulator/news_book.h"
#include "support/painted_texts.h"
#include "support/test_support.h"
#include "../../../../widgets/widget_events.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using self_select::NewsDetailMethodGroup;
using self_select::NoticeDetailMethodGroup;

class NewsDetailWindowsTest : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
  }
  static Json call(window::WMethodGroup& group, const QString& name, Json data) {
    return async::blockingWait(group.onCall(0, name, std::move(data)));
  }
};

TEST_F(NewsDetailWindowsTest, TheGroupsSendTheListRequestsAndAnswerTheirPages) {
  NewsDetailMethodGroup news;
  const Json answer = call(news, QStringLiteral("news_list"), Json{{"assetId", "00700.hk"}, {"pageNo", 2}});
  ASSERT_TRUE(answer.value("result", false));
  EXPECT_EQ(answer["list"].size(), 20u);
  const Json body = sim->requests(QString::fromLatin1(sim::kNewsPagePath)).last().json().value();
  EXPECT_EQ(body["pageSize"], 20);
  EXPECT_EQ(body["pageNo"], 2);
  EXPECT_EQ(body["assetIdList"], Json::array({"00700.hk"}));
  Json types = Json::array();
  for (int i = 0; i <= 13; ++i) types.push_back(i);
  EXPECT_EQ(body["typeList"], types);
  EXPECT_TRUE(call(news, QStringLiteral("other"), Json::object()).is_null());

  sim->enqueue(QString::fromLatin1(sim::kNewsPagePath), sim::NewsBook::scripted(sim::NewsScript::failedPage, 0));
  EXPECT_EQ(call(news, QStringLiteral("news_list"), Json{{"assetId", "00700.hk"}, {"pageNo", 1}}), (Json{{"result", false}}));

  // Hong Kong announcements on the v3 path, the others on v1.
  NoticeDetailMethodGroup notices;
  struct Case {
    const char* symbol;
    const char* path;
  };
  for (const Case c : {Case{"00700.hk", sim::kHkNoticePath}, Case{"AAPL.us", sim::kNoticePath}, Case{"600519.sh", sim::kNoticePath}}) {
    const int before = sim->hits(QString::fromLatin1(c.path));
    const Json n = call(notices, QStringLiteral("notice_list"), Json{{"assetId", c.symbol}, {"pageNo", 1}});
    EXPECT_TRUE(n.value("result", false)) << c.symbol;
    EXPECT_EQ(n["list"].size(), 20u) << c.symbol;
    ASSERT_EQ(sim->hits(QString::fromLatin1(c.path)), before + 1) << c.symbol;
    const Json sent = sim->requests(QString::fromLatin1(c.path)).last().json().value();
    EXPECT_EQ(sent["pageNum"], 1) << c.symbol;
    EXPECT_EQ(sent["pageSize"], 20) << c.symbol;
    EXPECT_EQ(sent["symbol"], c.symbol) << c.symbol;
  }
  EXPECT_TRUE(call(notices, QStringLiteral("news_list"), Json::object()).is_null());
}

TEST_F(NewsDetailWindowsTest, TheNewsPageReadsTheBookToItsShortLastPage) {
  const qint64 now = clock::defaultClock().msSinceEpoch();
  for (int p = 1; p <= 3; ++p) sim->enqueue(QString::fromLatin1(sim::kNewsPagePath), sim::NewsBook::shortNewsPage(p, now));
  NewsDetailContainer window(QStringLiteral("00700.hk"), QStringLiteral("n00700-5"));
  window.resize(1100, 720);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  NewsDetailViewModel& vm = *window.model();
  ASSERT_TRUE(test::waitUntil([&] { return vm.items().size() == 20 && !vm.isLoading(); }))
      << vm.items().size() << " loading " << vm.isLoading() << " hits " << sim->hits(QString::fromLatin1(sim::kNewsPagePath))
      << " status " << int(window.page()->status()->status());
  EXPECT_EQ(window.page()->left()->width(), 332);  // 280 + (1100 - 890) / 4
  ASSERT_TRUE(vm.selectedItem());
  EXPECT_EQ(vm.selectedItem()->id, "n00700-5");
  EXPECT_EQ(vm.currentUrl(), config::Settings::generalWebUrl() + QStringLiteral("/news/n00700-5"));
  ASSERT_TRUE(test::waitUntil([&] { return window.page()->list() != nullptr; }));
  // The status container shows a new list for every page it applies.
  const auto list = [&] { return window.page()->list(); };
  for (int expected : {40, 47}) {
    list()->verticalScrollBar()->setValue(list()->verticalScrollBar()->maximum());
    ASSERT_TRUE(test::waitUntil([&] { return static_cast<int>(vm.items().size()) == expected && !vm.isLoading(); }))
        << vm.items().size();
  }
  EXPECT_TRUE(vm.noMore());
  list()->verticalScrollBar()->setValue(list()->verticalScrollBar()->maximum() - 1);
  list()->verticalScrollBar()->setValue(list()->verticalScrollBar()->maximum());
  test::drainEvents();
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kNewsPagePath)), 3);
  // A click on a row shows its page.
  const QRect row = list()->rowRect(list()->rowAt(QPoint(10, 10)));
  test::sendClick(list()->viewport(), QPointF(row.center()));
  EXPECT_NE(vm.selectedItem()->id, "n00700-5");
}

// Both windows' pages as they draw in both themes: the list's rows with the
// selection tint on the chosen one, the line beside the list.
class NewsDetailRender : public NewsDetailWindowsTest, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    NewsDetailWindowsTest::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    NewsDetailWindowsTest::TearDown();
  }
  static bool near(const QColor& a, const QColor& b, int tolerance = 8) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
  }
  static QColor over(const QColor& c, const QColor& bg) {
    const qreal a = c.alphaF();
    return QColor::fromRgbF(c.redF() * a + bg.redF() * (1 - a), c.greenF() * a + bg.greenF() * (1 - a),
                            c.blueF() * a + bg.blueF() * (1 - a));
  }
  template <class W>
  void check(W& window, const QString& text) {
    window.resize(1000, 640);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(test::waitUntil([&] { return window.model()->itemCount() > 0 && window.page()->list(); }));
    test::drainEvents();
    InfoDetailList* list = window.page()->list();
    const QImage image = list->viewport()->grab().toImage();
    const auto s = theme::InfoDetailStyle::build(theme::AppTheme::of(nullptr).color());
    const QString texts = test::textsOf(test::paintedTexts(list->viewport())).join(u'|');
    EXPECT_TRUE(texts.contains(text)) << texts.toStdString();
    // Row 0 is the selected one: tinted; row 2 has the plain background.
    const int selected = [&] {
      for (int i = 0; i < window.model()->itemCount(); ++i) {
        if (window.model()->isSelectedAt(i)) return i;
      }
      return -1;
    }();
    ASSERT_EQ(selected, 0);
    EXPECT_TRUE(near(image.pixelColor(list->viewport()->width() - 6, 4), over(s.selected, s.background)))
        << image.pixelColor(list->viewport()->width() - 6, 4).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(list->viewport()->width() - 6, 2 * 92 + 4), s.background));
    // The bottom line of a row.
    EXPECT_TRUE(near(image.pixelColor(list->viewport()->width() - 6, 2 * 92 + 91), over(s.divider, s.background), 12));
    const QImage page = window.page()->grab().toImage();
    const int x = window.page()->left()->geometry().right() + 1;
    EXPECT_TRUE(near(page.pixelColor(x, 300), over(s.divider, s.background), 12));
  }
};

TEST_P(NewsDetailRender, NewsWindow) {
  NewsDetailContainer window(QStringLiteral("00700.hk"), QString());
  check(window, QStringLiteral("财华社"));
}

TEST_P(NewsDetailRender, NoticeWindow) {
  NoticeDetailContainer window(QStringLiteral("00700.hk"), QString());
  check(window, QStringLiteral("2024-03-05 19:32"));
}

INSTANTIATE_TEST_SUITE_P(Themes, NewsDetailRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::quotes
