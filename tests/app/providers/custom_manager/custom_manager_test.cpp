#include "app/providers/custom_manager/custom_manager.h"

#include "app/core/cache/user_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/module/custom/init_cc_views.h"
#include "app/providers/l10n/l10n_provider.h"
#include "async/blocking_wait.h"
#include "ccview/cc_card_manager.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "storage/disk_writer.h"
#include "support/test_support.h"

#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::providers::custom {
namespace {

using test::waitUntil;

Json card(const char* id, const char* type = "clock_card", double x = 0, double y = 0) {
  return Json{{"id", id}, {"type", type}, {"x", x}, {"y", y}, {"width", 200}, {"height", 120}, {"zIndex", 1},
              {"data", Json::object()}};
}

Json page(qint64 id, Json cards = Json::array(), bool isSystem = false) {
  return Json{{"tabInfo", {{"id", id}, {"name", "n" + std::to_string(id)}, {"nameHk", ""}, {"desc", "d"},
                           {"descHk", ""}, {"isSystem", isSystem}, {"thumbNail", ""}}},
              {"tabConfigs", std::move(cards)}};
}

class CustomStoreTest : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    ASSERT_TRUE(dir.isValid());
    core::AppStorage::instance().setFolder(dir.path());
    module::custom::initCCViews();
    bindUser(QStringLiteral("A"));
  }
  void TearDown() override {
    manager.reset();
    (void)async::blockingWait(cache::UserCache::current().logout());
  }
  static void bindUser(const QString& uid) {
    ASSERT_TRUE(async::blockingWait(cache::UserCache::current().setupWithUserID(uid)).ok());
  }
  static void storeText(const QString& key, const QString& text) {
    ASSERT_TRUE(async::blockingWait(cache::UserCache::current().setString(key, text)).ok());
  }
  static QString stored(const QString& key) {
    const auto read = cache::UserCache::current().getString(key);
    return read.ok() ? read.value() : QString();
  }
  void start() {
    manager = std::make_unique<CustomManager>();
    test::drainEvents();
  }
  // Waits until the writes given so far are on disk.
  void settle() {
    bool done = false;
    manager->whenWritten([&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
  }
  // A canvas controller for the tab, as its content page registers it.
  std::shared_ptr<ccview::CCCardController> canvasOf(qint64 tabId) {
    const auto page = manager->getCustomInfoByTabId(tabId);
    auto controller = std::make_shared<ccview::CCCardController>(page->cardsInfo, page->tabInfo.ccLayoutConfig);
    manager->setPageController(tabId, controller);
    return controller;
  }

  QTemporaryDir dir;
  std::unique_ptr<CustomManager> manager;
};

TEST_F(CustomStoreTest, AFirstStartOrAnEmptyDocumentHoldsOnlyTheBuiltInTemplates) {
  for (const QString& text : {QString(), QStringLiteral(R"({"tabList":[],"templateList":[]})"),
                              QStringLiteral(R"({"tabList":5,"templateList":"x"})")}) {
    storeText(CustomManager::kCacheKey, text);
    start();
    ASSERT_TRUE(manager->hasData()) << text.toStdString();
    EXPECT_TRUE(manager->data().tabList().empty());
    EXPECT_TRUE(manager->data().templateList().empty());
    EXPECT_EQ(manager->data().systemTemplates().size(), 8u);
    for (qint64 id = 1; id <= 8; ++id) EXPECT_TRUE(manager->getCustomInfoByTabId(id)) << id;
    EXPECT_EQ(manager->writesMade(), 0) << "reading writes nothing";
  }
}

TEST_F(CustomStoreTest, PagesAndCardsOfTheWrongKindAreSkippedAndTheRestKeepTheirPlaces) {
  Json cards = Json::array({card("a"), 7, card("b"), "text", card("c")});
  cards[0].erase("zIndex");
  cards[2].erase("zIndex");
  cards[4].erase("zIndex");
  const Json document{{"tabList", Json::array({page(11, cards), 3, page(12)})}, {"templateList", Json::array()}};
  storeText(CustomManager::kCacheKey, QString::fromStdString(document.dump()));
  start();
  const auto& tabs = manager->data().tabList();
  ASSERT_EQ(tabs.size(), 2u);
  ASSERT_EQ(tabs[0].cardsInfo.size(), 3u);
  EXPECT_EQ(tabs[0].cardsInfo[0].zIndex, 0);
  EXPECT_EQ(tabs[0].cardsInfo[1].zIndex, 1) << "positions count the kept cards only";
  EXPECT_EQ(tabs[0].cardsInfo[2].zIndex, 2);
}

TEST_F(CustomStoreTest, AStoredDocumentThatIsNotJsonIsKeptAsideBeforeTheFirstWrite) {
  storeText(CustomManager::kCacheKey, QStringLiteral("{\"tabList\": [ broken"));
  start();
  EXPECT_TRUE(manager->data().tabList().empty());
  EXPECT_EQ(stored(CustomManager::kCacheKey), QStringLiteral("{\"tabList\": [ broken")) << "nothing written on load";
  manager->openTabWithTemplate(1);
  settle();
  EXPECT_EQ(stored(CustomManager::kUnreadableKey), QStringLiteral("{\"tabList\": [ broken"));
  const auto written = json::parse(stored(CustomManager::kCacheKey).toUtf8());
  ASSERT_TRUE(written && written->is_object());
  EXPECT_EQ((*written)["tabList"].size(), 1u);
}

TEST_F(CustomStoreTest, CardsAddedToATabStepTwentyPixelsAndComeToTheFront) {
  start();
  const qint64 tab = manager->openTabWithTemplate(1);
  ASSERT_GT(tab, 8);
  auto canvas = canvasOf(tab);
  for (int i = 0; i < 3; ++i) manager->addComponent(QStringLiteral("clock_card"), tab);
  manager->addComponent(QStringLiteral("no_such_card"), tab);
  const auto page = manager->getCustomInfoByTabId(tab);
  ASSERT_EQ(page->cardsInfo.size(), 3u);
  QSet<QString> ids;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(page->cardsInfo[i].x, 20.0 * i);
    EXPECT_EQ(page->cardsInfo[i].y, 20.0 * i);
    if (i > 0) EXPECT_GT(page->cardsInfo[i].zIndex, page->cardsInfo[i - 1].zIndex);
    ids.insert(page->cardsInfo[i].id);
  }
  EXPECT_EQ(ids.size(), 3) << "cards made within one millisecond get ids of their own";
  EXPECT_TRUE(manager->removeCCViewFromTab(page->cardsInfo[1].id, tab));
  EXPECT_FALSE(manager->removeCCViewFromTab(QStringLiteral("gone"), tab));
  EXPECT_EQ(manager->getCustomInfoByTabId(tab)->cardsInfo.size(), 2u);
  // Locked: nothing is added.
  auto layout = canvas->ccLayoutConfig();
  layout.isLocked = true;
  canvas->updateConfigs(canvas->exportConfigs(), layout);
  manager->addComponent(QStringLiteral("clock_card"), tab);
  EXPECT_EQ(manager->getCustomInfoByTabId(tab)->cardsInfo.size(), 2u);
}

