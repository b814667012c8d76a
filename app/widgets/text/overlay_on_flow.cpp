#include "app/widgets/text/overlay_on_flow.h"

#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/text/flow_popup_p.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"
#include "frame/frame_phase.h"

#include <QPointer>
#include <algorithm>

namespace qorvi::ui {

OverlayOnFlow::OverlayOnFlow(QWidget* child, QString text, QWidget* parent)
    : QWidget(parent), _child(child), _text(std::move(text)) {
  setCursor(Qt::PointingHandCursor);
  if (_child) _child->setParent(this);
}

OverlayOnFlow::~OverlayOnFlow() { hidePopup(); }

QSize OverlayOnFlow::sizeHint() const { return _child ? _child->sizeHint() : QSize(); }

void OverlayOnFlow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_child) _child->setGeometry(rect());
}

void OverlayOnFlow::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  frame::addPostFrameCallback([alive = QPointer<OverlayOnFlow>(this)] {
    if (alive) alive->showPopup();
  });
}

void OverlayOnFlow::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  frame::addPostFrameCallback([alive = QPointer<OverlayOnFlow>(this)] {
    if (alive) alive->hidePopup();
  });
}

void OverlayOnFlow::showPopup() {
  if (_popup && _popup->mounted()) return;
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  if (!host || !isVisible()) return;
  const theme::OverflowPopupStyle& st = theme::AppTheme::of(this).styles().overflowPopup;
  const detail::FlowPopupBubble::Look look{theme::pcThemedFont(theme::TextStyle{.pixelSize = st.textPixelSize}).font(),
                                           st.tipPadding, st.tipLineHeight};
  const QPointF origin = host->mapFromWidget(this, QPointF(0, 0));
  const QSizeF text = detail::FlowPopupBubble::measure(_text, look, st.tipMaxWidth - 2 * st.tipPadding);
  const QSizeF size(std::min(st.tipMaxWidth, text.width() + 2 * st.tipPadding), text.height() + 2 * st.tipPadding);
  // The lower edge sits tipGap above the child.
  const QRectF box(QPointF(origin.x(), origin.y() - st.tipGap - size.height()), size);
  const QString shown = _text;
  _popup = overlay::OverlayEntry::create(
      [shown, look, box](overlay::OverlayEntry&, QWidget* parent) -> QWidget* {
        return new detail::FlowPopupBubble(shown, look, box, parent);
      },
      false);
  host->insert(_popup);
}

void OverlayOnFlow::hidePopup() {
  if (_popup) _popup->remove();
  _popup.reset();
}

}  // namespace qorvi::ui
