// The splash page's logic: the countdown from the record's display time (3 s
// without one), the skip, and the tap that opens the record's link. Every way
// out completes the launch queue's splash signal once and lets go of the
// decoded image.
#pragma once

#include "app/module/splash_screen/splash_store.h"
#include "app/providers/splash/splash_model.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/completer.h"
#include "clock/timer.h"

#include <QString>
#include <functional>
#include <optional>

namespace qorvi::clock {
class Clock;
}
namespace qorvi::splash {
class SplashScreenManager;
}

namespace qorvi::module::splash_screen {

class SplashPageViewModel : public view_model::ViewModel<SplashStore> {
public:
  virtual void startTimer() = 0;
  virtual void skipSplash() = 0;
  virtual void cancelTimer() = 0;
  // The image was tapped: its link, if any, then the skip.
  virtual void onTapImage() = 0;
  [[nodiscard]] int skipTime() const { return store().skipTime.value(); }
  [[nodiscard]] virtual const std::optional<splash::SplashModel>& splashModel() const = 0;
  [[nodiscard]] virtual bool isSkipped() const = 0;
};

class SplashPageViewModelImp final : public SplashPageViewModel {
public:
  // Opens a link; throws or fails when the link is refused. Empty: the
  // engine's controller.
  using LinkOpener = std::function<void(const QString& route)>;

  SplashPageViewModelImp(splash::SplashScreenManager& manager, async::Completer<void> done,
                         clock::Clock* clock = nullptr, LinkOpener openLink = {});
  ~SplashPageViewModelImp() override;

  void startTimer() override;
  void skipSplash() override;
  void cancelTimer() override;
  void onTapImage() override;
  [[nodiscard]] const std::optional<splash::SplashModel>& splashModel() const override { return _model; }
  [[nodiscard]] bool isSkipped() const override { return _skipped; }

private:
  void tick();

  splash::SplashScreenManager& _manager;
  async::Completer<void> _done;
  clock::Clock* _clock;
  LinkOpener _openLink;
  std::optional<splash::SplashModel> _model;
  clock::Timer _timer;
  bool _skipped = false;
};

// The engine's link handler: the application's link rules decide; a refusal
// is logged, never raised.
void openSplashLink(const QString& route);

}  // namespace qorvi::module::splash_screen
