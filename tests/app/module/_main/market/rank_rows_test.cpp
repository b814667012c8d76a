// The rank cards' rows fed by the simulator's pushes, offscreen: what a push
// changes on a row, when it flashes and in which colour, the cards' number
// texts, the header line, the empty and loading block, and the cards as they
// paint in both themes.
#include "../../../quote/live_quote_sim_fixture.h"
#include "app/module/_main/pages/market/hk_rank_cards.h"
#include "app/module/_main/pages/market/list_header.h"
#include "app/module/_main/pages/market/rank_list_view.h"
#include "app/module/_main/pages/market/render_util.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app_theme/app_theme.h"
#include "app_theme/market_rank_style.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "simulator/market_feed.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::main2::market {
namespace {

using sim::FeedKind;
using sim::Market;

HotStock hot(const char* symbol, const char* name, double last, double changeRate, double amount = 1e8) {
  HotStock r;
  r.time = qorvi::test::now();
  r.symbol = QString::fromLatin1(symbol);
  r.name = QString::fromUtf8(name);
  r.last = last;
  r.changeRate = changeRate;
  r.amount = amount;
  return r;
}

const theme::CustomColor& colours() { return theme::AppTheme::of(nullptr).color(); }

bool near(const QColor& a, const QColor& b, int tolerance = 6) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor blend(const QColor& base, const QColor& over, double opacity) {
  return QColor::fromRgbF(float(base.redF() * (1 - opacity) + over.redF() * opacity),
                          float(base.greenF() * (1 - opacity) + over.greenF() * opacity),
                          float(base.blueF() * (1 - opacity) + over.blueF() * opacity));
}

class RankRowsTest : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    page = std::make_unique<QWidget>();
    page->setAutoFillBackground(true);
    state::ProviderScope::of(page.get()).provide(collection);
    auto* layout = new QVBoxLayout(page.get());
    list = new RankListView(page.get(), &clock);
    layout->addWidget(list);
    page->resize(420, 400);
    page->show();
  }
  void TearDown() override {
    page.reset();
    theme::AppTheme::of(nullptr).setReverseRaiseFallColor(false);
    LiveQuoteSimFixture::TearDown();
  }

  // Shows `rows` with the hot card's "changeRate" rules and waits until the
  // server holds every row's symbol.
  // shows the rows' own figures once the server's first snapshots are in.
  void showHot(const std::vector<HotStock>& rows, const QString& tabId = QStringLiteral("changeRate")) {
    // Listed at other prices, so the baseline's arrival shows.
    std::vector<HotStock> listed = rows;
    for (HotStock& r : listed) r.last = *r.last + 1000;
    list->setData(listed, hotRankSpec(tabId));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const HotStock& r = rows[i];
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(r.symbol); }, 3000)) << r.symbol.toStdString();
      baseline(int(i), r.symbol, *r.last, *r.changeRate);
    }
  }

  // Pushes `last` and `rate` after the server's own first snapshot (sent on
  // subscribing, so ahead on the socket), waits until row `i` shows them,
  // and lets the flash run out.
  void baseline(int i, const QString& symbol, double last, double rate) {
    push(symbol, {{"last", last}, {"changeRate", rate}});
    ASSERT_TRUE(rowShows(i, core::PriceFormatter::price().format(last)));
    clock.advance(std::chrono::milliseconds(5000));
  }

  // Each push newer than the last: the quote cache keeps only the newest.
  int push(const QString& symbol, sim::frames::Fields fields) {
    fields.push_back({"time", hkTimeAhead(++_minutes).toStdString()});
    return feed->pushKind(Market::hk, FeedKind::snapshot, symbol, fields);
  }

  // Waits until row `i`'s texts contain `text`.
  bool rowShows(int i, const QString& text) {
    return qorvi::test::waitUntil([&] { return list->rowTexts(i).contains(text); }, 3000);
  }

  int _minutes = 0;
  clock::FakeClock clock;
  std::shared_ptr<module::market::ObserverCollection> collection = std::make_shared<module::market::ObserverCollection>();
  std::unique_ptr<QWidget> page;
  RankListView* list = nullptr;
};

