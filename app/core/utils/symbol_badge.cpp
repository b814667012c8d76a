#include "app/core/utils/symbol_badge.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <cmath>

namespace qorvi::core {

SymbolBadge::SymbolBadge(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

SymbolBadge* SymbolBadge::image(const QString& resourcePath, qreal height, QWidget* parent) {
  auto* badge = new SymbolBadge(parent);
  badge->_imagePath = resourcePath;
  badge->_imageHeight = height;
  auto* svg = new QSvgRenderer(QStringLiteral(":/") + resourcePath, badge);
  if (svg->isValid()) {
    badge->_svg = svg;
  } else {
    delete svg;
  }
  badge->setFixedSize(badge->sizeHint());
  return badge;
}

SymbolBadge* SymbolBadge::text(const QString& text, TextLook look, QWidget* parent) {
  auto* badge = new SymbolBadge(parent);
  badge->_text = text;
  badge->_look = std::move(look);
  badge->setFixedSize(badge->sizeHint());
  return badge;
}

QFont SymbolBadge::textFont() const {
  QFont f = font();
  f.setPixelSize(_look.pixelSize);
  f.setWeight(static_cast<QFont::Weight>(_look.weight));
  return f;
}

QSizeF SymbolBadge::textBoxSize() const {
  const QFontMetricsF metrics(textFont());
  const qreal width = metrics.horizontalAdvance(_text) + _look.padding.left() + _look.padding.right();
  // Line height 1.0: one line is exactly the font size.
  const qreal height = _look.fixedHeight > 0 ? _look.fixedHeight
                                             : _look.pixelSize + _look.padding.top() + _look.padding.bottom();
  return {width, height};
}

QSize SymbolBadge::sizeHint() const {
  if (!_imagePath.isEmpty()) {
    if (!_svg) return {0, static_cast<int>(std::ceil(_imageHeight))};
    const QSizeF natural = _svg->defaultSize();
    const qreal width = natural.height() > 0 ? natural.width() * _imageHeight / natural.height() : _imageHeight;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(_imageHeight))};
  }
  const QSizeF box = textBoxSize();
  return {static_cast<int>(std::ceil(box.width() + _look.rightMargin)), static_cast<int>(std::ceil(box.height()))};
}

void SymbolBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!_imagePath.isEmpty()) {
    if (_svg) _svg->render(&p, QRectF(QPointF(0, 0), QSizeF(width(), _imageHeight)));
    return;
  }
  const QSizeF box = textBoxSize();
  const QRectF boxRect(QPointF(0, 0), box);
  QPainterPath path;
  path.addRoundedRect(boxRect, _look.radius, _look.radius);
  p.fillPath(path, _look.background);
  p.setFont(textFont());
  p.setPen(textColor());
  const QRectF textRect = boxRect.marginsRemoved(_look.padding);
  p.drawText(textRect, Qt::AlignCenter, _text);
}

}  // namespace qorvi::core
