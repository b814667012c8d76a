// Three panes where hidden side panes stay built (their scroll position and
// input survive): the left pane and the right children keep their widths at
// the edges, always present; the centre children lie over them, between the
// shown side panes, so a hidden pane is simply covered. No scaling.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace qorvi::ui {

class LeftCenterRightKeepLayout final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    qreal leftWidth = 0;
    qreal rightWidth = 0;
    bool showLeft = true;
    bool showRight = true;
  };

  LeftCenterRightKeepLayout(QWidget* left, QList<QWidget*> centerChildren, QList<QWidget*> rightChildren,
                            Options options, QWidget* parent = nullptr);

  void setShowLeft(bool show);
  void setShowRight(bool show);
  [[nodiscard]] const Options& options() const { return _options; }
  // The rectangles of the three layers now.
  [[nodiscard]] QRect leftRect() const;
  [[nodiscard]] QRect centerRect() const;
  [[nodiscard]] QRect rightRect() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();

  QPointer<QWidget> _left;
  QList<QPointer<QWidget>> _center;
  QList<QPointer<QWidget>> _right;
  Options _options;
};

}  // namespace qorvi::ui
