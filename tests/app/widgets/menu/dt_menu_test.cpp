// The desktop context menu: widths and heights from the titles, where an
// opening puts it (kept inside the window), the sub-panel following the
// pointer, what a tap on an entry or sub-entry does, and how the painted
// panel looks in both themes.
#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/menu/menu_dialog_container.h"
#include "app/widgets/overlay/menu_overlay.h"
#include "app/widgets/widget_events.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "overlay_fixture.h"
#include "support/painted_texts.h"
#include "state/provider_scope.h"

#include <QImage>
#include <QWheelEvent>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace qorvi::menu {
namespace {

using overlay::PopoverOverlayUtil;
using overlay::test::OverlayFixture;

// Ten pixels a character: widths the tests can add up.
const TitleWidth kTenPerChar = [](const QString& title, bool) { return title.size() * 10.0; };

std::vector<DTMenuSubItem> groups(int n, int dividers = 0) {
  std::vector<DTMenuSubItem> subs;
  for (int i = 0; i < n; ++i) {
    DTMenuSubItem s;
    s.title = QStringLiteral("G%1").arg(i + 1);
    s.dividerBottom = i < dividers;
    subs.push_back(s);
  }
  return subs;
}

DTMenuItem entry(const QString& title) {
  DTMenuItem item;
  item.title = title;
  return item;
}

TEST(DTMenuConfig, WidthsAndHeightsFollowTheTitlesChecksIconsAndSubPanels) {
  DTMenuItem order = entry(QStringLiteral("Order"));
  DTMenuItem watch = entry(QStringLiteral("Watch"));
  watch.subItems = groups(5);
  watch.subItemColumnCount = 2;
  DTMenuItem flag = entry(QStringLiteral("HK"));
  flag.iconConfig = MenuIconConfig{QStringLiteral("assets/icons/flag_hk.png"), 15};
  DTMenuItem empty = entry(QStringLiteral("Empty"));
  empty.subItems = std::vector<DTMenuSubItem>{};

  DTMenuConfig plain({order, watch, flag, empty}, {}, kTenPerChar);
  const auto& items = plain.items();
  EXPECT_EQ(items[0].width, 24 + 50);
  EXPECT_EQ(items[1].width, 24 + 50 + 26);
  EXPECT_EQ(items[2].width, 24 + 20 + 19);
  EXPECT_EQ(items[3].width, 24 + 50);  // an empty list has no arrow
  EXPECT_EQ(items[1].subItemWidth, 24 + 20);
  EXPECT_EQ(DTMenuConfig::subPanelWidth(items[1]), 44 * 2 + 2 * 8 + 8);
  EXPECT_EQ(DTMenuConfig::subPanelHeight(items[1]), 3 * 32 + 8);
  EXPECT_EQ(DTMenuConfig::subPanelHeight(items[3]), 0);
  EXPECT_EQ(plain.itemWidth(), 100);
  EXPECT_EQ(plain.menuWidth(), 100 + 112 + 27);
  EXPECT_EQ(plain.mainPanelHeight(), 4 * 32 + 8);
  EXPECT_EQ(plain.maxDisplayHeight(), 4 * 32 + 8);

  DTMenuOptions checked;
  checked.isItemSelectEnable = true;
  checked.itemWidth = 94;
  DTMenuConfig withChecks({order, watch}, checked, kTenPerChar);
  EXPECT_EQ(withChecks.items()[0].width, 22 + 74);
  EXPECT_EQ(withChecks.itemWidth(), 94);  // explicit width wins for the rows
  EXPECT_EQ(withChecks.menuWidth(), 94 + 112 + 27);
  EXPECT_EQ(DTMenuConfig::getMaxDisplayWidth(withChecks.items()), 122 + 112 + 27);

  DTMenuItem tall = entry(QStringLiteral("Tall"));
  tall.subItems = groups(6, 2);
  tall.isSubItemSelectEnable = true;
  DTMenuConfig sub({order, tall}, {}, kTenPerChar);
  EXPECT_TRUE(sub.items()[1].subItems->front().checkColumn);
  EXPECT_EQ(sub.items()[1].subItemWidth, 22 + 24 + 20);
  EXPECT_EQ(sub.maxDisplayHeight(), 6 * 32 + 2 * 8 + 8);
}

TEST(DTMenuPlacement, OpensDownRightFlipsAtTheEdgesAndStaysInsideTheWindow) {
  struct Case {
    const char* name;
    QSizeF window;
    QPointF point;
    qreal w, h, mainH, menuW, offX, offY;
    QPointF topLeft;
    bool ltr, btt;
  };
  const Case cases[] = {
      {"room below and right", {800, 600}, {100, 100}, 300, 200, 100, 300, 0, 24, {100, 124}, true, false},
      {"bottom-right corner", {800, 600}, {700, 550}, 300, 200, 100, 300, 60, 24, {460, 350}, false, true},
      {"main panel tallest: bottom-aligned", {800, 600}, {100, 100}, 300, 200, 200, 300, 0, 0, {100, 100}, true,
       true},
      {"larger than the window", {200, 150}, {50, 50}, 300, 200, 200, 300, 0, 0, {0, 0}, false, true},
      {"right edge pushed out by the trigger width", {800, 600}, {700, 100}, 300, 200, 100, 300, 200, 0,
       {500, 100}, false, false},
      {"bottom edge pushed out by the trigger height", {800, 600}, {100, 350}, 300, 200, 100, 300, 0, 100,
       {100, 400}, true, false},
      {"wider box than the edge test", {800, 600}, {450, 100}, 300, 200, 100, 360, 0, 0, {440, 100}, true, false},
  };
  for (const Case& c : cases) {
    DTMenuPlacementInput in;
    in.window = c.window;
    in.point = c.point;
    in.maxDisplayWidth = c.w;
    in.maxDisplayHeight = c.h;
    in.mainPanelHeight = c.mainH;
    in.menuWidth = c.menuW;
    in.offsetXOnRTL = c.offX;
    in.offsetYOnTTB = c.offY;
    const DTMenuPlacement placed = placeDTMenu(in);
    EXPECT_EQ(placed.topLeft, c.topLeft) << c.name;
    EXPECT_EQ(placed.isLTR, c.ltr) << c.name;
    EXPECT_EQ(placed.isBTT, c.btt) << c.name;
  }
}

struct MenuFixture : OverlayFixture {
  using OverlayFixture::OverlayFixture;
  DTMenuDialog* dialog() const {
    const auto entry = PopoverOverlayUtil::currentEntry();
    if (!entry || !entry->mounted()) return nullptr;
    return entry->widget()->findChild<DTMenuDialog*>();
  }
  QPoint at(const QRectF& inDialog) const {
    return dialog()->mapTo(&host, inDialog.center().toPoint());
  }
  void hoverTo(QPoint p) {
    move(p);
    flush();
  }
  void tapAt(QPoint p) {
    click(p);
    flush();
  }
  // One wheel step of `delta` eighths of a degree on what is under `at`.
  void wheel(QPoint at, int delta) {
    QWidget* target = host.childAt(at);
    if (!target) return;
    QWheelEvent e(target->mapFrom(&host, QPointF(at)), host.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &e);
    flush();
  }
};

std::vector<DTMenuItem> watchlistMenu(QStringList& log) {
  DTMenuItem detail = entry(QStringLiteral("Detail"));
  detail.onItemTap = [&log] { log << QStringLiteral("detail"); };
  detail.willCloseDialog = true;
  DTMenuItem keep = entry(QStringLiteral("Keep open"));
  keep.onItemTap = [&log] { log << QStringLiteral("keep"); };
  DTMenuItem watch = entry(QStringLiteral("Add to watchlist"));
  watch.subItems = groups(5, 0);
  watch.subItemColumnCount = 2;
  for (auto& s : *watch.subItems) s.onTap = [&log, t = s.title] { log << t; };
  return {detail, keep, watch};
}

TEST(DTMenuDialog, HoveringAnEntryWithSubEntriesShowsItsSubPanelWhichStaysWhileThePointerMovesIntoIt) {
  MenuFixture f;
  QStringList log;
  DTMenuConfig::show(f.page, watchlistMenu(log), QPointF(100, 100));
  DTMenuDialog* d = f.dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mapTo(&f.host, QPoint(0, 0)), QPoint(100, 100));
  EXPECT_EQ(d->hoveredIndex(), -1);

