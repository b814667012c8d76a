// The rise/fall backing of the order-book and broker-queue rows: two equal
// halves, the bid side on the left in the bid colour and the ask side on the
// right in the ask colour, both faint (the theme's handicap background
// table). Painted views draw it with paint() under their rows; a widget form
// fills its own rectangle for hosts that stack widgets.
#pragma once

#include <QWidget>

class QPainter;

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::handicap {

class HandicapBackground final : public QWidget {
  Q_OBJECT

public:
  explicit HandicapBackground(QWidget* parent = nullptr);

  // The two halves over `rect`, with the colours of `theme` (the user's
  // rise/fall swap applied).
  static void paint(QPainter& painter, const QRectF& rect, const theme::AppTheme& theme);

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qorvi::module::handicap
