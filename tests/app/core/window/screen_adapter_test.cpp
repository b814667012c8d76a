// The screen adapter follows its window's width, not the widget it sits on,
// and notifies only when the width scale changes.
#include "app/core/window/screen_adapter.h"
#include "state/provider_scope.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

TEST(ScreenAdapter, ScalesByTheWindowWidthAndNotifiesOnWidthChangesOnly) {
  QWidget window;
  window.resize(1440, 860);
  auto* layout = new QVBoxLayout(&window);
  auto* root = new QWidget;
  layout->addWidget(root);
  auto* adapter = new ScreenAdapter(root);
  state::ProviderScope::of(root).provide<ScreenAdapter>(adapter);
  auto* page = new QWidget(root);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  EXPECT_EQ(ScreenAdapter::of(page), adapter);
  EXPECT_DOUBLE_EQ(adapter->scaleWidth(), 1.0);
  EXPECT_DOUBLE_EQ(adapter->sp(14), 14.0);

  int notified = 0;
  adapter->listen(page, [&] { ++notified; });
  window.resize(720, 860);
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(adapter->scaleWidth(), 0.5);
  EXPECT_DOUBLE_EQ(adapter->sp(14), 7.0);
  EXPECT_DOUBLE_EQ(adapter->setWidth(200), 100.0);
  EXPECT_EQ(notified, 1);

  // A height change alone rebuilds nothing.
  window.resize(720, 430);
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(adapter->scaleHeight(), 0.5);
  EXPECT_EQ(notified, 1);
}

TEST(ScreenAdapter, AWidgetWithoutAnAdapterAboveFindsNone) {
  QWidget lone;
  EXPECT_EQ(ScreenAdapter::of(&lone), nullptr);
}

}  // namespace
}  // namespace qorvi::core
