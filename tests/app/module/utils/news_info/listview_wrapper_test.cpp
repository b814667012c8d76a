// The paged list frame: which rows are built at once and which lazily, the
// bus event for each page outcome, the tab filter of load-more, the retry of a
// failed first page, and one fetch at a time.
#include "app/module/utils/news_info/listview_wrapper.h"
#include "app/module/utils/news_info/info_row_list.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/capture/capture_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/completer.h"
#include "async/spawn.h"
#include "support/painted_texts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <memory>
#include <typeindex>

using namespace qorvi;
using namespace qorvi::module::quotes;
using namespace qorvi::module::news_info;

namespace {

using Wrapper = ListViewWrapper<QString>;

void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

std::vector<QString> rows(int n) {
  std::vector<QString> out;
  for (int i = 0; i < n; ++i) out.push_back(QStringLiteral("row %1").arg(i));
  return out;
}

// The owner's side: each fetch waits until the test answers it.
struct FakeOwner {
  struct Call {
    bool refresh;
    Wrapper::ResultCallback onResult;
    async::Completer<PagingStatus> done;
  };
  std::vector<std::shared_ptr<Call>> calls;

  Wrapper::Fetch fetch() {
    return [this](bool refresh, Wrapper::ResultCallback onResult) -> QCoro::Task<PagingStatus> {
      auto call = std::make_shared<Call>(Call{refresh, std::move(onResult), {}});
      calls.push_back(call);
      co_return co_await call->done.future().task();
    };
  }
  // Answers call `i` the way a list state does: report, then complete.
  void answer(std::size_t i, PagingStatus status, bool hasItems) {
    calls.at(i)->onResult(status, hasItems);
    calls.at(i)->done.complete(status);
  }
};

// Every load-more event of the bus, by type and tab.
struct BusLog {
  std::vector<std::pair<std::type_index, AssetDetailTab>> events;
  streams::Subscription sub = QuoteUtils::instance().eventBus().on<AssetDetailLoadMoreEvent>(
      [this](const AssetDetailLoadMoreEvent& e) {
        if (typeid(e) != typeid(AssetDetailLoadMoreBegin)) events.emplace_back(typeid(e), e.tab);
      });
};

std::unique_ptr<Wrapper> makeWrapper(FakeOwner& owner, int n, AssetDetailTab tab = AssetDetailTab::news,
                                     ui::CaptureController* capture = nullptr, int* builds = nullptr) {
  Wrapper::Options o;
  o.tab = tab;
  o.fetch = owner.fetch();
  o.status = n ? PagingStatus::moreAvailable : PagingStatus::idle;
  if (capture) {
    o.captureIndex = 3;
    o.captureController = capture;
  }
  o.showDivider = true;
  return std::make_unique<Wrapper>(
      rows(n), std::move(o),
      [builds](const QString& row, int) {
        if (builds) ++*builds;
        return new QLabel(row);
      },
      [](const QString&, int) { return 40.0; });
}

TEST(ListViewWrapperTest, ElevenRowsBuildTenInTheCapturedBlockAndOneLazily) {
  FakeOwner owner;
  ui::CaptureController capture;
  int builds = 0;
  ui::SliverScrollView view;
  view.resize(400, 100);
  auto wrapper = makeWrapper(owner, 11, AssetDetailTab::news, &capture, &builds);
  EXPECT_EQ(builds, 10);
  ASSERT_NE(wrapper->lazyList(), nullptr);
  EXPECT_EQ(wrapper->lazyList()->itemCount(), 1);
  EXPECT_EQ(wrapper->lazyList()->buildCalls(), 0);
  // One region, the block of ten, under the given index; the eleventh row is outside it.
  ASSERT_EQ(capture.keys().size(), 1);
  EXPECT_EQ(capture.keys().front().index, 3);
  EXPECT_EQ(wrapper->captureRegion()->height(), 400);

  Wrapper* raw = wrapper.get();
  view.addSection(wrapper.release());
  view.show();
  view.relayout();
  // 400 px of block, 100 px of view and a 250 px cache band: the eleventh is not yet built.
  EXPECT_EQ(raw->lazyList()->buildCalls(), 0);
  view.jumpTo(view.maxOffset());
  view.relayout();
  EXPECT_EQ(raw->lazyList()->buildCalls(), 1);
  EXPECT_EQ(builds, 11);
  QWidget* lazy = raw->lazyList()->builtItem(0);
  ASSERT_NE(lazy, nullptr);
  EXPECT_FALSE(raw->captureRegion()->isAncestorOf(lazy));
}

// Painted rows: the first ten captured as one list, the rest one list after
// it; a paint lays out only the rows it draws; the pointer is hit-tested to
// a row for the hover and the tap, with the list's own index.
TEST(ListViewWrapperTest, PaintedRowsAreTwoListsThatOwnThePointer) {
  FakeOwner owner;
  ui::CaptureController capture;
  std::vector<int> taps;
  Wrapper::Options o;
  o.fetch = owner.fetch();
  o.status = PagingStatus::moreAvailable;
  o.captureIndex = 3;
  o.captureController = &capture;
  auto wrapper = std::make_unique<Wrapper>(
      rows(300), std::move(o),
      Wrapper::PaintedRows{.content = [](const QString& row, int) -> InfoRow::Content { return {row, {row}, {}}; },
                           .onTap = [&taps](const QString&, int index) { taps.push_back(index); }},
      [](const QString&, int) { return qreal(InfoRow::kHeight); });
  EXPECT_EQ(wrapper->lazyList(), nullptr);
  auto* block = wrapper->captureRegion()->findChild<InfoRowList*>();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->rowCount(), 10);
  EXPECT_EQ(wrapper->captureRegion()->height(), 10 * InfoRow::kHeight);
  ASSERT_EQ(capture.keys().size(), 1);

