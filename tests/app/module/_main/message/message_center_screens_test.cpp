// The message centre's overview, lists and cards against the simulated
// broker's message server: badges, paging, failed pages, the category choice,
// the clamp of long messages and which links leave the application.
#include "app/module/_main/pages/message/message_card.h"
#include "app/module/_main/pages/message/message_container.h"
#include "app/module/_main/pages/message/message_list.h"
#include "app/module/_main/pages/message/message_notification.h"
#include "app/module/_main/pages/message/message_rules.h"
#include "app/module/_main/pages/message/message_view_model.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/message_icon_item.h"
#include "app/providers/user_manager.h"
#include "app/widgets/controls/badge_icon.h"
#include "async/blocking_wait.h"
#include "simulator/message_routes.h"
#include "simulator/simulator_fixture.h"
#include "support/test_support.h"

#include "app/core/utils/request/request_test_support.h"
#include "app/core/utils/request/simulated_broker.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

using providers::MessageCenterViewModel;
using providers::MsgCategory;
using test::waitUntil;

TEST(MessageBadgeTest, CountsGiveTheirBadge) {
  struct Case {
    int count;
    std::optional<QString> text;
    bool circle;
  };
  const Case cases[] = {{0, std::nullopt, false}, {-3, std::nullopt, false}, {9, "9", true},
                        {10, "10", false},       {99, "99", false},         {100, "99+", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const auto badge = ui::countBadge(c.count);
    ASSERT_EQ(badge.has_value(), c.text.has_value());
    if (!badge) continue;
    EXPECT_EQ(badge->text, *c.text);
    EXPECT_EQ(badge->circle, c.circle);
  }
}

Json page(int messages, std::optional<Json> totalPage, std::optional<Json> totalCount = std::nullopt) {
  Json list = Json::array();
  for (int i = 0; i < messages; ++i) list.push_back(Json{{"title", "t"}});
  Json out{{"messageList", list}};
  if (totalPage) out["totalPage"] = *totalPage;
  if (totalCount) out["totalCount"] = *totalCount;
  return out;
}

TEST(MessagePagingTest, FirstPageSetsTheFooterAndTheStatus) {
  using ui::LoadStatus;
  struct Case {
    const char* name;
    Json answer;
    LoadStatus footer;
    finance::LoadStatus status;
  };
  const Case cases[] = {
      {"totalPage absent", page(20, std::nullopt, 45), LoadStatus::noMore, finance::LoadStatus::success},
      {"totalPage a string", page(20, Json("3"), 45), LoadStatus::noMore, finance::LoadStatus::success},
      {"one page", page(5, 1, 5), LoadStatus::noMore, finance::LoadStatus::success},
      {"more pages", page(20, 3, 45), LoadStatus::idle, finance::LoadStatus::success},
      {"totalCount 0", page(0, 0, 0), LoadStatus::noMore, finance::LoadStatus::noData},
      {"totalCount absent", page(3, 1), LoadStatus::noMore, finance::LoadStatus::noData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RefreshOutcome initial = refreshOutcome(c.answer, true);
    EXPECT_FALSE(initial.failed);
    EXPECT_EQ(initial.footer, c.footer);
    EXPECT_EQ(initial.status, c.status);
    // A pull leaves the status alone.
    EXPECT_EQ(refreshOutcome(c.answer, false).status, std::nullopt);
  }
  const RefreshOutcome failed = refreshOutcome(std::nullopt, true);
  EXPECT_TRUE(failed.failed);
  EXPECT_EQ(failed.status, finance::LoadStatus::failed);
}

TEST(MessagePagingTest, NextPageEndsOnAShortPageOrTheLastPage) {
  using ui::LoadStatus;
  struct Case {
    const char* name;
    Json answer;
    LoadStatus footer;
  };
  const Case cases[] = {
      {"20, totalPage absent", page(20, std::nullopt), LoadStatus::idle},
      {"20, totalPage greater", page(20, 3), LoadStatus::idle},
      {"20, totalPage equal", page(20, 2), LoadStatus::noMore},
      {"19, totalPage greater", page(19, 3), LoadStatus::noMore},
      {"no messageList", Json{{"totalPage", 3}}, LoadStatus::noMore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LoadMoreOutcome outcome = loadMoreOutcome(c.answer, 2);
    EXPECT_EQ(outcome.footer, c.footer);
    EXPECT_EQ(outcome.status, finance::LoadStatus::success);
  }
  // A failed page keeps the list: only the footer fails.
  const LoadMoreOutcome failed = loadMoreOutcome(std::nullopt, 2);
  EXPECT_EQ(failed.footer, LoadStatus::failed);
  EXPECT_EQ(failed.status, finance::LoadStatus::success);
}

TEST(MessageLinkTest, OnlyWebAddressesLeave) {
  for (const char* ok : {"http://example.com/a", "https://example.com/news?id=1", " HTTPS://Example.com "}) {
    EXPECT_TRUE(openableMessageLink(QString::fromLatin1(ok))) << ok;
  }
  for (const char* no : {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "mailto:a@b.c", "ftp://x.y/z",
                         "qorvi://main2/web_view"}) {
    EXPECT_FALSE(openableMessageLink(QString::fromLatin1(no))) << no;
  }
}

class MessageCenterScreensTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    core::rtest::useSimulatedBroker(*sim);
    core::BrokerRequestHooks hooks;
    _headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    auto& users = providers::UserManager::shared();
    providers::User user;
    user.uid = QStringLiteral("u-1001");
    user.username = QStringLiteral("amy");
    users.setUser(user);
    users.updateSession(QStringLiteral("session-1"), QStringLiteral("open-1"), QStringLiteral("key"));
    _shared = std::make_unique<MessageCenterViewModel>();
  }
  void TearDown() override {
    _shared.reset();
    providers::UserManager::shared().cleanSession();
    MessageCard::setLinkOpener({});
    core::rtest::leaveSimulatedBroker();
    test::drainEvents();
    SimulatorFixture::TearDown();
  }

  // A shown list of `category` after its initial load.
  std::unique_ptr<MessageList> shownList(MsgCategory category) {
    auto list = std::make_unique<MessageList>(category, *_shared);
    list->resize(520, 600);
    list->show();
    EXPECT_TRUE(waitUntil([&] { return list->status() != finance::LoadStatus::loading; }));
    return list;
  }
  int hits(const char* path) const { return sim->hits(QLatin1String(path)); }

  core::rtest::ScriptedHeaderStep _headerStep;
  std::unique_ptr<MessageCenterViewModel> _shared;
};

TEST_F(MessageCenterScreensTest, PagesLoadUntilTheLastAndTheSummaryFollowsTheFirst) {
  auto list = shownList(MsgCategory::accountMsg);  // 45 seeded
  EXPECT_EQ(list->status(), finance::LoadStatus::success);
  EXPECT_EQ(list->cards().size(), 20);
  EXPECT_EQ(list->footer()->status(), ui::LoadStatus::idle);
  EXPECT_EQ(list->footer()->text(), "点击加载更多");
  EXPECT_TRUE(list->showsBackToTop());
  ASSERT_TRUE(waitUntil([&] { return hits(sim::kUnreadMessageSummaryPath) == 1; }));
  const auto body = sim->requests(QLatin1String(sim::kMessageListPath)).first().json();
  EXPECT_EQ(*body, (Json{{"category", "1"}, {"pageNo", 1}, {"pageSize", 20}}));

  // A tap on the footer loads at once and glides the rows to their end.
  QScrollBar* bar = list->scrollArea()->verticalScrollBar();
  const int end = bar->maximum();
  ASSERT_GT(end, 0);
  QTest::mouseClick(list->footer(), Qt::LeftButton);
  EXPECT_EQ(list->footer()->status(), ui::LoadStatus::loading);
  ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 40; }));
  EXPECT_TRUE(waitUntil([&] { return bar->value() >= end; }));
  EXPECT_EQ(list->footer()->status(), ui::LoadStatus::idle);
  async::blockingWait(list->loadMore());
  EXPECT_EQ(list->cards().size(), 45);
  EXPECT_EQ(list->footer()->status(), ui::LoadStatus::noMore);
  EXPECT_EQ(list->footer()->text(), "没有更多了");
  EXPECT_EQ(list->cards().first()->title(), "1-1");
  EXPECT_EQ(list->cards().last()->title(), "1-45");
}

