// The four pop-ups of the launch queue: the first-launch guide and the splash
// (pages), the upgrade prompt and the operation activities (dialogs). Each
// reaches its feature through LaunchPopupHosts.
#pragma once

#include "app/module/launch_manager/launch_popup.h"
#include "app/module/launch_manager/launch_popup_hosts.h"

#include <memory>

namespace qorvi::module {

// Shown until the guide was seen once; done when the guide finishes.
class LandingPopup final : public LaunchPopup {
public:
  LandingPopup() : LaunchPopup(QStringLiteral("landing"), Kind::page) {}
  [[nodiscard]] QCoro::Task<bool> needShow() override;
  [[nodiscard]] QWidget* buildPage(QWidget* parent) override;
};

// Shown when the splash has a record and its image is decoded; done when the
// splash page completes the signal (count-down, skip or tap).
class SplashPopup final : public LaunchPopup {
public:
  SplashPopup() : LaunchPopup(QStringLiteral("splash"), Kind::page) {}
  [[nodiscard]] QCoro::Task<bool> needShow() override;
  [[nodiscard]] QWidget* buildPage(QWidget* parent) override;
};

// Shown when the upgrade check says the user must be prompted; done once its
// handler ran with the home route on top. Covered, it stays pending.
class UpgradePopup final : public LaunchPopup {
public:
  UpgradePopup() : LaunchPopup(QStringLiteral("upgrade"), Kind::dialog) {}
  [[nodiscard]] QCoro::Task<bool> needShow() override;
  QCoro::Task<void> handler(QWidget* context) override;
};

// Starts loading the activity list when made. Shows one activity per trigger
// with the home route on top; done when none is left.
class ActivityPopup final : public LaunchPopup {
public:
  ActivityPopup();
  [[nodiscard]] QCoro::Task<bool> needShow() override;
  QCoro::Task<void> handler(QWidget* context) override;

private:
  [[nodiscard]] bool anyLeft() const;
  std::shared_ptr<ActivityList> _activities;
  async::Completer<void> _loaded;
};

// Whether the engine's home route is the top route (the host's answer when
// registered).
[[nodiscard]] bool launchHomeOnTop();

}  // namespace qorvi::module
