// The information row offscreen: what presses it (the mouse, Enter, Return
// and Space, one per tap interval on an injected clock, a held key once),
// where the title, the cut value and a trailing widget go, and its
// background, hover, arrow and divider in both themes.
#include "app/module/utils/user_account/info_tile.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/info_tile_style.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using namespace std::chrono_literals;

const QString kLong = QStringLiteral("一个很长很长的昵称，长到一行放不下，只好在末尾用省略号截断它的其余部分");

class InfoTileTest : public ::testing::Test {
protected:
  void TearDown() override { theme::AppTheme::instance().setThemeType(theme::pcLightTheme()); }

  // A row in a window of its own, 320 wide, shown.
  std::unique_ptr<InfoTile> row(InfoTile::Options options) {
    auto tile = std::make_unique<InfoTile>(std::move(options), nullptr, clock);
    tile->resize(320, tile->sizeHint().height());
    tile->show();
    qorvi::test::drainEvents();
    return tile;
  }
  // The first text painted that starts with `text`.
  static std::optional<qorvi::test::PaintedText> painted(InfoTile* tile, const QString& text) {
    for (const qorvi::test::PaintedText& t : qorvi::test::paintedTexts(tile)) {
      if (t.text.startsWith(text)) return t;
    }
    return std::nullopt;
  }

  clock::FakeClock clock;
  int presses = 0;
};

TEST_F(InfoTileTest, TheMouseAndTheKeysPressItOncePerTapInterval) {
  auto tile = row({.title = QStringLiteral("用户昵称"), .onTap = [this] { ++presses; }});
  EXPECT_EQ(tile->focusPolicy(), Qt::TabFocus);
  const struct {
    const char* name;
    std::function<void()> input;
  } inputs[] = {
      {"click", [&] { QTest::mouseClick(tile.get(), Qt::LeftButton, {}, tile->rect().center()); }},
      {"Return", [&] { QTest::keyClick(tile.get(), Qt::Key_Return); }},
      {"Enter", [&] { QTest::keyClick(tile.get(), Qt::Key_Enter); }},
      {"Space", [&] { QTest::keyClick(tile.get(), Qt::Key_Space); }},
  };
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.name);
    clock.advance(1s);
    const int before = presses;
    in.input();
    EXPECT_EQ(presses, before + 1);
    clock.advance(299ms);
    in.input();
    EXPECT_EQ(presses, before + 1) << "within the interval";
    clock.advance(1ms);
    in.input();
    EXPECT_EQ(presses, before + 2) << "the interval over";
  }

  clock.advance(1s);
  const int before = presses;
  QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QApplication::sendEvent(tile.get(), &held);
  EXPECT_EQ(presses, before) << "a key's repeats";
  QTest::keyClick(tile.get(), Qt::Key_A);
  QTest::mouseClick(tile.get(), Qt::RightButton, {}, tile->rect().center());
  QTest::mousePress(tile.get(), Qt::LeftButton, {}, tile->rect().center());
  QTest::mouseRelease(tile.get(), Qt::LeftButton, {}, QPoint(tile->width() + 20, 5));
  EXPECT_EQ(presses, before) << "another key, the right button, a release outside";

  auto idle = row({.title = QStringLiteral("UID"), .value = QStringLiteral("u72"), .hideArrow = true});
  EXPECT_EQ(idle->focusPolicy(), Qt::NoFocus) << "nothing to do, so no stop for Tab";
  idle->press();
}

