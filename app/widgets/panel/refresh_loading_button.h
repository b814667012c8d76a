// The small refresh icon of the quote centre's title bars. A click runs the
// owner's refresh and spins the icon, one turn a second, until the refresh
// and a two-second minimum have both finished; then the turn runs out and the
// icon stops upright. Clicks while it spins are ignored; a failing refresh
// ends the spin like one that succeeds.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "clock/clock.h"
#include "frame/ticker.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

namespace qorvi::ui {

class RefreshLoadingButton final : public MouseRegion {
  Q_OBJECT

public:
  using OnPressed = std::function<QCoro::Task<void>()>;
  static constexpr std::chrono::milliseconds kTurn{1000};
  static constexpr std::chrono::milliseconds kMinimumSpin{2000};

  explicit RefreshLoadingButton(OnPressed onPressed, QWidget* parent = nullptr,
                                clock::Clock& clock = clock::defaultClock());
  ~RefreshLoadingButton() override;

  [[nodiscard]] bool isSpinning() const { return _spinning; }
  // The icon's turn, 0 … 1.
  [[nodiscard]] qreal turn() const { return _turn; }
  // Refreshes started so far.
  [[nodiscard]] int runs() const { return _runs; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void tap() override;
  void paintEvent(QPaintEvent* event) override;

private:
  QCoro::Task<void> spin();
  void onTick(std::chrono::milliseconds elapsed);

  OnPressed _onPressed;
  clock::Clock& _clock;
  std::unique_ptr<frame::Ticker> _ticker;
  bool _spinning = false;
  bool _finishing = false;
  qreal _turn = 0;
  int _runs = 0;
};

}  // namespace qorvi::ui
