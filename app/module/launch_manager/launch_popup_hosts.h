// What the launch queue asks of the features that own its pop-ups: the
// first-launch guide, the upgrade check and prompt, the operation activities,
// and the splash page. The composition root registers them; with none
// registered a pop-up answers that it need not be shown.
#pragma once

#include "async/completer.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

class QWidget;

namespace qorvi::module {

// The first-launch guide.
class LandingGuideHost {
public:
  virtual ~LandingGuideHost() = default;
  // Whether the guide was shown on an earlier run.
  [[nodiscard]] virtual bool hasLanding() const = 0;
  // The guide page without preview; `finish` when the user is through.
  [[nodiscard]] virtual QWidget* buildGuide(QWidget* parent, std::function<void()> finish) = 0;
};

// The upgrade check and its prompt.
class UpgradePromptHost {
public:
  virtual ~UpgradePromptHost() = default;
  // Whether the user must be prompted; false on any failure.
  [[nodiscard]] virtual QCoro::Task<bool> checkNeedUpgrade() = 0;
  // Shows the upgrade found by the last check, if it found one.
  virtual QCoro::Task<void> handleFoundUpgrade(QWidget* context) = 0;
};

// One run's list of operation activities, loaded when made.
class ActivityList {
public:
  virtual ~ActivityList() = default;
  // Ends when the load ends; an empty list on failure.
  [[nodiscard]] virtual QCoro::Task<void> loaded() = 0;
  // Opens at most one activity, as a web pop-up.
  virtual QCoro::Task<void> next(QWidget* context) = 0;
  [[nodiscard]] virtual int index() const = 0;
  [[nodiscard]] virtual int length() const = 0;
};

struct LaunchPopupHosts {
  std::shared_ptr<LandingGuideHost> landing;
  std::shared_ptr<UpgradePromptHost> upgrade;
  // Starts loading a list (POST "/operation/activity/popUp").
  std::function<std::shared_ptr<ActivityList>()> activities;
  // The splash page over the pop-up's signal.
  std::function<QWidget*(QWidget* parent, async::Completer<void> done)> splashPage;
  // Whether the home route is the top route; empty: the engine's router.
  std::function<bool()> homeOnTop;
  // Whether the splash has a record to show and its image loaded; empty: the
  // splash manager's answer.
  std::function<bool()> splashReady;

  static void set(LaunchPopupHosts hosts);
  [[nodiscard]] static const LaunchPopupHosts& get();
};

}  // namespace qorvi::module
