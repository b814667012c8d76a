#include "app/module/main/pages/desktop_main_layout/desktop_main_layout.h"

#include "app/widgets/focus/focus_area.h"
#include "app/module/main/pages/desktop_main_layout/indexed_stack_body.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/stack/indexed_stacks.h"
#include "app/widgets/status/status_placeholder.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::module::main {
namespace {

using main_layout::MainLayoutNavigator;

// A page that counts how often it was built and holds a field and a scroll.
QHash<QString, int>& builds() {
  static QHash<QString, int> counts;
  return counts;
}

QWidget* probePage(const QString& key) {
  ++builds()[key];
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("probe_") + key);
  auto* layout = new QVBoxLayout(page);
  auto* field = new QLineEdit(page);
  field->setObjectName(QStringLiteral("field"));
  auto* scroll = new QScrollArea(page);
  scroll->setObjectName(QStringLiteral("scroll"));
  auto* tall = new QWidget;
  tall->setMinimumSize(100, 3000);
  scroll->setWidget(tall);
  layout->addWidget(field);
  layout->addWidget(scroll, 1);
  return page;
}

class IndexedStackBodyTest : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    builds().clear();
    for (const QString& key : {QStringLiteral("asset"), QStringLiteral("market"), QStringLiteral("trade")}) {
      IndexedStackBody::registerPage(key, [key] { return probePage(key); });
    }
    nav = std::make_unique<MainLayoutNavigator>();
    body = std::make_unique<IndexedStackBody>(*nav, new QWidget);
    body->resize(800, 600);
    body->show();
  }
  void TearDown() override {
    body.reset();
    for (const QString& key : MainLayoutNavigator::kBarKeys) IndexedStackBody::unregisterPage(key);
  }

  [[nodiscard]] bool shows(const QString& key) const {
    QWidget* page = body->builtPage(key);
    return page && page->isVisible();
  }

  std::unique_ptr<MainLayoutNavigator> nav;
  std::unique_ptr<IndexedStackBody> body;
};

TEST_F(IndexedStackBodyTest, OnlyTheActivePageIsBuiltAndEachPageOnceKeepingItsState) {
  EXPECT_EQ(builds(), (QHash<QString, int>{{QStringLiteral("asset"), 1}}));
  EXPECT_TRUE(shows(QStringLiteral("asset")));

  auto* field = body->builtPage(QStringLiteral("asset"))->findChild<QLineEdit*>(QStringLiteral("field"));
  auto* scroll = body->builtPage(QStringLiteral("asset"))->findChild<QScrollArea*>(QStringLiteral("scroll"));
  field->setText(QStringLiteral("typed"));
  scroll->verticalScrollBar()->setValue(700);

  nav->setActiveBarKey(QStringLiteral("market"));
  EXPECT_TRUE(shows(QStringLiteral("market")));
  EXPECT_FALSE(shows(QStringLiteral("asset")));
  nav->setActiveBarKey(QStringLiteral("asset"));
  nav->setActiveBarKey(QStringLiteral("market"));
  nav->setActiveBarKey(QStringLiteral("asset"));
  EXPECT_EQ(builds().value(QStringLiteral("market")), 1);
  EXPECT_EQ(builds().value(QStringLiteral("asset")), 1);
  EXPECT_EQ(field->text(), QStringLiteral("typed"));
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 700);
}

TEST_F(IndexedStackBodyTest, AKeyWithoutAPageShowsThePlaceholderAndAnUnknownKeyShowsNothing) {
  nav->setActiveBarKey(QStringLiteral("info"));
  EXPECT_NE(qobject_cast<ui::StatusPlaceholder*>(body->builtPage(QStringLiteral("info"))), nullptr);
  EXPECT_EQ(qobject_cast<ui::StatusPlaceholder*>(body->builtPage(QStringLiteral("info")))->type(),
            ui::StatusPlaceholderType::comingSoon);

  nav->setActiveBarKey(QStringLiteral("zzz"));
  EXPECT_EQ(body->stack().index(), -1);
  for (const QString& key : MainLayoutNavigator::kBarKeys) EXPECT_FALSE(shows(key)) << key.toStdString();
  nav->setActiveBarKey(QStringLiteral("asset"));
  EXPECT_TRUE(shows(QStringLiteral("asset")));
  EXPECT_EQ(builds().value(QStringLiteral("asset")), 1);
}

TEST_F(IndexedStackBodyTest, ASharedKeySwitchesThePageAndAWrongOrMissingValueChangesNothing) {
  int notified = 0;
  nav->listen(body.get(), [&] { ++notified; });
  nav->applySharedData(Json({{"activeBarKey", "trade"}}));
  EXPECT_TRUE(shows(QStringLiteral("trade")));
  EXPECT_EQ(notified, 1);  // the sharing machinery's one notification, nothing shared back by the navigator

  for (const Json& data : {Json({{"activeBarKey", nullptr}}), Json::object(), Json({{"activeBarKey", 7}})}) {
    nav->applySharedData(data);
    EXPECT_EQ(nav->activeBarKey(), QStringLiteral("trade")) << data.dump();
    EXPECT_TRUE(shows(QStringLiteral("trade")));
  }
}

// --- layout and chrome

struct ChromeCalls {
  int dragging = 0, toggled = 0, minimized = 0, closed = 0;
  QStringList resized;

  WindowChrome chrome() {
    WindowChrome c;
    c.startDragging = [this] { ++dragging; };
    c.toggleMaximized = [this] { ++toggled; };
    c.minimize = [this] { ++minimized; };
    c.close = [this] { ++closed; };
    c.startResizing = [this](const QString& edge) { resized << edge; };
    return c;
  }
};

