#include "app/core/cache/user_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/custom/pages/tab_manage_page.h"
#include "app/module/custom/pages/tab_manage_view_model.h"
#include "app/module/custom/template/custom_template_util.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qorvi::module::custom {
namespace {

using providers::custom::CustomManager;
using providers::custom::SystemTemplate;

class TabManageTest : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    ASSERT_TRUE(dir.isValid());
    core::AppStorage::instance().setFolder(dir.path());
    initCCViews();
    ASSERT_TRUE(async::blockingWait(cache::UserCache::current().setupWithUserID(QStringLiteral("M"))).ok());
    async::blockingWait(CustomManager::shared().init());
    for (const auto& page : CustomManager::shared().data().templateList()) CustomManager::shared().deleteTemplate(page.id());
  }
  void TearDown() override {
    TabManageViewModel::setAskForTesting({});
    TabManageViewModel::setReaderForTesting({});
    (void)async::blockingWait(cache::UserCache::current().logout());
  }
  // A user template saved from a tab of the 2x2 built-in.
  qint64 saveTemplate(const QString& name) {
    auto& store = CustomManager::shared();
    const qint64 tab = store.openTabWithTemplate(2);
    const auto page = store.getCustomInfoByTabId(tab);
    store.setPageController(tab, std::make_shared<ccview::CCCardController>(page->cardsInfo, page->tabInfo.ccLayoutConfig));
    const auto id = store.saveTabToTemplate(tab, name, QString(), false);
    store.closeTab(tab);
    return *id;
  }

  QTemporaryDir dir;
};

TEST_F(TabManageTest, KindsListTheBuiltInsInTypeOrderThenTheUsersInSavedOrder) {
  const qint64 a = saveTemplate(QStringLiteral("a"));
  const qint64 b = saveTemplate(QStringLiteral("b"));
  TabManageViewModel model;
  ASSERT_EQ(model.templateList().size(), 10u);
  for (qint64 i = 0; i < 8; ++i) EXPECT_EQ(model.templateList()[static_cast<std::size_t>(i)].id(), i + 1);
  EXPECT_EQ(model.templateList()[8].id(), a);
  EXPECT_EQ(model.templateList()[9].id(), b);
  model.selectType(1);
  EXPECT_EQ(model.templateList().size(), 8u);
  model.selectType(2);
  ASSERT_EQ(model.templateList().size(), 2u);
  EXPECT_EQ(model.templateList()[0].id(), a);
}

TEST_F(TabManageTest, RenamesTrimOnLeavingTheFieldTakeEnterAsTypedAndBuiltInsKeepTheirPictures) {
  const qint64 id = saveTemplate(QStringLiteral("old"));
  EditTemplateViewModel edit(*CustomManager::shared().getCustomInfoByTabId(id));
  EXPECT_TRUE(edit.editable());
  edit.toggleEditStatus();
  EXPECT_TRUE(edit.editing());
  edit.finishEditing(QStringLiteral("  a  "));
  EXPECT_FALSE(edit.editing());
  EXPECT_EQ(CustomManager::shared().getCustomInfoByTabId(id)->tabInfo.name, QStringLiteral("a"));
  edit.finishEditing(QStringLiteral("   "));
  EXPECT_EQ(CustomManager::shared().getCustomInfoByTabId(id)->tabInfo.name, QStringLiteral("a")) << "spaces keep the name";
  edit.modifyTemplateName(QStringLiteral(" b "));
  EXPECT_EQ(CustomManager::shared().getCustomInfoByTabId(id)->tabInfo.name, QStringLiteral(" b "));

  auto blank = SystemTemplate::getDefaultTemplate12();
  blank.tabInfo.thumbNail.clear();
  EditTemplateViewModel builtIn(blank);
  EXPECT_FALSE(builtIn.editable());
  EXPECT_EQ(builtIn.getThumbnailPath(), QStringLiteral("assets/icons/[theme]/tp_1x2.png"));
  builtIn.modifyTemplateName(QStringLiteral("x"));
  EXPECT_EQ(CustomManager::shared().getCustomInfoByTabId(5)->tabInfo.name, QStringLiteral("走势图1x2"));
}

