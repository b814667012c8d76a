#include "app/module/custom/base/linkage_button.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/overlay/menu_overlay.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/painting/box_shadow.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"
#include "ccview/cc_card_config.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <chrono>
#include <cmath>

namespace qorvi::module::custom {

namespace {

const QString kLinkageIcon = QStringLiteral("assets/images/custom_linkage.svg");
const QString kNoLinkageIcon = QStringLiteral("assets/images/custom_linkage_null.svg");

const theme::LinkageStyle& linkageStyle(const QWidget* widget) { return theme::AppTheme::of(widget).styles().linkage; }

QFont numberFont(const QWidget* widget, int pixelSize) {
  QFont font = widget->font();
  font.setPixelSize(pixelSize);
  return font;
}

// The button's look: the link icon, or the group's badge.
class LinkageFace final : public QWidget {
public:
  explicit LinkageFace(const LinkageButton& button) : _button(button) {
    theme::AppTheme::repaintOnChange(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  QSize sizeHint() const override {
    const qreal box = linkageStyle(this).faceBox;
    return {int(box), int(box)};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::LinkageStyle& s = linkageStyle(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int group = _button.shownGroup();
    const QRectF box(0, 0, s.faceBox, s.faceBox);
    if (group < 1) {
      theme::paintTintedSvg(painter, box.adjusted(s.faceInset, s.faceInset, -s.faceInset, -s.faceInset), kLinkageIcon,
                            s.iconFg);
      return;
    }
    const qreal margin = (s.faceBox - s.badgeSize) / 2;
    const QRectF badge = box.adjusted(margin, margin, -margin, -margin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(s.groupColors[std::size_t(group)]);
    painter.drawRoundedRect(badge, s.badgeRadius, s.badgeRadius);
    painter.setPen(s.numberFg);
    painter.setFont(numberFont(this, s.badgeNumberPixelSize));
    painter.drawText(badge, Qt::AlignCenter, QString::number(group));
  }

private:
  const LinkageButton& _button;
};

}  // namespace

int shownGroupOf(int group) { return group >= 0 && group <= ccview::CCCardConfig::kMaxGroup ? group : 0; }

void LinkageItem::paint(QPainter& painter, const theme::LinkageStyle& style) const {
  if (group < 1) {
    const qreal side = style.noGroupIconSize;
    const QRectF icon(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    theme::paintTintedSvg(painter, icon, kNoLinkageIcon, style.iconFg);
    return;
  }
  QPen border(style.cellBorder);
  border.setWidthF(style.cellBorderWidth);
  painter.setPen(border);
  painter.setBrush(color);
  painter.drawRoundedRect(rect, style.cellRadius, style.cellRadius);
  QFont font = painter.font();
  font.setPixelSize(style.cellNumberPixelSize);
  painter.setFont(font);
  painter.setPen(style.numberFg);
  painter.drawText(rect, Qt::AlignCenter, QString::number(group));
}

qreal LinkageChooser::shadowMargin(const theme::LinkageStyle& style) {
  return std::ceil(style.popupShadow.blurRadius + style.popupShadow.spreadRadius);
}

LinkageChooser::LinkageChooser(OnPicked onPicked, QWidget* parent) : QWidget(parent), _onPicked(std::move(onPicked)) {
  setObjectName(QStringLiteral("LinkageChooser"));
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
  const theme::LinkageStyle& s = linkageStyle(this);
  const qreal margin = shadowMargin(s);
  resize(int(s.popupWidth + 2 * margin), int(s.popupHeight + 2 * margin));
  // Five columns of square cells filling the panel's width less the padding;
  // the grid sits at the panel's foot.
  const qreal cell = (s.popupWidth - 2 * s.gridPadding - (s.columns - 1) * s.columnSpacing) / s.columns;
  const int count = int(s.groupColors.size());
  const int rows = (count + s.columns - 1) / s.columns;
  const qreal gridHeight = 2 * s.gridPadding + rows * cell + (rows - 1) * s.rowSpacing;
  const QRectF panel = panelRect();
  const qreal top = panel.bottom() - gridHeight + s.gridPadding;
  for (int g = 0; g < count; ++g) {
    const int row = g / s.columns;
    const int column = g % s.columns;
    const QRectF rect(panel.left() + s.gridPadding + column * (cell + s.columnSpacing),
                      top + row * (cell + s.rowSpacing), cell, cell);
    _items.push_back(LinkageItem{g, s.groupColors[std::size_t(g)], rect});
  }
}

QRectF LinkageChooser::panelRect() const {
  const theme::LinkageStyle& s = linkageStyle(this);
  const qreal margin = shadowMargin(s);
  return {margin, margin, s.popupWidth, s.popupHeight};
}

void LinkageChooser::paintEvent(QPaintEvent*) {
  const theme::LinkageStyle& s = linkageStyle(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF panel = panelRect();
  painting::paintBoxShadow(painter, panel, s.popupRadius, s.popupShadow);
  QPen border(s.popupBorder);
  border.setWidthF(s.popupBorderWidth);
  painter.setPen(border);
  painter.setBrush(s.popupBg);
  painter.drawRoundedRect(panel, s.popupRadius, s.popupRadius);

  const l10n::L10n l10n = l10n::L10n::of(this);
  QFont font = painter.font();
  font.setPixelSize(s.headerPixelSize);
  painter.setFont(font);
  painter.setPen(s.headerFg);
  const QRectF header(panel.left() + s.headerLeading, panel.top(), panel.width() - s.headerLeading, s.headerHeight);
  painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, l10n.custom_guide_linke_tip1());
  painter.fillRect(QRectF(panel.left(), panel.top() + s.headerHeight, panel.width(), s.dividerWidth), s.divider);

  font.setPixelSize(s.labelPixelSize);
  painter.setFont(font);
  painter.setPen(s.labelFg);
  const qreal labelTop = panel.top() + s.headerHeight + s.dividerWidth + s.labelPadding;
  const qreal gridTop = _items.empty() ? panel.bottom() : _items.front().rect.top() - s.gridPadding;
  painter.drawText(QRectF(panel.left() + s.labelPadding, labelTop, panel.width() - s.labelPadding,
                          std::max<qreal>(0, gridTop - labelTop)),
                   Qt::AlignLeft | Qt::AlignTop, l10n.custom_group_code());
  for (const LinkageItem& item : _items) item.paint(painter, s);
}

const LinkageItem* LinkageChooser::itemAt(QPointF point) const {
  for (const LinkageItem& item : _items) {
    if (item.hit(point)) return &item;
  }
  return nullptr;
}

void LinkageChooser::mouseMoveEvent(QMouseEvent* event) {
  setCursor(itemAt(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  event->accept();
}

void LinkageChooser::mousePressEvent(QMouseEvent* event) {
  event->accept();
  const LinkageItem* item = event->button() == Qt::LeftButton ? itemAt(event->position()) : nullptr;
  _pressed = item ? item->group : -1;
}

void LinkageChooser::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const LinkageItem* item = itemAt(event->position());
  const int pressed = std::exchange(_pressed, -1);
  if (item && item->group == pressed && _onPicked) _onPicked(item->group);
}

CustomGroupLinkageContainer::CustomGroupLinkageContainer(QWidget* face, LinkageChooser::OnPicked onPicked,
                                                         QWidget* parent)
    : MouseRegion(face, parent), _onPicked(std::move(onPicked)) {
  setHandlesTaps(true);
  setHitTest(HitTest::opaque);
  setCursor(Qt::PointingHandCursor);
}

void CustomGroupLinkageContainer::tapDown(QPointF local) {
  const overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  const QWidget* window = host ? static_cast<const QWidget*>(host) : this->window();
  _screen = QSizeF(window->size());
  _lastPress = window->mapFromGlobal(mapToGlobal(local));
}

void CustomGroupLinkageContainer::tap() { _showLinkageInfo(); }

QPointF CustomGroupLinkageContainer::chooserOrigin() const {
  const theme::LinkageStyle& s = linkageStyle(this);
  const overlay::OverlayHost* host = overlay::OverlayHost::rootOf(this);
  const QRectF anchor = host ? host->rectOf(this) : QRectF(mapTo(window(), QPointF(0, 0)), QSizeF(size()));
  qreal x = anchor.left();
  if (_lastPress.x() + s.popupWidth > _screen.width()) x = _screen.width() - s.popupWidth - s.popupEdgeGap;
  qreal y = anchor.top() + anchor.height();
  if (_lastPress.y() + s.popupHeight > _screen.height()) y = anchor.top() - s.popupHeight - s.popupGapAbove;
  return {x, y};
}

void CustomGroupLinkageContainer::_showLinkageInfo() {
  if (!overlay::OverlayHost::rootOf(this)) return;
  const qreal margin = LinkageChooser::shadowMargin(linkageStyle(this));
  const QPointF origin = chooserOrigin() - QPointF(margin, margin);
  QPointer<CustomGroupLinkageContainer> self = this;
  overlay::MenuOverlayOptions options;
  options.animationDuration = std::chrono::milliseconds(0);
  _entry = overlay::MenuOverLayUtil::show(
      this,
      [self](QWidget* parent, const overlay::CloseCallback&) -> QWidget* {
        return new LinkageChooser(
            [self](int group) {
              if (self && self->_onPicked) self->_onPicked(group);
            },
            parent);
      },
      origin, std::move(options));
}

LinkageChooser* CustomGroupLinkageContainer::chooser() const {
  if (!_entry || !_entry->mounted() || !_entry->widget()) return nullptr;
  return _entry->widget()->findChild<LinkageChooser*>();
}

LinkageButton::LinkageButton(int groupId, OnGroupChanged onGroupChanged, QWidget* parent)
    : QWidget(parent), _shown(shownGroupOf(groupId)), _onGroupChanged(std::move(onGroupChanged)) {
  setObjectName(QStringLiteral("LinkageButton"));
  _container = new CustomGroupLinkageContainer(new LinkageFace(*this), [this](int group) { pick(group); }, this);
  const QSize box = sizeHint();
  setFixedSize(box);
  _container->setGeometry(rect());
}

void LinkageButton::pick(int group) {
  const int previous = _shown;
  _shown = shownGroupOf(group);
  update();
  if (_container && _container->child()) _container->child()->update();
  if (_onGroupChanged) _onGroupChanged(previous, _shown);
}

QSize LinkageButton::sizeHint() const {
  const qreal box = linkageStyle(this).faceBox;
  return {int(box), int(box)};
}

void LinkageButton::resizeEvent(QResizeEvent* event) {
  if (_container) _container->setGeometry(rect());
  QWidget::resizeEvent(event);
}

}  // namespace qorvi::module::custom