TEST_F(MessageCenterScreensTest, AFailedNextPageKeepsItsRowsAndTheFooterRetriesIt) {
  sim->messages().failPage(QStringLiteral("1"), 2);
  auto list = shownList(MsgCategory::accountMsg);
  async::blockingWait(list->loadMore());
  EXPECT_EQ(list->status(), finance::LoadStatus::success);
  EXPECT_EQ(list->cards().size(), 20);
  EXPECT_EQ(list->footer()->status(), ui::LoadStatus::failed);
  EXPECT_EQ(list->footer()->text(), "加载失败");

  sim->messages().failPage(QStringLiteral("1"), 2, false);
  QTest::mouseClick(list->footer(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 40; }));
  const auto pages = sim->requests(QLatin1String(sim::kMessageListPath));
  EXPECT_EQ(pages.last().json()->value("pageNo", 0), 2);
}

TEST_F(MessageCenterScreensTest, AFailedFirstLoadShowsTheFailedPictureAndATapRetries) {
  sim->messages().failPage(QStringLiteral("2"), 1);
  auto list = shownList(MsgCategory::systemMsg);
  EXPECT_EQ(list->status(), finance::LoadStatus::failed);
  sim->messages().failPage(QStringLiteral("2"), 1, false);
  auto* area = list->findChild<finance::LoadStatusView*>();
  ASSERT_NE(area, nullptr);
  QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
  ASSERT_TRUE(waitUntil([&] { return list->status() == finance::LoadStatus::success; }));
  EXPECT_EQ(list->cards().size(), 8);
  EXPECT_FALSE(list->showsBackToTop());
}