TEST_F(InfoTileTest, TheValueTakesTheRoomLeftAndGivesWayToATrailingWidget) {
  const theme::InfoTileStyle st = theme::infoTileStyle(theme::AppTheme::instance());
  auto tile = row({.title = QStringLiteral("用户昵称"), .value = QStringLiteral("Ada"), .onTap = [this] { ++presses; }});
  const std::optional<qorvi::test::PaintedText> title = painted(tile.get(), QStringLiteral("用户昵称"));
  ASSERT_TRUE(title);
  EXPECT_NEAR(title->rect.left(), st.padding, 1);
  std::optional<qorvi::test::PaintedText> value = painted(tile.get(), QStringLiteral("Ada"));
  ASSERT_TRUE(value);
  EXPECT_NEAR(value->rect.right(), 320 - st.padding - st.arrowSize - st.valueGap, 1) << "right-aligned before the arrow";

  tile->setValue(kLong);
  const QString cut = tile->paintedValue();
  EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
  EXPECT_LT(cut.size(), kLong.size());
  // The ellipsis may come from a fallback face, as a run of its own.
  value = painted(tile.get(), cut.chopped(1));
  ASSERT_TRUE(value);
  EXPECT_GE(value->rect.left(), title->rect.right() + st.valueGap - 1) << "never over the title";
  auto bare = row({.title = QStringLiteral("用户昵称"), .value = kLong, .hideArrow = true});
  EXPECT_GT(bare->paintedValue().size(), cut.size()) << "without the arrow the value has its room";

  for (const std::optional<QString>& absent : {std::optional<QString>(), std::optional<QString>(QString())}) {
    tile->setValue(absent);
    EXPECT_TRUE(tile->paintedValue().isEmpty());
    EXPECT_EQ(qorvi::test::textsOf(qorvi::test::paintedTexts(tile.get())), QStringList{QStringLiteral("用户昵称")});
  }
  tile->setTitle(QStringLiteral("昵称"));
  EXPECT_EQ(tile->accessibleName(), QStringLiteral("昵称"));
  EXPECT_TRUE(painted(tile.get(), QStringLiteral("昵称")));

  // The avatar's place: a 45 x 45 widget where the value goes, the row as
  // tall as it needs, and a click on it pressing the row.
  tile->setValue(QStringLiteral("hidden"));
  QPointer<QWidget> avatar = new QWidget;
  avatar->setFixedSize(45, 45);
  tile->setTrailing(avatar);
  EXPECT_EQ(tile->sizeHint().height(), 45 + 2 * st.padding);
  tile->resize(320, tile->sizeHint().height());
  qorvi::test::drainEvents();
  EXPECT_EQ(avatar->parentWidget(), tile.get());
  EXPECT_NEAR(avatar->geometry().right() + 1, 320 - st.padding - st.arrowSize - st.valueGap, 1);
  EXPECT_EQ(avatar->geometry().center().y(), tile->rect().center().y());
  EXPECT_TRUE(tile->paintedValue().isEmpty());
  EXPECT_FALSE(painted(tile.get(), QStringLiteral("hidden")));
  clock.advance(1s);
  QTest::mouseClick(tile->windowHandle(), Qt::LeftButton, {}, avatar->geometry().center());
  EXPECT_EQ(presses, 1) << "the click passes through the avatar";

  auto* other = new QWidget;
  other->setFixedSize(30, 30);
  tile->setTrailing(other);
  EXPECT_TRUE(avatar.isNull()) << "the previous widget is deleted";
  tile->setTrailing(nullptr);
  EXPECT_EQ(tile->trailing(), nullptr);
  EXPECT_EQ(tile->paintedValue(), QStringLiteral("hidden"));
}

TEST_F(InfoTileTest, BackgroundHoverArrowAndDividerInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    const theme::InfoTileStyle st = theme::infoTileStyle(theme::AppTheme::instance());
    EXPECT_EQ(st.bg, theme::AppTheme::instance().color().contentBackground);
    auto live = row({.title = QStringLiteral("手机号"), .onTap = [] {}});
    auto idle = row({.title = QStringLiteral("UID"), .hideArrow = true, .showDivider = false});
    const auto image = [](InfoTile* t) { return t->grab().toImage(); };
    const QPoint inside(4, live->height() / 2);
    // Shown under the pointer, a window may take an enter at once.
    QEvent leave(QEvent::Leave);
    for (InfoTile* t : {live.get(), idle.get()}) QApplication::sendEvent(t, &leave);
    EXPECT_EQ(image(live.get()).pixelColor(inside), st.bg);
    EXPECT_EQ(image(idle.get()).pixelColor(inside), st.bg);

    for (InfoTile* t : {live.get(), idle.get()}) {
      QEnterEvent enter{QPointF(inside), QPointF(inside), QPointF(t->mapToGlobal(inside))};
      QApplication::sendEvent(t, &enter);
    }
    EXPECT_NE(image(live.get()).pixelColor(inside), st.bg) << "an actionable row lights up";
    EXPECT_EQ(image(idle.get()).pixelColor(inside), st.bg) << "a row that does nothing does not";
    QApplication::sendEvent(live.get(), &leave);
    EXPECT_EQ(image(live.get()).pixelColor(inside), st.bg);

    // The arrow's box has ink only where the arrow is shown; the bottom line
    // differs from the background only under a divider.
    const auto inkIn = [&](InfoTile* t, QRect box) {
      const QImage img = image(t);
      int n = 0;
      for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) n += img.pixelColor(x, y) != st.bg;
      }
      return n;
    };
    const QRect arrow(320 - st.padding - st.arrowSize, (live->height() - st.arrowSize) / 2, st.arrowSize, st.arrowSize);
    EXPECT_GT(inkIn(live.get(), arrow), 4);
    EXPECT_EQ(inkIn(idle.get(), arrow), 0);
    const QRect bottom(st.padding, live->height() - 1, 320 - st.padding, 1);
    EXPECT_EQ(inkIn(live.get(), bottom), bottom.width());
    EXPECT_EQ(inkIn(idle.get(), bottom), 0);
  }
}

}  // namespace
}  // namespace qorvi::module
