#include "app/module/utils/function/records/record_filter_strip.h"

#include "app/widgets/group_list/group_list_controller.h"
#include "app/widgets/group_list/group_table_view.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/record_list_style.h"
#include "app_theme/veil_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::function {

namespace {

const theme::RecordFilterStyle& filterStyle() {
  static const theme::RecordFilterStyle style;
  return style;
}

}  // namespace

RecordFilterStrip::RecordFilterStrip(std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("recordFilterStrip"));
  setFixedHeight(filterStyle().stripHeight);
  theme::AppTheme::repaintOnChange(this);
}

void RecordFilterStrip::setItems(QVector<RecordFilterItem> items) {
  _items = std::move(items);
  update();
}

void RecordFilterStrip::setTrailingWidth(int width) {
  _trailing = std::max(0, width);
  update();
}

void RecordFilterStrip::setIdleSecondary(bool secondary) {
  _idleSecondary = secondary;
  update();
}

QSize RecordFilterStrip::sizeHint() const { return {320, filterStyle().stripHeight}; }

QRect RecordFilterStrip::itemRect(int index) const {
  if (_items.isEmpty() || index < 0 || index >= _items.size()) return {};
  const int n = int(_items.size());
  const int room = std::max(0, width() - _trailing);
  const int left = room * index / n;
  return QRect(left, 0, room * (index + 1) / n - left, height());
}

std::optional<int> RecordFilterStrip::itemAt(QPoint point) const {
  for (int i = 0; i < _items.size(); ++i) {
    if (itemRect(i).contains(point)) return i;
  }
  return std::nullopt;
}

void RecordFilterStrip::paintEvent(QPaintEvent*) {
  const theme::RecordFilterStyle& s = filterStyle();
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), c.contentBackground);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  font.setPixelSize(s.titlePx);
  p.setFont(font);
  const QFontMetrics metrics(font);
  for (int i = 0; i < _items.size(); ++i) {
    const RecordFilterItem& item = _items[i];
    const QRect box = itemRect(i);
    const QColor fg = item.open || item.highlighted ? c.primary : (_idleSecondary ? c.secondaryText : c.primaryText);
    const int room = box.width() - s.arrowGap - s.arrowPx;
    const QString title = metrics.elidedText(item.title, Qt::ElideRight, std::max(0, room));
    const int textWidth = metrics.horizontalAdvance(title);
    const int left = box.left() + (box.width() - textWidth - s.arrowGap - s.arrowPx) / 2;
    p.setPen(fg);
    p.drawText(QRect(left, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, title);
    theme::paintIconGlyph(p, QRectF(left + textWidth + s.arrowGap, 0, s.arrowPx, height()),
                          item.open ? theme::glyph::sortUp : theme::glyph::sortDown, s.arrowPx, fg);
  }
  p.setPen(QPen(c.background, s.lineWidth));
  p.drawLine(QPointF(0, s.lineWidth / 2), QPointF(width(), s.lineWidth / 2));
  p.drawLine(QPointF(0, height() - s.lineWidth / 2), QPointF(width(), height() - s.lineWidth / 2));
}

void RecordFilterStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (const std::optional<int> index = itemAt(event->position().toPoint()); index && _onTap) _onTap(*index);
}

RecordFilterDropDown::RecordFilterDropDown(QWidget* anchor, std::function<void()> onVeilTap, QWidget* parent)
    : QWidget(parent), _anchor(anchor), _onVeilTap(std::move(onVeilTap)) {
  setObjectName(QStringLiteral("recordFilterDropDown"));
  theme::AppTheme::repaintOnChange(this);
  parent->installEventFilter(this);
  hide();
}

void RecordFilterDropDown::setShown(bool shown) {
  setVisible(shown);
  if (!shown) return;
  cover();
  raise();
}

void RecordFilterDropDown::cover() {
  const int top = _anchor->geometry().bottom() + 1;
  setGeometry(0, top, parentWidget()->width(), std::max(0, parentWidget()->height() - top));
}

bool RecordFilterDropDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) cover();
  return false;
}

void RecordFilterDropDown::setPanel(QWidget* panel) {
  if (_panel == panel) return;
  delete _panel;
  _panel = panel;
  if (_panel) {
    _panel->setParent(this);
    _panel->show();
  }
  place();
  update();
}

void RecordFilterDropDown::place() {
  if (!_panel) return;
  const int h = _panel->hasHeightForWidth() ? _panel->heightForWidth(width()) : _panel->sizeHint().height();
  _panel->setGeometry(0, 0, width(), std::min(h, height()));
}

void RecordFilterDropDown::resizeEvent(QResizeEvent*) { place(); }

void RecordFilterDropDown::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int top = _panel ? _panel->geometry().bottom() + 1 : 0;
  QColor veil = theme::veilStyle().ink;
  veil.setAlphaF(filterStyle().veilAlpha);
  p.fillRect(QRect(0, top, width(), height() - top), veil);
}

void RecordFilterDropDown::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (_panel && _panel->geometry().contains(event->position().toPoint())) return;
  if (_onVeilTap) _onVeilTap();
}

RecordPageParts buildRecordPage(QWidget* page, const QString& title, std::function<void(int)> onTap,
                                std::function<void()> onVeilTap, ui::GroupListController* scroll) {
  auto* body = new QWidget;
  RecordPageParts parts;
  parts.strip = new RecordFilterStrip(std::move(onTap), body);
  parts.list = new ui::GroupTableView({}, scroll ? scroll : new ui::GroupListController, body);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(parts.strip);
  column->addWidget(parts.list, 1);
  parts.dropDown = new RecordFilterDropDown(parts.strip, std::move(onVeilTap), body);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  if (title.isEmpty()) {
    layout->addWidget(body);
    return parts;
  }
  ui::GeneralScaffold::Options frame;
  frame.title = title;
  layout->addWidget(new ui::GeneralScaffold(body, std::move(frame), page));
  return parts;
}

}  // namespace qorvi::module::function
