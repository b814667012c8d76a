// The gainer/loser map offscreen over hand-made plate quotes: which quotes are
// shown and with which weights, how the sides share the width, the tiles'
// lines, colours, text scale and taps, at most one build per frame however
// many pushes arrive, and the map drawn in both themes (saved beside the test as
// gainter_loser_<theme>.png).
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/gainter_loser/asset_node.h"
#include "app/module/utils/quotes/gainter_loser/gainter_loser.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/text/font_size_fitter.h"
#include "app/quote/models/snapshot_model.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

std::shared_ptr<quote::QuoteModel> plate(const QString& symbol, const QString& name, std::optional<double> rate) {
  std::shared_ptr<quote::SnapshotModel> snapshot;
  if (rate) {
    snapshot = std::make_shared<quote::SnapshotModel>();
    snapshot->changeRate = rate;
  }
  return std::make_shared<quote::QuoteModel>(symbol, name, std::nullopt, std::nullopt, snapshot);
}

class RecordingSelection final : public QuoteCentreSelection {
public:
  QStringList picked;
  QList<bool> shown;
  void updateSelectedStock(const QString& symbol, bool showStock, std::optional<core::QuoteStockSource>) override {
    picked << symbol;
    shown << showStock;
  }
  [[nodiscard]] QString selectedQuoteSymbol() const override { return picked.value(picked.size() - 1); }
  [[nodiscard]] std::optional<core::QuoteStockSource> source() const override { return std::nullopt; }
  [[nodiscard]] bool isDetailShown() const override { return false; }
};

TEST(GainterLoserTest, ValidQuotesAndTheirWeights) {
  const QuoteList offered = {plate(u"BK1001"_qs, u"半导体"_qs, 8), plate(u"BK1002"_qs, u"银行"_qs, 1),
                             plate(u"BK1003"_qs, u"地产"_qs, -2), plate(u"BK1004"_qs, u"汽车"_qs, 0),
                             plate(u"BK1005"_qs, u"煤炭"_qs, std::nullopt), plate(u"BK1006"_qs, u"电力"_qs, NAN)};
  const QuoteList rising = GainterLoser::validOf(offered, true);
  ASSERT_EQ(rising.size(), 2u);
  EXPECT_EQ(GainterLoser::validOf(offered, false).size(), 1u);  // a rising quote offered as falling is left out

  const struct {
    std::vector<double> rates;
    std::vector<double> weights;  // largest first
  } cases[] = {
      {{8, 1}, {8 + 7.0 / 3 - 1, 1 + 7.0 / 3 - 1}},  // ratio 8 > 4: the largest exactly four times the smallest
      {{2, 1}, {2, 1}},                              // ratio 2: unchanged
      {{1, 3, 2}, {3, 2, 1}},
  };
  for (const auto& c : cases) {
    QuoteList list;
    for (double r : c.rates) list.push_back(plate(QString::number(r), QString::number(r), r));
    const auto w = GainterLoser::sideWeights(list);
    ASSERT_EQ(w.size(), c.weights.size());
    for (std::size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i].weight, c.weights[i], 1e-9) << i;
  }
  // Equal weights: the later quote comes first.
  const QuoteList equal = {plate(u"A"_qs, u"A"_qs, 1.5), plate(u"B"_qs, u"B"_qs, 1.5)};
  EXPECT_EQ(GainterLoser::sideWeights(equal).front().model->symbol, QStringLiteral("B"));
}

TEST(GainterLoserTest, LinesOpacityAndChangeLine) {
  EXPECT_EQ(AssetNode::charactersPerLine(100), 8);
  EXPECT_EQ(AssetNode::charactersPerLine(10), 1);
  EXPECT_EQ(changeLine(u"半导体及元件制造业"_qs, 8), QStringLiteral("半导体及元件制造\n业"));
  EXPECT_EQ(changeLine(u"银行"_qs, 8), QStringLiteral("银行"));
  EXPECT_EQ(changeLine(u"一二三四五"_qs, 2), QStringLiteral("一二\n三四\n五"));
  EXPECT_EQ(changeLine(u"一二"_qs, 0), QStringLiteral("一二"));
  const double expected[] = {1.0, 0.85, 0.75, 0.6, 0.4, 0.4, 0.4};
  for (int rank = 0; rank < 7; ++rank) EXPECT_DOUBLE_EQ(AssetNode::opacityOf(rank), expected[rank]);
}

class GainterLoserMapTest : public ::testing::Test {
protected:
  GainterLoserMapTest() {
    theme::AppTheme::Options o;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
  }
  clock::FakeClock clock;
  frame::FrameClock frames{clock};
  std::unique_ptr<theme::AppTheme> appTheme;
  QuoteList gainers = {plate(u"BK1001"_qs, u"半导体及元件"_qs, 6.2), plate(u"BK1002"_qs, u"光伏设备"_qs, 3.1),
                       plate(u"BK1003"_qs, u"软件服务"_qs, 2.4), plate(u"BK1004"_qs, u"通信设备"_qs, 1.3),
                       plate(u"BK1005"_qs, u"医疗器械"_qs, 0.6)};
  QuoteList losers = {plate(u"BK2001"_qs, u"房地产开发"_qs, -4.8), plate(u"BK2002"_qs, u"银行"_qs, -2.2),
                      plate(u"BK2003"_qs, u"保险"_qs, -1.7), plate(u"BK2004"_qs, u"煤炭开采"_qs, -0.9),
                      plate(u"BK2005"_qs, u"航运港口"_qs, -0.3)};
};

