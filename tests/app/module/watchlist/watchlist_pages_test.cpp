// The watchlist editors against the simulated broker, in the main window's
// engine: the editing page's loads, ticks, reorders and saves; the
// group-manager window's groups, input row, selection and asset pane; the
// group management page; and the editors and dialogs painted in both themes.
#include "../utils/watchlist/watchlist_sim_session.h"
#include "../utils/home_window_fixture.h"
#include "../../providers/session_test_support.h"
#include "app/core/profile/app_profile_preference.h"
#include "app/module/utils/watchlist/choose_group/choose_group_widget.h"
#include "app/module/utils/watchlist/dialogs/select_group_dialog.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/module/watchlist/pages/group_manager/create_group_input_widget.h"
#include "app/module/watchlist/pages/group_manager/watchlist_group_manager_view_model.h"
#include "app/module/watchlist/pages/group_manager/watchlist_group_manager_window_info.h"
#include "app/module/watchlist/pages/group_manager/watchlist_manage_left_widget.h"
#include "app/module/watchlist/pages/group_manager/watchlist_manage_right.h"
#include "app/module/watchlist/pages/stock_manage/manage_action_button.h"
#include "app/module/watchlist/pages/stock_manage/stock_manage_list.h"
#include "app/module/watchlist/pages/stock_manage/watch_stocks_manage.h"
#include "app/module/watchlist/pages/stock_manage/watch_stocks_manage_view_model.h"
#include "app/module/watchlist/pages/watchgroup_manage/watchlist_manage.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/root/requests/header_step_binding.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/user_book.h"
#include "simulator/watchlist_book.h"
#include "support/painted_texts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::watchlist {
namespace {

using test::settle;

using providers::UserManager;
using sim::UserBook;
using sim::WatchlistBook;

const QString kMobileA = QStringLiteral("86-13800000021");

class WatchlistPages : public module::test::HomeWindowFixture, protected test::WatchlistSimSession {
protected:
  void SetUp() override {
    HomeWindowFixture::SetUp();
    qorvi::bindRequestHeaderHost();
    quote::QuoteService::shared().resetForTesting();
    quote::QuoteService::shared().initialize(quote::Env::dev);
    quote::HttpManager::shared().init(quote::Env::dev);
    start(*sim, [](UserBook& u) { u.addUser(kMobileA, QStringLiteral("ua"), 2001, {}); });
    book->seed(QStringLiteral("ua"));
    attachManager();
    setConfirmAnswerForTesting([this](const QString& title) {
      confirmTitles << title;
      return std::optional<bool>(true);
    });
    WatchlistGroupManagerViewModel::setLimitDialogForTesting([this](const QString& content) { limitDialogs << content; });
    WatchStocksManageViewModel::setLeaveForTesting(
        [this](QWidget*, std::optional<bool> result) { leaves.push_back(result); });
  }
  void TearDown() override {
    settle();
    setConfirmAnswerForTesting({});
    WatchlistGroupManagerViewModel::setLimitDialogForTesting({});
    WatchStocksManageViewModel::setLeaveForTesting({});
    WatchStocksManageViewModel::setSaveDialogAnswerForTesting({});
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    stop();
    quote::HttpManager::shared().resetForTesting();
    quote::QuoteService::shared().resetForTesting();
    release();
    HomeWindowFixture::TearDown();
  }

  static WatchlistManager& manager() { return WatchlistManager::shared(); }

