// Pieces the sheet, bottom sheet and drawer share.
#pragma once

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <functional>

namespace qorvi::ui::detail {

// A pressable strip: a click counts when the press is released inside it.
class SheetTapArea : public QWidget {
public:
  SheetTapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {}

protected:
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    _held = true;
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool click = _held && rect().contains(e->position().toPoint());
    _held = false;
    if (click && _onTap) _onTap();
  }

private:
  std::function<void()> _onTap;
  bool _held = false;
};

// A panel whose top corners are rounded (the bottom runs off the screen edge).
inline void paintRoundedTop(QPainter& p, const QRect& rect, qreal radius, const QColor& fill) {
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect).adjusted(0, 0, 0, radius), radius, radius);
  p.fillPath(path, fill);
}

}  // namespace qorvi::ui::detail
