// The window's one popover slot: replacement order, the side-bar change, and
// a window without an overlay.
#include "overlay_fixture.h"
#include "streams/publish_subject.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace qorvi::overlay::test {
namespace {

OverlayEntryPtr plain() {
  return OverlayEntry::create([](OverlayEntry&, QWidget* parent) { return new QWidget(parent); });
}

// The side bar as the application's root hands it to the slot.
streams::PublishSubject<QString>& sideBar() {
  static streams::PublishSubject<QString> subject;
  static const bool installed = [] {
    PopoverOverlayUtil::setSideBarChanges([](std::function<void()> onChange) {
      return subject.listen([onChange = std::move(onChange)](const QString&) { onChange(); });
    });
    return true;
  }();
  (void)installed;
  return subject;
}

void switchSideBar(const QString& key) { sideBar().add(key); }

TEST(PopoverOverlayUtil, ASecondPopoverRunsTheFirstOnesDismissBeforeItIsShown) {
  OverlayFixture f;
  QStringList log;
  auto first = plain();
  auto second = plain();
  ASSERT_TRUE(PopoverOverlayUtil::showPopoverOverlay(f.page, first, [&] {
    log << QStringLiteral("first dismissed, first shown %1, second shown %2")
               .arg(first->mounted())
               .arg(second->mounted());
  }));
  EXPECT_TRUE(first->mounted());
  PopoverOverlayUtil::showPopoverOverlay(f.page, second, [&] { log << QStringLiteral("second dismissed"); });
  EXPECT_EQ(log, QStringList{QStringLiteral("first dismissed, first shown 1, second shown 0")});
  EXPECT_FALSE(first->mounted());
  EXPECT_TRUE(second->mounted());
  EXPECT_EQ(PopoverOverlayUtil::currentEntry(), second);

  PopoverOverlayUtil::dismissPopoverOverlay();
  PopoverOverlayUtil::dismissPopoverOverlay();  // nothing left: nothing runs
  EXPECT_EQ(log.size(), 2);
  EXPECT_FALSE(second->mounted());
  EXPECT_EQ(PopoverOverlayUtil::currentEntry(), nullptr);
}

TEST(PopoverOverlayUtil, TheFirstSideBarChangeClosesThePopoverAndLaterOnesDoNothing) {
  OverlayFixture f;
  switchSideBar(QStringLiteral("asset"));
  int dismissed = 0;
  auto entry = plain();
  PopoverOverlayUtil::showPopoverOverlay(f.page, entry, [&] { ++dismissed; });
  EXPECT_TRUE(PopoverOverlayUtil::listensToSideBar());
  switchSideBar(QStringLiteral("market"));
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(entry->mounted());
  EXPECT_FALSE(PopoverOverlayUtil::listensToSideBar());
  switchSideBar(QStringLiteral("trade"));
  EXPECT_EQ(dismissed, 1);

  // Showing again listens again.
  auto next = plain();
  PopoverOverlayUtil::showPopoverOverlay(f.page, next, [&] { ++dismissed; });
  switchSideBar(QStringLiteral("home"));
  EXPECT_EQ(dismissed, 2);
}

TEST(PopoverOverlayUtil, AnEntryRemovedByOtherMeansStillHasItsDismissRunWhenTheSlotMovesOn) {
  OverlayFixture f;
  int dismissed = 0;
  auto entry = plain();
  PopoverOverlayUtil::showPopoverOverlay(f.page, entry, [&] { ++dismissed; });
  entry->remove();
  EXPECT_EQ(PopoverOverlayUtil::currentEntry(), entry);
  PopoverOverlayUtil::showPopoverOverlay(f.page, plain());
  EXPECT_EQ(dismissed, 1);
}

TEST(PopoverOverlayUtil, AWidgetOutsideAnyOverlayShowsNothingButStillClosesTheCurrentOne) {
  OverlayFixture f;
  int dismissed = 0;
  PopoverOverlayUtil::showPopoverOverlay(f.page, plain(), [&] { ++dismissed; });
  QWidget stray;
  auto entry = plain();
  EXPECT_FALSE(PopoverOverlayUtil::showPopoverOverlay(&stray, entry));
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(entry->mounted());
  EXPECT_EQ(PopoverOverlayUtil::currentEntry(), nullptr);
}

}  // namespace
}  // namespace qorvi::overlay::test