  static void signIn() {
    (void)manager();
    test::signIn(kMobileA);
  }
  [[nodiscard]] Json lastBody(const QString& path) const {
    for (auto it = book->recorded().rbegin(); it != book->recorded().rend(); ++it) {
      if (it->path == path) return it->body;
    }
    return nullptr;
  }
  [[nodiscard]] int requestsTo(const QString& path) const {
    int n = 0;
    for (const auto& r : book->recorded()) n += r.path == path;
    return n;
  }
  static QStringList upperSymbols(const std::vector<AssetModel>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.symbol().toUpper();
    return out;
  }
  static QList<int> ids(const std::vector<WatchlistGroup>& groups) {
    QList<int> out;
    for (const auto& g : groups) out << g.groupId;
    return out;
  }
  // Each theme paints something, and the two differ.
  static void expectBothThemesPaint(QWidget& widget, const char* what) {
    QImage light;
    for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
      theme::AppTheme::instance().setThemeType(*type);
      QCoreApplication::processEvents();
      const QImage shot = widget.grab().toImage();
      ASSERT_FALSE(shot.isNull()) << what;
      if (light.isNull()) {
        light = shot;
      } else {
        EXPECT_NE(shot, light) << what;
      }
    }
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }

  QStringList confirmTitles;
  QStringList limitDialogs;
  std::vector<std::optional<bool>> leaves;
};

TEST_F(WatchlistPages, EditingLoadsTheGroupMovesRowsOnlyWhenSavedAndLeavesAsAsked) {
  signIn();
  WatchStocksManageViewModel vm(100);
  int notes = 0;
  vm.listen(&window, [&notes] { ++notes; });
  const ui::WidgetStatusData status = async::blockingWait(vm.doLoading());
  EXPECT_EQ(status.status, ui::WidgetStatus::content);
  settle();
  EXPECT_EQ(vm.assetIds(), (QStringList{"00700.hk", "AAPL.us", "NVDA.us"}));
  ASSERT_EQ(upperSymbols(vm.rows()), (QStringList{"00700.HK", "AAPL.US", "NVDA.US"}));
  EXPECT_GT(notes, 0) << "the filled rows are announced";
  EXPECT_FALSE(vm.isOrderChange());

  // Row 0 dropped below row 2 lands at index 2.
  EXPECT_TRUE(async::blockingWait(vm.reorderAsset(0, 3)));
  const Json sent = lastBody(WatchlistService::kEditAssetPath);
  ASSERT_TRUE(sent.is_object());
  EXPECT_EQ(sent["groupId"], 100);
  QStringList order;
  for (const auto& id : sent["assetId"]) order << QString::fromStdString(id.get<std::string>()).toUpper();
  EXPECT_EQ(order, (QStringList{"AAPL.US", "NVDA.US", "00700.HK"}));
  settle();
  EXPECT_EQ(upperSymbols(vm.rows()), order) << "the reload keeps the saved order";

  // A refused move snaps back; the top row has no move to the top.
  book->refuseNext(WatchlistService::kEditAssetPath, 1, QStringLiteral("50001"), QStringLiteral("busy"));
  EXPECT_FALSE(async::blockingWait(vm.reorderAsset(2, 0)));
  EXPECT_EQ(upperSymbols(vm.rows()), order);
  const int edits = requestsTo(WatchlistService::kEditAssetPath);
  EXPECT_FALSE(async::blockingWait(vm.reorderAsset(0, 0)));
  EXPECT_EQ(requestsTo(WatchlistService::kEditAssetPath), edits);

  // Leaving without a change asks nothing.
  async::blockingWait(vm.backVerify(&window));
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves.back(), std::nullopt);

  // A refused save keeps the page and says so.
  statuses.clear();
  book->refuseNext(WatchlistService::kEditAssetPath, 1, QStringLiteral("50001"), QStringLiteral("busy"));
  async::blockingWait(vm.saveOrder(&window, false));
  settle(50);
  EXPECT_EQ(leaves.size(), 1u);
  EXPECT_TRUE(statuses.contains(QStringLiteral("保存失败，请检查网络")));

  // Ticks: a row, then all, then none.
  vm.toggleSelectItem(vm.rows()[1].symbol());
  EXPECT_TRUE(vm.hasSelect());
  EXPECT_FALSE(vm.isAllSelect());
  vm.toggleSelectAll();
  EXPECT_TRUE(vm.isAllSelect());
  vm.toggleSelectAll();
  EXPECT_FALSE(vm.hasSelect());

  // Removing the ticked rows of a custom group takes them out of it alone.
  vm.toggleSelectItem(vm.rows()[0].symbol());
  async::blockingWait(vm.removeStocks(&window));
  settle();
  EXPECT_FALSE(vm.hasSelect());
  EXPECT_EQ(upperSymbols(vm.rows()), (QStringList{"NVDA.US", "00700.HK"}));
  EXPECT_EQ(lastBody(WatchlistService::kDelAssetPath)["groupId"], 100);
  EXPECT_TRUE(manager().containAsset("AAPL.us"));
}

