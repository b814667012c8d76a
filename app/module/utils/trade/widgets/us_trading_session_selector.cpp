#include "app/module/utils/trade/widgets/us_trading_session_selector.h"

#include "app/module/utils/base/us_trading_session_title.h"
#include "app/module/utils/trade/utils/us_trading_session_rule.h"
#include "app/module/utils/trade/widgets/entry_select_menu.h"
#include "app/module/utils/trade/widgets/trade_order_type_select.h"
#include "app/providers/dynamic_config/config_new/common_switch_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/order_entry_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::trade {

using core::UsTradingSession;

namespace {

const theme::EntrySelectStyle& sessionSelectStyle() {
  static const theme::EntrySelectStyle s;
  return s;
}

bool sessionAfterHoursSwitch() { return providers::CommonSwitchManager::usTradeAfterTimeSwitch().isOn(); }

}  // namespace

UsTradingSessionSelector::UsTradingSessionSelector(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setCursor(_options.isModify ? Qt::ArrowCursor : Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
  providers::CommonSwitchManager::usTradeAfterTimeSwitch().listen(this, [this] { update(); });
}

UsTradingSessionSelector::~UsTradingSessionSelector() = default;

void UsTradingSessionSelector::setSession(std::optional<UsTradingSession> session) {
  if (session == _options.session) return;
  _options.session = session;
  update();
}

UsTradingSession UsTradingSessionSelector::shown() const { return _options.session.value_or(kDefaultUsTradingSession); }

QString UsTradingSessionSelector::text() const {
  return UsTradingSessionExtensions::desc(shown(), sessionAfterHoursSwitch(), this);
}

bool UsTradingSessionSelector::isMenuOpen() const { return _menu && _menu->isOpen(); }

void UsTradingSessionSelector::toggleMenu() {
  if (_options.isModify) return;
  if (isMenuOpen()) {
    _menu->close();
    return;
  }
  std::vector<EntrySelectMenu::Row> rows;
  const bool switchOn = sessionAfterHoursSwitch();
  for (UsTradingSession s : kOffered) {
    rows.push_back({UsTradingSessionExtensions::desc(s, switchOn, this), s == shown()});
  }
  delete _menu;
  _menu = new EntrySelectMenu(
      this, std::move(rows),
      [this](int index) {
        const UsTradingSession chosen = kOffered[index];
        const bool changed = chosen != shown();
        _options.session = chosen;
        update();
        if (changed && _options.onChanged) _options.onChanged(chosen);
      },
      [this] { update(); }, this);
  _menu->open();
  update();
}

QSize UsTradingSessionSelector::sizeHint() const {
  QFont f = font();
  f.setPixelSize(sessionSelectStyle().textPx);
  return {int(QFontMetricsF(f).horizontalAdvance(text()) + sessionSelectStyle().arrowGap + sessionSelectStyle().arrowPx) + 2,
          sessionSelectStyle().rowHeight};
}

void UsTradingSessionSelector::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggleMenu();
}

void UsTradingSessionSelector::paintEvent(QPaintEvent*) {
  const theme::EntrySelectStyle& s = sessionSelectStyle();
  const auto& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(s.textPx);
  p.setFont(f);
  p.setPen(c.primaryText);
  const qreal arrowRoom = _options.isModify ? 0 : s.arrowPx + s.arrowGap;
  const QRectF box(0, 0, width() - arrowRoom, height());
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             QFontMetricsF(f).elidedText(text(), Qt::ElideRight, box.width()));
  if (!_options.isModify) {
    paintSelectArrow(p, QRectF(width() - s.arrowPx, 0, s.arrowPx, height()), isMenuOpen(), c.secondaryText);
  }
}

}  // namespace qorvi::module::trade