TEST_F(RankRowsTest, PushesOfTheRowsSymbolUpdateItAndFlashOnlyWhenTheRankedValueMoves) {
  showHot({hot("00700.hk", "腾讯控股", 400, 1.5), hot("00005.hk", "汇丰控股", 60, 0.5)});
  EXPECT_TRUE(list->rowAt(0).registration.throughCollection());
  const QStringList before0 = list->rowTexts(0);

  // Another symbol's push changes nothing.
  push(QStringLiteral("00939.hk"), {{"last", 6.1}, {"changeRate", 3.0}});
  // Frames arrive in order: once this one shows, the other has been seen.
  push(QStringLiteral("00005.hk"), {{"last", 61.0}, {"changeRate", 0.5}});
  ASSERT_TRUE(rowShows(1, QStringLiteral("61.000")));
  EXPECT_EQ(list->rowTexts(0), before0);

  // The same change rate at a new price: new texts, no flash.
  push(QStringLiteral("00700.hk"), {{"last", 401.2}, {"changeRate", 1.5}});
  ASSERT_TRUE(rowShows(0, QStringLiteral("401.200")));
  EXPECT_FALSE(list->rowAt(0).flashing(clock.monotonicMs()));

  // A lower change rate flashes in the fall colour.
  push(QStringLiteral("00700.hk"), {{"last", 399.0}, {"changeRate", -0.25}});
  ASSERT_TRUE(rowShows(0, QStringLiteral("-0.25%")));
  EXPECT_TRUE(list->rowAt(0).flashing(clock.monotonicMs()));
  EXPECT_FALSE(list->rowAt(0).isRise());
  EXPECT_EQ(list->rowColors(0).front(), colours().fall);
}

// Off screen a push is merged but neither laid out nor faded frame by frame;
// shown again the list renders the row as it is by then.
TEST_F(RankRowsTest, AHiddenListDoesNoFrameWorkAndShowsWhatChangedWhenShownAgain) {
  showHot({hot("00700.hk", "腾讯控股", 400, 1.5)});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !list->rowAt(0).stale; }, 3000));
  page->hide();
  const int frames = list->repaintFrames();
  push(QStringLiteral("00700.hk"), {{"last", 398.0}, {"changeRate", -0.5}});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->rowAt(0).stale; }, 3000)) << "the push reached the row";
  clock.advance(std::chrono::milliseconds(1000));
  QTest::qWait(300);
  EXPECT_TRUE(list->rowAt(0).stale);
  EXPECT_EQ(list->rowAt(0).flashLevelShown, 0);
  EXPECT_EQ(list->repaintFrames(), frames);
  page->show();
  // The whole list repaints on showing, the flash where it is a second on.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !list->rowAt(0).stale && list->rowAt(0).flashLevelShown > 0; }, 3000));
  EXPECT_TRUE(list->rowTexts(0).contains(QStringLiteral("398.000")));
}

TEST_F(RankRowsTest, AFlashPeaksAfterTwoSecondsInTheFallColourOrTheRiseColourWhenReversed) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    theme::AppTheme::of(nullptr).setReverseRaiseFallColor(reversed);
    showHot({hot("00700.hk", "腾讯控股", 400, 1.5)});
    const QRect row = list->rowRect(0).toRect();
    const QPoint probe(row.right() - 3, row.center().y());
    const QColor base = list->grab().toImage().pixelColor(probe);
    push(QStringLiteral("00700.hk"), {{"last", 390.0}, {"changeRate", -2.0}});
    ASSERT_TRUE(rowShows(0, QStringLiteral("-2.00%")));
    clock.advance(std::chrono::milliseconds(2000));
    const QColor painted = list->grab().toImage().pixelColor(probe);
    const QColor flash = reversed ? colours().raise : colours().fall;
    EXPECT_TRUE(near(painted, blend(base, flash, 0.2))) << painted.name().toStdString();
    // Back to nothing after another two seconds; a later push restarts it.
    clock.advance(std::chrono::milliseconds(2000));
    EXPECT_FALSE(list->rowAt(0).flashing(clock.monotonicMs()));
    EXPECT_TRUE(near(list->grab().toImage().pixelColor(probe), base));
    list->setData(std::vector<HotStock>{}, hotRankSpec(QStringLiteral("changeRate")));
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !serverHolds(QStringLiteral("00700.hk")); }, 3000));
  }
}