TEST_F(CustomStoreTest, TemplatesAreRenamedAndDeletedButBuiltInsAreNot) {
  start();
  const qint64 tab = manager->openTabWithTemplate(2);
  canvasOf(tab);
  const auto saved = manager->saveTabToTemplate(tab, QStringLiteral("mine"), QString(), false);
  ASSERT_TRUE(saved);
  EXPECT_FALSE(manager->getCustomInfoByTabId(tab)->isConfigChanged());
  manager->modifyTemplateName(*saved, QStringLiteral("renamed"));
  auto renamed = manager->getCustomInfoByTabId(*saved);
  EXPECT_EQ(renamed->tabInfo.name, QStringLiteral("renamed"));
  EXPECT_EQ(renamed->tabInfo.nameHk, QStringLiteral("renamed"));
  EXPECT_EQ(manager->data().templateList().front().tabInfo.name, QStringLiteral("renamed"));
  EXPECT_EQ(renamed->tabInfo.desc, CustomTabInfo::kCustomDesc);

  manager->modifyTemplateName(2, QStringLiteral("x"));
  manager->deleteTemplate(3);
  EXPECT_EQ(manager->getCustomInfoByTabId(2)->tabInfo.name, QStringLiteral("走势图2x2"));
  EXPECT_TRUE(manager->getCustomInfoByTabId(3));

  // A tab's id renames the tab and adds no template.
  const qint64 blank = manager->openTabWithTemplate(1);
  const auto fromUser = manager->openTabWithTemplate(*saved);
  manager->modifyTemplateName(fromUser, QStringLiteral("tab name"));
  EXPECT_EQ(manager->getCustomInfoByTabId(fromUser)->tabInfo.nameHk, QStringLiteral("tab name"));
  EXPECT_EQ(manager->data().templateList().size(), 1u);
  (void)blank;

  manager->deleteTemplate(*saved);
  EXPECT_FALSE(manager->getCustomInfoByTabId(*saved));
  EXPECT_TRUE(manager->data().templateList().empty());
}

