// Three panes in a row: a left pane and a right pane of given widths and the
// centre taking the rest. When the two side panes do not fit, both shrink in
// proportion and the centre gets nothing.
#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>

namespace qorvi::ui {

class LeftCenterRightLayout final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    qreal leftWidth = 0;
    qreal rightWidth = 0;
    bool showLeft = true;
    bool showRight = true;
  };

  // Any pane may be null.
  LeftCenterRightLayout(QWidget* left, QWidget* center, QWidget* right, Options options, QWidget* parent = nullptr);

  // The widths of the side panes in `available` (infinite: no scaling).
  [[nodiscard]] static std::pair<qreal, qreal> paneWidths(qreal available, const Options& options);

  void setShowLeft(bool show);
  void setShowRight(bool show);
  [[nodiscard]] const Options& options() const { return _options; }
  [[nodiscard]] QWidget* left() const { return _left; }
  [[nodiscard]] QWidget* center() const { return _center; }
  [[nodiscard]] QWidget* right() const { return _right; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();

  QPointer<QWidget> _left;
  QPointer<QWidget> _center;
  QPointer<QWidget> _right;
  Options _options;
};

}  // namespace qorvi::ui
