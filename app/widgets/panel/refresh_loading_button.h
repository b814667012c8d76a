// The small refresh icon of the quote centre's title bars. A click runs the
// owner's refresh and spins the icon, one turn a second, until the refresh
// and a two-second minimum have both finished; then the turn runs out and the
// icon stops upright. Clicks while it spins are ignored; a failing refresh
// ends the spin like one that succeeds.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "app/widgets/panel/turn_until_done.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

namespace qorvi::ui {

class RefreshLoadingButton final : public MouseRegion {
  Q_OBJECT

public:
  using OnPressed = std::function<QCoro::Task<void>()>;
  static constexpr std::chrono::milliseconds kTurn = TurnUntilDone::kTurn;
  static constexpr std::chrono::milliseconds kMinimumSpin{2000};

  explicit RefreshLoadingButton(OnPressed onPressed, QWidget* parent = nullptr,
                                clock::Clock& clock = clock::defaultClock());
  ~RefreshLoadingButton() override;

  [[nodiscard]] bool isSpinning() const { return _turn.isTurning(); }
  // The icon's turn, 0 … 1.
  [[nodiscard]] qreal turn() const { return _turn.turn(); }
  // Refreshes started so far.
  [[nodiscard]] int runs() const { return _runs; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void tap() override;
  void paintEvent(QPaintEvent* event) override;

private:
  QCoro::Task<void> spin();

  OnPressed _onPressed;
  clock::Clock& _clock;
  TurnUntilDone _turn{this};
  int _runs = 0;
};

}  // namespace qorvi::ui
