#include "app/module/utils/filter/filter_dropdown.h"

#include "app/widgets/overlay/overlay_popup.h"
#include "app_theme/app_theme.h"
#include "app_theme/veil_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace qorvi::module {

namespace {

constexpr int kDropdownTitlePixelSize = 12;
constexpr int kDropdownTriggerHeight = 32;
constexpr qreal kDropdownArrowWidth = 7;
constexpr qreal kDropdownArrowHeight = 4;
constexpr qreal kDropdownArrowGap = 4;
constexpr double kDropdownMaskOpacity = 0.45;

QFont titleFont(const QWidget* w) {
  QFont f = w->font();
  f.setPixelSize(kDropdownTitlePixelSize);
  return f;
}

}  // namespace

// --- DropdownTitle

DropdownTitle::DropdownTitle(QString title, bool active, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _active(active) {
  theme::AppTheme::repaintOnChange(this);
  setCursor(Qt::PointingHandCursor);
}

QSize DropdownTitle::sizeHint() const {
  const QFontMetrics fm(titleFont(this));
  return {fm.horizontalAdvance(_title) + int(kDropdownArrowGap + kDropdownArrowWidth) + 1, kDropdownTriggerHeight};
}

void DropdownTitle::paintEvent(QPaintEvent*) {
  const theme::AppTheme& t = theme::AppTheme::of(this);
  const QColor color = _active ? t.color().highlightText : t.color().primaryText;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFont f = titleFont(this);
  const QFontMetrics fm(f);
  const int textWidth = fm.horizontalAdvance(_title);
  const qreal total = textWidth + kDropdownArrowGap + kDropdownArrowWidth;
  const qreal x = std::max<qreal>(0, (width() - total) / 2);
  p.setFont(f);
  p.setPen(color);
  p.drawText(QRectF(x, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, _title);
  // The arrow: up while the filter is open, down otherwise.
  const qreal ax = x + textWidth + kDropdownArrowGap;
  const qreal cy = height() / 2.0;
  QPainterPath arrow;
  if (_active) {
    arrow.moveTo(ax, cy + kDropdownArrowHeight / 2);
    arrow.lineTo(ax + kDropdownArrowWidth, cy + kDropdownArrowHeight / 2);
    arrow.lineTo(ax + kDropdownArrowWidth / 2, cy - kDropdownArrowHeight / 2);
  } else {
    arrow.moveTo(ax, cy - kDropdownArrowHeight / 2);
    arrow.lineTo(ax + kDropdownArrowWidth, cy - kDropdownArrowHeight / 2);
    arrow.lineTo(ax + kDropdownArrowWidth / 2, cy + kDropdownArrowHeight / 2);
  }
  arrow.closeSubpath();
  p.fillPath(arrow, color);
}

// --- DropdownPopupBody

DropdownPopupBody::DropdownPopupBody(QWidget* panel, std::function<void()> onMaskTap, QWidget* parent)
    : QWidget(parent), _panel(panel), _onMaskTap(std::move(onMaskTap)) {
  if (_panel) _panel->setParent(this);
  // Taps on the panel stay with the panel.
  if (_panel) _panel->setAttribute(Qt::WA_NoMousePropagation);
  setFixedSize(kDropdownPanelWidth, kDropdownPopupHeight);
  theme::AppTheme::repaintOnChange(this);
}

int DropdownPopupBody::panelHeight() const {
  if (!_panel) return 0;
  const int h = _panel->hasHeightForWidth() ? _panel->heightForWidth(width()) : _panel->sizeHint().height();
  return std::clamp(std::max(h, _panel->minimumHeight()), 0, std::min(height(), _panel->maximumHeight()));
}

QRect DropdownPopupBody::maskRect() const {
  const int top = panelHeight();
  return QRect(0, top, width(), height() - top);
}

void DropdownPopupBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_panel) _panel->setGeometry(0, 0, width(), panelHeight());
}

void DropdownPopupBody::paintEvent(QPaintEvent*) {
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QPainter p(this);
  p.fillRect(QRect(0, 0, width(), panelHeight()), t.color().panelBackground);
  QColor mask = theme::veilStyle().ink;
  mask.setAlphaF(kDropdownMaskOpacity);
  p.fillRect(maskRect(), mask);
}

void DropdownPopupBody::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && maskRect().contains(event->position().toPoint())) {
    const std::function<void()> onMaskTap = _onMaskTap;
    if (onMaskTap) onMaskTap();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// --- createDropdown

overlay::OverlayPopup* createDropdown(DropdownPanelBuilder panelBuilder, QWidget* context, bool active,
                                      std::function<void(bool open)> onOpenChanged, const QString& title) {
  overlay::OverlayPopupOptions options;
  options.style.backgroundColor = QColor(Qt::transparent);
  options.style.radius = 0;
  // Under the trigger: the anchor is its centre.
  options.style.verticalMargin = kDropdownTriggerHeight / 2.0;
  options.barrierColor = QColor(Qt::transparent);
  options.onShow = [onOpenChanged] {
    if (onOpenChanged) onOpenChanged(true);
  };
  options.onDismiss = [onOpenChanged] {
    if (onOpenChanged) onOpenChanged(false);
  };
  overlay::PopupMenuBuilder builder = [panelBuilder](QWidget* parent,
                                                     const std::function<void(bool)>& close) -> QWidget* {
    QWidget* panel = panelBuilder ? panelBuilder(nullptr, close) : nullptr;
    return new DropdownPopupBody(panel, [close] { close(false); }, parent);
  };
  auto* trigger = new DropdownTitle(title, active);
  trigger->setFixedHeight(kDropdownTriggerHeight);
  return new overlay::OverlayPopup(trigger, std::move(builder), std::move(options), context);
}

}  // namespace qorvi::module