  Wrapper* raw = wrapper.get();
  ui::SliverScrollView view;
  view.resize(400, 300);
  view.addSection(wrapper.release());
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.relayout();
  settle();
  InfoRowList* rest = nullptr;
  for (InfoRowList* l : view.viewport()->findChildren<InfoRowList*>()) {
    if (l != block) rest = l;
  }
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->first(), 10);
  EXPECT_EQ(rest->rowCount(), 290);
  // In view: the ten of the block and the first of the rest; nothing further down.
  EXPECT_EQ(block->rowLayouts(), 10);
  EXPECT_LE(rest->rowLayouts(), 2);
  EXPECT_EQ(raw->rowBuildCount(), 300);

  // Deep in the list: only the rows drawn are laid out, and a tap names its row.
  view.jumpTo(200 * InfoRow::kHeight);
  view.relayout();
  settle();
  QTest::qWait(50);
  EXPECT_LE(rest->rowLayouts(), 2 + 300 / InfoRow::kHeight + 2);
  const QPoint onRow = rest->rowRect(195).center();
  QTest::mouseMove(rest, onRow);
  EXPECT_EQ(rest->hoveredRow(), 195);
  QTest::mouseClick(rest, Qt::LeftButton, Qt::NoModifier, onRow);
  QTest::mouseClick(block, Qt::LeftButton, Qt::NoModifier, block->rowRect(3).center());
  EXPECT_EQ(taps, (std::vector<int>{205, 3}));
  EXPECT_EQ(rest->trailingTexts(195), QStringList{QStringLiteral("row 205")});
  // A hovered row is painted in the hover colour; its neighbours alternate.
  const QImage image = rest->grab(rest->rowRect(194).united(rest->rowRect(196))).toImage();
  const theme::CustomColor& c = theme::AppTheme::of(rest).color();
  EXPECT_EQ(image.pixelColor(2, InfoRow::kHeight + InfoRow::kHeight / 2), c.hoverBackground);
  EXPECT_EQ(image.pixelColor(2, InfoRow::kHeight / 2), (10 + 194) % 2 == 0 ? c.contentBackground : c.background);
}

// Rows painted to pixels are kept as pictures: painting them again draws no
// text, a new theme or width paints them afresh, a device that records the
// drawing still gets the texts, the pictures stay within their budget and
// hiding the list drops them.
TEST(InfoRowListTest, PaintedRowsAreKeptUntilTheirLookChanges) {
  theme::AppTheme::Options themes;
  themes.defaultThemeType = &theme::pcLightTheme();
  themes.defaultLightTheme = &theme::pcLightTheme();
  themes.defaultDarkTheme = &theme::pcDarkTheme();
  themes.applyToApplication = false;
  theme::AppTheme appTheme(std::move(themes));
  std::vector<InfoRowList::Row> content;
  for (const QString& r : rows(2000)) content.push_back({InfoRow::Content{r, {r}, {}}});
  InfoRowList list(0, std::move(content), false, {});
  list.resize(400, list.sizeHint().height());
  const auto paint = [&list](int firstRow, int count) {
    QImage image(list.width(), count * InfoRow::kHeight, QImage::Format_ARGB32_Premultiplied);
    list.render(&image, QPoint(), QRegion(list.rowRect(firstRow).united(list.rowRect(firstRow + count - 1))));
    return image;
  };
  QImage shot = paint(0, 10);
  EXPECT_EQ(list.rowRenders(), 10);
  EXPECT_EQ(list.keptRows(), 10);
  shot = paint(0, 10);
  EXPECT_EQ(list.rowRenders(), 10);
  EXPECT_EQ(shot.pixelColor(2, InfoRow::kHeight / 2), appTheme.color().contentBackground);
  // Scrolled by two rows: only the two coming into view are drawn.
  (void)paint(2, 10);
  EXPECT_EQ(list.rowRenders(), 12);
  // The texts reach a device that records them.
  const QStringList texts = test::textsOf(test::paintedTexts(&list));
  EXPECT_TRUE(texts.contains(QStringLiteral("row 1999")));
  EXPECT_EQ(list.rowRenders(), 12);

  appTheme.setThemeType(theme::pcDarkTheme());
  QCoreApplication::processEvents();
  shot = paint(0, 10);
  EXPECT_EQ(list.rowRenders(), 22);
  EXPECT_EQ(shot.pixelColor(2, InfoRow::kHeight / 2), appTheme.color().contentBackground);
  EXPECT_EQ(shot.pixelColor(2, InfoRow::kHeight + InfoRow::kHeight / 2), appTheme.color().background);
  list.resize(380, list.height());
  (void)paint(0, 10);
  EXPECT_EQ(list.rowRenders(), 32);
  EXPECT_EQ(list.keptRows(), 10);

  // Every row once: the pictures stay a few megabytes' worth.
  for (int first = 0; first + 40 <= 2000; first += 40) (void)paint(first, 40);
  EXPECT_LT(list.keptRows(), 2000);
  EXPECT_LE(qint64(list.keptRows()) * 380 * InfoRow::kHeight * 4, 12LL << 20);
  list.show();
  list.hide();
  EXPECT_EQ(list.keptRows(), 0);
}

