// The refreshing news list and its rows offscreen: the article and
// announcement rows' layout, the first load after the first frame and after
// a change of category, selection through the news view model, the
// announcement page's address, the status area, load-more throttling, the
// thumbnails against the simulator's web service, and the drawing in both
// themes.
#include "app/config/deployment_settings.h"
#include "app/config/settings.h"
#include "app/root/shell/layer_binding.h"
#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/info_view_item.h"
#include "app/module/utils/news/news_thumbnails.h"
#include "app/module/utils/news/news_view_model.h"
#include "app/module/utils/news/notice_item.h"
#include "app/module/utils/news/refresh_list_view.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/image_loader/image_downloader.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app/widgets/status/empty_data.h"
#include "app/widgets/status/error_data.h"
#include "app/widgets/status/skeleton.h"
#include "app/widgets/sticky_list/sticky_list_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/news_item_style.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "simulator/simulator_fixture.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace qorvi::module::news {
namespace lists_test {

QDateTime now() { return QDateTime(QDate(2024, 3, 14), QTime(9, 0)); }

std::vector<InfoItem> articles(int count, const QString& imageBase = {}) {
  std::vector<InfoItem> out;
  for (int i = 0; i < count; ++i) {
    InfoItem item{.type = 0,
                  .id = QString::number(1000 + i),
                  .title = QStringLiteral("港股收评：恒指高开高走收涨1.2%，科技股全线走强，腾讯控股涨3%，美团涨5% 第%1条").arg(i),
                  .content = i % 3 == 2 ? QString()
                                        : QStringLiteral("午后大市成交额增至一千二百亿港元，南向资金净买入逾四十亿。"),
                  .source = QStringLiteral("财华社"),
                  .pubTime = now().addSecs(-60 * (5 + 30 * i)).toMSecsSinceEpoch()};
    if (!imageBase.isEmpty() && i % 5 < 2) item.imageUrl = imageBase + QString::number(i % 12) + QStringLiteral(".png");
    out.push_back(std::move(item));
  }
  return out;
}

class ListsTest : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10n::load(QStringLiteral("zh_CN"));
    clock.setWallTime(now().toUTC());
  }

  std::unique_ptr<QWidget> host(NewsViewModel* vm = nullptr, HomePageModel* model = nullptr) {
    auto root = std::make_unique<QWidget>();
    if (vm) state::ProviderScope::of(root.get()).provide<NewsViewModel>(vm);
    if (model) state::ProviderScope::of(root.get()).provide<HomePageModel>(model);
    root->resize(350, 600);
    return root;
  }

  RefreshListView* make(QWidget* root, NewsCategory category = NewsCategory::hk, int tabIndex = 0,
                        bool hoverScrollBar = false) {
    auto* view = new RefreshListView(
        [this](bool isRefresh) -> QCoro::Task<core::ListLoadState> {
          fetches.push_back(isRefresh);
          co_return core::ListLoadState::moreAvailable;
        },
        {.category = category,
         .tabIndex = tabIndex,
         .clock = &clock,
         .openUrl = [this](QUrl url) -> QCoro::Task<bool> {
           opened.push_back(url);
           co_return true;
         },
         .hoverScrollBar = hoverScrollBar},
        root);
    view->resize(root->size());
    return view;
  }

  clock::FakeClock clock;
  std::vector<bool> fetches;
  std::vector<QUrl> opened;
};