class DesktopMainLayoutTest : public testing::Test {
protected:
  void SetUp() override {
    titleBar = new QWidget;
    sideBar = new QWidget;
    body = new QWidget;
    bottomBar = new QWidget;
    pageField = new QLineEdit(body);
    barField = new QLineEdit(bottomBar);
    barField->move(200, 5);
    layout = std::make_unique<DesktopMainLayout>(titleBar, sideBar, body, bottomBar, calls.chrome());
    layout->resize(1200, 800);
    layout->show();
    QApplication::processEvents();
  }

  ChromeCalls calls;
  QWidget *titleBar, *sideBar, *body, *bottomBar;
  QLineEdit *pageField, *barField;
  std::unique_ptr<DesktopMainLayout> layout;
};

TEST_F(DesktopMainLayoutTest, StripsHaveTheirSizesInsideTheBorder) {
  EXPECT_EQ(layout->titleStrip()->geometry(), QRect(1, 1, 1198, 40));
  EXPECT_EQ(sideBar->parentWidget()->parentWidget()->width(), 60);
  EXPECT_EQ(bottomBar->parentWidget()->parentWidget()->height(), 32);
  // The title bar's content starts where the search box's place ends.
  EXPECT_EQ(titleBar->mapTo(layout.get(), QPoint(0, 0)).x(), 1 + 77 + 284);
}

TEST_F(DesktopMainLayoutTest, TheStripDragsOnlyOnAMoveAndADoubleClickTogglesMaximized) {
  QWidget* strip = layout->titleStrip();
  const QPoint free(100, 20);  // the search box's place: drag area
  QTest::mousePress(strip, Qt::LeftButton, {}, free);
  QTest::mouseRelease(strip, Qt::LeftButton, {}, free);
  EXPECT_EQ(calls.dragging, 0);
  QTest::mouseDClick(strip, Qt::LeftButton, {}, free);
  EXPECT_EQ(calls.toggled, 1);

  QTest::mousePress(strip, Qt::LeftButton, {}, free);
  QMouseEvent move(QEvent::MouseMove, QPointF(free + QPoint(30, 0)), strip->mapToGlobal(QPointF(free + QPoint(30, 0))),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(strip, &move);
  EXPECT_EQ(calls.dragging, 1);
}

TEST_F(DesktopMainLayoutTest, WindowButtonsAndBorderGripsCallTheFrame) {
  WindowButtons* buttons = layout->windowButtons();
  using B = WindowButtons::Button;
  QTest::mouseClick(buttons, Qt::LeftButton, {}, buttons->buttonRect(B::close).center());
  QTest::mouseClick(buttons, Qt::LeftButton, {}, buttons->buttonRect(B::minimize).center());
  QTest::mouseClick(buttons, Qt::LeftButton, {}, buttons->buttonRect(B::maximize).center());
  EXPECT_EQ(calls.closed, 1);
  EXPECT_EQ(calls.minimized, 1);
  EXPECT_EQ(calls.toggled, 1);

  // The border and the 4 pixels inside it resize, by edge.
  for (auto [point, edge] : {std::pair{QPoint(600, 0), "top"}, std::pair{QPoint(600, 4), "top"},
                             std::pair{QPoint(1199, 400), "right"}, std::pair{QPoint(2, 798), "bottomLeft"}}) {
    QWidget* grip = layout->childAt(point);
    ASSERT_NE(grip, nullptr) << edge;
    QTest::mousePress(grip, Qt::LeftButton, {}, grip->mapFrom(layout.get(), point));
    EXPECT_EQ(calls.resized.last(), QString::fromLatin1(edge));
  }
}

TEST_F(DesktopMainLayoutTest, AClickIntoABarTakesTheFocusUnlessAFieldThereTakesIt) {
  layout->activateWindow();
  pageField->setFocus();
  ASSERT_TRUE(test::waitUntil([&] { return pageField->hasFocus(); }));
  // A press on a bar's empty part moves the focus into the bar.
  QTest::mouseClick(sideBar, Qt::LeftButton, {}, QPoint(30, 300));
  EXPECT_FALSE(pageField->hasFocus());
  EXPECT_TRUE(sideBar->parentWidget()->hasFocus());
  // A press on a field inside a bar leaves the focus in the field.
  QTest::mouseClick(barField, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(barField->hasFocus());
}

TEST(FocusAreaTest, UnhandledKeysReachTheEnclosingHandlerAndTabNeverStopsOnTheArea) {
  QWidget root;
  auto* column = new QVBoxLayout(&root);
  auto* before = new QLineEdit;
  auto* inner = new QWidget;
  inner->setFocusPolicy(Qt::ClickFocus);
  int outerKeys = 0;
  auto* outer = new ui::FocusArea(inner, [&](QKeyEvent*) {
    ++outerKeys;
    return ui::KeyEventResult::handled;
  });
  auto* area = new ui::FocusScopeArea(new QWidget);
  auto* after = new QLineEdit;
  column->addWidget(before);
  column->addWidget(outer);
  column->addWidget(area);
  column->addWidget(after);
  root.show();
  root.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
  EXPECT_EQ(area->focusPolicy(), Qt::ClickFocus);
  before->setFocus();
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_TRUE(after->hasFocus());

  area->setFocus();
  QTest::keyClick(area, Qt::Key_X);
  EXPECT_EQ(outerKeys, 0);  // a sibling, not an enclosing area
  inner->setFocus();
  QTest::keyClick(inner, Qt::Key_X);
  EXPECT_EQ(outerKeys, 1);
}

}  // namespace
}  // namespace qorvi::module::main
