#include "live_data/live_data.h"

#include "live_data/base_live_view_model.h"
#include "live_data/live_data_manager.h"
#include "live_data/live_zone.h"
#include "support/test_support.h"

#include <QUuid>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace qorvi::live_data {
namespace {

void drainEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

struct Level {
  int price = 0;
  bool operator==(const Level&) const = default;
};

TEST(LiveData, NotifiesListenersInOrderOnlyForADifferentValue) {
  LiveData<int> price;
  std::vector<std::string> calls;
  price.addListener([&] { calls.push_back("first"); });
  auto removeSecond = price.addListener([&] { calls.push_back("second"); });
  EXPECT_FALSE(price.value().has_value());

  price = 1;
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  price = 1;  // the same value: nobody hears
  EXPECT_EQ(calls.size(), 2u);
  removeSecond();
  price = std::nullopt;
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FALSE(price.value().has_value());

  LiveData<Level> level(Level{5});
  int heard = 0;
  level.addListener([&] { ++heard; });
  level = Level{5};
  level = Level{6};
  EXPECT_EQ(heard, 1);
}

TEST(LiveData, AListenerChangingTheListenersEndsTheNotificationWithAnError) {
  LiveData<int> price;
  int later = 0;
  price.addListener([&] { price.addListener([] {}); });
  price.addListener([&] { ++later; });
  EXPECT_THROW(price = 2, ConcurrentModificationError);
  EXPECT_EQ(price.value(), 2);  // stored before the listeners ran
  EXPECT_EQ(later, 0);
}

TEST(LiveData, TextFormAndIdentity) {
  LiveData<int> one(1);
  EXPECT_EQ(QUuid::fromString(one.id()).version(), QUuid::Random);
  EXPECT_NE(one.id(), LiveData<int>().id());
  EXPECT_EQ(one.toString(), "LiveData{" + one.id() + ", 1}");
  EXPECT_EQ(LiveData<QString>().toString().section(", ", 1), "null}");
  EXPECT_EQ(LiveData<double>(1.0).toString().section(", ", 1), "1.0}");
  EXPECT_EQ(LiveData<QString>("Ctrl+K").toString().section(", ", 1), "Ctrl+K}");
}

TEST(LiveData, StreamCarriesAcceptedValuesLaterAndReachesLateSubscribers) {
  LiveData<int> price;
  std::vector<int> first, late;
  auto sub = price.stream().listen([&](const std::optional<int>& v) { first.push_back(v.value_or(-1)); });
  price = 1;
  price = 1;
  price = 2;
  EXPECT_TRUE(first.empty());  // delivered on a later turn
  ASSERT_TRUE(test::waitUntil([&] { return first.size() == 2; }));
  EXPECT_EQ(first, (std::vector<int>{1, 2}));

  sub.cancel();  // the last subscriber leaves
  auto lateSub = price.stream().listen([&](const std::optional<int>& v) { late.push_back(v.value_or(-1)); });
  price = 3;
  ASSERT_TRUE(test::waitUntil([&] { return late.size() == 1; }));
  EXPECT_EQ(late.front(), 3);
}

TEST(LiveData, AfterDisposeWritesAreIgnoredAndTheStreamEnds) {
  LiveData<int> price(1);
  int heard = 0;
  bool done = false;
  price.addListener([&] { ++heard; });
  auto sub = price.stream().listen([](const std::optional<int>&) {}, [&] { done = true; });
  price.dispose();
  price = 2;
  EXPECT_EQ(price.value(), 1);
  EXPECT_EQ(heard, 0);
  ASSERT_TRUE(test::waitUntil([&] { return done; }));
}

class SettingsVM final : public BaseLiveViewModel {
public:
  LiveData<int> a;
  LiveData<int> b;
  std::unique_ptr<LiveData<int>> made;

protected:
  void onInit() override { made = std::make_unique<LiveData<int>>(7); }
};

TEST(BaseLiveViewModel, OwnsTheValuesMadeWhileItWasMadeAndDisposesThemInOrder) {
  LiveDataManager manager;
  std::unique_ptr<SettingsVM> vm;
  {
    WithLiveDataManager zone(&manager);
    vm = std::make_unique<SettingsVM>();
    vm->init();
  }
  LiveData<int> outsider;
  EXPECT_EQ(manager.size(), 3u);
  EXPECT_EQ(vm->a.owner(), vm.get());
  EXPECT_EQ(vm->made->owner(), vm.get());
  EXPECT_EQ(outsider.owner(), nullptr);
  EXPECT_EQ(manager.find(vm->b.id()), &vm->b);
  EXPECT_EQ(vm->ownedCount(), 3u);

  vm->dispose();
  EXPECT_TRUE(vm->a.isDisposed());
  EXPECT_TRUE(vm->made->isDisposed());
  EXPECT_FALSE(outsider.isDisposed());
  vm->a = 3;
  EXPECT_FALSE(vm->a.value().has_value());
}

TEST(LiveZone, GuardsNestAndRestore) {
  LiveDataManager outer, inner;
  EXPECT_FALSE(inLiveScope());
  {
    WithLiveDataManager a(&outer);
    InLiveScope scope;
    {
      WithLiveDataManager b(&inner);
      EXPECT_EQ(liveDataManager4ThisVM(), &inner);
    }
    EXPECT_EQ(liveDataManager4ThisVM(), &outer);
    EXPECT_TRUE(inLiveScope());
  }
  EXPECT_EQ(liveDataManager4ThisVM(), nullptr);
  EXPECT_FALSE(inLiveScope());
  drainEvents();
}

}  // namespace
}  // namespace qorvi::live_data