TEST_F(GainterLoserMapTest, SidesShareTheWidthAndPushesBuildOncePerFrame) {
  {
    GainterLoser map({.gainers = {}, .losers = {plate(u"X"_qs, u"X"_qs, 0)}, .frameClock = &frames});
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(map.subscription(), nullptr);  // nothing subscribed
  }
  {
    GainterLoser map({.gainers = gainers, .losers = {}, .frameClock = &frames});
    map.resize(600, 300);
    map.show();
    qorvi::test::drainEvents();
    ASSERT_NE(map.treeMap(), nullptr);
    QRectF all;
    for (const auto& p : map.treeMap()->placements()) all = all.united(p.frame.rect);
    EXPECT_DOUBLE_EQ(all.left(), 0);
    EXPECT_DOUBLE_EQ(all.right(), 600);  // the rising side alone fills the width
  }
  GainterLoser map({.gainers = gainers, .losers = losers, .frameClock = &frames});
  map.resize(600, 300);
  map.show();
  qorvi::test::drainEvents();
  ASSERT_NE(map.subscription(), nullptr);
  EXPECT_EQ(map.subscription()->params().assets.size(), 10);
  EXPECT_EQ(map.subscription()->params().types, std::vector<quote::MessageReqCmd>{quote::MessageReqCmd::subscribeIndexQuote});
  const auto& placed = map.treeMap()->placements();
  ASSERT_EQ(placed.size(), 10u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_LE(placed[i].frame.rect.right(), 299);
  for (std::size_t i = 5; i < 10; ++i) EXPECT_GE(placed[i].frame.rect.left(), 301);
  // The largest rising tile at the top left.
  EXPECT_EQ(placed[0].leaf->key(), QStringLiteral("+BK1001"));
  EXPECT_EQ(placed[0].frame.rect.topLeft(), QPointF(0, 0));

  // 200 pushes within one second: at most one build per frame.
  const int before = map.buildCount();
  const std::uint64_t framesBefore = frames.frameCount();
  for (int i = 0; i < 200; ++i) {
    gainers[i % 5]->snapshot->changeRate = 0.5 + (i % 7);
    map.scheduleBuild();
    if (i % 4 == 3) clock.advance(std::chrono::milliseconds(20));
  }
  clock.advance(std::chrono::milliseconds(40));
  const int builds = map.buildCount() - before;
  EXPECT_GE(builds, 1);
  EXPECT_LE(builds, static_cast<int>(frames.frameCount() - framesBefore));
  EXPECT_LE(builds, 50);
  // A rising plate turned falling leaves the rising side, but stays
  // subscribed: the push that turns it rising again brings it back.
  gainers[0]->snapshot->changeRate = -1.0;
  map.build();
  EXPECT_EQ(map.treeMap()->tileOf(u"+BK1001"_qs), nullptr);
  EXPECT_EQ(map.treeMap()->placements().size(), 9u);
  EXPECT_TRUE(map.subscription()->params().assets.contains(u"BK1001"_qs));
  EXPECT_EQ(map.subscription()->params().assets.size(), 10);
  gainers[0]->snapshot->changeRate = 2.0;
  map.build();
  EXPECT_NE(map.treeMap()->tileOf(u"+BK1001"_qs), nullptr);
  EXPECT_EQ(map.treeMap()->placements().size(), 10u);
}

TEST_F(GainterLoserMapTest, TilesColoursAndTaps) {
  QWidget page;
  RecordingSelection selection;
  state::ProviderScope::of(&page).provide<QuoteCentreSelection>(&selection);
  auto* map = new GainterLoser({.gainers = gainers, .losers = losers, .frameClock = &frames}, &page);
  (new QVBoxLayout(&page))->addWidget(map);
  page.resize(600, 300);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  auto* first = qobject_cast<AssetNode*>(map->treeMap()->tileOf(u"+BK1001"_qs));
  auto* loser = qobject_cast<AssetNode*>(map->treeMap()->tileOf(u"-BK2005"_qs));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(loser, nullptr);
  const auto& c = appTheme->color();
  EXPECT_EQ(first->background().rgb(), c.raise.rgb());
  EXPECT_DOUBLE_EQ(first->background().alphaF(), 1.0);
  EXPECT_EQ(loser->rank(), 4);
  EXPECT_NEAR(loser->background().alphaF(), 0.4, 0.01);
  EXPECT_EQ(loser->background().rgb(), c.fall.rgb());
  EXPECT_EQ(first->changeText(), QStringLiteral("+6.20%"));
  appTheme->setReverseRaiseFallColor(true);
  EXPECT_EQ(first->background().rgb(), c.fall.rgb());  // rising tiles in the normal fall colour
  appTheme->setReverseRaiseFallColor(false);

  first->tapped();
  EXPECT_EQ(selection.picked, QStringList{QStringLiteral("BK1001")});
  EXPECT_EQ(selection.shown, QList<bool>{true});
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));
  loser->doubleTapped();
  EXPECT_EQ(selection.picked.last(), QStringLiteral("BK2005"));
  EXPECT_EQ(selection.shown.last(), false);
  EXPECT_EQ(CurrentStockManager::instance().symbol(), QStringLiteral("BK2005"));
  EXPECT_EQ(CurrentStockManager::instance().givenTargetType(), core::AssetTargetType::plate);
  EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("home"));
}

