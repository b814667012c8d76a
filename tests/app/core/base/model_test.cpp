#include "app/core/base/model.h"

#include "frame/frame_phase.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::base {
namespace {

struct ProfileStates final : ModelState {
  State<QString> nickname = state(QString("guest"));
  State<int> level = state(1);
};

class ProfileModel final : public Model<ProfileStates> {};

class ProfileScreen final : public view_model::BaseState {
public:
  ProfileScreen() { model.initSetState(*this); }
  ProfileModel model;
  int rebuilds = 0;

protected:
  void rebuild() override { ++rebuilds; }
};

void drainEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

struct Heard {
  int count = 0;
  explicit Heard(state::ChangeNotifier& n) {
    QObject::connect(&n, &state::ChangeNotifier::changed, [this] { ++count; });
  }
};

TEST(Model, EveryInstanceKeysItsStatesFromZeroAndEqualValuesMakeEqualModels) {
  ProfileModel a, b;
  EXPECT_EQ(a.state().nickname.key(), "0");
  EXPECT_EQ(a.state().level.key(), "1");
  EXPECT_EQ(b.state().nickname.key(), "0");
  EXPECT_EQ(b.state().level.key(), "1");
  EXPECT_EQ(a.factory().sequence(), 0u);  // collected: the next model starts again at "0"
  EXPECT_TRUE(a.state().nickname == b.state().nickname);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.hashCode(), b.hashCode());
  EXPECT_EQ(a.state().size(), 2u);

  // A second map is ignored.
  a.state().definedStates({});
  EXPECT_EQ(a.state().size(), 2u);
}

TEST(Model, WritingBeforeTheModelIsBoundFails) {
  ProfileModel loose;
  EXPECT_THROW(loose.state().level = 2, SetStateNotInitialised);
  EXPECT_EQ(loose.state().level.value(), 1);
}

TEST(Model, AWriteAppliesAtOnceNotifiesAndRebuildsTheScreen) {
  ProfileScreen screen;
  Heard heard(screen.model.state().level);
  screen.model.state().level = 5;
  EXPECT_EQ(*screen.model.state().level, 5);
  EXPECT_EQ(heard.count, 1);
  ASSERT_TRUE(test::waitUntil([&] { return screen.rebuilds == 1; }));

  ProfileModel other;
  other.initSetState(screen.setStateFn());
  EXPECT_FALSE(other == screen.model);  // values differ now
}

TEST(Model, AWriteDuringABuildShowsTheOldValueUntilTheFrameEndsButNotifiesAtOnce) {
  ProfileScreen screen;
  Heard heard(screen.model.state().nickname);
  {
    frame::PhaseScope build(frame::Phase::build);
    screen.model.state().nickname = "trader";
    EXPECT_EQ(screen.model.state().nickname.value(), "guest");
    EXPECT_EQ(heard.count, 1);
  }
  ASSERT_TRUE(test::waitUntil([&] { return screen.model.state().nickname.value() == "trader"; }));
}

TEST(Model, AWriteAfterTheScreenWentLeavesTheValueButStillNotifies) {
  auto screen = std::make_unique<ProfileScreen>();
  // The model outlives its screen here (kept apart, bound to the screen's setState).
  auto model = std::make_unique<ProfileModel>();
  model->initSetState(*screen);
  Heard heard(model->state().level);
  screen.reset();
  model->state().level = 9;
  drainEvents();
  EXPECT_EQ(model->state().level.value(), 1);
  EXPECT_EQ(heard.count, 1);
}

}  // namespace
}  // namespace qorvi::base
