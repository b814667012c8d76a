// The rise and fall distribution of a market: a row of level bars with their
// counts and range titles, and under it the bar of all fallers, unchanged and
// risers. Painted; the layout (texts included) is made once per statistics,
// size or theme change, so a repaint only draws.
#pragma once

#include "app/module/utils/market/hsg/mode/market_statistics_bean.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QStaticText>
#include <QWidget>
#include <array>
#include <vector>

namespace qorvi::module::market::hsg {

struct QuoteChangeLayout {
  struct Level {
    QRectF bar;
    QColor color;
    QStaticText count;
    QPointF countAt;
    QColor countColor;
    QStaticText title;
    QPointF titleAt;
  };
  struct Piece {
    QRectF rect;
    QPainterPath shape;
    QColor color;
  };
  struct Label {
    QStaticText text;
    QPointF at;
    QColor color;
  };

  QRectF levelArea;
  std::vector<Level> levels;
  // Fall label, fall count, rise label, rise count.
  std::array<Label, 4> labels;
  // Fall, flat, rise; a piece of weight 0 has an empty rect.
  std::array<Piece, 3> pieces;
  QFont countFont;
  QFont titleFont;
  QFont rowFont;
  QFont rowCountFont;
};

// The outline of a piece `size` wide with slanted ends: its right end leans
// `slant` in from the bottom, its left end from the top.
[[nodiscard]] QPainterPath slantedPiece(QRectF rect, bool leftSlant, bool rightSlant, qreal slant);

class QuoteChangeWidget final : public QWidget {
  Q_OBJECT

public:
  QuoteChangeWidget(bool showLimit, MarketStatisticsBean statistics, QWidget* parent = nullptr);

  void setStatistics(MarketStatisticsBean statistics);
  [[nodiscard]] const MarketStatisticsBean& statistics() const { return _statistics; }
  [[nodiscard]] bool showLimit() const { return _showLimit; }
  // 11 with limits, 9 without.
  [[nodiscard]] int levelCount() const { return _levelCount; }

  // The layout for the current size (made when stale).
  [[nodiscard]] const QuoteChangeLayout& layout() const;
  [[nodiscard]] int layoutCount() const { return _layoutCount; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildLayout() const;

  bool _showLimit;
  MarketStatisticsBean _statistics;
  int _levelCount;
  mutable QuoteChangeLayout _layout;
  mutable bool _layoutValid = false;
  mutable int _layoutCount = 0;
};

}  // namespace qorvi::module::market::hsg