  f.hoverTo(f.at(d->entryRect(2)));
  EXPECT_EQ(d->hoveredIndex(), 2);
  ASSERT_TRUE(d->subPanelShown());
  f.hoverTo(f.at(d->subEntryRect(2, 3)));
  EXPECT_TRUE(d->subPanelShown());
  EXPECT_EQ(d->hoveredIndex(), 2);

  f.hoverTo(f.at(d->entryRect(0)));
  EXPECT_FALSE(d->subPanelShown());
  f.hoverTo(QPoint(700, 500));  // off both panels
  EXPECT_EQ(d->hoveredIndex(), -1);
}

TEST(DTMenuDialog, ASubEntryRunsItsActionAndAlwaysClosesWhileAnEntryClosesOnlyWhenItSaysSo) {
  MenuFixture f;
  QStringList log;
  DTMenuConfig::show(f.page, watchlistMenu(log), QPointF(100, 100));
  DTMenuDialog* d = f.dialog();
  f.tapAt(f.at(d->entryRect(1)));
  EXPECT_EQ(log, QStringList{QStringLiteral("keep")});
  ASSERT_EQ(f.dialog(), d);  // still open

  f.hoverTo(f.at(d->entryRect(2)));
  f.hoverTo(f.at(d->subEntryRect(2, 4)));
  f.tapAt(f.at(d->subEntryRect(2, 4)));
  EXPECT_EQ(log.last(), QStringLiteral("G5"));
  EXPECT_EQ(f.dialog(), nullptr);

  DTMenuConfig::show(f.page, watchlistMenu(log), QPointF(100, 100));
  d = f.dialog();
  f.tapAt(f.at(d->entryRect(0)));
  EXPECT_EQ(log.last(), QStringLiteral("detail"));
  EXPECT_EQ(f.dialog(), nullptr);
}