TEST_F(CustomStoreTest, SavingOverASourceTemplateThatWasDeletedKeepsTheLayoutAsANewTemplate) {
  start();
  const qint64 tab = manager->openTabWithTemplate(2);
  canvasOf(tab);
  const auto source = manager->saveTabToTemplate(tab, QStringLiteral("src"), QString(), false);
  const qint64 fromSource = manager->openTabWithTemplate(*source);
  auto canvas = canvasOf(fromSource);
  auto moved = canvas->exportConfigs().front();
  moved.x = 333;
  canvas->onConfigChange(moved);
  manager->deleteTemplate(*source);
  const auto written = manager->saveTabToTemplate(fromSource, QStringLiteral("shown"), QString(), true);
  ASSERT_TRUE(written);
  ASSERT_EQ(manager->data().templateList().size(), 1u);
  const auto& kept = manager->data().templateList().front();
  EXPECT_EQ(kept.id(), *written);
  EXPECT_EQ(kept.tabInfo.name, QStringLiteral("shown"));
  EXPECT_EQ(kept.cardsInfo.front().x, 333);

  // With the source there, it is overwritten in place under its own id.
  const qint64 again = manager->openTabWithTemplate(*written);
  canvasOf(again);
  EXPECT_EQ(manager->saveTabToTemplate(again, QStringLiteral("over"), QString(), true), *written);
  ASSERT_EQ(manager->data().templateList().size(), 1u);
  EXPECT_EQ(manager->data().templateList().front().tabInfo.name, QStringLiteral("over"));
}

TEST_F(CustomStoreTest, TabsOpenedWithinOneMillisecondGetDistinctIdsAndSwapById) {
  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped(fake);
  start();
  const qint64 a = manager->openTabWithTemplate(1);
  const qint64 b = manager->openTabWithTemplate(1);
  const qint64 c = manager->openTabWithTemplate(2);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(manager->openTabWithTemplate(99), -1);
  EXPECT_TRUE(manager->switchTab(a, c));
  const auto& tabs = manager->data().tabList();
  EXPECT_EQ(tabs[0].id(), c);
  EXPECT_EQ(tabs[1].id(), b);
  EXPECT_EQ(tabs[2].id(), a);
  EXPECT_FALSE(manager->switchTab(a, 1)) << "a template is no tab";
  manager->closeTab(b);
  EXPECT_FALSE(manager->getCustomInfoByTabId(b));
  std::vector<qint64> imported;
  std::vector<CustomPageInfo> pages{SystemTemplate::getDefaultTemplate22(), SystemTemplate::getDefaultTemplate22()};
  pages[0].tabInfo.isSystem = false;
  pages[1].tabInfo.isSystem = false;
  manager->importTemplate(pages);
  ASSERT_EQ(manager->data().templateList().size(), 2u);
  EXPECT_NE(manager->data().templateList()[0].id(), manager->data().templateList()[1].id());
}

