#include "app/module/utils/quotes/widgets/assets_type_popover.h"

#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/on_fill_style.h"
#include "app_theme/svg_icon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

namespace {

constexpr int kActionIconSize = 17;
constexpr int kActionIconGap = 8;
constexpr int kActionTextPixelSize = 13;
constexpr int kActionRowGap = 10;
constexpr int kActionsPadding = 12;
constexpr qreal kActionsRadius = 4;

QFont actionFont(const QWidget* w) {
  QFont f = w->font();
  f.setPixelSize(kActionTextPixelSize);
  return f;
}

}  // namespace

void paintAssetKindItem(QPainter& p, const QRectF& box, const AssetKindItem& item) {
  // The picture is rendered once per size and pixel ratio and kept in the
  // pixmap cache: price pushes repaint the rows these badges sit in.
  if (item.assetPath) {
    const qreal dpr = p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = theme::tintedSvg(QStringLiteral(":/") + *item.assetPath, box.size().toSize(), QColor(), dpr);
    if (!picture.isNull()) {
      p.drawPixmap(box, picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
      return;
    }
  }
  // No picture shipped: a rounded tile in the badge colour under its glyph.
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(item.color);
  p.drawRoundedRect(box, 2, 2);
  theme::paintIconGlyph(p, box, item.icon, box.height() - 4, theme::onFillStyle().ink);
  p.restore();
}

// --- AssetsTypeAction

AssetsTypeAction::AssetsTypeAction(AssetKindItem item, std::function<void()> onClick, QWidget* parent)
    : QWidget(parent), _item(std::move(item)), _onClick(std::move(onClick)) {
  theme::AppTheme::repaintOnChange(this);
  setCursor(Qt::PointingHandCursor);
}

QSize AssetsTypeAction::sizeHint() const {
  const QFontMetrics fm(actionFont(this));
  return {kActionIconSize + kActionIconGap + fm.horizontalAdvance(_item.text) + 1, std::max(kActionIconSize, fm.height())};
}

void AssetsTypeAction::paintEvent(QPaintEvent*) {
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintAssetKindItem(p, QRectF(0, (height() - kActionIconSize) / 2.0, kActionIconSize, kActionIconSize), _item);
  p.setFont(actionFont(this));
  p.setPen(t.color().secondaryText);
  p.drawText(QRect(kActionIconSize + kActionIconGap, 0, width() - kActionIconSize - kActionIconGap, height()),
             Qt::AlignVCenter | Qt::AlignLeft, _item.text);
}

void AssetsTypeAction::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    // Copied: closing the popover may delete this row.
    const std::function<void()> onClick = _onClick;
    if (onClick) onClick();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// --- AssetsTypePopover

AssetsTypePopover::AssetsTypePopover(std::vector<AssetKindItem> items, std::function<void()> onAction,
                                     QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kActionsPadding, kActionsPadding, kActionsPadding, kActionsPadding);
  layout->setSpacing(kActionRowGap);
  for (AssetKindItem& item : items) {
    auto* action = new AssetsTypeAction(std::move(item), onAction, this);
    _actions.push_back(action);
    layout->addWidget(action);
  }
  setAttribute(Qt::WA_TranslucentBackground);
  theme::AppTheme::repaintOnChange(this);
}

void AssetsTypePopover::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(theme::AppTheme::of(this).color().contentBackground);
  p.drawRoundedRect(QRectF(rect()), kActionsRadius, kActionsRadius);
}

}  // namespace qorvi::module::quotes
