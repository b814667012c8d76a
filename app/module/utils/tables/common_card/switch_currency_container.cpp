#include "app/module/utils/tables/common_card/switch_currency_container.h"

#include "app/config/statistic/assets_event.h"
#include "app/module/utils/tables/common_card/flag_icon.h"
#include "app/widgets/mouse/mouse_tap_cursor_container.h"
#include "app/widgets/overlay/menu_overlay.h"
#include "app/widgets/painting/box_shadow.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/tables_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <chrono>

namespace qorvi::module {

namespace {

constexpr char32_t kCheckGlyph = 0xE6B8;
const QString kCheckFont = QStringLiteral("redirodoro");

QString codeOf(core::CurrencyType currency) {
  const std::string_view name = utils::enumName(currency);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

SwitchCurrencyContainer::SwitchCurrencyContainer(QWidget* child, core::CurrencyType currency,
                                                 std::function<void(core::CurrencyType)> onChanged, QWidget* parent)
    : QWidget(parent), _currency(currency), _onChanged(std::move(onChanged)) {
  auto* tap = new ui::MouseTapCursorContainer(child, {.onTap = [this] { showSwitchView(); }}, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tap);
}

void SwitchCurrencyContainer::showSwitchView() {
  if (!isVisible() || window() == nullptr) return;
  const QPointF anchor = mapTo(window(), QPoint(0, height()));
  const QPointer<SwitchCurrencyContainer> self(this);
  auto entry = std::make_shared<overlay::OverlayEntryPtr>();
  const auto pick = [self, entry](core::CurrencyType currency) {
    if (self) {
      self->_currency = currency;
      // Copied: the handler may rebuild the owner and this switch with it.
      const std::function<void(core::CurrencyType)> changed = self->_onChanged;
      if (changed) changed(currency);
    }
    (void)config::statistic::AssetsEvent::switchCurrency(codeOf(currency)).report();
    overlay::MenuOverLayUtil::dismiss(*entry);
  };
  *entry = overlay::MenuOverLayUtil::show(
      this,
      [current = _currency, pick](QWidget* parent, const overlay::CloseCallback&) {
        return new CurrencyMenuPanel(current, pick, parent);
      },
      anchor, {.animationDuration = std::chrono::milliseconds(0)});
}

CurrencyMenuPanel::CurrencyMenuPanel(core::CurrencyType current, std::function<void(core::CurrencyType)> onPick,
                                     QWidget* parent)
    : QWidget(parent), _current(current), _onPick(std::move(onPick)) {
  setFixedSize(theme::tablesStyles(this).currencyMenu.size.toSize());
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
}

QRectF CurrencyMenuPanel::rowRect(int row) const {
  const theme::CurrencyMenuStyle& st = theme::tablesStyles(this).currencyMenu;
  return {st.padding, st.padding + row * st.rowHeight, width() - 2 * st.padding, st.rowHeight};
}

int CurrencyMenuPanel::rowAt(QPointF pos) const {
  for (int row = 0; row < static_cast<int>(std::size(SwitchCurrencyContainer::kCurrencies)); ++row) {
    if (rowRect(row).contains(pos)) return row;
  }
  return -1;
}

void CurrencyMenuPanel::paintEvent(QPaintEvent*) {
  const theme::CurrencyMenuStyle& st = theme::tablesStyles(this).currencyMenu;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(st.borderWidth / 2, st.borderWidth / 2, -st.borderWidth / 2,
                                             -st.borderWidth / 2);
  p.setPen(QPen(st.border, st.borderWidth));
  p.setBrush(st.panelBg);
  p.drawRoundedRect(box, st.radius, st.radius);
  QFont code = font();
  code.setPixelSize(st.codePixelSize);
  p.setFont(code);
  for (int row = 0; row < static_cast<int>(std::size(SwitchCurrencyContainer::kCurrencies)); ++row) {
    const core::CurrencyType currency = SwitchCurrencyContainer::kCurrencies[row];
    const QRectF r = rowRect(row);
    if (row == _hover) {
      QColor hover = st.hover;
      hover.setAlphaF(static_cast<float>(st.hoverOpacity));
      p.setPen(Qt::NoPen);
      p.setBrush(hover);
      p.drawRoundedRect(r, st.rowRadius, st.rowRadius);
    }
    qreal x = r.left() + st.rowLeading;
    const QRectF check(x, r.center().y() - st.checkSlot / 2, st.checkSlot, st.checkSlot);
    if (currency == _current) theme::paintIconGlyph(p, check, kCheckGlyph, st.checkSlot, st.checkFg, kCheckFont);
    x += st.checkSlot + st.checkGap;
    const QRectF flag(x, r.center().y() - st.flagSize / 2, st.flagSize, st.flagSize);
    const QPixmap icon = buildFlagIcon(currency, st.flagSize, devicePixelRatioF());
    if (!icon.isNull()) p.drawPixmap(flag, icon, QRectF(QPointF(), QSizeF(icon.size())));
    x += st.flagSize + st.flagGap;
    p.setPen(st.codeFg);
    p.drawText(QRectF(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
               codeOf(currency));
  }
}

void CurrencyMenuPanel::mouseMoveEvent(QMouseEvent* event) {
  const int row = rowAt(event->position());
  setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (row == _hover) return;
  _hover = row;
  update();
}

void CurrencyMenuPanel::leaveEvent(QEvent*) {
  _hover = -1;
  update();
}

void CurrencyMenuPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int row = rowAt(event->position());
  if (row < 0) return;
  // Copied: the pick closes the menu and this panel with it.
  const std::function<void(core::CurrencyType)> pick = _onPick;
  if (pick) pick(SwitchCurrencyContainer::kCurrencies[row]);
}

}  // namespace qorvi::module