TEST_F(CustomStoreTest, ShownNamesAndDescriptionsFollowTheHongKongLocale) {
  auto& l10n = l10n::L10nProvider::shared();
  const auto previous = l10n.locale();
  l10n.setLocale(l10n::AppLocale::zhHK());
  CustomTabInfo tab(5, QStringLiteral("简"), QString(), QString());
  tab.descHk.clear();
  EXPECT_EQ(tab.showName(), QStringLiteral("简"));
  EXPECT_EQ(tab.showDesc(), CustomTabInfo::kDefaultDesc);
  tab.nameHk = QStringLiteral("繁");
  EXPECT_EQ(tab.showName(), QStringLiteral("繁"));
  l10n.setLocale(l10n::AppLocale::zhCN());
  EXPECT_EQ(tab.showName(), QStringLiteral("简"));
  l10n.setLocale(previous);
  // The constructor's defaults, and a record read without "isSystem".
  EXPECT_TRUE(CustomTabInfo(1, {}, {}, {}).isSystem);
  EXPECT_FALSE(CustomTabInfo::fromJson(Json{{"id", 3}}).isSystem);
  EXPECT_EQ(CustomTabInfo::fromJson(Json{{"id", 3}}).desc, QString());
}

TEST_F(CustomStoreTest, ChangeTrackingCountsTheTabRecordAndTheCardsButNotTheSizeLimits) {
  CustomPageInfo page = SystemTemplate::getDefaultTemplate22();
  EXPECT_FALSE(page.isConfigChanged());
  page.cardsInfo[0].minWidth = 1;
  page.cardsInfo[0].maxHeight = 999;
  EXPECT_FALSE(page.isConfigChanged());
  page.tabInfo.ccLayoutConfig.offsetX = 3;
  EXPECT_TRUE(page.isConfigChanged());
  page.resetConfigChange();
  page.tabInfo.setName(QStringLiteral("x"));
  EXPECT_TRUE(page.isConfigChanged());
  page.resetConfigChange();
  page.cardsInfo[1].groupId = 4;
  EXPECT_TRUE(page.isConfigChanged());
}

TEST_F(CustomStoreTest, SharesCarryTheWholeDocumentOrNullAndTheReceiverTakesIt) {
  start();
  const qint64 tab = manager->openTabWithTemplate(2);
  const Json shared = manager->sharedData();
  ASSERT_TRUE(shared["data"].is_string());

  EXPECT_EQ(shared["showGridBg"], false);
  int reloads = 0;
  auto sub = manager->dataSharedSubject().listen([&](bool) { ++reloads; });
  // The main window keeps its document against a window that has none,
  // and writes what a card window changed.
  manager->applySharedData(Json{{"data", "null"}});
  EXPECT_TRUE(manager->getCustomInfoByTabId(tab));
  EXPECT_EQ(reloads, 0);
  EXPECT_FALSE(manager->showGridBg()) << "a missing flag reads false";
  Json changed = *json::parse(shared["data"].get<std::string>());
  changed["tabList"][0]["tabInfo"]["name"] = "from the card window";
  manager->applySharedData(Json{{"data", changed.dump()}, {"showGridBg", true}});
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(manager->showGridBg());
  EXPECT_EQ(manager->getCustomInfoByTabId(tab)->tabInfo.name, QStringLiteral("from the card window"));
  EXPECT_TRUE(manager->isWritePending());
  ASSERT_TRUE(waitUntil([&] { return !manager->isWritePending(); }, 3000));
  settle();
  EXPECT_TRUE(stored(CustomManager::kCacheKey).contains(QStringLiteral("from the card window")));
  sub.cancel();
}