TEST_F(ListsTest, AnArticleRowLaysOutTitleSummaryChipsMetaAndThumbnail) {
  QWidget list;
  std::vector<InfoItem> items = articles(3);
  items[0].imageUrl = QStringLiteral("https://127.0.0.1:1/none.png");
  items[0].title = QString(300, u'港');
  InfoViewItem full(items[0], now(), &list);
  const qreal height = full.layoutFor(350);
  const theme::NewsItemStyle st = theme::newsItemStyle(&list);
  EXPECT_EQ(full.titleBlock().lines.size(), 2) << "the title takes at most two lines";
  EXPECT_TRUE(full.titleBlock().lines.back().endsWith(QChar(0x2026)));
  EXPECT_FALSE(full.contentBlock().lines.isEmpty());
  EXPECT_LE(full.contentBlock().lines.size(), 2);
  EXPECT_EQ(full.timeText(), QStringLiteral("5分钟前"));
  EXPECT_GE(height, st.rowPaddingV * 2 + st.thumbHeight);
  // The box's left 12 stay empty: the picture takes 108 × 72 at the right padding.
  EXPECT_EQ(full.thumbnailRect(350), QRectF(350 - 16 - 108, 12, 108, 72));

  // No summary, no thumbnail: a shorter row.
  InfoViewItem bare(items[2], now(), &list);
  const qreal bareHeight = bare.layoutFor(350);
  EXPECT_TRUE(bare.contentBlock().lines.isEmpty());
  EXPECT_FALSE(bare.hasThumbnail());
  EXPECT_LT(bareHeight, height);
  // Scrolling lays nothing out again.
  EXPECT_EQ(bare.layoutFor(350), bareHeight);
  EXPECT_EQ(bare.measureCount(), 1);
  EXPECT_EQ(bare.cursorAt({}), Qt::PointingHandCursor);

  // An address that is not https is broken at once, without a request.
  EXPECT_EQ(NewsThumbnails::shared().request(QStringLiteral("http://127.0.0.1/x.png")), NewsThumbnails::State::broken);
  EXPECT_EQ(NewsThumbnails::shared().request(QStringLiteral("file:///etc/passwd")), NewsThumbnails::State::broken);
}

TEST_F(ListsTest, TheFirstPageLoadsAfterTheFirstFrameAndAgainOnAnotherCategory) {
  HomePageModel model;
  NewsViewModel vm(NewsCategory::hk);
  auto root = host(&vm, &model);
  RefreshListView* view = make(root.get());
  model.store().hkStocksMeta = InfoMeta{.dataList = articles(4), .status = core::ListLoadState::moreAvailable};
  root->show();
  EXPECT_TRUE(fetches.empty());
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(fetches, std::vector<bool>{true});
  // onFetchCompleted selected the first item.
  EXPECT_EQ(vm.selectedId(), QStringLiteral("1000"));

  // New rows or the same category fetch nothing.
  view->setMeta(model.store().hkStocksMeta.value());
  view->setCategory(NewsCategory::hk);
  QCoreApplication::processEvents();
  EXPECT_EQ(fetches.size(), 1u);
  vm.changeCategory(NewsCategory::us);
  model.store().usStocksMeta = InfoMeta{.dataList = articles(2), .status = core::ListLoadState::moreAvailable};
  view->setCategory(NewsCategory::us);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(fetches, (std::vector<bool>{true, true}));
  EXPECT_EQ(vm.selectedId(), QStringLiteral("1000"));
  EXPECT_EQ(vm.store().detailUrl.value(), config::Settings::generalWebUrl() + QStringLiteral("/news/1000"));
}

