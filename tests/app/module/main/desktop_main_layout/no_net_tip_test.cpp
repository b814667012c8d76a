#include "app/module/utils/no_net_tip/net_status_detector.h"
#include "app/module/utils/no_net_tip/no_net_tip_container.h"

#include "app/core/utils/socket_status_detector.h"
#include "app/module/utils/base/connectivity_detector_via_socket.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "native_bridge/connectivity_platform.h"
#include "native_bridge/reachbility_manager.h"

#include "clock/fake_clock.h"
#include "streams/replay_latest_subject.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <chrono>

namespace qorvi::module {
namespace {

using namespace std::chrono_literals;

class NoNetTipTest : public testing::Test {
protected:
  void SetUp() override {
    tip = std::make_unique<NoNetTipContainer>(false, new NetStatusDetector(online, clock));
    tip->resize(600, 40);
    tip->show();
  }

  clock::FakeClock clock;
  streams::ReplayLatestSubject<bool> online{true};
  std::unique_ptr<NoNetTipContainer> tip;
};

TEST_F(NoNetTipTest, AShortOfflineFlickerShowsNothingAndALongerOneShowsTheBannerUntilOnlineSettles) {
  clock.advance(200ms);
  EXPECT_FALSE(tip->isVisible());
  online.add(false);
  clock.advance(50ms);
  online.add(true);
  clock.advance(200ms);
  EXPECT_FALSE(tip->isVisible());
  EXPECT_EQ(tip->sizeHint().height(), 0);

  online.add(false);
  clock.advance(99ms);
  EXPECT_FALSE(tip->isVisible());
  clock.advance(1ms);
  EXPECT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->height(), 32);
  clock.advance(100ms);
  online.add(true);
  clock.advance(99ms);
  EXPECT_TRUE(tip->isVisible());
  clock.advance(1ms);
  EXPECT_FALSE(tip->isVisible());
}

TEST_F(NoNetTipTest, TheLinkOpensTheNetworkSettingsAndTheTextDoesNot) {
  int opened = 0;
  tip->setOpenNetworkSetting([&] { ++opened; });
  online.add(false);
  clock.advance(100ms);
  ASSERT_TRUE(tip->isVisible());
  QTest::mouseClick(tip.get(), Qt::LeftButton, {}, QPoint(30, 16));  // the warning text
  EXPECT_EQ(opened, 0);
  // The link follows the text; probe along the line for it.
  for (int x = 60; x < 600 && opened == 0; x += 4) QTest::mouseClick(tip.get(), Qt::LeftButton, {}, QPoint(x, 16));
  EXPECT_EQ(opened, 1);
}

TEST(NoNetTipStylesTest, TwoTipsFollowTheStreamEachOnItsOwn) {
  clock::FakeClock clock;
  streams::ReplayLatestSubject<bool> online{false};
  NoNetTipContainer banner(false, new NetStatusDetector(online, clock));
  clock.advance(60ms);
  NoNetTipContainer inlineTip(true, new NetStatusDetector(online, clock));
  clock.advance(40ms);
  EXPECT_FALSE(banner.detector().online());
  EXPECT_TRUE(inlineTip.detector().online());
  clock.advance(60ms);
  EXPECT_FALSE(inlineTip.detector().online());
  EXPECT_TRUE(inlineTip.isInline());
}


// Near: within a few steps of a glyph's anti-aliased edge.
bool near(QRgb a, const QColor& b) {
  return std::abs(qRed(a) - b.red()) <= 6 && std::abs(qGreen(a) - b.green()) <= 6 && std::abs(qBlue(a) - b.blue()) <= 6;
}

TEST(NoNetTipRenderTest, BothFormsPaintTheirWarningLinkAndGroundInEitherTheme) {
  theme::AppTheme& appTheme = theme::AppTheme::instance();
  clock::FakeClock clock;
  streams::ReplayLatestSubject<bool> online{false};
  const QColor warning = QColor::fromRgba(0xFFEF6666);
  const QColor ground(0x10, 0x20, 0x30);
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    const theme::CustomColor& palette = appTheme.color();
    for (const bool inlineForm : {false, true}) {
      SCOPED_TRACE(type->name().toStdString() + (inlineForm ? " inline" : " banner"));
      NoNetTipContainer tip(inlineForm, new NetStatusDetector(online, clock));
      clock.advance(100ms);
      tip.resize(600, 32);
      QImage image(tip.size(), QImage::Format_ARGB32_Premultiplied);
      image.fill(ground);
      tip.render(&image, {}, {}, QWidget::DrawChildren);
      // The ground: the panel's in the inline form, a faint warning tint in the banner.
      QColor tint = warning;
      tint.setAlphaF(0.1);
      QImage tinted(1, 1, QImage::Format_ARGB32_Premultiplied);
      tinted.fill(ground);
      QPainter(&tinted).fillRect(0, 0, 1, 1, tint);
      EXPECT_EQ(image.pixel(599, 2), inlineForm ? palette.panelBackground.rgb() : tinted.pixel(0, 0));
      // The warning in red, then the link in the primary colour after it. (The
      // link's glyph edges pass near the warning red, the warning's never
      // reach the primary colour: the warning is found by where it starts.)
      int firstWarning = image.width();
      int firstLink = image.width();
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const QRgb px = image.pixel(x, y);
          if (near(px, warning)) firstWarning = std::min(firstWarning, x);
          if (near(px, palette.primary)) firstLink = std::min(firstLink, x);
        }
      }
      EXPECT_LT(firstWarning, image.width() / 4);
      EXPECT_LT(firstLink, image.width());
      EXPECT_LT(firstWarning + 40, firstLink);
    }
  }
  appTheme.setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module