// A change made on the pool carries the share's text with it: the bytes are
// those of the state encoded afresh, names that need escaping included, with
// the grid switch as it is when the share goes; a text made on the window's
// thread leaves the share to encode the state itself.
TEST_F(CustomStoreTest, AShareMadeOnThePoolIsTheStatesOwnText) {
  start();
  const qint64 tab = manager->openTabWithTemplate(2);
  settle();
  manager->renameTab(tab, QStringLiteral("引号\"、反斜杠\\ 与\n换行\t\u0001"));
  ASSERT_TRUE(waitUntil([&] { return !manager->isSerialising() && !manager->isWritePending(); }, 5000));
  const std::optional<std::string> made = manager->changedDataText();
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(*made, json::dump(manager->sharedData()));
  EXPECT_EQ(manager->sharedDataText(), *made);
  const Json back = *json::parse(*made);
  EXPECT_EQ(json::qstr(json::parse(back["data"].get<std::string>())->at("tabList")[0]["tabInfo"]["name"]),
            QStringLiteral("引号\"、反斜杠\\ 与\n换行\t\u0001"));
  manager->toggleGridBg();
  ASSERT_TRUE(manager->changedDataText().has_value());
  EXPECT_EQ(*manager->changedDataText(), json::dump(manager->sharedData()));
  EXPECT_NE(manager->changedDataText()->find(R"("showGridBg":true})"), std::string::npos);

  manager->renameTab(tab, QStringLiteral("flushed at once"));
  manager->flush();
  EXPECT_FALSE(manager->changedDataText().has_value());
  EXPECT_EQ(manager->sharedDataText(), json::dump(manager->sharedData()));
  settle();
}

// The pool thread making the document's text waits on `release` until the
// test lets it go; the window thread meanwhile runs on.
class HeldSerialisation {
public:
  HeldSerialisation() {
    CustomManager::serialiseHookForTesting() = [this] {
      _pool.storeRelease(QThread::currentThread());
      _entered.release();
      _release.acquire();
    };
  }
  ~HeldSerialisation() {
    _release.release(100);
    CustomManager::serialiseHookForTesting() = {};
  }
  [[nodiscard]] bool entered() { return waitUntil([&] { return _entered.tryAcquire(); }, 5000); }
  void letGo(int n = 1) { _release.release(n); }
  [[nodiscard]] QThread* poolThread() const { return _pool.loadAcquire(); }

private:
  QSemaphore _entered;
  QSemaphore _release;
  QAtomicPointer<QThread> _pool;
};

// A rename's text is made on the pool: the window thread goes on (a timer
// fires, a second rename is taken) while it is made, and only the newest
// document reaches the disk, in one write.
TEST_F(CustomStoreTest, TheDocumentIsWrittenAsTextOffTheWindowThreadAndTheNewestWins) {
  start();
  const qint64 tab = manager->openTabWithTemplate(2);
  settle();
  const int before = manager->writesMade();
  HeldSerialisation held;
  manager->renameTab(tab, QStringLiteral("第一"));
  ASSERT_TRUE(held.entered());
  EXPECT_NE(held.poolThread(), QThread::currentThread());
  EXPECT_TRUE(manager->isSerialising());
  bool ticked = false;
  QTimer::singleShot(0, [&] { ticked = true; });
  ASSERT_TRUE(waitUntil([&] { return ticked; }, 2000)) << "the window thread waits for the text";
  manager->renameTab(tab, QStringLiteral("第二"));
  EXPECT_EQ(manager->getCustomInfoByTabId(tab)->tabInfo.name, QStringLiteral("第二"));
  EXPECT_EQ(manager->writesMade(), before) << "nothing written before its text is made";
  held.letGo();  // the first text, already stale
  ASSERT_TRUE(held.entered());
  held.letGo();  // the second
  settle();
  EXPECT_FALSE(manager->isSerialising());
  EXPECT_EQ(manager->writesMade(), before + 1);
  const auto written = json::parse(stored(CustomManager::kCacheKey).toUtf8());
  ASSERT_TRUE(written && written->is_object());
  EXPECT_EQ((*written)["tabList"][0]["tabInfo"]["name"], "第二");
}