TEST_F(ListsTest, ATapSelectsThroughTheNewsViewModelAndTheRowsFollow) {
  for (const NewsCategory category : {NewsCategory::hk, NewsCategory::zhuanLan}) {
    NewsViewModel vm(category);
    auto root = host(&vm);
    RefreshListView* view = make(root.get(), category);
    view->setMeta(InfoMeta{.dataList = articles(5), .status = core::ListLoadState::moreAvailable});
    root->show();
    QCoreApplication::processEvents();
    view->list()->layoutIfNeeded();
    const QRect second = QRect(QPoint(0, int(view->list()->element().renderItems()[1]->offset) + 10), QSize(100, 10));
    QTest::mouseClick(view->list()->viewport(), Qt::LeftButton, {}, second.center());
    const QString section = category == NewsCategory::zhuanLan ? QStringLiteral("/zhuanlan_detail/") : QStringLiteral("/news/");
    EXPECT_EQ(vm.store().selectedIndex.value(), 1);
    EXPECT_EQ(vm.store().detailUrl.value(), config::Settings::generalWebUrl() + section + QStringLiteral("1001"));
    QCoreApplication::processEvents();
    const auto& rows = view->list()->element().renderItems();
    EXPECT_TRUE(static_cast<NewsRowItem*>(rows[1]->element.get())->isSelected());
    EXPECT_FALSE(static_cast<NewsRowItem*>(rows[0]->element.get())->isSelected());
    vm.updateCurrentNewsInfo(3, QStringLiteral("1003"));
    EXPECT_TRUE(static_cast<NewsRowItem*>(rows[3]->element.get())->isSelected());
    EXPECT_FALSE(static_cast<NewsRowItem*>(rows[1]->element.get())->isSelected());
  }
  // Without a news view model a tap only reports; nothing is selected.
  auto root = host();
  RefreshListView* bare = make(root.get());
  bare->setMeta(InfoMeta{.dataList = articles(2), .status = core::ListLoadState::moreAvailable});
  bare->tapRow(0);
  bare->tapRow(7);
  EXPECT_TRUE(opened.empty());
}

TEST_F(ListsTest, AnAnnouncementTapOpensItsPageWithEncodedValuesAndKeepsTheSelection) {
  NewsViewModel vm(NewsCategory::selfSelect);
  vm.updateCurrentNewsInfo(0, QStringLiteral("n1"));
  auto root = host(&vm);
  RefreshListView* view = make(root.get(), NewsCategory::selfSelect, 1);
  InfoItem notice{.type = 1,
                  .id = QStringLiteral("77"),
                  .title = QStringLiteral("A&B#C 公告?"),
                  .assetIdList = {QStringLiteral("00700.hk")},
                  .pubTime = QDateTime(QDate(2024, 3, 5), QTime(14, 7)).toMSecsSinceEpoch()};
  view->setMeta(InfoMeta{.dataList = {notice}, .status = core::ListLoadState::noMoreData});
  root->show();
  QCoreApplication::processEvents();
  view->list()->layoutIfNeeded();
  ASSERT_NE(dynamic_cast<NoticeItem*>(view->list()->element().renderItems()[0]->element.get()), nullptr);
  view->tapRow(0);
  QCoreApplication::processEvents();
  ASSERT_EQ(opened.size(), 1u);
  const QUrl& url = opened.front();
  EXPECT_EQ(url.path(), QUrl(config::Settings::generalWebUrl()).path() + QStringLiteral("/notice/77"));
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded), notice.title);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("time"), QUrl::FullyDecoded), QStringLiteral("2024-03-05 14:07"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("assetId"), QUrl::FullyDecoded), QStringLiteral("00700.hk"));
  EXPECT_EQ(vm.selectedId(), QStringLiteral("n1"));
}