TEST(DTMenuDialog, ATapBesideTheEntriesClosesTheMenu) {
  MenuFixture f;
  QStringList log;
  DTMenuConfig::show(f.page, watchlistMenu(log), QPointF(100, 100));
  DTMenuDialog* d = f.dialog();
  // The main panel's top padding is no entry.
  f.tapAt(d->mapTo(&f.host, d->mainPanelRect().topLeft().toPoint() + QPoint(20, 1)));
  EXPECT_EQ(f.dialog(), nullptr);
  EXPECT_TRUE(log.isEmpty());
}

TEST(DTMenuDialog, NearTheBottomRightCornerTheMenuEndsAtThePointAndStaysInTheWindow) {
  MenuFixture f;
  QStringList log;
  DTMenuConfig::show(f.page, watchlistMenu(log), QPointF(790, 590));
  DTMenuDialog* d = f.dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->config().isLTR());
  EXPECT_TRUE(d->config().isBTT());
  const QRect box(d->mapTo(&f.host, QPoint(0, 0)), d->size());
  EXPECT_TRUE(f.host.rect().contains(box)) << box.x() << "," << box.y();
  EXPECT_EQ(box.bottom() + 1, 590);
}

TEST(DTMenuDialog, AMenuLargerThanTheWindowKeepsEveryPanelInsideIt) {
  MenuFixture f(QSize(260, 200));
  QStringList log;
  std::vector<DTMenuItem> items;
  for (const char* title : {"Detail", "Fund buy", "Fund sell", "Asset detail"}) items.push_back(entry(title));
  DTMenuItem watch = entry(QStringLiteral("Add to watchlist"));
  watch.subItems = groups(5, 1);
  for (auto& s : *watch.subItems) {
    s.title = QStringLiteral("Watchlist group ") + s.title;
    s.onTap = [&log, t = s.title] { log << t; };
  }
  items.push_back(watch);
  // Wider than the window from any point: flipped leftward and pinned to the
  // window's left edge.
  DTMenuConfig::show(f.page, std::move(items), QPointF(200, 150));
  DTMenuDialog* d = f.dialog();
  ASSERT_NE(d, nullptr);
  ASSERT_GT(d->width(), 260);
  EXPECT_FALSE(d->config().isLTR());
  const auto inWindow = [&](const QRectF& r) {
    return QRectF(f.host.rect()).contains(QRectF(d->mapTo(&f.host, r.topLeft()), r.size()));
  };
  EXPECT_TRUE(inWindow(d->mainPanelRect()));

  f.hoverTo(f.at(d->entryRect(4)));
  ASSERT_TRUE(d->subPanelShown());
  EXPECT_TRUE(inWindow(d->subPanelRect(4)));
  f.hoverTo(f.at(d->subEntryRect(4, 4)));
  f.tapAt(f.at(d->subEntryRect(4, 4)));
  EXPECT_EQ(log, QStringList{QStringLiteral("Watchlist group G5")});
}