TEST_F(RankRowsTest, APushWithoutRateOrNameKeepsTheOldOnes) {
  showHot({hot("00700.hk", "腾讯控股", 400, 1.5)});
  const auto& row = dynamic_cast<ListRow<HotStock>&>(list->rowAt(0));
  const std::optional<QString> name = row.value().name;
  push(QStringLiteral("00700.hk"), {{"last", 402.0}});
  ASSERT_TRUE(rowShows(0, QStringLiteral("402.000")));
  EXPECT_EQ(row.value().changeRate, 1.5);
  EXPECT_EQ(row.value().name, name);
  EXPECT_TRUE(name.has_value());
  EXPECT_TRUE(list->rowTexts(0).contains(QStringLiteral("+1.50%")));
  EXPECT_FALSE(row.flashing(clock.monotonicMs()));
}

TEST_F(RankRowsTest, AnAhRowFollowsBothLegsAndFlashesOnTheHShare) {
  AhStock pair;
  pair.hkSymbol = QStringLiteral("00939.hk");
  pair.hkName = QStringLiteral("建设银行");
  pair.cnSymbol = QStringLiteral("601939.sh");
  pair.hkPrice = 1006.0;
  pair.hkChangeRate = 1.0;
  pair.cnPrice = 7.0;
  pair.cnChangeRate = 0.5;
  pair.ahPremiumRate = 25.0;
  list->setData(std::vector<AhStock>{pair}, ahRankSpec());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(QStringLiteral("00939.hk")); }, 3000));
  EXPECT_EQ(list->rowAt(0).symbols(), (QStringList{QStringLiteral("00939.hk"), QStringLiteral("601939.sh")}));
  baseline(0, QStringLiteral("00939.hk"), 6.0, 1.0);
  const auto& row = dynamic_cast<ListRow<AhStock>&>(list->rowAt(0));
  const std::optional<double> cnPrice = row.value().cnPrice;
  push(QStringLiteral("00939.hk"), {{"last", 6.2}, {"changeRate", 2.0}});
  ASSERT_TRUE(rowShows(0, QStringLiteral("6.200")));
  EXPECT_EQ(row.value().cnPrice, cnPrice);
  EXPECT_EQ(row.value().cnSymbol, QStringLiteral("601939.sh"));
  EXPECT_EQ(row.value().ahPremiumRate, 25.0);
  EXPECT_TRUE(row.flashing(clock.monotonicMs()));
  EXPECT_TRUE(row.isRise());
}

TEST_F(RankRowsTest, HidingThePageWithdrawsTheRowsAndAGoneRowLeavesTheServer) {
  showHot({hot("00700.hk", "腾讯控股", 400, 1.5), hot("00005.hk", "汇丰控股", 60, 0.5)});
  collection->unsubscribeAll();
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return !serverHolds(QStringLiteral("00700.hk")) && !serverHolds(QStringLiteral("00005.hk")); }, 3000));
  collection->subscribeAll();
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(QStringLiteral("00700.hk")) && serverHolds(QStringLiteral("00005.hk")); }, 3000));
  // A new list without 00005: its row goes and so does its subscription.
  list->setData(std::vector<HotStock>{hot("00700.hk", "腾讯控股", 400, 1.5)}, hotRankSpec(QStringLiteral("changeRate")));
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return !serverHolds(QStringLiteral("00005.hk")); }, 3000));
  EXPECT_TRUE(serverHolds(QStringLiteral("00700.hk")));
}

// Regions the list was asked to paint.
class PaintRegions final : public QObject {
public:
  explicit PaintRegions(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion region;
};

// The list as the window shows it against a whole paint of it now: pixels
// more than 2 apart on some channel.
int shownDiffersFromAWholePaint(QWidget* window, QWidget* list) {
  const QPoint at = list->mapTo(window, QPoint(0, 0));
  const QImage shown = window->screen()->grabWindow(window->winId(), at.x(), at.y(), list->width(), list->height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  const QImage whole = list->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.size() != whole.size()) return -1;
  int n = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb a = shown.pixel(x, y);
      const QRgb b = whole.pixel(x, y);
      n += std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 || std::abs(qBlue(a) - qBlue(b)) > 2;
    }
  }
  return n;
}

