#include "app/module/custom/guide/guide_step_view.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/layout/macos_close_button.h"
#include "app_theme/base_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"
#include "app_theme/themes.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>

namespace qorvi::module::custom {

namespace {

QFont pixelFont(const QWidget* w, int pixelSize, int weight = QFont::Normal) {
  QFont font = w->font();
  font.setPixelSize(pixelSize);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// The step's animation on the card's ground. Opaque, so a new frame repaints
// this rectangle alone: drawn by the card, each frame repainted the dim
// layer and every card of the workspace under it.
class GuidePicture final : public QWidget {
public:
  GuidePicture(QMovie* movie, QColor ground, QWidget* parent) : QWidget(parent), _movie(movie), _ground(ground) {
    setObjectName(QStringLiteral("customGuidePicture"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Presses and the pointer's shape stay the card's.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (movie) connect(movie, &QMovie::frameChanged, this, [this] { update(); });
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.fillRect(event->rect(), _ground);
    if (!_movie) return;
    const QPixmap frame = _movie->currentPixmap();
    if (!frame.isNull()) p.drawPixmap(QRectF(rect()), frame, QRectF(frame.rect()));
  }

private:
  QPointer<QMovie> _movie;
  QColor _ground;
};

}  // namespace

const theme::CustomGuideStyle& GuideStepView::style() {
  static const theme::CustomGuideStyle light = [] {
    const std::unique_ptr<theme::BaseTheme> theme = theme::pcLightTheme().theme();
    return theme::Styles::build(theme->color()).customGuide;
  }();
  return light;
}

QRectF GuideStepView::boxFor(const QRectF& anchor, bool showOnRight) {
  const theme::CustomGuideStyle& s = style();
  const QPointF c = anchor.center();
  const double top = c.y() - s.anchorOffset;
  const double left = showOnRight ? c.x() - s.anchorOffset : c.x() + s.anchorOffset - s.boxWidth;
  return {left, top, s.boxWidth, s.boxHeight};
}

GuideStepView::GuideStepView(const GuidePageConfig& config, int index, int count, QMovie* movie, Actions actions,
                             QWidget* parent)
    : QWidget(parent),
      _type(config.type()),
      _markerIcon(config.markerIcon()),
      _texts(config.texts(l10n::L10n::of(parent))),
      _index(index),
      _count(count),
      _showOnRight(config.showOnRight),
      _actions(std::move(actions)) {
  setObjectName(QStringLiteral("customGuideStep"));
  setMouseTracking(true);
  const theme::CustomGuideStyle& s = style();
  resize(qRound(s.boxWidth), qRound(s.boxHeight));
  auto* close = new ui::MacosCloseButton(
      [this] {
        if (_actions.close) _actions.close();
      },
      this);
  close->setObjectName(QStringLiteral("customGuideClose"));
  const QRectF box = closeRect();
  close->move(qRound(box.center().x() - close->width() / 2.0), qRound(box.center().y() - close->height() / 2.0));
  // Presses beside the card and the marker reach the dim layer below.
  setMask(QRegion(cardRect().toAlignedRect()) + QRegion(markerRect().toAlignedRect(), QRegion::Ellipse));
  auto* picture = new GuidePicture(movie, s.cardFill, this);
  picture->setGeometry(animationRect().toAlignedRect());
}

void GuideStepView::place(const QRectF& anchor) { move(boxFor(anchor, _showOnRight).topLeft().toPoint()); }

QRectF GuideStepView::cardRect() const {
  const theme::CustomGuideStyle& s = style();
  const double left = _showOnRight ? s.boxWidth - s.cardWidth : 0;
  return {left, 0, s.cardWidth, s.boxHeight};
}

QRectF GuideStepView::markerRect() const {
  const theme::CustomGuideStyle& s = style();
  const double left = _showOnRight ? 0 : s.boxWidth - s.markerSize;
  return {left, 0, s.markerSize, s.markerSize};
}

QRectF GuideStepView::closeRect() const {
  const theme::CustomGuideStyle& s = style();
  const QRectF card = cardRect();
  return {card.left() + s.headerPadding, (s.headerHeight - s.closeBox) / 2, s.closeBox, s.closeBox};
}

QRectF GuideStepView::animationRect() const {
  const theme::CustomGuideStyle& s = style();
  const QRectF card = cardRect();
  return {card.left(), s.headerHeight, card.width(), s.animationHeight};
}

QRectF GuideStepView::dotRect(int i) const {
  const theme::CustomGuideStyle& s = style();
  const QRectF card = cardRect();
  const double rowTop = card.bottom() - s.margin - s.rowHeight;
  return {card.left() + s.margin + i * (s.dotSize + s.dotSpacing), rowTop + (s.rowHeight - s.dotSize) / 2, s.dotSize,
          s.dotSize};
}

QString GuideStepView::nextText() const {
  const l10n::L10n& t = l10n::L10n::of(this);
  return _index + 1 >= _count ? t.custom_step_finish() : t.custom_step_next();
}

QRectF GuideStepView::nextRect() const {
  const theme::CustomGuideStyle& s = style();
  const QRectF card = cardRect();
  const double width = QFontMetricsF(pixelFont(this, s.buttonPixelSize)).horizontalAdvance(nextText());
  return {card.right() - s.margin - width, card.bottom() - s.margin - s.rowHeight, width, s.rowHeight};
}

QRectF GuideStepView::previousRect() const {
  if (_index <= 0) return {};
  const theme::CustomGuideStyle& s = style();
  const QString text = l10n::L10n::of(this).custom_step_previous();
  const double width = QFontMetricsF(pixelFont(this, s.buttonPixelSize)).horizontalAdvance(text);
  const QRectF next = nextRect();
  return {next.left() - s.buttonGap - width, next.top(), width, next.height()};
}

GuideStepView::Hit GuideStepView::hitTest(QPointF at) const {
  if (!cardRect().contains(at)) return {};
  if (nextRect().contains(at)) return {Part::next, _index};
  if (previousRect().contains(at)) return {Part::previous, _index};
  // Dots take the whole row height so they can be hit.
  const theme::CustomGuideStyle& s = style();
  for (int i = 0; i < _count; ++i) {
    const QRectF dot = dotRect(i).adjusted(-s.dotSpacing / 2, -(s.rowHeight - s.dotSize) / 2, s.dotSpacing / 2,
                                           (s.rowHeight - s.dotSize) / 2);
    if (dot.contains(at)) return {Part::dot, i};
  }
  return {};
}

void GuideStepView::mouseMoveEvent(QMouseEvent* event) {
  setCursor(hitTest(event->position()).part == Part::none ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void GuideStepView::mousePressEvent(QMouseEvent* event) {
  // The card takes every press over it; around it the dim layer below decides.
  if (!cardRect().contains(event->position()) && !markerRect().contains(event->position())) {
    event->ignore();
    return;
  }
  _pressed = event->button() == Qt::LeftButton ? hitTest(event->position()) : Hit{};
}

void GuideStepView::mouseReleaseEvent(QMouseEvent* event) {
  const Hit pressed = std::exchange(_pressed, Hit{});
  const Hit hit = hitTest(event->position());
  if (pressed.part == Part::none || hit.part != pressed.part || hit.index != pressed.index) return;
  // The manager may take this view down from its handler: copy first.
  const Actions actions = _actions;
  switch (hit.part) {
    case Part::next:
      if (actions.next) actions.next();
      break;
    case Part::previous:
      if (actions.previous) actions.previous();
      break;
    case Part::dot:
      if (actions.jump) actions.jump(hit.index);
      break;
    case Part::close:
    case Part::none:
      break;
  }
}

void GuideStepView::paintMarker(QPainter& p) const {
  const theme::CustomGuideStyle& s = style();
  const QRectF circle = markerRect();
  p.setPen(Qt::NoPen);
  p.setBrush(s.markerFill);
  p.drawEllipse(circle);
  if (_type == GuideType::linked) {
    const QRectF square(circle.center().x() - s.linkedSquare / 2, circle.center().y() - s.linkedSquare / 2,
                        s.linkedSquare, s.linkedSquare);
    p.setBrush(s.linkedFill);
    p.drawRoundedRect(square, s.linkedRadius, s.linkedRadius);
    p.setFont(pixelFont(this, s.linkedPixelSize));
    p.setPen(s.linkedText);
    p.drawText(square, Qt::AlignCenter, QStringLiteral("1"));
    return;
  }
  const QRectF icon(circle.center().x() - s.markerIconSize / 2, circle.center().y() - s.markerIconSize / 2,
                    s.markerIconSize, s.markerIconSize);
  theme::paintTintedSvg(p, icon, _markerIcon, s.highlight);
}

void GuideStepView::paintCard(QPainter& p) const {
  const theme::CustomGuideStyle& s = style();
  const QRectF card = cardRect();
  QPainterPath shape;
  shape.addRoundedRect(card, s.cardRadius, s.cardRadius);
  p.setPen(Qt::NoPen);
  p.fillPath(shape, s.cardFill);
  p.save();
  p.setClipPath(shape);
  p.fillRect(QRectF(card.left(), 0, card.width(), s.headerHeight), s.headerFill);
  p.restore();
  // The animation is the picture child's.
  const QRectF animation = animationRect();

  const double textLeft = card.left() + s.margin;
  const double textWidth = card.width() - 2 * s.margin;
  double y = animation.bottom() + s.margin;
  const double textBottom = card.bottom() - s.margin - s.rowHeight - s.rowGap;
  p.save();
  p.setClipRect(QRectF(textLeft, y, textWidth, textBottom - y));
  for (std::size_t i = 0; i < _texts.size(); ++i) {
    const QFont font = pixelFont(this, i == 0 ? s.headingPixelSize : s.linePixelSize, i == 0 ? QFont::Medium : QFont::Normal);
    p.setFont(font);
    p.setPen(i == 0 ? s.headingFg : s.lineFg);
    const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(textLeft, y, textWidth, 1e4),
                                                          Qt::TextWordWrap | Qt::AlignLeft, _texts[i]);
    p.drawText(QRectF(textLeft, y, textWidth, bounds.height()), Qt::TextWordWrap | Qt::AlignLeft, _texts[i]);
    y += bounds.height() + s.lineGap;
  }
  p.restore();

  for (int i = 0; i < _count; ++i) {
    p.setPen(Qt::NoPen);
    p.setBrush(i == _index ? s.highlight : s.dotFg);
    p.drawRoundedRect(dotRect(i), s.dotSize / 2, s.dotSize / 2);
  }
  p.setFont(pixelFont(this, s.buttonPixelSize));
  if (_index > 0) {
    p.setPen(s.previousFg);
    p.drawText(previousRect(), Qt::AlignCenter, l10n::L10n::of(this).custom_step_previous());
  }
  p.setPen(s.highlight);
  p.drawText(nextRect(), Qt::AlignCenter, nextText());
}

void GuideStepView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintMarker(p);
  paintCard(p);
}

}  // namespace qorvi::module::custom