TEST_F(MessageCenterScreensTest, EmptyAndAbsentTotalsFollowTheAnswer) {
  auto empty = shownList(MsgCategory::extensionMsg);
  EXPECT_EQ(empty->status(), finance::LoadStatus::noData);

  sim->messages().setTotals(false, true);
  auto list = shownList(MsgCategory::orderMsg);  // 20 seeded, totalPage absent
  EXPECT_EQ(list->footer()->status(), ui::LoadStatus::noMore);
}

TEST_F(MessageCenterScreensTest, OverviewShowsTheSummaryAndTheOrderChoiceStaysLocal) {
  sim->messages().setUnreadCount(QStringLiteral("1"), 100);
  sim->messages().setUnreadCount(QStringLiteral("2"), 9);
  providers::currentMessageCategoryNotifier().setValue(MsgCategory::accountMsg);
  MessageViewModel model(std::make_shared<MessageStore>(), *_shared);
  // Before the first summary every item can be chosen.
  MessageNotification overview(model);
  EXPECT_TRUE(overview.item(MsgCategory::extensionMsg)->isEnabled());
  overview.resize(280, 400);
  overview.show();
  ASSERT_TRUE(waitUntil([&] { return overview.item(MsgCategory::accountMsg)->count() == 100; }));
  EXPECT_EQ(overview.item(MsgCategory::systemMsg)->count(), 9);
  EXPECT_EQ(ui::countBadge(overview.item(MsgCategory::accountMsg)->count())->text, "99+");
  EXPECT_TRUE(overview.item(MsgCategory::accountMsg)->selected());

  // The extension category had no content: disabled, no time, taps ignored.
  auto* extension = overview.item(MsgCategory::extensionMsg);
  EXPECT_FALSE(extension->isEnabled());
  EXPECT_TRUE(extension->timeText().isEmpty());
  QTest::mouseClick(extension, Qt::LeftButton);
  EXPECT_EQ(model.category(), MsgCategory::accountMsg);

  QTest::mouseClick(overview.item(MsgCategory::orderMsg), Qt::LeftButton);
  EXPECT_TRUE(model.isOrder());
  EXPECT_EQ(providers::currentMessageCategoryNotifier().value(), MsgCategory::accountMsg);
  QTest::mouseClick(overview.item(MsgCategory::systemMsg), Qt::LeftButton);
  EXPECT_TRUE(model.isSystem());
  EXPECT_EQ(providers::currentMessageCategoryNotifier().value(), MsgCategory::systemMsg);
  providers::currentMessageCategoryNotifier().setValue(MsgCategory::accountMsg);
}

TEST_F(MessageCenterScreensTest, SideBarBadgeIsTheSumOfTheFourCounts) {
  sim->messages().setUnreadCount(QStringLiteral("1"), 3);
  sim->messages().setUnreadCount(QStringLiteral("3"), 4);
  sim->messages().setUnreadCount(QStringLiteral("2"), 5);
  main::MessageIconItem item(*_shared);
  EXPECT_EQ(item.count(), 0);
  (void)async::blockingWait(_shared->getUnreadMessageSummary());
  EXPECT_EQ(item.count(), 12);
}

