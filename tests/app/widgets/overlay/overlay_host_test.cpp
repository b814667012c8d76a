// The host's layers, entries that outlive or precede their host, and the
// registry a theme change clears.
#include "app/widgets/overlay/overlay_entry_manager.h"
#include "overlay_fixture.h"

#include <gtest/gtest.h>

namespace qorvi::overlay::test {
namespace {

OverlayEntryPtr labelled(const QString& name, bool fills = true) {
  return OverlayEntry::create(
      [name](OverlayEntry&, QWidget* parent) {
        auto* w = new QWidget(parent);
        w->setObjectName(name);
        if (!name.isEmpty()) w->resize(30, 30);
        return w;
      },
      fills);
}

TEST(OverlayHost, LayersStackAboveThePageInLayerThenInsertionOrder) {
  OverlayFixture f;
  auto toast = labelled(QStringLiteral("toast"));
  auto first = labelled(QStringLiteral("first"));
  auto second = labelled(QStringLiteral("second"));
  f.host.insert(toast, OverlayLayer::toast);
  f.host.insert(first);
  f.host.insert(second);
  // A later popover still lies under the toast layer.
  EXPECT_EQ(f.widgetAt(QPoint(5, 5))->objectName(), QStringLiteral("toast"));
  toast->remove();
  EXPECT_EQ(f.widgetAt(QPoint(5, 5))->objectName(), QStringLiteral("second"));
  EXPECT_EQ(f.host.entries(OverlayLayer::popover), (std::vector<OverlayEntryPtr>{first, second}));
  EXPECT_EQ(first->widget()->geometry(), f.host.rect());

  f.host.resize(640, 480);
  EXPECT_EQ(first->widget()->geometry(), QRect(0, 0, 640, 480));
  EXPECT_EQ(f.page->geometry(), QRect(0, 0, 640, 480));
}

TEST(OverlayHost, AnEntryThatKeepsItsOwnGeometryLetsThePointerReachThePageElsewhere) {
  OverlayFixture f;
  auto toast = labelled(QStringLiteral("toast"), false);
  f.host.insert(toast, OverlayLayer::toast);
  toast->widget()->move(100, 100);
  EXPECT_EQ(f.widgetAt(QPoint(110, 110))->objectName(), QStringLiteral("toast"));
  EXPECT_EQ(f.widgetAt(QPoint(5, 5)), f.page);
}

TEST(OverlayHost, RemovingTwiceOrAfterTheHostWentDoesNothingAndResizesAskEntriesToRebuild) {
  auto entry = labelled(QStringLiteral("a"));
  int rebuilds = 0;
  int removed = 0;
  QObject::connect(entry.get(), &OverlayEntry::needsBuild, [&] { ++rebuilds; });
  QObject::connect(entry.get(), &OverlayEntry::removed, [&] { ++removed; });
  {
    OverlayFixture f;
    f.host.insert(entry);
    EXPECT_TRUE(entry->mounted());
    EXPECT_EQ(entry->host(), &f.host);
    f.host.insert(entry);  // already in: stays once
    EXPECT_EQ(f.host.entryCount(), 1u);
    f.host.resize(500, 400);
    EXPECT_GE(rebuilds, 1);
  }
  EXPECT_FALSE(entry->mounted());
  EXPECT_EQ(removed, 1);
  entry->remove();
  entry->markNeedsBuild();
  EXPECT_EQ(removed, 1);
}

TEST(OverlayHost, RootOfFindsTheOutermostHostOrTheOneTheWindowHolds) {
  OverlayFixture f;
  auto* inner = new OverlayHost;
  auto* deep = new QWidget(inner);
  f.page->setLayout(nullptr);
  inner->setParent(f.page);
  EXPECT_EQ(OverlayHost::of(deep), inner);
  EXPECT_EQ(OverlayHost::rootOf(deep), &f.host);

  QWidget window;
  auto* titleRow = new QWidget(&window);
  auto* windowHost = new OverlayHost(&window);
  EXPECT_EQ(OverlayHost::rootOf(titleRow), windowHost);
  QWidget bare;
  EXPECT_EQ(OverlayHost::rootOf(&bare), nullptr);
}

TEST(OverlayEntryManager, DismissAllRemovesShownEntriesWithoutTouchingTheRestAndForgetsAll) {
  OverlayFixture f;
  auto& manager = OverlayEntryManager::instance();
  manager.dismissAll();
  auto shown = labelled(QStringLiteral("shown"));
  auto other = labelled(QStringLiteral("other"));
  manager.addEntry(shown);
  manager.addEntry(shown);
  f.host.insert(shown);
  f.host.insert(other);
  EXPECT_EQ(manager.entries().size(), 1u);
  manager.dismissAll();
  EXPECT_FALSE(shown->mounted());
  EXPECT_TRUE(other->mounted());
  EXPECT_TRUE(manager.entries().empty());
}

}  // namespace
}  // namespace qorvi::overlay::test