TEST_F(TabManageTest, TheGalleryKeepsItsCardsWhileTheShownTemplatesStayTheSame) {
  const qint64 id = saveTemplate(QStringLiteral("mine"));
  TabManageContainer container({});
  container.resize(1400, 800);
  container.show();
  qorvi::test::drainEvents();
  auto* page = container.page();
  ASSERT_EQ(page->items().size(), 9u);
  EXPECT_EQ(CustomManager::shared().canvasSize(), QSizeF(1400, 800));
  const int rebuilds = page->rebuilds();
  CustomTemplateItem* item = page->items().back();
  item->model().toggleEditStatus();
  qorvi::test::drainEvents();
  item->nameField()->setText(QStringLiteral("typing"));
  // Other changes of the store: a tab opened and closed, the grid switched.
  CustomManager::shared().closeTab(CustomManager::shared().openTabWithTemplate(3));
  CustomManager::shared().toggleGridBg();
  qorvi::test::drainEvents();
  EXPECT_EQ(page->rebuilds(), rebuilds);
  EXPECT_EQ(page->items().back(), item);
  EXPECT_EQ(item->nameField()->text(), QStringLiteral("typing"));
  CustomTemplateItem* first = page->items().front();
  CustomManager::shared().modifyTemplateName(id, QStringLiteral("renamed"));
  qorvi::test::drainEvents();
  EXPECT_EQ(page->rebuilds(), rebuilds + 1);
  EXPECT_EQ(page->items().front(), first) << "the cards of templates shown as before stay";
  EXPECT_NE(page->items().back(), item);
  EXPECT_EQ(CustomManager::shared().getCustomInfoByTabId(id)->tabInfo.name, QStringLiteral("renamed"))
      << "what was typed in a card that went renames nothing";
  // Cells are at most 305 wide, 305:240.
  const QRect cell = page->items().front()->geometry();
  EXPECT_LE(cell.width(), 305);
  EXPECT_NEAR(cell.height(), cell.width() * 240.0 / 305.0, 1.0);
}

// A large preview is decoded at the size a card shows it, and a deleted
// template's picture leaves the gallery's cache.
TEST_F(TabManageTest, PreviewsAreDecodedAtTheShownSizeAndGoWithTheirTemplate) {
  const QString picture = dir.filePath(QStringLiteral("preview.png"));
  QImage big(2000, 1500, QImage::Format_RGB32);
  big.fill(QColor(20, 90, 160));
  ASSERT_TRUE(big.save(picture, "PNG"));
  auto& store = CustomManager::shared();
  const qint64 tab = store.openTabWithTemplate(2);
  const auto page = store.getCustomInfoByTabId(tab);
  store.setPageController(tab, std::make_shared<ccview::CCCardController>(page->cardsInfo, page->tabInfo.ccLayoutConfig));
  const qint64 id = *store.saveTabToTemplate(tab, QStringLiteral("pic"), picture, false);
  store.closeTab(tab);

  TabManageContainer container({});
  container.resize(1400, 800);
  container.show();
  CustomTemplateItem* item = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    for (CustomTemplateItem* i : container.page()->items()) {
      if (i->model().page().id() == id && !i->thumbnail().isNull()) item = i;
    }
    return item != nullptr;
  }));
  const QSize largest = CustomTemplateItem::kLargestShownPicture * std::clamp(item->devicePixelRatioF(), 1.0, 3.0);
  EXPECT_LE(item->thumbnail().width(), largest.width());
  EXPECT_LE(item->thumbnail().height(), largest.height());
  EXPECT_NEAR(double(item->thumbnail().width()) / item->thumbnail().height(), 4.0 / 3.0, 0.02) << "the aspect kept";
  const qint64 withPicture = CustomTemplateItem::cachedPictureBytes();
  const qint64 own = item->thumbnail().sizeInBytes();
  EXPECT_LE(withPicture, CustomTemplateItem::kPictureCacheBytes);

  store.deleteTemplate(id);  // the item goes with it
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return CustomTemplateItem::cachedPictureBytes() == withPicture - own; }))
      << CustomTemplateItem::cachedPictureBytes() << " of " << withPicture;
}

