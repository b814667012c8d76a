// The window-wide layer that shows what the loading controller holds: the
// box placed at the top, centre or bottom, and under it a transparent surface
// that absorbs clicks when the content asks for a mask. Nothing is dimmed.
// Without content, or with the mask `none`, clicks reach the page below.
// Empty, it is hidden, and a box without a mask covers only its own
// rectangle: a see-through layer over the whole window would send every
// repaint under it through the whole widget stack. From one box that takes
// the clicks to the next it stays on screen (only the two boxes repaint);
// emptied after such a box, it leaves the screen on the next turn.
#pragma once

#include "app/widgets/loading/loading_controller.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {

class LoadingLayer final : public QWidget {
  Q_OBJECT

public:
  explicit LoadingLayer(LoadingController& controller, QWidget* parent = nullptr);

  // The box shown now; null when nothing shows.
  [[nodiscard]] QWidget* box() const { return _box; }
  [[nodiscard]] LoadingKey shownKey() const { return _key; }
  [[nodiscard]] bool absorbsClicks() const;

  // Shown by its host; on screen only while it holds a box.
  void setVisible(bool visible) override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void rebuild();
  void placeBox();
  [[nodiscard]] QWidget* makeIndicator(const LoadingContent& content);

  QPointer<LoadingController> _controller;
  QPointer<QWidget> _box;
  LoadingKey _key = 0;
  LoadingToastPosition _position = LoadingToastPosition::center;
  bool _shown = false;
};

}  // namespace qorvi::ui