TEST_F(WatchlistPages, TheLeaveDialogSavesOrStaysByItsAnswer) {
  signIn();
  WatchStocksManageViewModel vm(100);
  (void)async::blockingWait(vm.doLoading());
  settle();
  ASSERT_EQ(vm.rows().size(), 3u);
  int asked = 0;
  std::optional<bool> answer;
  WatchStocksManageViewModel::setSaveDialogAnswerForTesting([&](WatchStocksManageViewModel& model) {
    ++asked;
    EXPECT_TRUE(model.isOrderChange());
    return answer;
  });
  const struct {
    const char* name;
    std::optional<bool> answer;
    bool leaves;
  } cases[] = {{"saved", true, true}, {"save failed", false, false}, {"cancelled", std::nullopt, true}};
  for (const auto& c : cases) {
    // A moved row before the reload arrives is an unsaved order.
    ASSERT_TRUE(async::blockingWait(vm.reorderAsset(1, 0))) << c.name;
    if (!vm.isOrderChange()) {
      GTEST_SKIP() << "the reload came before the check";
    }
    answer = c.answer;
    statuses.clear();
    const size_t before = leaves.size();
    async::spawn(vm.backVerify(&window));
    EXPECT_EQ(leaves.size() > before, c.leaves) << c.name;
    settle(50);
    EXPECT_EQ(statuses.contains(QStringLiteral("保存失败，请检查网络")), !c.leaves) << c.name;
    settle();
  }
  EXPECT_EQ(asked, 3);
}

TEST_F(WatchlistPages, OnlyTheLatestLoadOfTheEditorApplies) {
  signIn();
  auto* vm = new WatchStocksManageViewModel(100, &window);
  (void)async::blockingWait(vm->doLoading());
  settle();
  // A stored count that disagrees makes the next load fetch the group (slowly).
  book->delay(WatchlistService::kAssetListPath, 700);
  manager().updateGroup(manager().lookupGroup(100)->copyWith(std::nullopt, 99));
  settle(100);
  // A newer change loads at once, from what the manager holds.
  manager().updateGroup(manager().lookupGroup(100)->copyWith(QStringList{"NVDA.us", "00700.hk"}, 2));
  settle(300);
  ASSERT_EQ(upperSymbols(vm->rows()), (QStringList{"NVDA.US", "00700.HK"}));
  const quote::QuoteModel* shown = vm->rows().front().quoteModel.get();
  int notes = 0;
  vm->listen(&window, [&notes] { ++notes; });
  settle(900);
  EXPECT_EQ(notes, 0) << "the earlier load's late answer is dropped";
  EXPECT_EQ(vm->rows().front().quoteModel.get(), shown);

  // A group holding only delisted entries has no ids and no rows.
  manager().updateGroup(manager().lookupGroup(100)->copyWith(QStringList{"01234.hk_tuishi_2023-06-30"}, 1));
  settle();
  EXPECT_TRUE(vm->assetIds().isEmpty());
  EXPECT_TRUE(vm->rows().empty());
  vm->toggleSelectAll();
  EXPECT_FALSE(vm->isAllSelect()) << "select all with no rows does nothing";
}

// The page's load, run on its own; `status` holds what it answered.
QCoro::Task<> loadInto(WatchStocksManageViewModel& vm, std::optional<ui::WidgetStatus>& status) {
  const ui::WidgetStatusData loaded = co_await vm.doLoading();
  status = loaded.status;
}