// The case of a narrow window: a "quick trade" entry whose sub-panel lists
// ten watchlist groups (taller than the window). The open sub-panel and the
// main panel never overlap and no painted text runs into the other panel;
// the tall panel scrolls to its last group, which a tap reaches.
TEST(DTMenuDialog, InANarrowWindowThePanelsNeitherOverlapNorRunPastItAndTheTallOneScrolls) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    MenuFixture f(QSize(260, 200));
    QStringList log;
    std::vector<DTMenuItem> items;
    for (const char* title : {"个股详情", "加入自选", "快捷交易"}) items.push_back(entry(QString::fromUtf8(title)));
    DTMenuItem groupsEntry = entry(QString::fromUtf8("自选分组"));
    groupsEntry.subItems = groups(10);
    for (auto& s : *groupsEntry.subItems) {
      s.title = QString::fromUtf8("自选分组") + s.title.mid(1);
      s.onTap = [&log, t = s.title] { log << t; };
    }
    items.push_back(groupsEntry);
    DTMenuConfig::show(f.page, std::move(items), QPointF(200, 60));
    DTMenuDialog* d = f.dialog();
    ASSERT_NE(d, nullptr);
    f.hoverTo(f.at(d->entryRect(3)));
    ASSERT_TRUE(d->subPanelShown());

    const QRectF main = d->mainPanelRect();
    const QRectF sub = d->subPanelRect(3);
    EXPECT_FALSE(main.intersects(sub)) << "main " << main.x() << "+" << main.width() << ", sub " << sub.x() << "+"
                                       << sub.width();
    const auto inWindow = [&](const QRectF& r) {
      return QRectF(f.host.rect()).contains(QRectF(d->mapTo(&f.host, r.topLeft().toPoint()), r.size()));
    };
    EXPECT_TRUE(inWindow(main));
    EXPECT_TRUE(inWindow(sub));
    // What is painted: every text within its panel's width and clear of the
    // other panel (rows of the tall panel run past its bottom, clipped there).
    const std::vector<test::PaintedText> texts = test::paintedTexts(d);
    ASSERT_GE(texts.size(), 4u);
    for (const test::PaintedText& t : texts) {
      const bool inMain = main.contains(t.rect.center());
      const QRectF& own = inMain ? main : sub;
      const QRectF& other = inMain ? sub : main;
      EXPECT_GE(t.rect.left(), own.left() - 0.5) << t.text.toStdString();
      EXPECT_LE(t.rect.right(), own.right() + 0.5) << t.text.toStdString();
      EXPECT_FALSE(t.rect.intersects(other)) << t.text.toStdString() << " runs into the other panel";
    }

    // Taller than the window: the rest scrolls into view and can be tapped.
    ASSERT_LE(sub.height(), 200);
    const QPoint overSub = f.at(sub);
    for (int i = 0; i < 10; ++i) f.wheel(overSub, -120);
    EXPECT_GT(d->scroll().sub, 0);
    const QRectF last = d->subEntryRect(3, 9);
    ASSERT_TRUE(sub.contains(last)) << last.y() << " in " << sub.y() << "+" << sub.height();
    f.hoverTo(f.at(last));
    f.tapAt(f.at(last));
    EXPECT_EQ(log, QStringList{QString::fromUtf8("自选分组10")});
  }
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