// The window closes while the text of its last change is being made: the
// change is written all the same, and the late text changes nothing.
TEST_F(CustomStoreTest, ClosingWhileTheTextIsMadeLosesNothing) {
  start();
  const qint64 tab = manager->openTabWithTemplate(2);
  settle();
  HeldSerialisation held;
  manager->renameTab(tab, QStringLiteral("关闭前"));
  ASSERT_TRUE(held.entered());
  manager.reset();
  held.letGo();
  test::drainEvents();
  const auto written = json::parse(stored(CustomManager::kCacheKey).toUtf8());
  ASSERT_TRUE(written && written->is_object());
  EXPECT_EQ((*written)["tabList"][0]["tabInfo"]["id"], tab);
  EXPECT_EQ((*written)["tabList"][0]["tabInfo"]["name"], "关闭前");
}

// A card window's move reaches the main window, which quits at once: the
// store going with the application still writes what it was given.
TEST_F(CustomStoreTest, AShareTakenJustBeforeQuittingIsWritten) {
  start();
  const qint64 tab = manager->openTabWithTemplate(2);
  settle();
  Json document = *json::parse(manager->sharedData()["data"].get<std::string>());
  document["tabList"][0]["tabConfigs"][0]["x"] = 4321.0;
  manager->applySharedData(Json{{"data", document.dump()}, {"showGridBg", false}});
  ASSERT_TRUE(manager->isWritePending());
  manager.reset();
  const auto written = json::parse(stored(CustomManager::kCacheKey).toUtf8());
  ASSERT_TRUE(written && written->is_object());
  EXPECT_EQ((*written)["tabList"][0]["tabInfo"]["id"], tab);
  EXPECT_EQ((*written)["tabList"][0]["tabConfigs"][0]["x"], 4321.0);
}

TEST_F(CustomStoreTest, ChangesMadeWhileAnotherConnectionHeldTheFileReachItOnceReleased) {
  const auto userStore = core::AppStorage::instance().userStore();
  ASSERT_TRUE(userStore.ok());
  const QString path = (*userStore)->path();
  // The manager's writer, with a short busy time-out.
  const auto writer = storage::DiskWriter::forFile(path, 200);
  QStringList notices;
  CustomManager::setWriteFailureNotice([&](const QString& text) { notices << text; });
  start();
  const qint64 tab = manager->openTabWithTemplate(2);
  settle();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  manager->renameTab(tab, QStringLiteral("改名"));
  manager->toggleGridBg();
  settle();
  EXPECT_TRUE(manager->isWriteFailing());
  EXPECT_EQ(notices, QStringList{CustomManager::kWriteFailedText}) << "told once";
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  // Without a further change, the retry writes the newest state.
  ASSERT_TRUE(waitUntil([&] { return !manager->isWriteFailing(); }, 10000));
  settle();
  auto written = json::parse(stored(CustomManager::kCacheKey).toUtf8());
  ASSERT_TRUE(written && written->is_object());
  EXPECT_EQ((*written)["tabList"][0]["tabInfo"]["name"], "改名");
  EXPECT_TRUE(cache::UserCache::current().getBool(CustomManager::kShowGridKey, false).value());
  // And later changes are written as before.
  manager->openTabWithTemplate(3);
  settle();
  written = json::parse(stored(CustomManager::kCacheKey).toUtf8());
  EXPECT_EQ((*written)["tabList"].size(), 2u);
  CustomManager::setWriteFailureNotice({});
}

