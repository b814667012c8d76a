#include "app/widgets/overlay/arrow_popup_layer.h"

#include "app/widgets/overlay/fade_scale_effect.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::overlay {

// Paints the arrow and the panel behind the content; it takes no pointer
// event itself, so a tap on a bare part of the panel reaches the barrier.
class ArrowPanelFrame final : public QWidget {
public:
  explicit ArrowPanelFrame(ArrowPopupLayer& layer) : QWidget(&layer), _layer(layer) {
    _themeWatch = theme::AppTheme::repaintOnChange(this);
  }

  QRectF panelRect;  // in this widget's coordinates
  std::optional<QRectF> arrowRect;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = _layer.panelColor();
    const ArrowPopupStyle& style = _layer._style;
    if (arrowRect) {
      // A diamond through the midpoints of the square's sides; the panel
      // covers half of it, so a triangle points at the anchor.
      const QRectF& a = *arrowRect;
      QPainterPath diamond;
      diamond.moveTo(a.left(), a.center().y());
      diamond.lineTo(a.center().x(), a.top());
      diamond.lineTo(a.right(), a.center().y());
      diamond.lineTo(a.center().x(), a.bottom());
      diamond.closeSubpath();
      p.fillPath(diamond, color);
    }
    painting::BoxDecoration decoration = style.decoration.value_or(painting::BoxDecoration{});
    decoration.radius = style.radius ? style.radius : decoration.radius;
    painting::paintBoxDecoration(p, panelRect, decoration, color);
  }

private:
  ArrowPopupLayer& _layer;
  state::WatchHandle _themeWatch;
};

ArrowPopupLayer::ArrowPopupLayer(QPointF anchor, ArrowPopupStyle style, const QColor& barrierColor,
                                 const ContentFactory& content, QWidget* parent)
    : OverlaySurface(parent), _anchor(anchor), _style(std::move(style)) {
  setBarrierColor(barrierColor);
  _frame = new ArrowPanelFrame(*this);
  if (content) _content = content(_frame);
  if (_content) {
    _content->setParent(_frame);
    _content->installEventFilter(this);
  }
  if (parent) resize(parent->size());
  layoutPanel();
  _frame->show();
  if (_content) _content->show();
  takeFocusAfterFirstFrame();
}

ArrowPopupLayer::~ArrowPopupLayer() = default;

QWidget* ArrowPopupLayer::frame() const { return _frame; }

QColor ArrowPopupLayer::panelColor() const {
  if (_style.backgroundColor) return *_style.backgroundColor;
  if (_style.decoration && _style.decoration->color) return *_style.decoration->color;
  // Read at paint time, so a theme switched while the popup is open (or
  // before the first popup ever opened) is followed.
  return theme::AppTheme::of(this).color().contentBackground;
}

void ArrowPopupLayer::setProgress(qreal opacity, qreal scale) {
  _opacity = opacity;
  _scale = scale;
  if (!_frame) return;
  const QRectF panel = _frame->panelRect;
  const QPointF origin(panel.center().x(), _placement.above ? panel.bottom() : panel.top());
  applyFadeScale(_frame, opacity, scale, origin);
}

bool ArrowPopupLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _content && event->type() == QEvent::LayoutRequest) layoutPanel();
  return OverlaySurface::eventFilter(watched, event);
}

void ArrowPopupLayer::layoutPanel() {
  const QSizeF overlay = parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF(size());
  QSizeF panel;
  if (_content) {
    _content->adjustSize();
    panel = QSizeF(_content->size());
  }
  _placement = placeArrowPopup(overlay, _anchor, _style.verticalMargin, panel, _style.arrowSize,
                               theme::AppTheme::of(this).styles().popover);
  QRectF panelRect(_placement.panelTopLeft, _placement.panelSize);
  QRectF bounds = panelRect;
  std::optional<QRectF> arrowRect;
  if (_placement.arrowTopLeft) {
    arrowRect = QRectF(*_placement.arrowTopLeft, QSizeF(_style.arrowSize, _style.arrowSize));
    bounds = bounds.united(*arrowRect);
  }
  // Room for the panel's shadows.
  qreal pad = 0;
  if (_style.decoration) {
    for (const auto& s : _style.decoration->shadows) {
      pad = std::max(pad, s.spreadRadius + 3 * painting::blurSigma(s.blurRadius) +
                              std::max(std::abs(s.offset.x()), std::abs(s.offset.y())));
    }
  }
  const QRect frameRect = bounds.adjusted(-pad, -pad, pad, pad).toAlignedRect();
  _frame->setGeometry(frameRect);
  const QPointF shift = -QPointF(frameRect.topLeft());
  _frame->panelRect = panelRect.translated(shift);
  _frame->arrowRect = arrowRect ? std::optional<QRectF>(arrowRect->translated(shift)) : std::nullopt;
  if (_content) {
    _content->setGeometry(_frame->panelRect.toRect());
  }
  setProgress(_opacity, _scale);
  _frame->update();
}

}  // namespace qorvi::overlay