TEST(ListViewWrapperTest, EachOutcomeFiresItsEventForTheTab) {
  struct Case {
    PagingStatus status;
    bool hasItems;
    std::type_index event;
  };
  const Case cases[] = {
      {PagingStatus::noMore, true, typeid(AssetDetailLoadMoreNoData)},
      {PagingStatus::noMore, false, typeid(AssetDetailLoadMoreHidden)},
      {PagingStatus::failed, true, typeid(AssetDetailLoadMoreError)},
      {PagingStatus::failed, false, typeid(AssetDetailLoadMoreError)},
      {PagingStatus::moreAvailable, true, typeid(AssetDetailLoadMoreEnd)},
      {PagingStatus::idle, false, typeid(AssetDetailLoadMoreEnd)},
      {PagingStatus::loading, true, typeid(AssetDetailLoadMoreEnd)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.status));
    FakeOwner owner;
    BusLog log;
    auto wrapper = makeWrapper(owner, 2, AssetDetailTab::notice);
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_TRUE(owner.calls[0]->refresh);
    owner.answer(0, c.status, c.hasItems);
    settle();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].first, c.event);
    EXPECT_EQ(log.events[0].second, AssetDetailTab::notice);
    EXPECT_FALSE(wrapper->isFetching());
  }
}

TEST(ListViewWrapperTest, LoadMoreFollowsOnlyItsOwnTabAndStopsWithTheFrame) {
  FakeOwner owner;
  auto wrapper = makeWrapper(owner, 3, AssetDetailTab::news);
  owner.answer(0, PagingStatus::moreAvailable, true);
  settle();
  streams::EventBus& bus = QuoteUtils::instance().eventBus();
  bus.fire(AssetDetailLoadMoreBegin(AssetDetailTab::notice));
  settle();
  EXPECT_EQ(owner.calls.size(), 1u);
  bus.fire(AssetDetailLoadMoreBegin(AssetDetailTab::news));
  settle();
  ASSERT_EQ(owner.calls.size(), 2u);
  EXPECT_FALSE(owner.calls[1]->refresh);
  owner.answer(1, PagingStatus::moreAvailable, true);
  wrapper.reset();
  bus.fire(AssetDetailLoadMoreBegin(AssetDetailTab::news));
  settle();
  EXPECT_EQ(owner.calls.size(), 2u);
}

TEST(ListViewWrapperTest, FailedFirstPageShowsTheFailureAndATapFetchesAgain) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  FakeOwner owner;
  BusLog log;
  auto wrapper = makeWrapper(owner, 0);
  ASSERT_NE(wrapper->statusHeader(), nullptr);
  EXPECT_EQ(wrapper->statusHeader()->status(), PagingStatus::idle);
  EXPECT_TRUE(wrapper->statusHeader()->text().isEmpty());  // the spinner
  owner.answer(0, PagingStatus::failed, false);
  wrapper->update({}, PagingStatus::failed);
  settle();
  PagingStatusHeader* header = wrapper->statusHeader();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->text(), QStringLiteral("加载失败，点击重试"));
  EXPECT_EQ(header->imagePath(), QStringLiteral("assets/images/[theme]/error_box.png"));
  EXPECT_EQ(wrapper->captureRegion()->height(), ListViewWrapperBase::kHeaderHeight);
  header->resize(400, ListViewWrapperBase::kHeaderHeight);
  QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(200, 200));
  ASSERT_EQ(owner.calls.size(), 2u);
  EXPECT_TRUE(owner.calls[1]->refresh);

  // An empty first page: the empty notice and the hidden footer.
  owner.answer(1, PagingStatus::noMore, false);
  wrapper->update({}, PagingStatus::noMore);
  settle();
  EXPECT_EQ(wrapper->statusHeader()->text(), QStringLiteral("暂无数据"));
  ASSERT_EQ(log.events.size(), 2u);
  EXPECT_EQ(log.events[0].first, std::type_index(typeid(AssetDetailLoadMoreError)));
  EXPECT_EQ(log.events[1].first, std::type_index(typeid(AssetDetailLoadMoreHidden)));
}

