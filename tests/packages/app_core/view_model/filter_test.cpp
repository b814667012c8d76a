#include "app_core/view_model/filter.h"

#include "app_core/view_model/view_model_notifier.h"
#include "support/test_support.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace qorvi::view_model {
namespace {

class BookViewModel final : public ViewModelNotifier {
public:
  ValueState<int> bid = state(1);
  ValueState<int> ask = state(2);
  ValueState<int> volume = state(0);
  ValueState<std::vector<int>> levels = state<std::vector<int>>();
};

struct Screen {
  std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
  std::shared_ptr<BookViewModel> vm = std::make_shared<BookViewModel>();
  Screen() { state::ProviderScope::of(root.get()).provide(vm); }
};

TEST(Filter, RebuildsOnlyWhenOneOfTheSelectedPairChanges) {
  Screen s;
  std::vector<std::pair<int, int>> built;
  auto* part = filter<BookViewModel>(
      s.root.get(), [](BookViewModel& m) { return std::pair(m.bid.value(), m.ask.value()); },
      [&](const std::pair<int, int>& v) {
        built.push_back(v);
        return new QLabel;
      });
  EXPECT_EQ(built.size(), 1u);
  EXPECT_EQ(part->parentWidget(), s.root.get());

  s.vm->volume = 100;                     // not selected
  s.vm->bid = 1;                          // the same pair
  test::drainEvents();
  EXPECT_EQ(built.size(), 1u);

  s.vm->bid = 3;
  s.vm->bid = 4;  // one turn, one rebuild with the latest pair
  ASSERT_TRUE(test::waitUntil([&] { return built.size() == 2; }));
  test::drainEvents();
  EXPECT_EQ(built, (std::vector<std::pair<int, int>>{{1, 2}, {4, 2}}));

  s.vm->ask = 5;
  ASSERT_TRUE(test::waitUntil([&] { return built.size() == 3; }));
}

TEST(Filter, ComparesContainersByElementsOrAsShouldRebuildSays) {
  Screen s;
  int deep = 0, custom = 0;
  filter<BookViewModel>(
      s.root.get(), [](BookViewModel& m) { return m.levels.value(); },
      [&](const std::vector<int>&) {
        ++deep;
        return nullptr;
      });
  // Only a longer book counts for this part.
  filter<BookViewModel>(
      s.root.get(), [](QWidget&, BookViewModel& m) { return m.levels.value(); },
      [&](QWidget& context, const std::vector<int>&) {
        EXPECT_NE(&context, nullptr);
        ++custom;
        return nullptr;
      },
      [](const std::vector<int>& previous, const std::vector<int>& next) { return next.size() > previous.size(); });

  s.vm->levels = std::vector<int>{};  // a new but equal list
  test::drainEvents();
  EXPECT_EQ(deep, 1);
  s.vm->levels = std::vector<int>{7};
  ASSERT_TRUE(test::waitUntil([&] { return deep == 2 && custom == 2; }));
  s.vm->levels = std::vector<int>{8};
  ASSERT_TRUE(test::waitUntil([&] { return deep == 3; }));
  test::drainEvents();
  EXPECT_EQ(custom, 2);
}

TEST(Filter, FailsWhenNothingAboveOffersTheViewModel) {
  QWidget lonely;
  EXPECT_THROW(filter<BookViewModel>(&lonely, [](BookViewModel& m) { return *m.bid; }, [](int) { return nullptr; }),
               state::ProviderNotFound);
}

}  // namespace
}  // namespace qorvi::view_model
