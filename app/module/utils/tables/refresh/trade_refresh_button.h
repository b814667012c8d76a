// The "刷新" button of the order and position tables' bars: the refresh glyph
// and the label in a bordered box. A click turns the glyph, one turn a
// second, while the owner's refresh runs; after the refresh and the next
// frame the glyph finishes its turn and stops upright. A click while it turns
// does nothing, so one refresh never overlaps another.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "app/widgets/panel/turn_until_done.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

namespace qorvi::module::tables {

class TradeRefreshButton final : public ui::MouseRegion {
  Q_OBJECT

public:
  using OnRefresh = std::function<QCoro::Task<void>()>;
  static constexpr std::chrono::milliseconds kTurn = ui::TurnUntilDone::kTurn;

  explicit TradeRefreshButton(OnRefresh onRefresh, QWidget* parent = nullptr);
  ~TradeRefreshButton() override;

  [[nodiscard]] bool isTurning() const { return _turn.isTurning(); }
  // The glyph's turn, 0 … 1.
  [[nodiscard]] qreal turn() const { return _turn.turn(); }
  // Refreshes started so far.
  [[nodiscard]] int runs() const { return _runs; }
  [[nodiscard]] QString label() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void tap() override;
  void paintEvent(QPaintEvent* event) override;

private:
  QCoro::Task<void> run();

  OnRefresh _onRefresh;
  ui::TurnUntilDone _turn{this};
  int _runs = 0;
};

}  // namespace qorvi::module::tables