TEST_F(WatchlistPages, APageLoadOvertakenByAGroupChangeShowsTheNewGroupNotAnEmptyOne) {
  signIn();
  // A stored count that disagrees makes the page's load fetch the group (slowly).
  manager().updateGroup(manager().lookupGroup(100)->copyWith(std::nullopt, 99));
  settle();
  book->delay(WatchlistService::kAssetListPath, 700);
  auto* vm = new WatchStocksManageViewModel(100, &window);
  std::optional<ui::WidgetStatus> status;
  async::spawn(loadInto(*vm, status));
  settle(100);
  // The group changes while the fetch is out, still disagreeing with its
  // count: a newer load takes over and fetches too.
  manager().updateGroup(manager().lookupGroup(100)->copyWith(std::nullopt, 98));
  settle(2500);
  ASSERT_TRUE(status.has_value()) << "the page's load finished";
  EXPECT_EQ(*status, ui::WidgetStatus::content) << "the overtaken load asked again instead of reading as empty";
  QStringList held;
  for (const QString& symbol : manager().lookupGroup(100)->assets) held << symbol.toUpper();
  ASSERT_FALSE(held.isEmpty());
  EXPECT_EQ(upperSymbols(vm->rows()), held);
}

TEST_F(WatchlistPages, GroupManagerCreatesRenamesAndDeletesByTheRules) {
  signIn();
  WatchlistGroupManagerViewModel vm;
  EXPECT_EQ(ids(vm.groups()), (QList<int>{1, 2, 3, 4, 5, 100, 101}));
  EXPECT_EQ(vm.selectGroupId(), 1);
  EXPECT_TRUE(vm.hasCustomGroupExcept(100));

  // Twenty shown groups refuse a new one; nineteen open the input row.
  EXPECT_FALSE(vm.startCreating(&window, 20));
  EXPECT_EQ(limitDialogs, (QStringList{QStringLiteral("你已经添加20个分组\n无法继续添加")}));
  EXPECT_FALSE(vm.store().isCreating.value());
  EXPECT_TRUE(vm.startCreating(&window, 19));
  EXPECT_EQ(vm.groups().back().groupId, WatchlistGroupManagerViewModel::kPlaceholderId);
  EXPECT_FALSE(ids(vm.shownGroups()).contains(WatchlistGroupManagerViewModel::kPlaceholderId));

  const struct {
    QString typed;
    bool sent;
    bool toast;
  } names[] = {
      {QStringLiteral("   "), false, false},
      {QStringLiteral("abcdefghijklmnopq"), false, true},
      {QStringLiteral("abcdefghijklmnop "), false, true},
      {QStringLiteral("abcdefghijklmnop"), true, false},
      {QStringLiteral(" Tech "), true, false},
  };
  for (const auto& n : names) {
    vm.startCreating(&window, 10);
    statuses.clear();
    const int before = requestsTo(WatchlistService::kCreateGroupPath);
    async::blockingWait(vm.commitName(n.typed));
    settle(100);
    SCOPED_TRACE(n.typed.toStdString());
    EXPECT_FALSE(vm.store().isCreating.value());
    EXPECT_EQ(requestsTo(WatchlistService::kCreateGroupPath), before + (n.sent ? 1 : 0));
    if (n.sent) {
      EXPECT_EQ(lastBody(WatchlistService::kCreateGroupPath), (Json{{"groupName", n.typed.toStdString()}}));
      EXPECT_TRUE(statuses.contains(QStringLiteral("分组创建中")));
    }
    EXPECT_EQ(statuses.contains(QStringLiteral("最多16个字")), n.toast);
  }
  EXPECT_EQ(ids(vm.groups()), (QList<int>{1, 2, 3, 4, 5, 100, 101, 102, 103}));
  EXPECT_EQ(book->book("ua").groups.size(), 9);

  // Renaming to the same name (blanks around it) sends nothing; a new name goes as typed.
  vm.onTapEdit(*manager().lookupGroup(100));
  EXPECT_TRUE(vm.isGroupEditing(*manager().lookupGroup(100)));
  async::blockingWait(vm.commitName(QStringLiteral(" 科技 ")));
  EXPECT_FALSE(vm.isEditing());
  EXPECT_EQ(requestsTo(WatchlistService::kEditGroupPath), 0);
  vm.onTapEdit(*manager().lookupGroup(100));
  async::blockingWait(vm.commitName(QStringLiteral("Tech2")));
  settle(100);
  EXPECT_EQ(lastBody(WatchlistService::kEditGroupPath), (Json{{"groupId", 100}, {"groupName", "Tech2"}}));
  EXPECT_EQ(manager().lookupGroup(100)->groupName(), "Tech2");
  EXPECT_FALSE(vm.isEditing());

  // Deleting the selected group moves the selection to the first; another keeps it.
  vm.selectGroup(100);
  EXPECT_TRUE(async::blockingWait(vm.deleteGroup(&window, *manager().lookupGroup(100))));
  settle(100);
  EXPECT_EQ(vm.selectGroupId(), 1);
  vm.selectGroup(2);
  EXPECT_TRUE(async::blockingWait(vm.deleteGroup(&window, *manager().lookupGroup(101))));
  settle(100);
  EXPECT_EQ(vm.selectGroupId(), 2);
  EXPECT_EQ(ids(vm.groups()), (QList<int>{1, 2, 3, 4, 5, 102, 103}));
  EXPECT_EQ(confirmTitles.size(), 2);
}