// A push repaints the texts it changed, never the name nor other rows; a
// flash repaints the whole row when its drawn alpha steps. After each the
// window shows what a whole paint of the list draws.
TEST_F(RankRowsTest, APushRepaintsOnlyTheTextsItChangedAndTheWindowShowsTheWholeList) {
  showHot({hot("00700.hk", "腾讯控股", 400, 1.5), hot("00005.hk", "汇丰控股", 60, 0.5)});
  clock.advance(std::chrono::milliseconds(5000));
  // The baselines' texts reach the window on the next frame.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->rowAt(0).damage.isEmpty() && list->rowAt(1).damage.isEmpty(); }, 3000));
  qorvi::test::drainEvents();
  PaintRegions painted(list);
  const QRect row0 = list->rowRect(0).toAlignedRect();
  const QRect name = list->rowAt(0).cellRects.at(0).toAlignedRect();
  const auto pushAndPaint = [&](double last, double rate, const QString& shows) {
    painted.region = QRegion();
    push(QStringLiteral("00700.hk"), {{"last", last}, {"changeRate", rate}});
    EXPECT_TRUE(rowShows(0, shows));
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return !painted.region.isEmpty(); }, 3000));
    qorvi::test::drainEvents();
  };

  // The same rate at another price: the price's box alone.
  const QStringList before1 = list->rowTexts(1);
  pushAndPaint(401.2, 1.5, QStringLiteral("401.200"));
  EXPECT_EQ(list->rowTexts(1), before1);
  EXPECT_TRUE(row0.contains(painted.region.boundingRect())) << [&] {
    QString d;
    for (const QRect& r : painted.region) d += QStringLiteral("%1,%2 %3x%4; ").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return d.toStdString();
  }();
  EXPECT_FALSE(painted.region.intersects(name));
  EXPECT_FALSE(painted.region.intersects(list->rowRect(1).toAlignedRect()));
  qint64 area = 0;
  for (const QRect& r : painted.region) area += qint64(r.width()) * r.height();
  EXPECT_LT(area, qint64(row0.width()) * row0.height() / 4);
  EXPECT_EQ(shownDiffersFromAWholePaint(page.get(), list), 0);

  // A fall starts a flash: below one step of alpha nothing repaints for it;
  // a second on, the whole row does.
  pushAndPaint(399.0, -0.25, QStringLiteral("-0.25%"));
  EXPECT_FALSE(painted.region.intersects(name));
  EXPECT_EQ(list->rowAt(0).flashLevel(clock.monotonicMs()), 0);
  painted.region = QRegion();
  clock.advance(std::chrono::milliseconds(1000));
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return painted.region.contains(row0.center()) && painted.region.intersects(name); }, 3000));
  qorvi::test::drainEvents();
  EXPECT_GT(list->rowAt(0).flashLevelShown, 0);
  EXPECT_EQ(shownDiffersFromAWholePaint(page.get(), list), 0);

  // A new price while the flash shows: its box over the flash as the row shows it.
  pushAndPaint(399.2, -0.25, QStringLiteral("399.200"));
  EXPECT_FALSE(painted.region.intersects(name));
  EXPECT_EQ(shownDiffersFromAWholePaint(page.get(), list), 0);

  // Once the flash is over the row shows no trace of it.
  clock.advance(std::chrono::milliseconds(5000));
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return list->rowAt(0).flashLevelShown == 0; }, 3000));
  qorvi::test::drainEvents();
  EXPECT_EQ(shownDiffersFromAWholePaint(page.get(), list), 0);

  // A new answer with the same rows in the same order repaints their
  // figures, not the names.
  painted.region = QRegion();
  list->setData(std::vector<HotStock>{hot("00700.hk", "腾讯控股", 402, 1.0), hot("00005.hk", "汇丰控股", 61, 0.5)},
                hotRankSpec(QStringLiteral("changeRate")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !painted.region.isEmpty(); }, 3000));
  qorvi::test::drainEvents();
  EXPECT_TRUE(list->rowTexts(0).contains(QStringLiteral("402.000")));
  EXPECT_FALSE(painted.region.intersects(name));
  EXPECT_FALSE(painted.region.intersects(list->rowAt(1).cellRects.at(0).toAlignedRect()));
  EXPECT_EQ(shownDiffersFromAWholePaint(page.get(), list), 0);
}

