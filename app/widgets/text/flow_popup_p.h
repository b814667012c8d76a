// The floating bubble of the hover popups: a rounded, shadowed box with a
// text in it, placed in host coordinates and transparent to the pointer.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace qorvi::ui::detail {

class FlowPopupBubble final : public QWidget {
  Q_OBJECT

public:
  struct Look {
    QFont font;
    qreal padding = 4;
    // Line height as a multiple of the size; 0: the font's own.
    qreal lineHeight = 0;
  };

  // `box`: where the rounded box goes, in the parent's coordinates.
  FlowPopupBubble(QString text, Look look, QRectF box, QWidget* parent);

  [[nodiscard]] QRectF box() const { return _box; }
  [[nodiscard]] const QString& text() const { return _text; }

  // The size of the text laid out no wider than `maxWidth` (≤ 0: one line).
  [[nodiscard]] static QSizeF measure(const QString& text, const Look& look, qreal maxWidth);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _text;
  Look _look;
  QRectF _box;
  qreal _margin;
};

}  // namespace qorvi::ui::detail