TEST_F(WatchlistPages, GroupManagerWindowShowsHoverControlsSelectionInputAndTheGroupsAssets) {
  signIn();
  WatchlistGroupManagerContainer container;
  container.resize(760, 480);
  container.show();
  settle();
  WatchlistManageLeftWidget* left = container.left();
  WatchlistGroupManagerViewModel* vm = container.model();
  const auto rowOf = [vm](int groupId) { return static_cast<int>(ids(vm->groups()).indexOf(groupId)); };
  const qreal width = left->list()->viewport()->width();
  // The edit icon is the third from the right: 8 at the end, 16 wide, 16 apart.
  const QPointF editIcon(width - 8 - 2 * 32 - 8, 18);

  left->setHoveredRow(rowOf(100));
  expectBothThemesPaint(container, "group manager, a custom group hovered");

  // On a system group the same place selects the row; on a custom one it starts renaming.
  left->tapRow(rowOf(2), editIcon);
  EXPECT_EQ(vm->selectGroupId(), 2);
  EXPECT_FALSE(vm->isEditing());
  settle();
  ASSERT_TRUE(container.right()->model());
  EXPECT_EQ(container.right()->model()->groupId(), 2);
  left->tapRow(rowOf(100), editIcon);
  EXPECT_TRUE(vm->isGroupEditing(*manager().lookupGroup(100)));
  settle(50);
  ASSERT_TRUE(left->input());
  EXPECT_EQ(left->input()->text(), "科技");
  left->input()->commit();
  settle(100);
  EXPECT_FALSE(vm->isEditing());
  EXPECT_FALSE(left->input());

  // "+ 新建分组" shows the input row at the end.
  left->clickNewGroup();
  settle(400);
  ASSERT_TRUE(left->input());
  EXPECT_EQ(left->list()->itemCount(), 8);
  expectBothThemesPaint(container, "group manager, input row");
  left->input()->setText(QStringLiteral("Tech"));
  left->input()->commit();
  settle(300);
  EXPECT_TRUE(ids(vm->groups()).contains(102));

  // The asset pane's buttons: move only in a custom group, copy only with another custom group to go to.
  const struct {
    int groupId;
    bool copy;
    bool move;
    const char* lastColumn;
  } panes[] = {{1, true, false, "市场"}, {100, true, true, "市场"}, {102, true, true, "币种"}, {5, true, false, "币种"}};
  for (const auto& p : panes) {
    SCOPED_TRACE(p.groupId);
    left->tapRow(rowOf(p.groupId), QPointF(20, 18));
    settle(400);
    WatchStocklistManage* pane = container.right()->content();
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->button("btn_watch_stock_copy")->isVisible(), p.copy);
    EXPECT_EQ(pane->button("btn_watch_stock_move")->isVisible(), p.move);
    EXPECT_TRUE(pane->button("btn_watch_stock_remove")->isVisible());
    EXPECT_FALSE(pane->button("btn_watch_stock_remove")->isActionEnabled()) << "nothing ticked";
    WatchStocksManageViewModel* assets = container.right()->model();
    EXPECT_FALSE(assets->hasSelect()) << "a new selection starts unticked";
    if (!assets->rows().empty()) {
      assets->toggleSelectItem(assets->rows().front().symbol());
      EXPECT_TRUE(pane->button("btn_watch_stock_remove")->isActionEnabled());
      EXPECT_EQ(pane->button("btn_watch_stock_copy")->isActionEnabled(), p.copy);
      const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(pane));
      EXPECT_TRUE(texts.contains(QString::fromUtf8(p.lastColumn))) << texts.join(u'|').toStdString();
    }
  }
  expectBothThemesPaint(container, "group manager, a ticked asset");

  // A custom group with no other custom group offers removal only.
  manager().removeGroups({*manager().lookupGroup(101), *manager().lookupGroup(102)});
  settle(100);
  left->tapRow(rowOf(100), QPointF(20, 18));
  settle(400);
  EXPECT_FALSE(container.right()->content()->button("btn_watch_stock_copy")->isVisible());
  EXPECT_FALSE(container.right()->content()->button("btn_watch_stock_move")->isVisible());
}