TEST(MenuDialogContainer, APrimaryClickOpensTheMenuUnderTheTriggerWithChecksAndARightClickDoesNothing) {
  MenuFixture f;
  QStringList log;
  auto* look = new QWidget;
  look->setFixedSize(60, 24);
  DTMenuItem a = entry(QStringLiteral("Light"));
  a.isSelect = true;
  auto* trigger = new MenuDialogContainer(look, {a, entry(QStringLiteral("Dark"))}, {}, f.page);
  trigger->move(200, 50);
  trigger->show();
  f.click(QPoint(210, 60), Qt::RightButton);
  EXPECT_EQ(f.dialog(), nullptr);
  f.click(QPoint(210, 60));
  DTMenuDialog* d = f.dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mapTo(&f.host, QPoint(0, 0)), QPoint(200, 74));
  EXPECT_TRUE(d->config().isItemSelectEnable());
  EXPECT_TRUE(d->config().items()[0].checkColumn);
}

// Painted rows: the panel in both themes, with the pointer on a sub-entry of
// the second entry (which stays highlighted) and a check mark on the first.
class DTMenuRender : public testing::Test {
protected:
  void SetUp() override {
    theme::AppTheme::Options o;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
    state::ProviderScope::of(&root).provide(appTheme.get());
  }

  // Entries "Light" (checked), "Watch" (a sub-panel of three, the first
  // checked with a divider after it) and "Plain", ten pixels a character:
  // main panel 122 × 104 at the left, sub-panel 82 × 112 beside it.
  DTMenuDialog* open() {
    std::vector<DTMenuItem> items(3);
    items[0].title = QStringLiteral("Light");
    items[0].isSelect = true;
    items[1].title = QStringLiteral("Watch");
    items[1].isSubItemSelectEnable = true;
    items[1].subItems = std::vector<DTMenuSubItem>(3);
    for (int i = 0; i < 3; ++i) (*items[1].subItems)[i].title = QStringLiteral("G%1").arg(i + 1);
    (*items[1].subItems)[0].isSelect = true;
    (*items[1].subItems)[0].dividerBottom = true;
    items[2].title = QStringLiteral("Plain");
    const TitleWidth tenPerChar = [](const QString& title, bool) { return title.size() * 10.0; };
    return new DTMenuDialog(DTMenuConfig(std::move(items), {true, false, true, 0}, tenPerChar), {}, &root);
  }

  static void moveTo(QWidget* w, QPointF at) {
    test::sendMouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    OverlayFixture::flush();  // the sub-panel follows after the frame
  }

  static QImage render(QWidget* w) {
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Without the window background: the menu paints only its panels.
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }

  // `over` painted on `under`, both opaque underneath.
  static QColor blend(const QColor& over, const QColor& under) {
    const qreal a = over.alphaF();
    const auto mix = [a](qreal o, qreal u) { return o * a + u * (1 - a); };
    return QColor::fromRgbF(float(mix(over.redF(), under.redF())), float(mix(over.greenF(), under.greenF())),
                            float(mix(over.blueF(), under.blueF())));
  }

  static bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
  }

  // Pixels of `box` that differ from `background`.
  static int inkIn(const QImage& image, const QRect& box, const QColor& background) {
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) ink += near(image.pixelColor(x, y), background) ? 0 : 1;
    }
    return ink;
  }

  QWidget root;
  std::unique_ptr<theme::AppTheme> appTheme;
};