TEST(ListViewWrapperTest, OneLoadMoreAtATimeAndARefreshSupersedesTheFetchInFlight) {
  FakeOwner owner;
  BusLog log;
  auto wrapper = makeWrapper(owner, 5, AssetDetailTab::report);
  owner.answer(0, PagingStatus::moreAvailable, true);
  settle();
  log.events.clear();
  streams::EventBus& bus = QuoteUtils::instance().eventBus();
  bus.fire(AssetDetailLoadMoreBegin(AssetDetailTab::report));
  settle();
  ASSERT_EQ(owner.calls.size(), 2u);
  EXPECT_TRUE(wrapper->isFetching());
  // The footer asks again before the page arrived: ignored.
  bus.fire(AssetDetailLoadMoreBegin(AssetDetailTab::report));
  settle();
  EXPECT_EQ(owner.calls.size(), 2u);

  // The page refreshes meanwhile; the old load-more's outcome says nothing.
  async::spawn(wrapper->loadData());
  ASSERT_EQ(owner.calls.size(), 3u);
  EXPECT_TRUE(owner.calls[2]->refresh);
  owner.answer(1, PagingStatus::failed, true);
  settle();
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(wrapper->isFetching());
  owner.answer(2, PagingStatus::noMore, true);
  settle();
  ASSERT_EQ(log.events.size(), 1u);
  EXPECT_EQ(log.events[0].first, std::type_index(typeid(AssetDetailLoadMoreNoData)));
  EXPECT_FALSE(wrapper->isFetching());

  // A load-more that fails while rows exist keeps the rows.
  bus.fire(AssetDetailLoadMoreBegin(AssetDetailTab::report));
  settle();
  ASSERT_EQ(owner.calls.size(), 4u);
  owner.answer(3, PagingStatus::failed, true);
  wrapper->update(rows(5), PagingStatus::failed);
  settle();
  EXPECT_EQ(wrapper->itemCount(), 5);
  EXPECT_EQ(wrapper->statusHeader(), nullptr);
  EXPECT_EQ(log.events.back().first, std::type_index(typeid(AssetDetailLoadMoreError)));
}

TEST(ListViewWrapperTest, AnswerAfterTheFrameIsGoneFiresNothing) {
  FakeOwner owner;
  BusLog log;
  auto wrapper = makeWrapper(owner, 1);
  wrapper.reset();
  owner.answer(0, PagingStatus::moreAvailable, true);
  settle();
  EXPECT_TRUE(log.events.empty());
}

TEST(ListViewWrapperTest, WithoutACaptureIndexNothingIsRegistered) {
  FakeOwner owner;
  ui::CaptureController capture;
  Wrapper::Options o;
  o.fetch = owner.fetch();
  o.captureController = &capture;
  Wrapper plain(rows(2), std::move(o), [](const QString& r, int) { return new QLabel(r); },
                [](const QString&, int) { return 30.0; });
  EXPECT_TRUE(capture.keys().isEmpty());
  EXPECT_EQ(plain.lazyList(), nullptr);
  EXPECT_EQ(plain.captureRegion()->height(), 60);
}

TEST(ListViewWrapperTest, StatusHeaderPaintsTheContentBackgroundInBothThemes) {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  theme::AppTheme appTheme(std::move(o));
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    appTheme.setThemeType(*type);
    QCoreApplication::processEvents();
    for (PagingStatus status : {PagingStatus::noMore, PagingStatus::failed, PagingStatus::loading}) {
      PagingStatusHeader header(status, {});
      header.resize(400, ListViewWrapperBase::kHeaderHeight);
      const QImage shot = header.grab().toImage();
      EXPECT_EQ(shot.pixelColor(2, 2).rgb(), appTheme.color().contentBackground.rgb());
      EXPECT_EQ(shot.pixelColor(2, 249).rgb(), appTheme.color().contentBackground.rgb());
    }
  }
}

}  // namespace
