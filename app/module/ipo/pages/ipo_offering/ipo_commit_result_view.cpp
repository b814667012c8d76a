#include "app/module/ipo/pages/ipo_offering/ipo_commit_result_view.h"

#include "app/providers/l10n/l10n.h"
#include "app_theme/ipo_commit_style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qorvi::module::ipo {

namespace {

const theme::IpoCommitStyle kCommitStyle;

}  // namespace

IpoCommitResultView::IpoCommitResultView(std::optional<QString> reason, Actions actions, QWidget* parent)
    : QWidget(parent), _reason(std::move(reason)), _actions(std::move(actions)) {
  setObjectName(isSuccess() ? QStringLiteral("ipoCommitSuccessBody") : QStringLiteral("ipoCommitFailBody"));
  setMouseTracking(true);
  setAutoFillBackground(false);
}

QString IpoCommitResultView::heading() const {
  const l10n::L10n t = l10n::L10n::of(this);
  return isSuccess() ? t.marketTab_subscribe_new_success() : t.marketTab_subscribe_new_failed();
}

QString IpoCommitResultView::reasonLine() const {
  if (!_reason) return {};
  return l10n::L10n::of(this).marketTab_reason() + QStringLiteral(":") + *_reason;
}

QString IpoCommitResultView::pillText() const { return l10n::L10n::of(this).marketTab_return_ipo_center(); }

QString IpoCommitResultView::linkText() const { return l10n::L10n::of(this).marketTab_view_subscription_history(); }

QFont IpoCommitResultView::sizedFont(qreal pixels, int weight) const {
  QFont f = font();
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

QRectF IpoCommitResultView::pictureRect() const {
  return {(width() - kCommitStyle.pictureSize) / 2, kCommitStyle.pictureTop, kCommitStyle.pictureSize, kCommitStyle.pictureSize};
}

QRectF IpoCommitResultView::headingRect() const {
  const qreal h = QFontMetricsF(sizedFont(kCommitStyle.headingSize, kCommitStyle.headingWeight)).height();
  return {0, pictureRect().bottom() + kCommitStyle.pictureBottom, qreal(width()), h};
}

QRectF IpoCommitResultView::reasonRect() const {
  const QRectF heading = headingRect();
  if (isSuccess()) return {0, heading.bottom(), qreal(width()), 0};
  const qreal top = heading.bottom() + kCommitStyle.headingBottomFail;
  // The reason wraps within the pill's margins.
  const qreal side = std::min(kCommitStyle.pillSideSpace / 2, width() / 4.0);
  const QRectF bounds(side, top, std::max(1.0, width() - 2 * side), 10000);
  const QRectF used = QFontMetricsF(sizedFont(kCommitStyle.reasonSize))
                          .boundingRect(bounds, Qt::AlignHCenter | Qt::TextWordWrap, reasonLine());
  return {side, top, bounds.width(), std::ceil(used.height())};
}

QRectF IpoCommitResultView::pillRect() const {
  const qreal top = isSuccess() ? headingRect().bottom() + kCommitStyle.headingBottomSuccess
                                : reasonRect().bottom() + kCommitStyle.reasonBottom;
  const qreal w = std::max(kCommitStyle.pillMinWidth, width() - 2 * kCommitStyle.pillSideSpace);
  return {(width() - w) / 2, top, w, kCommitStyle.pillHeight};
}

QRectF IpoCommitResultView::linkRect() const {
  const QFontMetricsF m(sizedFont(kCommitStyle.linkSize));
  const qreal w = std::ceil(m.horizontalAdvance(linkText())) + 2;
  const qreal h = std::ceil(m.height());
  return {(width() - w) / 2, height() - kCommitStyle.linkBottom - h, w, h};
}

QSize IpoCommitResultView::sizeHint() const {
  const QFontMetricsF link(sizedFont(kCommitStyle.linkSize));
  const qreal h = pillRect().bottom() + kCommitStyle.linkBottom + link.height() + kCommitStyle.linkBottom;
  return {int(kCommitStyle.pillMinWidth + 2 * kCommitStyle.pillSideSpace), int(std::ceil(h))};
}

void IpoCommitResultView::paintPicture(QPainter& p, const QRectF& box) const {
  // A filled disc with a tick (accepted) or an exclamation mark (refused).
  p.setPen(Qt::NoPen);
  p.setBrush(isSuccess() ? kCommitStyle.successMark : kCommitStyle.failMark);
  p.drawEllipse(box);
  QPen pen(kCommitStyle.markGlyph, kCommitStyle.markStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const qreal s = box.width();
  if (isSuccess()) {
    QPainterPath tick;
    tick.moveTo(box.left() + s * 0.28, box.top() + s * 0.52);
    tick.lineTo(box.left() + s * 0.44, box.top() + s * 0.67);
    tick.lineTo(box.left() + s * 0.73, box.top() + s * 0.37);
    p.drawPath(tick);
  } else {
    const qreal x = box.center().x();
    p.drawLine(QPointF(x, box.top() + s * 0.25), QPointF(x, box.top() + s * 0.58));
    p.drawPoint(QPointF(x, box.top() + s * 0.74));
  }
}

void IpoCommitResultView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), kCommitStyle.background);
  paintPicture(p, pictureRect());

  p.setFont(sizedFont(kCommitStyle.headingSize, kCommitStyle.headingWeight));
  p.setPen(kCommitStyle.heading);
  p.drawText(headingRect(), Qt::AlignCenter, heading());

  if (!isSuccess()) {
    p.setFont(sizedFont(kCommitStyle.reasonSize));
    p.setPen(kCommitStyle.reason);
    p.drawText(reasonRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, reasonLine());
  }

  const QRectF pill = pillRect();
  const qreal half = kCommitStyle.pillOutline / 2;
  p.setPen(QPen(kCommitStyle.pillAccent, kCommitStyle.pillOutline));
  p.setBrush(kCommitStyle.pillFill);
  const QRectF outline = pill.adjusted(half, half, -half, -half);
  p.drawRoundedRect(outline, outline.height() / 2, outline.height() / 2);
  p.setFont(sizedFont(kCommitStyle.pillLabelSize));
  p.drawText(pill, Qt::AlignCenter, pillText());

  p.setFont(sizedFont(kCommitStyle.linkSize));
  p.setPen(kCommitStyle.link);
  p.drawText(linkRect(), Qt::AlignCenter, linkText());
}

IpoCommitResultView::Hit IpoCommitResultView::hitAt(const QPointF& point) const {
  if (pillRect().contains(point)) return Hit::pill;
  if (linkRect().contains(point)) return Hit::link;
  return Hit::none;
}

void IpoCommitResultView::mouseMoveEvent(QMouseEvent* event) {
  setCursor(hitAt(event->position()) == Hit::none ? Qt::ArrowCursor : Qt::PointingHandCursor);
  QWidget::mouseMoveEvent(event);
}

void IpoCommitResultView::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? hitAt(event->position()) : Hit::none;
  if (_pressed == Hit::none) QWidget::mousePressEvent(event);
}

void IpoCommitResultView::mouseReleaseEvent(QMouseEvent* event) {
  const Hit pressed = std::exchange(_pressed, Hit::none);
  if (pressed == Hit::none || event->button() != Qt::LeftButton || hitAt(event->position()) != pressed) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const std::function<void()> run = pressed == Hit::pill ? _actions.onBack : _actions.onRecords;
  if (run) run();
}

void IpoCommitResultView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange) {
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

}  // namespace qorvi::module::ipo
