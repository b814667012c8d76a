#include "app/widgets/loading/loading_utils.h"
#include "app/widgets/loading/qorv_loading.h"
#include "clock/fake_clock.h"
#include "frame/frame_phase.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using qorvi::clock::FakeClock;
using namespace qorvi::ui;

namespace {

class LoadingControllerTest : public ::testing::Test {
protected:
  FakeClock clock;
  LoadingController controller{clock};
  int changes = 0;

  void SetUp() override {
    QObject::connect(&controller, &LoadingController::changed, [this] { ++changes; });
  }

  [[nodiscard]] const LoadingContent& shown() const { return *controller.content(); }
};

TEST_F(LoadingControllerTest, StaticFaceActsOnTheEnginesController) {
  EXPECT_EQ(&LoadingController::instance(), &controller);
  EXPECT_FALSE(QORVLoading::isShow());
  QORVLoading::show();
  ASSERT_TRUE(QORVLoading::isShow());
  EXPECT_EQ(shown().indicator, LoadingIndicatorKind::spinner);
  EXPECT_EQ(shown().status, kDefaultLoadingStatus);
  EXPECT_EQ(shown().maskType, LoadingMaskType::clear);
  EXPECT_EQ(shown().position, LoadingToastPosition::center);
}

TEST_F(LoadingControllerTest, ShowTwiceReplacesAndOneDismissRemoves) {
  const LoadingKey first = QORVLoading::show({.status = QStringLiteral("一")});
  const LoadingKey second = QORVLoading::show({.status = QStringLiteral("二")});
  EXPECT_NE(first, second);
  EXPECT_EQ(shown().key, second);
  EXPECT_EQ(shown().status, QStringLiteral("二"));
  QORVLoading::dismiss();
  EXPECT_FALSE(QORVLoading::isShow());
  // A box without a duration never goes by itself.
  QORVLoading::show();
  clock.advance(1h);
  EXPECT_TRUE(QORVLoading::isShow());
  QORVLoading::dismiss();
  QORVLoading::dismiss();  // harmless when nothing shows
  EXPECT_FALSE(QORVLoading::isShow());
}

TEST_F(LoadingControllerTest, ErrorToastReplacesTheLoadingBoxAndEndsAfterTwoSeconds) {
  QORVLoading::show();
  QORVLoading::showError(QStringLiteral("下单失败"));
  EXPECT_EQ(shown().indicator, LoadingIndicatorKind::errorIcon);
  EXPECT_EQ(shown().maskType, LoadingMaskType::none);
  clock.advance(1999ms);
  EXPECT_TRUE(QORVLoading::isShow());
  clock.advance(1ms);
  EXPECT_FALSE(QORVLoading::isShow());
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(LoadingControllerTest, TheTimerOfAReplacedToastDoesNotEndItsSuccessor) {
  QORVLoading::showToast(QStringLiteral("first"));
  clock.advance(1500ms);
  QORVLoading::showSuccess(QStringLiteral("second"), {.duration = 3s});
  clock.advance(1000ms);  // past the first toast's end
  ASSERT_TRUE(QORVLoading::isShow());
  EXPECT_EQ(shown().status, QStringLiteral("second"));
  clock.advance(2000ms);
  EXPECT_FALSE(QORVLoading::isShow());
}

TEST_F(LoadingControllerTest, OperationsCarryTheirDefaults) {
  struct Case {
    std::function<void()> call;
    LoadingIndicatorKind indicator;
    LoadingMaskType mask;
    LoadingToastPosition position;
  };
  const std::vector<Case> cases{
      {[] { QORVLoading::showSuccess(QStringLiteral("s")); }, LoadingIndicatorKind::successIcon, LoadingMaskType::none,
       LoadingToastPosition::center},
      {[] { QORVLoading::showInfo(QStringLiteral("i")); }, LoadingIndicatorKind::infoIcon, LoadingMaskType::none,
       LoadingToastPosition::center},
      {[] { QORVLoading::showCustomToast(QStringLiteral("c")); }, LoadingIndicatorKind::customIcon,
       LoadingMaskType::clear, LoadingToastPosition::center},
      {[] { QORVLoading::showToast(QStringLiteral("t"), {.toastPosition = LoadingToastPosition::bottom}); },
       LoadingIndicatorKind::none, LoadingMaskType::none, LoadingToastPosition::bottom},
      {[] { QORVLoading::showSuccess(QStringLiteral("m"), {.maskType = LoadingMaskType::black}); },
       LoadingIndicatorKind::successIcon, LoadingMaskType::black, LoadingToastPosition::center},
  };
  for (const Case& c : cases) {
    c.call();
    ASSERT_TRUE(QORVLoading::isShow());
    EXPECT_EQ(shown().indicator, c.indicator);
    EXPECT_EQ(shown().maskType, c.mask);
    EXPECT_EQ(shown().position, c.position);
    clock.advance(2s);
    EXPECT_FALSE(QORVLoading::isShow());
  }
}

TEST_F(LoadingControllerTest, NetworkToastRepeatsAreDroppedForTenSeconds) {
  const QString path = QStringLiteral("/account/newOrder/v3");
  EXPECT_TRUE(controller.presentNetworkToast(QStringLiteral("网络异常"), QStringLiteral("500"), path));
  ASSERT_TRUE(shown().network.has_value());
  EXPECT_EQ(shown().network->code, QStringLiteral("500"));
  EXPECT_EQ(shown().maskType, LoadingMaskType::none);
  EXPECT_EQ(shown().dismissOnTap, false);

  clock.advance(9900ms);
  EXPECT_FALSE(controller.presentNetworkToast(QStringLiteral("网络异常"), {}, QStringLiteral("/other")));
  // Another message on the same path is a repeat too.
  EXPECT_FALSE(controller.presentNetworkToast(QStringLiteral("超时"), {}, path));
  // The suppressed ones recorded nothing: the window runs from the shown toast.
  clock.advance(100ms);
  EXPECT_TRUE(controller.presentNetworkToast(QStringLiteral("网络异常"), {}, path));
  // A different message on a different path always shows.
  EXPECT_TRUE(controller.presentNetworkToast(QStringLiteral("超时"), {}, QStringLiteral("/user/logoff")));
}

TEST_F(LoadingControllerTest, NetworkRepeatFollowsEitherKeyWhateverTheOther) {
  EXPECT_TRUE(controller.presentNetworkToast(QStringLiteral("A"), {}, QStringLiteral("/p1")));
  clock.advance(15s);
  EXPECT_TRUE(controller.presentNetworkToast(QStringLiteral("B"), {}, QStringLiteral("/p2")));
  clock.advance(5s);
  // "A" was shown long ago, but its path /p2 only 5 s ago.
  EXPECT_FALSE(controller.presentNetworkToast(QStringLiteral("A"), {}, QStringLiteral("/p2")));
}

TEST_F(LoadingControllerTest, NetworkToastsIgnoreTheWallClock) {
  EXPECT_TRUE(controller.presentNetworkToast(QStringLiteral("A"), {}, QStringLiteral("/p")));
  clock.setWallTime(clock.nowUtc().addDays(-1));
  clock.advance(10s);
  EXPECT_TRUE(controller.presentNetworkToast(QStringLiteral("A"), {}, QStringLiteral("/p")));
}

TEST_F(LoadingControllerTest, NetworkMemoryHoldsTheLastHundred) {
  // Message 0 and path 0 first, then 100 others push them out.
  EXPECT_TRUE(controller.presentNetworkToast(QStringLiteral("m0"), {}, QStringLiteral("/p0")));
  for (int i = 1; i <= 100; ++i) {
    EXPECT_TRUE(controller.presentNetworkToast(QStringLiteral("m%1").arg(i), {}, QStringLiteral("/p%1").arg(i)));
  }
  EXPECT_TRUE(controller.presentNetworkToast(QStringLiteral("m0"), {}, QStringLiteral("/p0")));
  // Still remembered: the 100 most recent.
  EXPECT_FALSE(controller.presentNetworkToast(QStringLiteral("m100"), {}, QStringLiteral("/x")));
  EXPECT_FALSE(controller.presentNetworkToast(QStringLiteral("y"), {}, QStringLiteral("/p2")));
}

TEST_F(LoadingControllerTest, ChangesInsideAFrameLandAfterIt) {
  {
    qorvi::frame::PhaseScope layout(qorvi::frame::Phase::layout);
    QORVLoading::show();
    EXPECT_EQ(changes, 0);
  }
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return changes == 1; }));
  QORVLoading::dismiss();
  EXPECT_EQ(changes, 2);
}

TEST(LoadingUtilsTest, RemoveLastPunctuation) {
  const std::vector<std::pair<QString, QString>> cases{
      {QString(), QString()},
      {QStringLiteral("保存成功。"), QStringLiteral("保存成功")},
      {QStringLiteral("Done!"), QStringLiteral("Done")},
      {QStringLiteral("价格+"), QStringLiteral("价格")},  // a symbol too
      {QStringLiteral("。"), QString()},
      {QStringLiteral("。。"), QStringLiteral("。")},  // only the last one
      {QStringLiteral("加载中"), QStringLiteral("加载中")},
      {QStringLiteral("ok 😀"), QStringLiteral("ok 😀")},  // half of a pair is neither
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(LoadingUtils::removeLastPunctuation(in), out) << in.toStdString();
  }
}

}  // namespace
