// The tree map: node weights, the flat split rule and its ordering, frames and
// spacing, weights that cannot be laid out, the tiles' move on a test frame
// clock, and the tiles on screen in both themes.
#include "app/module/utils/charts/tree_map/tree_map.h"
#include "app/module/utils/charts/tree_map/tree_node.h"
#include "app_theme/app_theme.h"
#include "app_theme/mini_chart_style.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSet>
#include <cmath>
#include <limits>

namespace qorvi::charts {
namespace {

using namespace std::chrono_literals;

// A leaf whose tile is a label named by its key.
TreeNodePtr leaf(const QString& key, double value) {
  return std::make_shared<LeafNode>(key, value, [key](QWidget* previous) -> QWidget* {
    if (previous) return previous;
    auto* label = new QLabel(key);
    label->setObjectName(key);
    return label;
  });
}

TreeNodePtr flat(TreeNodeList children) { return std::make_shared<FlatNode>(std::move(children)); }

struct Placed {
  QString key;
  QRectF rect;
  friend bool operator==(const Placed&, const Placed&) = default;
};

std::vector<Placed> place(const TreeNode& root, QSizeF box) {
  std::vector<Placed> out;
  for (const LeafPlacement& p : TreeMap::layoutTree(root, box, TreeMapConfig{})) out.push_back({p.leaf->key(), p.frame.rect});
  return out;
}

QStringList keys(const std::vector<Placed>& placed) {
  QStringList out;
  for (const Placed& p : placed) out << p.key;
  return out;
}

TEST(TreeNodeTest, Weights) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    TreeNodePtr node;
    double expected;
  } cases[] = {
      {"leaf", leaf("a", 3), 3},
      {"empty", std::make_shared<EmptyNode>(), 0},
      {"sum of children", std::make_shared<HNode>(TreeNodeList{leaf("a", 3), leaf("b", 4)}), 7},
      {"own value wins", std::make_shared<HNode>(TreeNodeList{leaf("a", 3)}, 10), 10},
      {"empty list wins over a value", std::make_shared<HNode>(TreeNodeList{}, 10), 0},
      {"negative", leaf("a", -2), 0},
      {"not a number", leaf("a", nan), 0},
      {"infinite", leaf("a", inf), 0},
      {"bad children count as 0", std::make_shared<VNode>(TreeNodeList{leaf("a", -5), leaf("b", nan), leaf("c", 2)}), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(treeValue(*c.node), c.expected) << c.name;
}

TEST(TreeNodeTest, FlatSplitPoints) {
  EXPECT_EQ(FlatNode::splitPoint({5, 4, 3}), 2u);   // overshoot 3 > 2: the second joins the first group
  EXPECT_EQ(FlatNode::splitPoint({10, 1, 1}), 1u);  // 0, clamped to 1
  EXPECT_EQ(FlatNode::splitPoint({1, 1}), 1u);
  EXPECT_EQ(FlatNode::splitPoint({3, 3, 3, 3}), 1u);  // reaches half exactly: no overshoot
}

TEST(TreeNodeTest, FlatGroupsFollowTheSplitAndTheFrameShape) {
  // 5, 4, 3 in a wide frame: {5, 4} left, {3} right; {5, 4} (225 × 100) again side by side.
  const auto placed = place(*flat({leaf("c", 3), leaf("a", 5), leaf("b", 4)}), QSizeF(302, 100));
  ASSERT_EQ(keys(placed), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(placed[2].rect, QRectF(QPointF(227, 0), QPointF(302, 100)));
  EXPECT_EQ(placed[0].rect.left(), 0);
  EXPECT_DOUBLE_EQ(placed[0].rect.right(), 223.0 * 5 / 9);
  EXPECT_DOUBLE_EQ(placed[1].rect.left(), placed[0].rect.right() + 2);
  EXPECT_DOUBLE_EQ(placed[1].rect.right(), 225);
  EXPECT_EQ(placed[1].rect.top(), 0);
  EXPECT_EQ(placed[1].rect.bottom(), 100);

  // 10, 1, 1 in a square: {10} on top, {1, 1} below.
  const auto square = place(*flat({leaf("a", 10), leaf("b", 1), leaf("c", 1)}), QSizeF(100, 100));
  ASSERT_EQ(square.size(), 3u);
  EXPECT_EQ(square[0].key, "a");
  EXPECT_EQ(square[0].rect.top(), 0);
  EXPECT_EQ(square[0].rect.width(), 100);
  EXPECT_DOUBLE_EQ(square[0].rect.bottom(), 98.0 * 10 / 12);
}

TEST(TreeNodeTest, EqualWeightsComeInReverseOrder) {
  const auto placed = place(*flat({leaf("first", 1), leaf("second", 1)}), QSizeF(102, 50));
  ASSERT_EQ(keys(placed), (QStringList{"second", "first"}));
  EXPECT_EQ(placed[0].rect, QRectF(0, 0, 50, 50));
  EXPECT_EQ(placed[1].rect, QRectF(52, 0, 50, 50));
}

TEST(TreeNodeTest, SplitsEdgeCases) {
  // An empty node next to a leaf: the leaf takes the whole width.
  const auto alone = place(HNode({leaf("a", 1), std::make_shared<EmptyNode>()}), QSizeF(200, 80));
  EXPECT_EQ(alone, (std::vector<Placed>{{"a", QRectF(0, 0, 200, 80)}}));
  // Nothing weighs anything: nothing is shown.
  EXPECT_TRUE(place(HNode({leaf("a", 0), flat({leaf("b", 0)})}), QSizeF(200, 80)).empty());
  EXPECT_TRUE(place(*flat({}), QSizeF(200, 80)).empty());
  // A VNode stacks with the spacing between.
  const auto stacked = place(VNode({leaf("a", 1), leaf("b", 3)}), QSizeF(50, 102));
  EXPECT_EQ(stacked, (std::vector<Placed>{{"a", QRectF(0, 0, 50, 25)}, {"b", QRectF(0, 27, 50, 75)}}));
  // The gainers and losers: two halves of equal weight, each a flat set.
  const auto market = place(HNode({std::make_shared<FlatNode>(TreeNodeList{leaf("up1", 2), leaf("up2", 1)}, 1),
                                   std::make_shared<FlatNode>(TreeNodeList{leaf("down1", 5)}, 1)}),
                            QSizeF(402, 100));
  ASSERT_EQ(market.size(), 3u);
  EXPECT_EQ(market[2], (Placed{"down1", QRectF(202, 0, 200, 100)}));
}

TEST(TreeNodeTest, WeightsThatCannotBeLaidOutAreDropped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto placed = place(*flat({leaf("neg", -3), leaf("nan", nan), leaf("inf", std::numeric_limits<double>::infinity()),
                                   leaf("ok", 2), leaf("ok2", 1)}),
                            QSizeF(100, 40));
  ASSERT_EQ(keys(placed), (QStringList{"ok", "ok2"}));
  for (const Placed& p : placed) {
    EXPECT_TRUE(std::isfinite(p.rect.left()) && std::isfinite(p.rect.width()));
    EXPECT_GE(p.rect.width(), 0);
  }
  // A box narrower than the gaps gives empty tiles, never negative ones.
  for (const Placed& p : place(HNode({leaf("a", 1), leaf("b", 1), leaf("c", 1)}), QSizeF(3, 10))) EXPECT_GE(p.rect.width(), 0);
}

// Every placement lies inside `box`, has a finite, non-negative size, and no
// two cover a common area; every leaf of positive weight is placed once.
void expectTiling(const std::vector<Placed>& placed, QSizeF box, std::size_t leaves, const std::string& name) {
  constexpr double kEps = 1e-9;
  EXPECT_EQ(placed.size(), leaves) << name;
  QSet<QString> seen;
  for (const Placed& p : placed) {
    EXPECT_FALSE(seen.contains(p.key)) << name << ": " << p.key.toStdString() << " twice";
    seen.insert(p.key);
    const QRectF& r = p.rect;
    ASSERT_TRUE(std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) && std::isfinite(r.bottom()))
        << name;
    EXPECT_GE(r.width(), 0) << name;
    EXPECT_GE(r.height(), 0) << name;
    EXPECT_GE(r.left(), -kEps) << name << " " << p.key.toStdString();
    EXPECT_GE(r.top(), -kEps) << name << " " << p.key.toStdString();
    EXPECT_LE(r.right(), box.width() + kEps) << name << " " << p.key.toStdString();
    EXPECT_LE(r.bottom(), box.height() + kEps) << name << " " << p.key.toStdString();
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const QRectF common = placed[i].rect.intersected(placed[j].rect);
      EXPECT_FALSE(common.width() > kEps && common.height() > kEps)
          << name << ": " << placed[i].key.toStdString() << " and " << placed[j].key.toStdString() << " overlap";
    }
  }
}

TEST(TreeNodeTest, AnyWeightsTileTheBoxWithoutOverlap) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<double> weights;
    QSizeF box;
  };
  std::vector<Case> cases = {
      {"zeros and negatives among values", {0, -3, 5, 0, 2, -0.5, 1}, {300, 160}},
      {"one huge value", {1e12, 1, 2, 3, 1}, {390, 160}},
      {"many tiny ones", std::vector<double>(200, 1e-9), {390, 160}},
      {"tiny ones next to a big one", {1000, 1e-6, 1e-6, 2e-6, 1e-7, 3e-6}, {390, 160}},
      {"all equal", std::vector<double>(37, 1), {194, 160}},
      {"not a number", {nan, 4, 4, nan, 1}, {200, 100}},
      {"a box smaller than its gaps", {5, 4, 3, 2, 1, 1, 1}, {3, 2}},
      {"a line of a box", {3, 1, 2}, {300, 1}},
      {"an empty box", {3, 1, 2}, {0, 0}},
      {"one side of the heat map", {9.33, 4.1, 3.2, 2.6, 2.33}, {194, 160}},
  };
  std::vector<double> ramp;
  for (int i = 1; i <= 64; ++i) ramp.push_back(std::pow(1.3, i % 17) * (i % 5 == 0 ? 0 : 1));
  cases.push_back({"a ramp with zeros", ramp, {640, 360}});
  for (const Case& c : cases) {
    TreeNodeList leaves;
    std::size_t positive = 0;
    for (std::size_t i = 0; i < c.weights.size(); ++i) {
      leaves.push_back(leaf(QString::number(i), c.weights[i]));
      if (std::isfinite(c.weights[i]) && c.weights[i] > 0) ++positive;
    }
    expectTiling(place(*flat(leaves), c.box), c.box, positive, c.name);
    // The heat map's tree: two halves of equal weight, each a flat set.
    const std::size_t half = leaves.size() / 2;
    TreeNodeList up(leaves.begin(), leaves.begin() + std::ptrdiff_t(half));
    TreeNodeList down(leaves.begin() + std::ptrdiff_t(half), leaves.end());
    const auto side = [](TreeNodeList list) -> TreeNodePtr {
      if (list.empty()) return std::make_shared<EmptyNode>();
      return std::make_shared<HNode>(TreeNodeList{std::make_shared<FlatNode>(std::move(list))}, 1.0);
    };
    const auto market = place(HNode({side(up), side(down)}), c.box);
    std::size_t shown = 0;
    for (const TreeNodeList* list : {&up, &down}) {
      std::size_t count = 0;
      for (const TreeNodePtr& n : *list) count += treeValue(*n) > 0 ? 1 : 0;
      // A side whose leaves all weigh nothing still has its value: its place stays empty.
      shown += count;
    }
    expectTiling(market, c.box, shown, std::string(c.name) + " (two sides)");
  }
}

