#include "live_data/live_scope.h"

#include "live_data/live_view_owner.h"
#include "support/test_support.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::live_data {
namespace {

class HotKeysVM final : public BaseLiveViewModel {
public:
  LiveData<QString> search{QString("Ctrl+K")};
  LiveData<QString> lock{QString("Ctrl+L")};
};

LiveData<int> g_outside;  // made by nobody's view model

struct Page {
  std::unique_ptr<LiveViewOwner<HotKeysVM>> owner;
  LiveScope<HotKeysVM>* scope = nullptr;
  int builds = 0;
  QString shown;

  explicit Page(bool readLock = false) {
    owner = std::make_unique<LiveViewOwner<HotKeysVM>>(
        [] { return std::make_unique<HotKeysVM>(); },
        [this, readLock](QWidget& context, HotKeysVM&) {
          scope = new LiveScope<HotKeysVM>(
              [this, readLock](QWidget&, HotKeysVM* vm) -> QWidget* {
                ++builds;
                shown = vm->search.valueOr("");
                if (readLock && builds == 1) (void)vm->lock.value();
                (void)g_outside.value();
                return new QLabel(shown);
              },
              &context);
          return scope;
        });
  }
  HotKeysVM& vm() { return owner->vm(); }
};

TEST(LiveScope, RebuildsOnceOnTheNextTurnAfterAValueItReadChanges) {
  Page page;
  EXPECT_EQ(page.builds, 1);
  EXPECT_EQ(page.shown, "Ctrl+K");

  page.vm().search = "Ctrl+F";
  page.vm().search = "Ctrl+G";
  EXPECT_EQ(page.builds, 1);  // never synchronously
  EXPECT_TRUE(page.scope->isRebuildScheduled());
  ASSERT_TRUE(test::waitUntil([&] { return page.builds == 2; }));
  test::drainEvents();
  EXPECT_EQ(page.builds, 2);
  EXPECT_EQ(page.shown, "Ctrl+G");
  EXPECT_EQ(page.vm().search.listenerCount(), 1u);  // subscribed once, not once per build

  page.vm().lock = "Ctrl+Shift+L";  // never read
  g_outside = 5;                    // read, but owned by nobody: not tracked
  test::drainEvents();
  EXPECT_EQ(page.builds, 2);
}

TEST(LiveScope, KeepsListeningToAValueReadInAnEarlierBuild) {
  Page page(true);
  page.vm().search = "A";
  ASSERT_TRUE(test::waitUntil([&] { return page.builds == 2; }));
  page.vm().lock = "B";  // the second build did not read it
  ASSERT_TRUE(test::waitUntil([&] { return page.builds == 3; }));
}

TEST(LiveScope, OwnerGoingDisposesEveryValueAndUnhooksTheScopes) {
  Page page;
  HotKeysVM* vm = &page.vm();
  EXPECT_EQ(vm->ownerWidget(), page.owner.get());
  EXPECT_EQ(page.owner->manager().size(), 2u);
  LiveData<QString>& search = vm->search;
  EXPECT_EQ(search.listenerCount(), 1u);
  delete page.scope;
  EXPECT_EQ(search.listenerCount(), 0u);

  // Values it owns beside its members are disposed with it and ignore writes.
  auto* other = new LiveViewOwner<HotKeysVM>([] { return std::make_unique<HotKeysVM>(); }, nullptr);
  LiveData<int> first, second;
  first.setOwner(&other->vm());
  second.setOwner(&other->vm());
  EXPECT_EQ(other->vm().ownedCount(), 4u);
  delete other;
  EXPECT_TRUE(first.isDisposed());
  EXPECT_TRUE(second.isDisposed());
  first = 1;
  EXPECT_FALSE(first.value().has_value());
  EXPECT_EQ(first.owner(), nullptr);
}

TEST(LiveScope, WithoutAViewModelAboveTheBuilderGetsNullAndNothingIsTracked) {
  QWidget root;
  HotKeysVM* seen = reinterpret_cast<HotKeysVM*>(1);
  auto* scope = new LiveScope<HotKeysVM>(
      [&](QWidget&, HotKeysVM* vm) -> QWidget* {
        seen = vm;
        return nullptr;
      },
      &root);
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(scope->trackedCount(), 0u);
}

class OtherVM final : public BaseLiveViewModel {
public:
  LiveData<int> count{0};
};

TEST(LiveScope, FindsTheNearestOwnerOfItsTypeAndNestedScopesTrackApart) {
  int outerBuilds = 0, innerBuilds = 0;
  LiveViewOwner<OtherVM>* inner = nullptr;
  auto outer = std::make_unique<LiveViewOwner<HotKeysVM>>(
      [] { return std::make_unique<HotKeysVM>(); },
      [&](QWidget& context, HotKeysVM&) {
        return new LiveScope<HotKeysVM>(
            [&](QWidget& scopeContext, HotKeysVM* hot) -> QWidget* {
              ++outerBuilds;
              auto* box = new QWidget(&scopeContext);
              // An owner of another type and a scope of it, made inside this build.
              inner = new LiveViewOwner<OtherVM>(
                  [] { return std::make_unique<OtherVM>(); },
                  [&](QWidget& c, OtherVM&) {
                    return new LiveScope<OtherVM>(
                        [&](QWidget& sc, OtherVM* other) -> QWidget* {
                          ++innerBuilds;
                          EXPECT_NE(vm<HotKeysVM>(&sc), nullptr);  // the outer one, through the inner owner
                          (void)other->count.value();
                          return nullptr;
                        },
                        &c);
                  },
                  box);
              (void)hot->search.value();  // read after the nested build: still tracked here
              return box;
            },
            &context);
      });
  HotKeysVM& hot = outer->vm();
  EXPECT_EQ(hot.search.listenerCount(), 1u);
  EXPECT_EQ(inner->vm().count.listenerCount(), 1u);

  inner->vm().count = 1;
  ASSERT_TRUE(test::waitUntil([&] { return innerBuilds == 2; }));
  test::drainEvents();
  EXPECT_EQ(outerBuilds, 1);
  hot.search = "X";
  ASSERT_TRUE(test::waitUntil([&] { return outerBuilds == 2; }));
}

}  // namespace
}  // namespace qorvi::live_data
