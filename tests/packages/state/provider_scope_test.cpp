#include "state/provider_scope.h"

#include "state/change_notifier.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace qorvi::state {
namespace {

struct Account {
  std::string number;
};

class Session final : public ChangeNotifier {};

struct WatchGroupTag {
  int id = 0;
};
struct SceneTag {
  int id = 0;
};

// window
// ├── left (scope: Account "L")
// │   └── leftChild
// └── right
//     └── rightChild
struct Tree {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QWidget* left = new QWidget(window.get());
  QWidget* leftChild = new QWidget(left);
  QWidget* right = new QWidget(window.get());
  QWidget* rightChild = new QWidget(right);
};

TEST(ProviderScope, NearestScopeWinsThenRoot) {
  Tree t;
  ProviderScope::of(t.window.get()).provide(std::make_shared<Account>(Account{"W"}));
  ProviderScope::of(t.left).provide(std::make_shared<Account>(Account{"L"}));

  EXPECT_EQ(read<Account>(t.leftChild).number, "L");
  EXPECT_EQ(read<Account>(t.left).number, "L");
  EXPECT_EQ(read<Account>(t.rightChild).number, "W");
  EXPECT_EQ(&ProviderScope::of(t.left), ProviderScope::attachedTo(t.left));

  auto rootAccount = std::make_shared<Account>(Account{"root"});
  ProviderScope::root().provide(rootAccount);
  QWidget loose;
  EXPECT_EQ(read<Account>(&loose).number, "root");
  EXPECT_EQ(read<Account>(t.rightChild).number, "W");
  ProviderScope::root().remove<Account>();
  EXPECT_EQ(maybeRead<Account>(&loose), nullptr);
}

TEST(ProviderScope, MissingTypeIsAClearError) {
  Tree t;
  ProviderScope::of(t.left).provide(std::make_shared<Account>());
  EXPECT_EQ(maybeRead<Session>(t.leftChild), nullptr);
  try {
    (void)read<Session>(t.leftChild);
    FAIL() << "read of a type nobody offers must throw";
  } catch (const ProviderNotFound& e) {
    EXPECT_NE(e.typeName().find("Session"), std::string::npos) << e.typeName();
    EXPECT_NE(std::string(e.what()).find("Session"), std::string::npos);
  }
}

TEST(ProviderScope, ReplacingAndWithdrawingAnOffer) {
  Tree t;
  auto& scope = ProviderScope::of(t.left);
  scope.provide(std::make_shared<Account>(Account{"1"}));
  scope.provide(std::make_shared<Account>(Account{"2"}));
  EXPECT_EQ(read<Account>(t.leftChild).number, "2");
  scope.provide(std::shared_ptr<Account>());
  EXPECT_FALSE(scope.offers<Account>());
  EXPECT_EQ(maybeRead<Account>(t.leftChild), nullptr);
}

TEST(ProviderScope, OwnedValuesDieWithTheWidgetAndDeadLentObjectsAreNotOffered) {
  std::weak_ptr<Session> owned;
  {
    Tree t;
    auto session = std::make_shared<Session>();
    owned = session;
    ProviderScope::of(t.window.get()).provide(std::move(session));
    EXPECT_FALSE(owned.expired());
  }
  EXPECT_TRUE(owned.expired());

  Tree t;
  Session outer;
  ProviderScope::of(t.window.get()).provide(&outer);
  auto inner = std::make_unique<Session>();
  ProviderScope::of(t.left).provide(inner.get());
  EXPECT_EQ(&read<Session>(t.leftChild), inner.get());
  inner.reset();
  EXPECT_EQ(&read<Session>(t.leftChild), &outer);
}

TEST(ProviderScope, ReparentedWidgetReadsItsNewAncestors) {
  Tree t;
  ProviderScope::of(t.left).provide(std::make_shared<Account>(Account{"L"}));
  ProviderScope::of(t.right).provide(std::make_shared<Account>(Account{"R"}));
  EXPECT_EQ(read<Account>(t.leftChild).number, "L");
  t.leftChild->setParent(t.right);
  EXPECT_EQ(read<Account>(t.leftChild).number, "R");

  // A scope goes with its widget, and lookups from survivors skip it.
  delete t.right;
  EXPECT_EQ(maybeRead<Account>(t.left), &read<Account>(t.left));
  EXPECT_EQ(ProviderScope::attachedTo(t.left)->widget(), t.left);
}

TEST(EnvironmentValue, NearestCarriedValueWithRootDefault) {
  Tree t;
  ProviderScope::root().setEnvironment(WatchGroupTag{0});
  ProviderScope::of(t.left).setEnvironment(WatchGroupTag{7});
  ProviderScope::of(t.leftChild).setEnvironment(WatchGroupTag{8}).setEnvironment(SceneTag{3});

  EXPECT_EQ(environment<WatchGroupTag>(t.leftChild)->id, 8);
  EXPECT_EQ(environment<WatchGroupTag>(t.left)->id, 7);
  EXPECT_EQ(environment<WatchGroupTag>(t.rightChild)->id, 0);  // root default
  EXPECT_EQ(environment<SceneTag>(t.leftChild)->id, 3);
  EXPECT_EQ(environment<SceneTag>(t.left), nullptr);
  EXPECT_EQ(environmentOr(t.left, SceneTag{-1}).id, -1);
  // Carried values do not stand in for a provider of the same type.
  EXPECT_EQ(maybeRead<WatchGroupTag>(t.leftChild), nullptr);

  ProviderScope::root().remove<EnvironmentValue<WatchGroupTag>>();
  EXPECT_EQ(environment<WatchGroupTag>(t.rightChild), nullptr);
}

}  // namespace
}  // namespace qorvi::state
