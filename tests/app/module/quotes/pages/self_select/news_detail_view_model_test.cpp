// The news and announcement windows' screen state over a page source the
// test answers: the list's width rule, the paging (short page, busy load, a
// failed later page asked again), the first selection, and the page
// addresses with their encoded parts.
#include "app/config/settings.h"
#include "app/module/quotes/pages/self_select/news_detail_page.h"
#include "app/module/quotes/pages/self_select/news_detail_view_model.h"
#include "app/module/quotes/pages/self_select/news_detail_window_info.h"
#include "app/module/quotes/pages/self_select/news_item_widget.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/self_select/news_detail_window.h"
#include "async/completer.h"
#include "async/spawn.h"
#include "support/test_support.h"

#include <deque>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

Json newsElement(const Json& id, const std::string& title = "腾讯控股：业绩公告") {
  return Json{{"id", id}, {"title", title}, {"source", "财华社"}, {"pubTime", 1700000000000}};
}

Json page(int count, int firstId = 1) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back(newsElement(firstId + i));
  return Json{{"result", true}, {"list", list}};
}

// Pages the test answers one by one.
struct ScriptedPages {
  struct Asked {
    QString assetId;
    int pageNo;
    async::Completer<Json> answer;
  };
  std::deque<Asked> asked;
  int calls = 0;

  InfoPageFetch fetch() {
    return [this](QString assetId, int pageNo) -> QCoro::Task<Json> {
      ++calls;
      Asked a{assetId, pageNo, {}};
      async::SharedFuture<Json> f = a.answer.future();
      asked.push_back(std::move(a));
      co_return co_await f;
    };
  }
  void answer(Json json) {
    ASSERT_FALSE(asked.empty());
    const Asked a = asked.front();
    asked.pop_front();
    a.answer.complete(std::move(json));
    test::drainEvents();
  }
};

void run(QCoro::Task<ui::WidgetStatus> task, std::optional<ui::WidgetStatus>* out) {
  async::spawn([](QCoro::Task<ui::WidgetStatus> t, std::optional<ui::WidgetStatus>* o) -> QCoro::Task<void> {
    *o = co_await std::move(t);
  }(std::move(task), out));
}

TEST(InfoDetailPage, TheListGrowsByAQuarterBeyond890UpTo360) {
  const std::pair<int, int> cases[] = {{600, 280}, {890, 280}, {990, 305}, {1210, 360}, {1600, 360}};
  for (const auto& [window, list] : cases) EXPECT_EQ(InfoDetailPage::listWidth(window), list) << window;
}

TEST(NewsDetailViewModel, AShortFirstPageEndsThePagingAndShowsNoLoadingRow) {
  ScriptedPages pages;
  NewsDetailViewModel vm(QStringLiteral("00700.hk"), QString(), pages.fetch());
  InfoDetailList list(vm, [](int, bool, bool) { return InfoRowLook{}; });
  std::optional<ui::WidgetStatus> status;
  run(vm.refresh(), &status);
  EXPECT_TRUE(vm.isLoading());
  EXPECT_FALSE(list.showsLoadingRow());  // page 1: the status container's loading view, not the row
  // A second refresh while the first loads sends nothing.
  std::optional<ui::WidgetStatus> second;
  run(vm.refresh(), &second);
  EXPECT_EQ(second, ui::WidgetStatus::loading);
  EXPECT_EQ(pages.calls, 1);
  pages.answer(page(7));
  EXPECT_EQ(status, ui::WidgetStatus::content);
  EXPECT_TRUE(vm.noMore());
  EXPECT_EQ(vm.items().size(), 7u);
  vm.nextPage();
  EXPECT_EQ(pages.calls, 1);  // after the last page, nothing is asked
  EXPECT_EQ(pages.asked.size(), 0u);
}

TEST(NewsDetailViewModel, LaterPagesShowTheLoadingRowAndAFailedOneIsAskedAgain) {
  ScriptedPages pages;
  NewsDetailViewModel vm(QStringLiteral("00700.hk"), QString(), pages.fetch());
  InfoDetailList list(vm, [](int, bool, bool) { return InfoRowLook{}; });
  std::optional<ui::WidgetStatus> status;
  run(vm.refresh(), &status);
  pages.answer(page(20));
  vm.nextPage();
  EXPECT_EQ(pages.asked.back().pageNo, 2);
  EXPECT_TRUE(list.showsLoadingRow());
  vm.nextPage();  // busy: not sent
  EXPECT_EQ(pages.calls, 2);
  pages.answer(Json{{"result", false}});
  EXPECT_EQ(vm.items().size(), 20u);  // kept
  EXPECT_FALSE(vm.isLoading());
  EXPECT_FALSE(list.showsLoadingRow());
  vm.nextPage();
  EXPECT_EQ(pages.asked.back().pageNo, 2);  // the failed page again, not page 3
  pages.answer(page(20, 21));
  EXPECT_EQ(vm.items().size(), 40u);
  EXPECT_EQ(vm.items()[20].id, "21");
}

TEST(NewsDetailViewModel, AFailedFirstPageShowsTheErrorView) {
  ScriptedPages pages;
  NewsDetailViewModel vm(QStringLiteral("00700.hk"), QString(), pages.fetch());
  std::optional<ui::WidgetStatus> status;
  run(vm.refresh(), &status);
  pages.answer(Json(nullptr));  // the main window could not be asked
  EXPECT_EQ(status, ui::WidgetStatus::error);
  EXPECT_TRUE(vm.items().empty());
  EXPECT_EQ(vm.currentUrl(), QString());
}

