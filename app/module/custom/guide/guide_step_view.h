// One guide step drawn beside its anchor: the white marker circle on the
// anchor's centre and the 360 × 404 card (header with the close button, the
// step's animation, heading and two lines, one dot per step, "上一步" and
// "下一步" or "完成"). It lays itself out in the window's overlay from the
// anchor's rectangle, paints, and hit-tests; the guide manager acts on a click.
#pragma once

#include "app/module/custom/guide/guide_page_config.h"

#include <QWidget>
#include <functional>

class QMovie;

namespace qorvi::theme {
struct CustomGuideStyle;
}

namespace qorvi::module::custom {

class GuideStepView final : public QWidget {
  Q_OBJECT

public:
  struct Actions {
    std::function<void()> close;
    std::function<void()> previous;
    std::function<void()> next;
    std::function<void(int index)> jump;
  };

  enum class Part { none, close, dot, previous, next };
  struct Hit {
    Part part = Part::none;
    int index = -1;
  };

  GuideStepView(const GuidePageConfig& config, int index, int count, QMovie* movie, Actions actions,
                QWidget* parent = nullptr);

  // The light theme's guide style, whatever the window's theme.
  [[nodiscard]] static const theme::CustomGuideStyle& style();
  // The box for an anchor rectangle (overlay coordinates).
  [[nodiscard]] static QRectF boxFor(const QRectF& anchor, bool showOnRight);

  // Places the view for the anchor's rectangle in its parent's coordinates.
  void place(const QRectF& anchor);

  // In the view's coordinates.
  [[nodiscard]] QRectF cardRect() const;
  [[nodiscard]] QRectF markerRect() const;
  [[nodiscard]] QRectF closeRect() const;
  [[nodiscard]] QRectF animationRect() const;
  [[nodiscard]] QRectF dotRect(int i) const;
  [[nodiscard]] QRectF previousRect() const;
  [[nodiscard]] QRectF nextRect() const;
  [[nodiscard]] Hit hitTest(QPointF at) const;

  [[nodiscard]] int index() const { return _index; }
  [[nodiscard]] int count() const { return _count; }
  [[nodiscard]] bool showOnRight() const { return _showOnRight; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QString nextText() const;
  void paintMarker(QPainter& p) const;
  void paintCard(QPainter& p) const;

  GuideType _type;
  QString _markerIcon;
  std::array<QString, 3> _texts;
  int _index;
  int _count;
  bool _showOnRight;
  Actions _actions;
  Hit _pressed;
};

}  // namespace qorvi::module::custom
