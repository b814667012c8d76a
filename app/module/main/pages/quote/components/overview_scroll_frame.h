// The frame of a market's overview page: a board of blocks never narrower
// than the overview's floor — a narrower window scrolls it sideways, with a
// scroll bar while the pointer is over the page — above the market's
// quote-level notice (sign-in state kept current, its own refresh button).
// The owner places its blocks on the board whenever the space changes.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QWidget>
#include <functional>

class QScrollArea;
class QScrollBar;

namespace qorvi::module::quotes {
class BasicMarketPriceNotice;
}

namespace qorvi::module::main {

class OverviewScrollFrame final : public QWidget {
  Q_OBJECT

public:
  // Called with the space the board is shown in (before the floor).
  using Place = std::function<void(QSize available)>;

  OverviewScrollFrame(core::MarketType market, const QString& namePrefix, QWidget* parent = nullptr);

  // The blocks' parent.
  [[nodiscard]] QWidget* board() const { return _board; }
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] QScrollBar* hoverScrollBar() const { return _bar; }
  [[nodiscard]] quotes::BasicMarketPriceNotice* notice() const { return _notice; }

  void setPlace(Place place);
  // The board's width for an available width.
  [[nodiscard]] static int boardWidth(int availableWidth);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void place();
  void placeBar();

  QScrollArea* _scroll;
  QWidget* _board;
  QScrollBar* _bar;
  quotes::BasicMarketPriceNotice* _notice;
  Place _place;
};

}  // namespace qorvi::module::main
