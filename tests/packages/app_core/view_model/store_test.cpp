#include "app_core/view_model/store.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::view_model {
namespace {

class AbcStore final : public Store {
public:
  ValueState<int> a = state(1);
  ValueState<QString> b = state(QString("x"));
  ValueState<QList<int>> c = state<QList<int>>();
};

class AbcViewModel final : public ViewModel<AbcStore> {};

// Values declared on the view model itself.
class CounterViewModel final : public ViewModelNotifier {
public:
  ValueState<int> count = state(0);
  ValueState<std::optional<QString>> label = state<std::optional<QString>>();
};

struct Notifications {
  int count = 0;
  explicit Notifications(state::ChangeNotifier& n) {
    QObject::connect(&n, &state::ChangeNotifier::changed, [this] { ++count; });
  }
};

TEST(Store, KeysFollowOneEngineWideSequenceInDeclarationOrder) {
  AbcStore first;
  AbcStore second;
  const int base = first.keys().first().toInt();
  EXPECT_EQ(first.keys(), (QStringList{QString::number(base), QString::number(base + 1), QString::number(base + 2)}));
  EXPECT_EQ(second.keys(), (QStringList{QString::number(base + 3), QString::number(base + 4), QString::number(base + 5)}));
  EXPECT_EQ(first.a.key(), QString::number(base));
  EXPECT_EQ(first.find(first.b.key()), &first.b);

  // Same values, different keys: never equal.
  EXPECT_FALSE(first == second);
  EXPECT_TRUE(first == first);
  EXPECT_TRUE(first.a == second.a);  // the values themselves are
}

TEST(Store, EmptyStoresAreEqualWithHashZeroAndHashesCombineTheValues) {
  Store x, y;
  EXPECT_TRUE(x == y);
  EXPECT_EQ(x.hashCode(), 0u);
  AbcStore s;
  EXPECT_EQ(s.hashCode(), s.a.hashCode() ^ s.b.hashCode() ^ s.c.hashCode());
  EXPECT_EQ(s.a.hashCode(), std::hash<int>{}(1));
  EXPECT_FALSE(s == x);

  // View models compare by their stores.
  ViewModelNotifier e1, e2;
  EXPECT_TRUE(e1 == e2);
  AbcViewModel v1, v2;
  EXPECT_FALSE(v1 == v2);
  EXPECT_EQ(v1.hashCode(), v1.store().hashCode());
}

TEST(Store, WritingBeforeAViewModelTookTheStoreFailsAndChangesNothing) {
  AbcStore loose;
  EXPECT_THROW(loose.a.setValue(5), NotifierNotInitialised);
  EXPECT_THROW(loose.c.update([](QList<int>& l) { l.push_back(1); }), NotifierNotInitialised);
  EXPECT_EQ(loose.a.value(), 1);
  EXPECT_TRUE(loose.c->isEmpty());
  loose.a.onlyUpdateValue(7);  // silent writes need nobody
  EXPECT_EQ(*loose.a, 7);
}

TEST(ValueState, EveryWriteNotifiesOnceEvenWithTheSameValue) {
  CounterViewModel vm;
  Notifications n(vm);
  vm.count = 0;  // the value it already holds
  EXPECT_EQ(n.count, 1);
  vm.count = vm.count.value() + 1;
  vm.label = QString("a");
  EXPECT_EQ(n.count, 3);
  EXPECT_EQ(*vm.count, 1);
  EXPECT_EQ(vm.label.value(), QString("a"));

  vm.count.onlyUpdateValue(9);
  EXPECT_EQ(vm.count.value(), 9);
  EXPECT_EQ(n.count, 3);
}

TEST(ValueState, AStoreClassNotifiesTheViewModelThatTookIt) {
  AbcViewModel vm;
  Notifications n(vm);
  vm.store().c.update([](QList<int>& rows) { rows.append({1, 2}); });
  vm.store().b = QString("y");
  EXPECT_EQ(n.count, 2);
  EXPECT_EQ(vm.store().c.value(), (QList<int>{1, 2}));
}

TEST(ViewModelNotifier, AfterDisposeWritesStillLandButNobodyHears) {
  CounterViewModel vm;
  Notifications n(vm);
  vm.dispose();
  vm.count = 5;
  vm.notifyListeners();
  EXPECT_EQ(vm.count.value(), 5);
  EXPECT_EQ(n.count, 0);
  EXPECT_TRUE(vm.isDisposed());
}

}  // namespace
}  // namespace qorvi::view_model
