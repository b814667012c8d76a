#include "app/module/utils/trade/widgets/trade_order_type_select.h"

#include "app/config/statistic/custom_event.h"
#include "app/module/utils/trade/widgets/entry_select_menu.h"
#include "app_theme/app_theme.h"
#include "app_theme/order_entry_style.h"
#include "app/providers/l10n/l10n_provider.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::trade {

using tables::OrderType;

namespace {

const theme::EntrySelectStyle& orderTypeSelectStyle() {
  static const theme::EntrySelectStyle s;
  return s;
}

}  // namespace

void paintSelectArrow(QPainter& painter, const QRectF& box, bool up, const QColor& color) {
  const qreal w = box.width();
  const qreal h = w / 2;
  const qreal top = box.center().y() - h / 2;
  QPainterPath path;
  if (up) {
    path.moveTo(box.left(), top + h);
    path.lineTo(box.center().x(), top);
    path.lineTo(box.right(), top + h);
  } else {
    path.moveTo(box.left(), top);
    path.lineTo(box.center().x(), top + h);
    path.lineTo(box.right(), top);
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, 1.2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.restore();
}

TradeOrderTypeSelect::TradeOrderTypeSelect(std::vector<OrderType> orderTypes, OrderType current,
                                           std::function<void(OrderType)> onChanged, QWidget* parent)
    : QWidget(parent), _orderTypes(std::move(orderTypes)), _displayed(current), _onChanged(std::move(onChanged)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
  setCursor(hasArrow() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

TradeOrderTypeSelect::~TradeOrderTypeSelect() = default;

void TradeOrderTypeSelect::setOrderTypes(std::vector<OrderType> orderTypes) {
  if (orderTypes == _orderTypes) return;
  _orderTypes = std::move(orderTypes);
  if (_menu) _menu->close();
  setCursor(hasArrow() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void TradeOrderTypeSelect::setCurrent(OrderType current) {
  if (current == _displayed) return;
  _displayed = current;
  update();
}

bool TradeOrderTypeSelect::isMenuOpen() const { return _menu && _menu->isOpen(); }

void TradeOrderTypeSelect::toggleMenu() {
  if (!hasArrow()) return;
  if (isMenuOpen()) {
    _menu->close();
    return;
  }
  std::vector<EntrySelectMenu::Row> rows;
  for (OrderType type : _orderTypes) {
    rows.push_back({tables::OrderTypeExtension::getDescription(type, this), type == _displayed});
  }
  delete _menu;
  const std::vector<OrderType> offered = _orderTypes;
  _menu = new EntrySelectMenu(
      this, std::move(rows),
      [this, offered](int index) {
        _displayed = offered.at(std::size_t(index));
        update();
        if (_onChanged) _onChanged(_displayed);
      },
      [this] { update(); }, this);
  _menu->open();
  update();
}

void TradeOrderTypeSelect::recordSelection(OrderType type) {
  const std::string_view name = ::qorvi::utils::enumName(type);
  (void)config::statistic::CustomEvent::selectOrderType(QString::fromLatin1(name.data(), qsizetype(name.size()))).report();
}

QSize TradeOrderTypeSelect::sizeHint() const {
  QFont f = font();
  f.setPixelSize(orderTypeSelectStyle().textPx);
  const qreal text = QFontMetricsF(f).horizontalAdvance(tables::OrderTypeExtension::getDescription(_displayed, this));
  return {int(text + orderTypeSelectStyle().arrowGap + orderTypeSelectStyle().arrowPx) + 2, orderTypeSelectStyle().rowHeight};
}

void TradeOrderTypeSelect::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggleMenu();
}

void TradeOrderTypeSelect::paintEvent(QPaintEvent*) {
  const theme::EntrySelectStyle& s = orderTypeSelectStyle();
  const auto& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(s.textPx);
  p.setFont(f);
  p.setPen(c.primaryText);
  const qreal arrowRoom = hasArrow() ? s.arrowPx + s.arrowGap : 0;
  const QRectF text(0, 0, width() - arrowRoom, height());
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             QFontMetricsF(f).elidedText(tables::OrderTypeExtension::getDescription(_displayed, this), Qt::ElideRight,
                                         text.width()));
  if (hasArrow()) {
    paintSelectArrow(p, QRectF(width() - s.arrowPx, 0, s.arrowPx, height()), isMenuOpen(), c.secondaryText);
  }
}

}  // namespace qorvi::module::trade