TEST(NewsDetailViewModel, TheFirstPageSelectsTheInitialItemElseTheFirst) {
  struct Case {
    const char* initialId;
    const char* selected;
  };
  for (const Case c : {Case{"5", "5"}, Case{"999", "1"}, Case{"", "1"}}) {
    ScriptedPages pages;
    NewsDetailViewModel vm(QStringLiteral("00700.hk"), QString::fromLatin1(c.initialId), pages.fetch());
    std::optional<ui::WidgetStatus> status;
    run(vm.refresh(), &status);
    pages.answer(page(20));
    ASSERT_TRUE(vm.selectedItem()) << c.initialId;
    EXPECT_EQ(vm.selectedItem()->id, QString::fromLatin1(c.selected)) << c.initialId;
    // A later page never moves it; a click does.
    vm.nextPage();
    pages.answer(page(20, 21));
    EXPECT_EQ(vm.selectedItem()->id, QString::fromLatin1(c.selected));
    vm.tapItem(vm.items()[30]);
    EXPECT_EQ(vm.selectedItem()->id, "31");
    EXPECT_TRUE(vm.isItemSelected(vm.items()[30]));
    EXPECT_FALSE(vm.isItemSelected(vm.items()[0]));
  }
  // An empty first page leaves the browser on the empty address.
  ScriptedPages pages;
  NewsDetailViewModel vm(QStringLiteral("00700.hk"), QStringLiteral("3"), pages.fetch());
  std::optional<ui::WidgetStatus> status;
  run(vm.refresh(), &status);
  pages.answer(Json{{"result", true}});
  EXPECT_EQ(status, ui::WidgetStatus::content);
  EXPECT_FALSE(vm.selectedItem());
  EXPECT_EQ(vm.currentUrl(), QString());
}

TEST(NewsDetailViewModel, PageAddressesEncodeWhatTheServerGave) {
  const QString base = config::Settings::generalWebUrl();
  struct Case {
    Json id;
    QString path;
  };
  const Case cases[] = {
      {5878, QStringLiteral("/news/5878")},
      {"n00700-3", QStringLiteral("/news/n00700-3")},
      {"../../account?x=1#y", QStringLiteral("/news/%2E%2E%2F%2E%2E%2Faccount%3Fx%3D1%23y")},
  };
  for (const Case& c : cases) {
    ScriptedPages pages;
    NewsDetailViewModel vm(QStringLiteral("00700.hk"), QString(), pages.fetch());
    std::optional<ui::WidgetStatus> status;
    run(vm.refresh(), &status);
    pages.answer(Json{{"result", true}, {"list", Json::array({newsElement(c.id)})}});
    EXPECT_EQ(vm.currentUrl(), base + c.path);
  }
}

TEST(NoticeDetailViewModel, AsksAtOnceSelectsAndEncodesTheQuery) {
  ScriptedPages pages;
  NoticeDetailViewModel vm(QStringLiteral("00700.hk"), QStringLiteral("n2"), pages.fetch());
  ASSERT_EQ(pages.calls, 1);  // the constructor's page 1
  EXPECT_EQ(pages.asked.front().pageNo, 1);
  std::optional<ui::WidgetStatus> first;
  run(vm.refresh(), &first);
  EXPECT_EQ(first, ui::WidgetStatus::loading);
  Json list = Json::array();
  for (int i = 1; i <= 3; ++i) {
    list.push_back(Json{{"noticeId", "n" + std::to_string(i)},
                        {"title", i == 2 ? "A&B 股份 合并" : "公告"},
                        {"typeName", "通函/公告"},
                        {"time", "2024-03-05 19:32"}});
  }
  pages.answer(Json{{"result", true}, {"list", list}});
  ASSERT_EQ(vm.selectedIndex(), 1);
  EXPECT_TRUE(vm.noMore());
  EXPECT_EQ(vm.currentUrl(), config::Settings::generalWebUrl() +
                                 QStringLiteral("/notice/n2?title=A%26B%20%E8%82%A1%E4%BB%BD%20%E5%90%88%E5%B9%B6"
                                                "&source=%E9%80%9A%E5%87%BD%2F%E5%85%AC%E5%91%8A"
                                                "&time=2024-03-05%2019%3A32&assetId=00700.hk"));
  vm.tapItem(2);
  EXPECT_TRUE(vm.isSelectedAt(2));
  EXPECT_FALSE(vm.isSelectedAt(1));
}

TEST(InfoDetailWindows, FramesOfBothKinds) {
  const window::WindowOptions o = self_select::NewsDetailWindow::windowOptions();
  EXPECT_EQ(o.size, QSize(1100, 720));
  EXPECT_EQ(o.minimumSize, QSize(890, 600));
  EXPECT_TRUE(o.center);
  EXPECT_EQ(self_select::NewsDetailWindow::kType, "news_detail");
  EXPECT_EQ(self_select::NoticeDetailWindow::kType, "notice_detail");
}

TEST(InfoDetailWindows, ArgumentsAndTitles) {
  const auto a = infoDetailArguments(Json{{"assetId", "00700.hk"}, {"id", 5878}, {"stockName", "腾讯控股"}});
  EXPECT_EQ(a.assetId, "00700.hk");
  EXPECT_EQ(a.id, "5878");
  EXPECT_EQ(infoDetailTitle(QStringLiteral("新闻"), a), QStringLiteral("新闻-腾讯控股(00700.hk)"));
  const auto missing = infoDetailArguments(Json::object());
  EXPECT_EQ(infoDetailTitle(QStringLiteral("公告"), missing), QStringLiteral("公告-()"));
}

}  // namespace
}  // namespace qorvi::module::quotes
