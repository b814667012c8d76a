#include "app/module/utils/trade/widgets/entry_select_field.h"

#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/order_entry_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::trade {

namespace {

const theme::EntrySelectStyle& entryFieldStyle() {
  static const theme::EntrySelectStyle s;
  return s;
}

}  // namespace

void paintSelectArrow(QPainter& painter, const QRectF& box, bool up, const QColor& color) {
  const qreal w = box.width();
  const qreal h = w / 2;
  const qreal top = box.center().y() - h / 2;
  QPainterPath path;
  path.moveTo(box.left(), up ? top + h : top);
  path.lineTo(box.center().x(), up ? top : top + h);
  path.lineTo(box.right(), up ? top + h : top);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, 1.2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.restore();
}

EntrySelectField::EntrySelectField(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
}

EntrySelectField::~EntrySelectField() = default;

bool EntrySelectField::isMenuOpen() const { return _menu && _menu->isOpen(); }

void EntrySelectField::choiceChanged() {
  if (!opens() && _menu) _menu->close();
  setCursor(opens() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void EntrySelectField::toggleMenu() {
  if (!opens()) return;
  if (isMenuOpen()) {
    _menu->close();
    return;
  }
  delete _menu;
  _menu = new EntrySelectMenu(
      this, menuRows(),
      [this](int index) {
        chosen(index);
        update();
      },
      [this] { update(); }, this);
  _menu->open();
  update();
}

QSize EntrySelectField::sizeHint() const {
  const theme::EntrySelectStyle& s = entryFieldStyle();
  QFont f = font();
  f.setPixelSize(s.textPx);
  return {int(QFontMetricsF(f).horizontalAdvance(displayText()) + s.arrowGap + s.arrowPx) + 2, s.rowHeight};
}

void EntrySelectField::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggleMenu();
}

void EntrySelectField::paintEvent(QPaintEvent*) {
  const theme::EntrySelectStyle& s = entryFieldStyle();
  const auto& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(s.textPx);
  p.setFont(f);
  p.setPen(c.primaryText);
  const bool arrow = opens();
  const QRectF box(0, 0, width() - (arrow ? s.arrowPx + s.arrowGap : 0), height());
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             QFontMetricsF(f).elidedText(displayText(), Qt::ElideRight, box.width()));
  if (arrow) paintSelectArrow(p, QRectF(width() - s.arrowPx, 0, s.arrowPx, height()), isMenuOpen(), c.secondaryText);
}

}  // namespace qorvi::module::trade
