// The launch queue's splash page: a view model over the splash manager found
// at the window's root and the pop-up's signal, the page over it, and the
// countdown started at once.
#pragma once

#include "async/completer.h"

#include <QWidget>
#include <memory>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module::splash_screen {

class SplashPage;
class SplashPageViewModelImp;

class SplashContainer final : public QWidget {
  Q_OBJECT

public:
  SplashContainer(async::Completer<void> done, QWidget* parent = nullptr, clock::Clock* clock = nullptr);
  ~SplashContainer() override;

  [[nodiscard]] SplashPageViewModelImp& viewModel() const { return *_viewModel; }
  [[nodiscard]] SplashPage* page() const { return _page; }

private:
  std::unique_ptr<SplashPageViewModelImp> _viewModel;
  SplashPage* _page;
};

}  // namespace qorvi::module::splash_screen