TEST_F(ListsTest, WithoutRowsTheStatusAreaShowsSkeletonWithPicturesEmptyOrErrorWithRetry) {
  auto root = host();
  RefreshListView* view = make(root.get());
  root->show();
  QCoreApplication::processEvents();
  fetches.clear();
  auto* skeleton = dynamic_cast<ui::Skeleton*>(view->statusView());
  ASSERT_NE(skeleton, nullptr);
  // Five rows of three bars, each with its picture block.
  EXPECT_EQ(skeleton->shapes().size(), 20u);

  view->setMeta(InfoMeta{.status = core::ListLoadState::noMoreData});
  auto* empty = dynamic_cast<ui::EmptyData*>(view->statusView());
  ASSERT_NE(empty, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(empty->mapTo(view->list()->viewport(), QPoint(0, 0)).y(), 65);

  view->setMeta(InfoMeta{.status = core::ListLoadState::failed});
  auto* error = dynamic_cast<ui::ErrorData*>(view->statusView());
  ASSERT_NE(error, nullptr);
  QTest::mouseClick(error->retryButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(fetches, std::vector<bool>{true});

  for (const auto status : {core::ListLoadState::failed, core::ListLoadState::loading, core::ListLoadState::noMoreData}) {
    view->setMeta(InfoMeta{.dataList = articles(2), .status = status});
    EXPECT_EQ(view->statusView(), nullptr) << "rows shown: nothing under them";
  }
}

TEST_F(ListsTest, ScrollingIntoTheLastPixelsAsksForOneNextPagePerHalfSecond) {
  auto root = host();
  RefreshListView* view = make(root.get(), NewsCategory::hk, 0, true);
  ASSERT_NE(view->findChild<ui::MouseDetectorScrollBar*>(), nullptr);
  root->show();
  QCoreApplication::processEvents();
  view->setMeta(InfoMeta{.dataList = articles(30), .status = core::ListLoadState::moreAvailable});
  view->list()->layoutIfNeeded();
  fetches.clear();
  clock.advance(std::chrono::seconds(1));
  QScrollBar* bar = view->list()->verticalScrollBar();
  for (int i = 0; i < 4; ++i) {
    bar->setValue(bar->maximum() - 200);
    bar->setValue(bar->maximum());
    clock.advance(std::chrono::milliseconds(100));
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(fetches, std::vector<bool>{false});
  clock.advance(std::chrono::milliseconds(500));
  bar->setValue(bar->maximum() - 200);
  bar->setValue(bar->maximum());
  EXPECT_EQ(fetches, (std::vector<bool>{false, false}));
}

class ThumbnailTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    sim::SimulatorFixture::SetUp();
    const QString settingsPath = tmp.filePath(QStringLiteral("settings.json"));
    ASSERT_TRUE(sim->writeLocalSettings(settingsPath));
    const auto loaded = config::DeploymentSettings::fromFile(settingsPath);
    const QString cacheDir = tmp.filePath(QStringLiteral("files"));
    QDir().mkpath(cacheDir);
    image::ImageDownloader::shared().configure({.ssl = imageLoaderTls(loaded.settings), .cacheDir = cacheDir});
  }
  QTemporaryDir tmp;
};

TEST_F(ThumbnailTest, APictureArrivesIntoItsRowAndAMissingOneShowsBroken) {
  const QString base = sim->baseUrl(sim::Service::web).toString() + QStringLiteral("/static/news/thumb/");
  std::vector<InfoItem> items = articles(2, base);
  items[1].imageUrl = base + QStringLiteral("missing.png");
  clock::FakeClock clock;
  QWidget root;
  root.resize(350, 400);
  RefreshListView view({}, {.clock = &clock}, &root);
  view.resize(350, 400);
  view.setMeta(InfoMeta{.dataList = items, .status = core::ListLoadState::moreAvailable});
  root.show();
  view.list()->layoutIfNeeded();
  auto* first = static_cast<InfoViewItem*>(view.list()->element().renderItems()[0]->element.get());
  const int painted = first->paintVersion();
  NewsThumbnails& thumbs = NewsThumbnails::shared();
  ASSERT_TRUE(test::waitUntil([&] {
    return thumbs.state(items[0].imageUrl) == NewsThumbnails::State::ready &&
           thumbs.state(items[1].imageUrl) == NewsThumbnails::State::broken;
  }));
  EXPECT_GT(first->paintVersion(), painted) << "the row paints again when its picture lands";
  const QPixmap picture = thumbs.picture(items[0].imageUrl, QSize(108, 72), 1);
  ASSERT_FALSE(picture.isNull());
  EXPECT_LE(picture.width(), 108);
  EXPECT_LE(picture.height(), 72);
}

class ListsRender : public ListsTest, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    ListsTest::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
};