TEST(RankRenderTextsTest, NumbersAndColoursOfTheRankCells) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  const auto& c = colours();
  EXPECT_EQ(renderPrice(nullptr, 12.3, 1.0).text, QStringLiteral("12.300"));
  EXPECT_EQ(renderPrice(nullptr, std::nullopt, 1.0).text, QStringLiteral("--"));
  EXPECT_EQ(renderPrice(nullptr, std::nan(""), 1.0).text, QStringLiteral("--"));
  EXPECT_EQ(renderPrice(nullptr, 12.3, -1.0).color, c.fall);
  EXPECT_EQ(renderPrice(nullptr, 12.3, -1.0, QColor(Qt::blue)).color, QColor(Qt::blue));
  EXPECT_EQ(renderAmount(nullptr, 123456789).text, QStringLiteral("1.23亿"));
  EXPECT_EQ(renderAmount(nullptr, 9999).text, QStringLiteral("9999.00"));
  EXPECT_EQ(renderAmount(nullptr, std::nullopt).text, QStringLiteral("--"));
  EXPECT_EQ(renderTurnoverRate(nullptr, 0.456).text, QStringLiteral("0.46%"));
  struct Rate {
    std::optional<double> value;
    const char* text;
    QColor colour;
  };
  for (const Rate& r : {Rate{std::nullopt, "--", c.flat}, Rate{0.0, "0.00%", c.flat}, Rate{1.23, "+1.23%", c.raise},
                        Rate{-0.5, "-0.50%", c.fall}}) {
    const RankText t = renderChangeRate(nullptr, r.value);
    EXPECT_EQ(t.text, QString::fromUtf8(r.text));
    EXPECT_EQ(t.color, r.colour);
  }
  // The hot card's ranked column follows the tab.
  const HotStock row = hot("00700.hk", "腾讯控股", 400, 1.5, 123456789);
  EXPECT_EQ(_getSortField(nullptr, row, QStringLiteral("amount")).lines.front().text, QStringLiteral("1.23亿"));
  EXPECT_EQ(_getSortField(nullptr, row, QStringLiteral("amount")).lines.front().color, theme::MarketRankStyle::of(nullptr).valueText);
  EXPECT_EQ(_getSortField(nullptr, row, QStringLiteral("fallRate")).lines.front().text, QStringLiteral("+1.50%"));
  EXPECT_EQ(_getSortField(nullptr, row, QStringLiteral("unknownTab")).width, 96);
  EXPECT_EQ(_compare(1.0, std::nullopt), 0);
  EXPECT_EQ(_compare(2.0, 1.0), 1);
  EXPECT_EQ(_compare(1.0, 2.0), -1);
}

TEST(RankHeaderTest, TwoColumnsAreEmptyAndFurtherColumnsKeepTheirWidthAtTheEnd) {
  ListHeader two({{QStringLiteral("a")}, {QStringLiteral("b")}});
  two.resize(300, 40);
  EXPECT_TRUE(two.isEmptyBox());
  EXPECT_EQ(two.sizeHint().height(), 0);
  EXPECT_TRUE(qorvi::test::textsOf(qorvi::test::paintedTexts(&two)).isEmpty());

  ListHeader four({{QStringLiteral("名称代码")}, {QStringLiteral("H股")}, {QStringLiteral("A股"), 96}, {QStringLiteral("溢价"), 96}});
  four.resize(375, four.sizeHint().height());
  const std::vector<QRectF> rects = four.titleRects();
  ASSERT_EQ(rects.size(), 4u);
  EXPECT_DOUBLE_EQ(rects[2].width(), 96);
  EXPECT_DOUBLE_EQ(rects[3].width(), 96);
  EXPECT_DOUBLE_EQ(rects[3].right(), 375 - 12);
  EXPECT_DOUBLE_EQ(rects[0].left(), 12);
  // Latin and CJK runs may paint apart: compare the line as read.
  EXPECT_EQ(qorvi::test::textsOf(qorvi::test::paintedTexts(&four)).join(QString()), QStringLiteral("名称代码H股A股溢价"));
}