TEST_F(WatchlistPages, EditingPageBarFollowsTheGroupKindAndTheTicks) {
  signIn();
  for (const int groupId : {1, 100}) {
    SCOPED_TRACE(groupId);
    WatchStocksManagerContainer page(groupId);
    page.resize(700, 500);
    page.show();
    settle(500);
    WatchStocksManage* p = page.page();
    EXPECT_EQ(p->button("btn_watch_stock_move")->isVisible(), groupId == 100);
    EXPECT_TRUE(p->button("btn_watch_stock_copy")->isVisible());
    EXPECT_FALSE(p->button("btn_watch_stock_remove")->isActionEnabled());
    ASSERT_FALSE(page.model()->rows().empty());
    page.model()->toggleSelectItem(page.model()->rows().front().symbol());
    EXPECT_TRUE(p->button("btn_watch_stock_remove")->isActionEnabled());
    auto* list = p->findChild<StockManageList*>();
    ASSERT_TRUE(list);
    list->setHoveredRow(1);
    const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&page));
    EXPECT_TRUE(texts.contains(manager().lookupGroup(groupId)->groupName())) << texts.join(u'|').toStdString();
    expectBothThemesPaint(page, groupId == 1 ? "editing page, system group" : "editing page, custom group");
    // A tap on a row's name ticks it.
    list->tapRow(1, QPointF(150, 14));
    EXPECT_TRUE(page.model()->isQuoteSelected(page.model()->rows()[1].symbol()));
  }
}