TEST_F(MessageCenterScreensTest, ChoosingACategoryShowsItsListAndReloadsItsFirstPage) {
  MessageViewModel model(std::make_shared<MessageStore>(), *_shared);
  MessagePage page(model);
  page.resize(800, 600);
  page.show();
  ASSERT_TRUE(waitUntil([&] { return page.list() && page.list()->cards().size() == 20; }));
  EXPECT_EQ(page.list()->category(), MsgCategory::accountMsg);
  EXPECT_EQ(page.overview()->width(), MessagePage::kOverviewWidth - 1);

  QTest::mouseClick(page.overview()->item(MsgCategory::systemMsg), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return page.list()->category() == MsgCategory::systemMsg && page.list()->cards().size() == 8; }));
  const auto accountFirstPages = [&] {
    int n = 0;
    for (const auto& r : sim->requests(QLatin1String(sim::kMessageListPath))) {
      const Json body = r.json().value_or(Json());
      n += body.value("category", "") == "1" && body.value("pageNo", 0) == 1 ? 1 : 0;
    }
    return n;
  };
  EXPECT_EQ(accountFirstPages(), 1);
  QTest::mouseClick(page.overview()->item(MsgCategory::accountMsg), Qt::LeftButton);
  EXPECT_EQ(page.list()->category(), MsgCategory::accountMsg);
  EXPECT_TRUE(waitUntil([&] { return accountFirstPages() == 2; }));
  EXPECT_TRUE(waitUntil([&] { return page.list()->status() == finance::LoadStatus::success; }));
  EXPECT_EQ(page.list()->cards().size(), 20);
  providers::currentMessageCategoryNotifier().setValue(MsgCategory::accountMsg);
}

TEST(MessageCardTest, LongContentStartsCollapsedAtItsOwnWidth) {
  QString sixLines;
  for (int i = 0; i < 6; ++i) sixLines += QStringLiteral("line %1\n").arg(i);
  MessageCard card(Json{{"title", "t"}, {"content", sixLines.trimmed().toStdString()}});
  card.resize(520, card.heightForWidth(520));
  card.show();
  EXPECT_TRUE(card.overLong());
  EXPECT_FALSE(card.expanded());
  EXPECT_TRUE(card.showsToggle());
  EXPECT_EQ(card.actionText(), "展开");
  const int collapsed = card.heightForWidth(520);
  QTest::mouseClick(&card, Qt::LeftButton, {}, card.actionRect().center());
  EXPECT_TRUE(card.expanded());
  EXPECT_EQ(card.actionText(), "收起");
  EXPECT_GT(card.heightForWidth(520), collapsed);

  // Four lines: no toggle. Narrowing the card measures again.
  const QString words = QStringLiteral("word ").repeated(60);
  MessageCard wide(Json{{"content", words.toStdString()}});
  wide.resize(2000, 200);
  EXPECT_FALSE(wide.overLong());
  EXPECT_EQ(wide.timeText(), "--");
  EXPECT_EQ(wide.title(), "--");
  wide.resize(150, 200);
  EXPECT_TRUE(wide.overLong());
}

TEST(MessageCardTest, LinksOpenOnlyForWebAddresses) {
  QList<QUrl> opened;
  MessageCard::setLinkOpener([&](QUrl url) -> QCoro::Task<bool> {
    opened << url;
    co_return true;
  });
  for (const char* link : {"https://example.com/a", "http://example.com/b", "file:///etc/passwd",
                           "javascript:alert(1)", ""}) {
    MessageCard card(Json{{"title", "t"}, {"content", "c"}, {"externalLink", link}});
    card.resize(520, card.heightForWidth(520));
    card.show();
    // Even an empty link shows the link text.
    EXPECT_EQ(card.actionText(), "查看详情");
    QTest::mouseClick(&card, Qt::LeftButton, {}, card.actionRect().center());
  }
  test::drainEvents();
  EXPECT_EQ(opened, (QList<QUrl>{QUrl("https://example.com/a"), QUrl("http://example.com/b")}));
  MessageCard::setLinkOpener({});
}

}  // namespace
}  // namespace qorvi::module::main2