class TreeMapWidgetTest : public ::testing::Test {
protected:
  clock::FakeClock fake;
  frame::FrameClock frames{fake, 16ms};

  void run(std::chrono::milliseconds total) {
    for (auto t = 0ms; t < total; t += 16ms) {
      fake.advance(16ms);
      QCoreApplication::processEvents();
    }
  }
};

TEST_F(TreeMapWidgetTest, ChangedTilesMoveOver250MsWithoutNewLayouts) {
  TreeMap map({.root = flat({leaf("a", 1), leaf("b", 1)}), .config = {}, .frameClock = &frames});
  map.resize(102, 50);
  map.show();
  QCoreApplication::processEvents();
  QWidget* a = map.tileOf("a");
  QWidget* b = map.tileOf("b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(b->geometry(), QRect(0, 0, 50, 50));
  EXPECT_EQ(a->geometry(), QRect(52, 0, 50, 50));
  const int layouts = map.layoutCount();

  // b grows to three quarters: the same widgets move and resize.
  map.setRoot(flat({leaf("a", 1), leaf("b", 3)}));
  EXPECT_EQ(map.tileOf("b"), b);
  EXPECT_EQ(map.layoutCount(), layouts + 1);
  EXPECT_TRUE(map.isMoving());
  EXPECT_EQ(b->geometry(), QRect(0, 0, 50, 50));
  run(128ms);
  EXPECT_GT(b->width(), 50);
  EXPECT_LT(b->width(), 75);
  EXPECT_EQ(map.layoutCount(), layouts + 1);
  run(160ms);
  EXPECT_FALSE(map.isMoving());
  EXPECT_EQ(b->geometry(), QRect(0, 0, 75, 50));
  EXPECT_EQ(a->geometry(), QRect(77, 0, 25, 50));
  EXPECT_EQ(map.layoutCount(), layouts + 1);

  // A tile that went is removed; a new one appears at its frame.
  map.setRoot(flat({leaf("c", 1)}));
  QCoreApplication::processEvents();
  EXPECT_EQ(map.tileOf("a"), nullptr);
  ASSERT_NE(map.tileOf("c"), nullptr);
  EXPECT_EQ(map.tileOf("c")->geometry(), QRect(0, 0, 102, 50));
}

// Pushes that keep reordering the tiles, some arriving while tiles still
// move: at every frame the visible tiles cover no common pixel, and once
// settled each stands at its frame.
TEST_F(TreeMapWidgetTest, TilesNeverOverlapWhileTheyMove) {
  TreeMap map({.root = flat({leaf("a", 1)}), .config = {}, .frameClock = &frames});
  map.resize(390, 160);
  map.show();
  QCoreApplication::processEvents();
  const auto expectApart = [&](const std::string& when) {
    std::vector<QWidget*> shown;
    for (QWidget* w : map.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (w->isVisible() && !w->geometry().isEmpty()) shown.push_back(w);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        ASSERT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
            << when << ": " << shown[i]->objectName().toStdString() << " over " << shown[j]->objectName().toStdString();
      }
    }
  };
  // Ten plates, five a side, whose rates swing on their own phases; a plate
  // may cross to the other side (its key changes) or drop out.
  const QStringList names = {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"};
  for (int push = 0; push < 60; ++push) {
    TreeNodeList up;
    TreeNodeList down;
    for (int i = 0; i < names.size(); ++i) {
      const double rate = std::sin(push * 0.45 + i * 1.7) * (1 + i % 3);
      if (std::abs(rate) < 0.05) continue;
      (rate > 0 ? up : down).push_back(leaf((rate > 0 ? "+" : "-") + names[i], std::abs(rate)));
    }
    const auto side = [](TreeNodeList list) -> TreeNodePtr {
      if (list.empty()) return std::make_shared<EmptyNode>();
      return std::make_shared<HNode>(TreeNodeList{std::make_shared<FlatNode>(std::move(list))}, 1.0);
    };
    map.setRoot(std::make_shared<HNode>(TreeNodeList{side(up), side(down)}));
    const std::string when = "push " + std::to_string(push);
    expectApart(when);
    // The next push comes after one to twenty frames: often mid-move.
    for (int frame = 0; frame < 1 + (push * 7) % 20; ++frame) {
      fake.advance(16ms);
      QCoreApplication::processEvents();
      expectApart(when + " frame " + std::to_string(frame));
    }
  }
  run(400ms);
  ASSERT_FALSE(map.isMoving());
  for (const LeafPlacement& p : map.placements()) {
    QWidget* tile = map.tileOf(p.leaf->key());
    ASSERT_NE(tile, nullptr);
    const QRectF at = p.frame.rect;
    EXPECT_EQ(tile->geometry(), QRect(QPoint(int(std::lround(at.left())), int(std::lround(at.top()))),
                                      QPoint(int(std::lround(at.right())) - 1, int(std::lround(at.bottom())) - 1)))
        << p.leaf->key().toStdString();
  }
}

TEST_F(TreeMapWidgetTest, ANewConfigurationLaysNothingOutUnlessTheSpacingChanged) {
  TreeMap map({.root = flat({leaf("a", 1), leaf("b", 1)}), .config = {}, .frameClock = &frames});
  map.resize(102, 50);
  map.show();
  QCoreApplication::processEvents();
  const int layouts = map.layoutCount();
  map.setConfig({.duration = 100ms, .spacing = 2});
  EXPECT_EQ(map.layoutCount(), layouts);
  map.setConfig({.duration = 100ms, .spacing = 4});
  EXPECT_EQ(map.layoutCount(), layouts + 1);
}

TEST_F(TreeMapWidgetTest, TilesOnScreenInBothThemes) {
  QWidget window;
  window.resize(202, 100);
  window.show();
  theme::AppTheme& appTheme = theme::AppTheme::of(&window);
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    const theme::TreeMapStyle style = theme::miniChartStyles(appTheme.color()).treeMap;
    const auto tile = [&](const QString& key, double value, QColor colour) -> TreeNodePtr {
      return std::make_shared<LeafNode>(key, value, [colour](QWidget*) -> QWidget* {
        auto* w = new QWidget;
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, colour);
        w->setPalette(p);
        return w;
      });
    };
    auto* map = new TreeMap({.root = std::make_shared<HNode>(TreeNodeList{tile("up", 1, style.rise), tile("down", 1, style.fall)}),
                             .config = {},
                             .frameClock = &frames},
                            &window);
    map->setGeometry(0, 0, 202, 100);
    map->show();
    QCoreApplication::processEvents();
    QImage image(window.size(), QImage::Format_ARGB32);
    image.fill(appTheme.color().background);
    window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const std::string name = type->name().toStdString();
    EXPECT_EQ(image.pixelColor(50, 50), style.rise) << name;
    EXPECT_EQ(image.pixelColor(150, 50), style.fall) << name;
    EXPECT_EQ(image.pixelColor(100, 50), appTheme.color().background) << name;  // the spacing
    delete map;
  }
  appTheme.setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::charts