// The cards as they paint, light and dark: rows with the view-more footer,
// the spinner while loading, the empty block after.
class RankCardRender : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
};

TEST_P(RankCardRender, LoadedLoadingAndEmpty) {
  QWidget host;
  host.setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(&host);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* header = new ListHeader(mainBoardColumns());
  auto* list = new RankListView();
  layout->addWidget(header);
  layout->addWidget(list);
  host.resize(375, 420);
  list->setData(std::vector<HotStock>{hot("00700.hk", "腾讯控股", 400, 1.5), hot("00005.hk", "汇丰控股", 60, -0.5),
                                      hot("00939.hk", "建设银行", 6, 0)},
                mainBoardRankSpec());
  host.show();
  qorvi::test::drainEvents();
  const QImage image = host.grab().toImage();
  const QColor background = image.pixelColor(host.width() - 2, host.height() - 2);
  EXPECT_TRUE(near(background, theme::AppTheme::of(nullptr).color().background, 40) ||
              near(background, host.palette().window().color(), 4));

  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTexts(list));
  EXPECT_TRUE(texts.contains(QStringLiteral("400.000")));
  EXPECT_TRUE(texts.contains(QStringLiteral("-0.50%")));
  EXPECT_TRUE(texts.contains(QStringLiteral("查看更多")));
  EXPECT_TRUE(texts.contains(QStringLiteral("腾讯控股")));
  // The fall row's rate paints in the fall colour.
  int fallInk = 0;
  const QRect rateBox = list->rowRect(1).toRect().adjusted(list->width() - 120, 0, -12, 0).translated(list->pos());
  for (int y = rateBox.top(); y <= rateBox.bottom(); ++y) {
    for (int x = rateBox.left(); x <= rateBox.right(); ++x) fallInk += near(image.pixelColor(x, y), colours().fall, 30);
  }
  EXPECT_GT(fallInk, 10);

  list->setData(std::vector<HotStock>{}, mainBoardRankSpec());
  list->setLoading(true);
  qorvi::test::drainEvents();
  const auto spinners = list->findChildren<ui::LoadingIndicator*>();
  ASSERT_EQ(spinners.size(), 1);
  EXPECT_TRUE(spinners.front()->isVisible());
  EXPECT_TRUE(list->footerRect().isEmpty());
  EXPECT_FALSE(qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(list)).contains(QStringLiteral("暂无数据")));

  list->setLoading(false);
  qorvi::test::drainEvents();
  EXPECT_FALSE(spinners.front()->isVisible());
  const QStringList empty = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(list));
  EXPECT_TRUE(empty.contains(QStringLiteral("暂无数据")));
  EXPECT_FALSE(empty.contains(QStringLiteral("查看更多")));
}

TEST(RankListInputTest, ARowTapOpensItsSecurityWithTheListAndTheFooterTheMoreLink) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  RankListView list;
  list.resize(375, 300);
  list.setData(std::vector<HotStock>{hot("00700.hk", "腾讯控股", 400, 1.5), hot("00005.hk", "汇丰控股", 60, -0.5)},
               mainBoardRankSpec());
  list.show();
  QString tapped;
  QStringList assets;
  int more = 0;
  list.setOnRowTap([&](const QString& symbol, const QStringList& assetList) {
    tapped = symbol;
    assets = assetList;
  });
  list.setOnMoreTap([&] { ++more; });
  QTest::mouseClick(&list, Qt::LeftButton, {}, list.rowRect(1).center().toPoint());
  EXPECT_EQ(tapped, QStringLiteral("00005.hk"));
  EXPECT_EQ(assets, (QStringList{QStringLiteral("00700.hk"), QStringLiteral("00005.hk")}));
  QTest::mouseClick(&list, Qt::LeftButton, {}, list.footerRect().center().toPoint());
  EXPECT_EQ(more, 1);
  // A press on one row released on another is no tap.
  tapped.clear();
  QTest::mousePress(&list, Qt::LeftButton, {}, list.rowRect(0).center().toPoint());
  QTest::mouseRelease(&list, Qt::LeftButton, {}, list.rowRect(1).center().toPoint());
  EXPECT_TRUE(tapped.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Themes, RankCardRender, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::main2::market