TEST_F(DTMenuRender, PanelHoverCheckAndDividerTakeTheThemesColours) {
  DTMenuDialog* d = open();
  moveTo(d, d->entryRect(1).center());
  moveTo(d, d->subEntryRect(1, 1).center());
  ASSERT_TRUE(d->subPanelShown());
  ASSERT_EQ(d->hitTest(d->subEntryRect(1, 1).center()), (DTMenuHit{DTMenuHit::Part::subEntry, 1, 1}));

  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    const theme::CustomColor& c = appTheme->color();
    const QColor lit = blend(appTheme->styles().menu.itemBgOver, c.panelBackground);
    const QImage image = render(d);
    const char* name = type->isLight() ? "light" : "dark";

    EXPECT_TRUE(near(image.pixelColor(60, 2), c.panelBackground)) << name << ": main panel";
    EXPECT_TRUE(near(image.pixelColor(160, 1), c.panelBackground)) << name << ": sub-panel";
    EXPECT_TRUE(near(image.pixelColor(8, 52), lit)) << name << ": the entry of the open sub-panel";
    EXPECT_TRUE(near(image.pixelColor(190, 60), lit)) << name << ": the sub-entry under the pointer";
    EXPECT_TRUE(near(image.pixelColor(8, 84), c.panelBackground)) << name << ": an entry not hovered";
    // Check marks where selected; the unchecked check column stays blank.
    EXPECT_GT(inkIn(image, QRect(12, 13, 14, 14), c.panelBackground), 10) << name << ": entry check";
    EXPECT_GT(inkIn(image, QRect(140, 13, 14, 14), c.panelBackground), 10) << name << ": sub-entry check";
    EXPECT_EQ(inkIn(image, QRect(12, 77, 14, 14), c.panelBackground), 0) << name << ": no check";
    // The divider line halfway through its room, indented from the panel's sides.
    EXPECT_GE(inkIn(image, QRect(140, 39, 40, 2), c.panelBackground), 40) << name << ": divider";
    EXPECT_EQ(inkIn(image, QRect(124, 39, 12, 2), c.panelBackground), 0) << name << ": divider indent";
    EXPECT_EQ(inkIn(image, QRect(140, 37, 40, 1), c.panelBackground), 0) << name << ": divider room";
  }
}

// Titles measured to a fraction of a pixel: a row as wide as the measure
// rounded to the nearest pixel would cut a title whose fraction is below a
// half to "…".
TEST_F(DTMenuRender, TheWidestSubEntryShowsItsWholeTitle) {
  const TitleWidth measure = defaultTitleWidth();
  QString title;
  for (const char* candidate : {"Holdings", "Fund sell", "Add to watchlist", "Watchlist group", "Asset detail"}) {
    const qreal width = measure(QString::fromUtf8(candidate), true);
    if (width - std::floor(width) > 0 && width - std::floor(width) < 0.5) {
      title = QString::fromUtf8(candidate);
      break;
    }
  }
  ASSERT_FALSE(title.isEmpty()) << "no title with a fraction below a half in this font";

  std::vector<DTMenuItem> items(1);
  items[0].title = QStringLiteral("Watch");
  items[0].subItems = std::vector<DTMenuSubItem>(2);
  (*items[0].subItems)[0].title = QStringLiteral("G1");
  (*items[0].subItems)[1].title = title;
  auto* d = new DTMenuDialog(DTMenuConfig(std::move(items)), {}, &root);
  moveTo(d, d->entryRect(0).center());
  ASSERT_TRUE(d->subPanelShown());
  const QImage shown = render(d);

  // The same picture with the whole title painted over the row's title space.
  const theme::MenuStyle& st = appTheme->styles().menu;
  const QRectF row = d->subEntryRect(0, 1);
  const QRectF titleSpace = row.adjusted(st.subEntry.padding + st.subEntry.titleGap, 0, -st.subEntry.padding, 0);
  QImage whole = shown.copy();
  QPainter p(&whole);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(titleSpace, st.panelBg);
  p.setFont(st.subEntry.title.font());
  p.setPen(st.itemFg);
  p.drawText(titleSpace, Qt::AlignLeft | Qt::AlignVCenter, title);
  p.end();
  EXPECT_EQ(shown, whole) << title.toStdString() << " is cut short";
}

}  // namespace
}  // namespace qorvi::menu