TEST_F(CustomStoreTest, AnImportPastTheWorkspaceBoundsChangesNothing) {
  start();
  const CustomPageInfo one = *manager->getCustomInfoByTabId(2);
  std::vector<CustomPageInfo> many(CustomManager::kMaxUserTemplates - 1, one);
  ASSERT_TRUE(manager->importTemplate(many));
  settle();
  const QString before = stored(CustomManager::kCacheKey);
  const int writes = manager->writesMade();
  // Two more templates would be 201.
  EXPECT_FALSE(manager->canImport({one, one}));
  EXPECT_FALSE(manager->importTemplate({one, one}));
  // So would cards past the document's bound, in one template.
  CustomPageInfo crowded = one;
  crowded.cardsInfo.assign(CustomManager::kMaxDocumentCards, one.cardsInfo.front());
  EXPECT_FALSE(manager->importTemplate({crowded}));
  settle();
  EXPECT_EQ(manager->data().templateList().size(), CustomManager::kMaxUserTemplates - 1);
  EXPECT_EQ(manager->writesMade(), writes);
  EXPECT_EQ(stored(CustomManager::kCacheKey), before);
  EXPECT_TRUE(manager->importTemplate({one})) << "up to the bound";
}

TEST_F(CustomStoreTest, ADragIsWrittenAtMostEveryHalfSecondAndAtOnceWhenItEnds) {
  start();
  const qint64 tab = manager->openTabWithTemplate(2);
  auto canvas = canvasOf(tab);
  settle();
  const int before = manager->writesMade();
  auto cardRecord = canvas->exportConfigs().front();
  for (int i = 0; i < 200; ++i) {
    cardRecord.x = i;
    canvas->onConfigChange(cardRecord);
    manager->updateTabConfigs(tab, canvas->exportConfigs(), canvas->ccLayoutConfig());
  }
  EXPECT_EQ(manager->writesMade(), before) << "no write on the window's turn of a move";
  EXPECT_EQ(manager->getCustomInfoByTabId(tab)->cardsInfo.front().x, 199) << "kept in memory at once";
  ASSERT_TRUE(waitUntil([&] { return manager->writesMade() == before + 1; }, 3000));
  settle();
  const auto written = json::parse(stored(CustomManager::kCacheKey).toUtf8());
  EXPECT_EQ((*written)["tabList"][0]["tabConfigs"][0]["x"], 199.0);
  // The end of a gesture writes at once.
  cardRecord.x = 500;
  canvas->onConfigChange(cardRecord);
  manager->updateTabConfigs(tab, canvas->exportConfigs(), canvas->ccLayoutConfig());
  manager->flush();
  EXPECT_EQ(manager->writesMade(), before + 2);
}

TEST_F(CustomStoreTest, APageThatGoesForgetsOnlyItsOwnController) {
  start();
  const qint64 tab = manager->openTabWithTemplate(1);
  auto first = canvasOf(tab);
  auto second = canvasOf(tab);
  manager->removePageController(tab, first.get());
  EXPECT_EQ(manager->getPageController(tab), second);
  manager->removePageController(tab, second.get());
  EXPECT_FALSE(manager->getPageController(tab));
  manager->addComponent(QStringLiteral("clock_card"), tab);
  EXPECT_TRUE(manager->getCustomInfoByTabId(tab)->cardsInfo.empty()) << "no canvas, nothing added";
}

TEST_F(CustomStoreTest, NobodySignedInSeesTheBuiltInsAndNothingIsWritten) {
  (void)async::blockingWait(cache::UserCache::current().logout());
  start();
  EXPECT_FALSE(manager->hasData());
  EXPECT_EQ(manager->data().systemTemplates().size(), 8u);
  EXPECT_EQ(manager->sharedData()["data"], "null");
  manager->openTabWithTemplate(1);
  EXPECT_EQ(manager->writesMade(), 0);
}

}  // namespace
}  // namespace qorvi::providers::custom