TEST_P(ListsRender, ArticleRowsSelectedAndHoveredNoticeAndSkeletonInTheTheme) {
  NewsViewModel vm(NewsCategory::hk);
  vm.updateCurrentNewsInfo(0, QStringLiteral("1000"));
  auto root = host(&vm);
  RefreshListView* view = make(root.get());
  std::vector<InfoItem> items = articles(6);
  items[1].imageUrl = QStringLiteral("http://not-fetched/x.png");
  view->setMeta(InfoMeta{.dataList = items, .status = core::ListLoadState::moreAvailable});
  root->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
  view->list()->layoutIfNeeded();
  QCoreApplication::processEvents();
  const theme::NewsItemStyle st = theme::newsItemStyle(view);
  const auto& rows = view->list()->element().renderItems();
  QTest::mouseMove(view->list()->viewport(), QPoint(100, int(rows[2]->offset) + 5));
  QCoreApplication::processEvents();
  const QStringList texts = test::textsOf(test::paintedTexts(view->list()->viewport()));
  EXPECT_TRUE(texts.contains(QStringLiteral("财华社")));
  // Digits and Chinese reach the painter as runs of their own.
  EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("5分钟前")));

  QImage image = view->list()->viewport()->grab().toImage();
  EXPECT_EQ(image.pixelColor(3, int(rows[0]->offset) + 3), st.selectedBg) << "the selected row";
  EXPECT_EQ(image.pixelColor(3, int(rows[1]->offset) + 3), st.pageBg);
  EXPECT_EQ(image.pixelColor(3, int(rows[2]->offset) + 3), st.hoverBg) << "the hovered row";
  EXPECT_EQ(image.pixelColor(30, int(rows[0]->bottom()) - 1), st.divider) << "the inset divider";
  EXPECT_NE(image.pixelColor(5, int(rows[0]->bottom()) - 1), st.divider);
  // The broken picture's box on the placeholder background.
  const QRectF thumb = static_cast<InfoViewItem*>(rows[1]->element.get())->thumbnailRect(view->list()->viewport()->width());
  EXPECT_EQ(image.pixelColor(QPoint(int(thumb.left()) + 6, int(rows[1]->offset + thumb.top()) + 6)), st.placeholderBg);

  // Announcements: one selected, one hovered.
  root->hide();
  auto noticeRoot = host(&vm);
  RefreshListView* notices = make(noticeRoot.get(), NewsCategory::selfSelect, 1);
  std::vector<InfoItem> list = articles(3);
  list[0].id = QStringLiteral("1000");
  list[1].assetIdList = {QStringLiteral("00700.hk")};
  notices->setMeta(InfoMeta{.dataList = list, .status = core::ListLoadState::moreAvailable});
  noticeRoot->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(noticeRoot.get()));
  notices->list()->layoutIfNeeded();
  const auto& noticeRows = notices->list()->element().renderItems();
  QTest::mouseMove(notices->list()->viewport(), QPoint(140, int(noticeRows[1]->offset) + 7));
  QCoreApplication::processEvents();
  image = notices->list()->viewport()->grab().toImage();
  EXPECT_EQ(image.pixelColor(3, int(noticeRows[0]->offset) + 3), st.selectedBg);
  EXPECT_EQ(image.pixelColor(3, int(noticeRows[1]->offset) + 3), st.hoverBg);
  EXPECT_EQ(image.pixelColor(3, int(noticeRows[2]->offset) + 3), st.pageBg);

  // The skeleton of an empty list.
  auto emptyRoot = host();
  RefreshListView* empty = make(emptyRoot.get());
  emptyRoot->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(emptyRoot.get()));
  ASSERT_NE(dynamic_cast<ui::Skeleton*>(empty->statusView()), nullptr);
  const QImage skeleton = empty->statusView()->grab().toImage();
  EXPECT_FALSE(skeleton.isNull());
}

INSTANTIATE_TEST_SUITE_P(Themes, ListsRender, testing::Bool(),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace lists_test
}  // namespace qorvi::module::news