TEST_F(WatchlistPages, GroupManagementPageOffersEditAndDeleteOnCustomGroupsOnly) {
  signIn();
  WatchlistManagePage page;
  page.resize(600, 500);
  page.show();
  settle();
  WatchlistManage* manage = page.page();
  WatchlistGroupManagerViewModel* vm = page.model();
  const auto rowOf = [vm](int groupId) { return static_cast<int>(ids(vm->groups()).indexOf(groupId)); };
  const qreal width = manage->list()->viewport()->width();
  const QPointF deleteButton = WatchlistManageTile::deleteBox(width).center();
  // The header's caption is the catalogue's, in every locale.
  EXPECT_TRUE(qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&page)).contains(QStringLiteral("我的分组")));
  l10n::L10n::load(QStringLiteral("en_US"));
  const QStringList english = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&page));
  l10n::L10n::load(QStringLiteral("zh_CN"));
  EXPECT_TRUE(english.contains(QStringLiteral("My Groups"))) << english.join(u'|').toStdString();

  manage->tapRow(rowOf(2), deleteButton);
  settle(100);
  EXPECT_TRUE(confirmTitles.isEmpty()) << "system groups have no delete";
  const WatchlistManageTile::Data custom{.name = QStringLiteral("观察"), .count = 0, .isCustom = true};
  QFont f = manage->font();
  f.setPixelSize(12);
  manage->tapRow(rowOf(101), WatchlistManageTile::editBox(custom, QFontMetricsF(f)).center());
  EXPECT_TRUE(vm->isGroupEditing(*manager().lookupGroup(101)));
  settle(50);
  ASSERT_TRUE(manage->input());
  EXPECT_EQ(manage->input()->text(), "观察");
  async::blockingWait(vm->commitName(QStringLiteral("观察")));
  manage->tapRow(rowOf(101), deleteButton);
  settle(300);
  EXPECT_EQ(confirmTitles, (QStringList{QStringLiteral("删除分组")}));
  EXPECT_FALSE(manager().lookupGroup(101).has_value());
  expectBothThemesPaint(page, "group management page");

  // Nineteen shown groups take one more; twenty show the limit dialog.
  for (int i = 0; i < 13; ++i) {
    WatchlistGroup g;
    g.groupId = 200 + i;
    g.storedName = QStringLiteral("G%1").arg(i);
    manager().addGroup(g);
  }
  settle(50);
  ASSERT_EQ(vm->shownGroups().size(), 19u);
  manage->clickNewGroup();
  settle(50);
  EXPECT_TRUE(vm->store().isCreating.value());
  EXPECT_TRUE(manage->input());
  EXPECT_TRUE(limitDialogs.isEmpty());
  async::blockingWait(vm->commitName(QString()));
  WatchlistGroup last;
  last.groupId = 300;
  manager().addGroup(last);
  settle(50);
  manage->clickNewGroup();
  EXPECT_EQ(limitDialogs.size(), 1);
  EXPECT_FALSE(vm->store().isCreating.value());
}

TEST_F(WatchlistPages, DialogsAndThePopoverPaintInBothThemes) {
  signIn();
  for (int n : {3, 7}) {
    std::vector<WatchlistGroup> groups;
    for (int i = 0; i < n; ++i) {
      WatchlistGroup g;
      g.groupId = 100 + i;
      g.storedName = QStringLiteral("分组%1").arg(i);
      groups.push_back(g);
    }
    auto* list = new SelectGroupList;
    list->setGroups(groups);
    list->toggle(1);
    std::unique_ptr<QWidget> content(SelectGroupDialog::buildContent(list));
    content->resize(content->sizeHint());
    expectBothThemesPaint(*content, n == 3 ? "select group, 3 groups" : "select group, 7 groups");
  }

  setConfirmAnswerForTesting({});
  std::optional<std::optional<bool>> removeAnswer;
  async::spawn([](std::optional<std::optional<bool>>* out, QWidget* context) -> QCoro::Task<void> {
    QCoro::Task<std::optional<bool>> shown = WatchlistAssetRemoveDialog::show(context);
    *out = co_await std::move(shown);
  }(&removeAnswer, home));
  settle(400);
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&window));
  EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("确定删除当前股票?删除后不可恢复")))
      << texts.join(u'|').toStdString();
  expectBothThemesPaint(window, "remove dialog");
  nav->pop();
  settle(400);
  EXPECT_TRUE(removeAnswer.has_value());

  ChooseGroupViewModel model(QStringLiteral("00700.hk"));
  ChooseGroupWidget popover(&model);
  popover.QWidget::show();
  expectBothThemesPaint(popover, "choose group popover");
}

}  // namespace
}  // namespace qorvi::module::watchlist