// The tip on the engine's real connectivity detector, fed by the socket and
// push status as the market sockets and the push channel report it.

namespace qorvi::module {
namespace {

class WifiPlatform final : public native_bridge::ConnectivityPlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> checkConnectivity() override {
    native_bridge::ReachabilityReport now{native_bridge::ConnectivityType::wifi};
    co_return now;
  }
  streams::Stream<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> onConnectivityChanged() override {
    return changes.stream();
  }
  streams::PublishSubject<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> changes;
};

class NoNetTipOnDetectorTest : public testing::Test {
protected:
  void SetUp() override { allUp(); }
  void TearDown() override { allUp(); }
  static void allUp() {
    core::SocketStatusDetector::instance().postStream(true);
    core::MqttStatusDetector::instance().postStream(true);
    app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
  }
  static void sockets(bool up) {
    core::SocketStatusDetector::instance().postStream(up);
    core::MqttStatusDetector::instance().postStream(up);
  }
};

TEST_F(NoNetTipOnDetectorTest, TheBannerFollowsTheDetectorAHundredMillisecondsLate) {
  auto platform = std::make_shared<WifiPlatform>();
  native_bridge::ReachbilityManager reachability(platform);
  clock::FakeClock clock;
  ConnectivityDetectorViaSocket detector({&reachability, &app_lifecycle::AppLifecycle::shared(), &clock, {}});
  detector.init();
  NoNetTipContainer tip(false, new NetStatusDetector(detector.stream(), clock));
  tip.show();

  // Offline for 50 ms as the detector publishes it: nothing shows.
  sockets(false);
  clock.advance(ConnectivityDetectorViaSocket::kOfflineDelay);
  ASSERT_FALSE(detector.isOnline());
  clock.advance(50ms);
  sockets(true);
  clock.advance(500ms);
  EXPECT_FALSE(tip.isVisible());

  // Offline for longer: the banner 100 ms after the detector, gone 100 ms after it is back.
  sockets(false);
  clock.advance(ConnectivityDetectorViaSocket::kOfflineDelay);
  ASSERT_FALSE(detector.isOnline());
  clock.advance(99ms);
  EXPECT_FALSE(tip.isVisible());
  clock.advance(1ms);
  EXPECT_TRUE(tip.isVisible());
  clock.advance(100ms);
  sockets(true);
  ASSERT_TRUE(detector.isOnline());
  clock.advance(99ms);
  EXPECT_TRUE(tip.isVisible());
  clock.advance(1ms);
  EXPECT_FALSE(tip.isVisible());
}

}  // namespace
}  // namespace qorvi::module