// The tiles' texts follow the text scale around the map, evenly: an uneven
// scaler above (one that caps large text) gives way to its factor, and the
// column still shrinks into a tile too small for it.
TEST_F(GainterLoserMapTest, TextFollowsTheScaleAroundItEvenly) {
  QWidget page;
  auto* map = new GainterLoser({.gainers = gainers, .losers = losers, .frameClock = &frames}, &page);
  (new QVBoxLayout(&page))->addWidget(map);
  page.resize(900, 400);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  clock.advance(std::chrono::milliseconds(400));
  qorvi::test::drainEvents();
  // The name's and the change rate's line heights on a tile, and whether
  // every text lies inside it.
  struct Drawn {
    double name = 0;
    double change = 0;
    bool inside = true;
  };
  const auto drawn = [&](const QString& key) {
    auto* node = qobject_cast<AssetNode*>(map->treeMap()->tileOf(key));
    Drawn d;
    if (node == nullptr) return d;
    const QRectF tile(node->mapTo(&page, QPoint()), node->size());
    for (const auto& t : qorvi::test::paintedTextsOfTree(&page)) {
      if (!tile.intersects(t.rect)) continue;
      if (t.text == node->changeText()) d.change = t.rect.height();
      else if (node->nameText().contains(t.text)) d.name = std::max(d.name, t.rect.height());
      d.inside = d.inside && tile.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.rect);
    }
    return d;
  };
  const Drawn plain = drawn(u"+BK1001"_qs);
  ASSERT_GT(plain.name, 0);
  ASSERT_GT(plain.change, 0);

  ui::TextScaler::setAmbient(&page, {1.5, [](double px) { return std::min(px * 1.5, 16.0); }});
  qorvi::test::drainEvents();
  const Drawn scaled = drawn(u"+BK1001"_qs);
  EXPECT_NEAR(scaled.name / plain.name, 1.5, 0.12);
  EXPECT_NEAR(scaled.change / plain.change, 1.5, 0.12);
  EXPECT_TRUE(scaled.inside);
  // The smallest tile: its column shrinks to fit, texts and all.
  const Drawn small = drawn(u"-BK2005"_qs);
  EXPECT_GT(small.name, 0);
  EXPECT_TRUE(small.inside);

  // Moved under another scale, the tiles follow it.
  QWidget other;
  ui::TextScaler::setAmbient(&other, {1.0, {}});
  (new QVBoxLayout(&other))->addWidget(map);
  other.resize(900, 400);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  qorvi::test::drainEvents();
  auto* node = qobject_cast<AssetNode*>(map->treeMap()->tileOf(u"+BK1001"_qs));
  ASSERT_NE(node, nullptr);
  EXPECT_DOUBLE_EQ(ui::TextScaler::of(node).scale(14), 14);
}

TEST_F(GainterLoserMapTest, DrawnInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    GainterLoser map({.gainers = gainers, .losers = losers, .frameClock = &frames});
    map.resize(600, 300);
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    clock.advance(std::chrono::milliseconds(400));  // any move done
    for (int i = 0; i < 3; ++i) qorvi::test::drainEvents();
    const QImage shot = map.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    shot.save(QDir::current().filePath(QStringLiteral("gainter_loser_%1.png").arg(type->name())));
    const auto& c = appTheme->color();
    const auto near = [](QColor a, QColor b) {
      return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30;
    };
    // The largest tiles of each side in their full colours; white text on them.
    EXPECT_TRUE(near(shot.pixelColor(4, 4), c.raise)) << type->name().toStdString();
    const QRectF loser = map.treeMap()->placements()[5].frame.rect;
    EXPECT_TRUE(near(shot.pixelColor(qRound(loser.left()) + 4, qRound(loser.top()) + 4), c.fall));
    int white = 0;
    const QRect first = map.treeMap()->placements()[0].frame.rect.toAlignedRect();
    for (int y = first.top(); y < first.bottom(); ++y) {
      for (int x = first.left(); x < first.right(); ++x) white += shot.pixelColor(x, y).lightness() > 240;
    }
    EXPECT_GT(white, 30) << type->name().toStdString();
  }
}

}  // namespace
}  // namespace qorvi::module::quotes
