#include "app/module/custom/pages/locked_tips.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/overlay/menu_overlay.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/painting/box_shadow.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <chrono>

namespace qorvi::module::custom {

namespace {

constexpr char32_t kWarningGlyph = 59065;
const QString kLockedTipsFamily = QStringLiteral("redirodoro");

const theme::LockTipStyle& lockedTipsStyle(const QWidget* w) { return theme::AppTheme::of(w).styles().lockTip; }

QFont lockedTipsFont(const QWidget* w, int px) {
  QFont f = w->font();
  f.setPixelSize(px);
  return f;
}

}  // namespace

LockedTipsController::~LockedTipsController() {
  if (_container) _container->_controller = nullptr;
}

void LockedTipsController::showTips() {
  if (_container) _container->showTips();
}

void LockedTipsController::showTipsCenter(const QString& text) {
  if (_container) _container->showTips(true, text);
}

int LockTipView::shadowRoom() { return 12; }

LockTipView::LockTipView(QString text, QWidget* parent) : QWidget(parent), _text(std::move(text)) {
  setObjectName(QStringLiteral("lockTip"));
  const auto& s = lockedTipsStyle(this);
  const QRectF t = textRect();
  const double row = std::max<double>(s.glyphSize, t.height());
  const double height = s.topSpace + row + s.buttonGap + s.buttonHeight + s.bottomSpace;
  setFixedSize(qCeil(s.width) + 2 * shadowRoom(), qCeil(height) + 2 * shadowRoom());
}

QRectF LockTipView::tipRect() const {
  return QRectF(shadowRoom(), shadowRoom(), width() - 2 * shadowRoom(), height() - 2 * shadowRoom());
}

QRectF LockTipView::textRect() const {
  const auto& s = lockedTipsStyle(this);
  const double left = shadowRoom() + s.sidePadding + s.glyphSize + s.glyphGap;
  const double width = s.width - 2 * s.sidePadding - s.glyphSize - s.glyphGap;
  const QFontMetricsF fm(lockedTipsFont(this, s.textPixelSize));
  const QRectF bound = fm.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, _text);
  return QRectF(left, shadowRoom() + s.topSpace, width, std::ceil(bound.height()));
}

void LockTipView::paintEvent(QPaintEvent*) {
  const auto& s = lockedTipsStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  painting::BoxDecoration d;
  d.radius = s.radius;
  d.borderColor = s.border;
  d.borderWidth = s.borderWidth;
  d.shadows = {s.shadow};
  const QRectF box = tipRect();
  painting::paintBoxDecoration(p, box, d, s.background);
  const QRectF glyph(box.left() + s.sidePadding, box.top() + s.topSpace, s.glyphSize, s.glyphSize);
  theme::paintIconGlyph(p, glyph, kWarningGlyph, s.glyphSize, s.glyphFg, kLockedTipsFamily);
  const QRectF text = textRect();
  p.setFont(lockedTipsFont(this, s.textPixelSize));
  p.setPen(s.textFg);
  p.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, _text);
  const double rowBottom = text.top() + std::max<double>(s.glyphSize, text.height());
  const QRectF button(box.right() - s.sidePadding - s.buttonWidth, rowBottom + s.buttonGap, s.buttonWidth,
                      s.buttonHeight);
  p.setPen(Qt::NoPen);
  p.setBrush(s.buttonBg);
  p.drawRoundedRect(button, s.buttonRadius, s.buttonRadius);
  p.setPen(s.buttonFg);
  p.drawText(button, Qt::AlignCenter, l10n::L10n::of(this).custom_lock_tips2());
}

CustomLockedTipsContainer::CustomLockedTipsContainer(LockedTipsController* controller, QWidget* child,
                                                     QWidget* parent)
    : QWidget(parent), _controller(controller), _child(child) {
  setObjectName(QStringLiteral("lockedTipsContainer"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  if (child) {
    child->setParent(this);
    row->addWidget(child);
  }
  if (_controller) _controller->_container = this;
}

CustomLockedTipsContainer::~CustomLockedTipsContainer() {
  if (_controller && _controller->_container == this) _controller->_container = nullptr;
}

overlay::OverlayEntryPtr CustomLockedTipsContainer::openTip() const {
  overlay::OverlayEntryPtr entry = _tip.lock();
  return entry && entry->mounted() ? entry : nullptr;
}

void CustomLockedTipsContainer::showTips(bool showCenter, std::optional<QString> tipContent) {
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  if (!host || !isVisible()) return;
  const auto& s = lockedTipsStyle(this);
  const QPointF at = host->mapFromWidget(this, QPointF(0, 0));
  const double left = at.x() - (showCenter ? s.offsetLeftCentred : s.offsetLeft);
  const double top = at.y() + height() + s.gapBelowIcon;
  const QString text = tipContent.value_or(l10n::L10n::of(this).custom_lock_tips1());
  overlay::MenuOverlayOptions options;
  options.animationDuration = std::chrono::milliseconds(0);
  const int room = LockTipView::shadowRoom();
  _tip = overlay::MenuOverLayUtil::show(
      this, [text](QWidget* parent, const overlay::CloseCallback&) -> QWidget* { return new LockTipView(text, parent); },
      QPointF(left - room, top - room), options);
}

}  // namespace qorvi::module::custom
