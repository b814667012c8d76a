// The "刷新" button of the order and position tables' bars: the refresh glyph
// and the label in a bordered box. A click turns the glyph, one turn a
// second, while the owner's refresh runs; after the refresh and the next
// frame the glyph finishes its turn and stops upright. A click while it turns
// does nothing, so one refresh never overlaps another.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "frame/ticker.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

namespace qorvi::module::tables {

class TradeRefreshButton final : public ui::MouseRegion {
  Q_OBJECT

public:
  using OnRefresh = std::function<QCoro::Task<void>()>;
  static constexpr std::chrono::milliseconds kTurn{1000};

  explicit TradeRefreshButton(OnRefresh onRefresh, QWidget* parent = nullptr);
  ~TradeRefreshButton() override;

  [[nodiscard]] bool isTurning() const { return _turning; }
  // The glyph's turn, 0 … 1.
  [[nodiscard]] qreal turn() const { return _turn; }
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
  void onTick(std::chrono::milliseconds elapsed);

  OnRefresh _onRefresh;
  std::unique_ptr<frame::Ticker> _ticker;
  bool _turning = false;
  bool _finishing = false;
  qreal _turn = 0;
  int _runs = 0;
};

}  // namespace qorvi::module::tables
