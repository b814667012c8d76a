// The surface of a sheet or drawer route: it fills the route, slides its panel
// in from an edge when shown, and leaves the rest of the route free. A click
// on the free area pops the nearest route, or, for panels that a click beside
// them must not close, passes through to the route's barrier.
#pragma once

#include <QWidget>
#include <memory>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::ui {

class SlidingPanel : public QWidget {
  Q_OBJECT

public:
  enum class Edge { bottom, left, right };

  SlidingPanel(Edge edge, QWidget* parent = nullptr);
  ~SlidingPanel() override;

  // The panel; owned from here on.
  void setPanel(QWidget* panel);
  [[nodiscard]] QWidget* panel() const { return _panel; }
  void setFreeAreaPops(bool pops) { _freeAreaPops = pops; }

  // Where the panel rests in this surface, fully slid in.
  [[nodiscard]] virtual QRect restingRect() const;
  // 0 … 1 of the slide.
  [[nodiscard]] double slideProgress() const;
  // Pops the nearest route, as the free area and the close rows do.
  void popRoute();

  // Fills the route.
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  void placePanel();
  [[nodiscard]] Edge edge() const { return _edge; }

private:
  Edge _edge;
  QWidget* _panel = nullptr;
  bool _freeAreaPops = true;
  bool _pressedFree = false;
  bool _slid = false;
  std::unique_ptr<animation::AnimationController> _slide;
};

}  // namespace qorvi::ui