// A preview file that declares more than an import lets in (8192 × 8192,
// a few KiB on disk) is refused unread: the card shows no picture, and
// one at the import's bound beside it is shown.
TEST_F(TabManageTest, APreviewDeclaringMoreThanAnImportTakesIsNotDecoded) {
  const auto pictureOf = [&](const QString& name, int side) {
    const QString path = dir.filePath(name);
    QImage image(side, side, QImage::Format_Mono);
    image.fill(0);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  };
  auto& store = CustomManager::shared();
  const auto saved = [&](const QString& picture) {
    const qint64 tab = store.openTabWithTemplate(2);
    const auto page = store.getCustomInfoByTabId(tab);
    store.setPageController(tab, std::make_shared<ccview::CCCardController>(page->cardsInfo, page->tabInfo.ccLayoutConfig));
    const qint64 id = *store.saveTabToTemplate(tab, picture, picture, false);
    store.closeTab(tab);
    return id;
  };
  const qint64 huge = saved(pictureOf(QStringLiteral("huge.png"), 8192));
  const qint64 bound = saved(pictureOf(QStringLiteral("bound.png"), CustomTemplateUtil::kMaxThumbnailSide));
  const int decodedBefore = CustomTemplateItem::decodedPictures();
  TabManageContainer container({});
  container.resize(1400, 800);
  container.show();
  const auto itemOf = [&](qint64 id) -> CustomTemplateItem* {
    for (CustomTemplateItem* i : container.page()->items()) {
      if (i->model().page().id() == id) return i;
    }
    return nullptr;
  };
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return itemOf(bound) && !itemOf(bound)->thumbnail().isNull(); }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return CustomTemplateItem::decodedPictures() >= decodedBefore + 2; }));
  ASSERT_NE(itemOf(huge), nullptr);
  EXPECT_TRUE(itemOf(huge)->thumbnail().isNull());
}

TEST_F(TabManageTest, AWarningDeclinedImportsNothingAndSuccessImportsWithoutAQuestion) {
  std::vector<QString> asked;
  bool answer = false;
  TabManageViewModel::setAskForTesting([&](QWidget*, const QString& message, bool canImport) -> QCoro::Task<bool> {
    asked.push_back(message + (canImport ? u"|can"_qs : u"|cannot"_qs));
    co_return answer;
  });
  CustomImportResult result;
  result.resultType = CustomImportResultType::importOldVersionWarning;
  TemplateEnableResult enabled;
  enabled.pageInfo = SystemTemplate::getDefaultTemplate22();
  enabled.pageInfo.tabInfo.isSystem = false;
  result.enableResults.push_back(enabled);
  result.importTemplateList.push_back(enabled.pageInfo);
  TabManageViewModel::setReaderForTesting([&]() -> QCoro::Task<CustomImportResult> { co_return CustomImportResult(result); });
  TabManageViewModel model;
  async::blockingWait(model.importTemplate(nullptr));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].endsWith(u"|can"_qs));
  EXPECT_TRUE(CustomManager::shared().data().templateList().empty());

  answer = true;
  async::blockingWait(model.importTemplate(nullptr));
  EXPECT_EQ(CustomManager::shared().data().templateList().size(), 1u);

  result.resultType = CustomImportResultType::importSuccess;
  async::blockingWait(model.importTemplate(nullptr));
  EXPECT_EQ(asked.size(), 2u) << "no question for a clean file";
  EXPECT_EQ(CustomManager::shared().data().templateList().size(), 2u);

  result.resultType = CustomImportResultType::fileDecodeError;
  async::blockingWait(model.importTemplate(nullptr));
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_TRUE(asked[2].startsWith(QStringLiteral("所导入的模板文件无法解析")));
  EXPECT_TRUE(asked[2].endsWith(u"|cannot"_qs));
  EXPECT_EQ(CustomManager::shared().data().templateList().size(), 2u);
}

}  // namespace
}  // namespace qorvi::module::custom
