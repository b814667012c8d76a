// A child with a horizontal divider drawn over it at the top, centre or bottom
// edge. With `inset`, the child first gets room of the divider's thickness on
// that side (none for the centre), so the line does not cover it.
#pragma once

#include "app/widgets/common/themed_color.h"

#include <QMarginsF>
#include <QPointer>
#include <QWidget>

namespace qorvi::ui {

class SimpleDivider;

class Divided final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    // The vertical part picks the edge: AlignTop, AlignVCenter or AlignBottom.
    Qt::Alignment alignment = Qt::AlignBottom | Qt::AlignRight;
    qreal thickness = 0.5;
    QMarginsF padding;
    // Unset: the palette's `primaryDivider`.
    ThemedColor color;
    bool showDivider = true;
    bool inset = false;
  };

  Divided(QWidget* child, Options options, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] SimpleDivider* divider() const { return _divider; }
  // Room the child was given on the divider's side.
  [[nodiscard]] QMargins childInset() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();

  QPointer<QWidget> _child;
  Options _options;
  SimpleDivider* _divider = nullptr;
};

}  // namespace qorvi::ui
