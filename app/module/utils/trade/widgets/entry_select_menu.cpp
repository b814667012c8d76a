#include "app/module/utils/trade/widgets/entry_select_menu.h"

#include "app/widgets/overlay/overlay_entry.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/order_entry_style.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::trade {

namespace {

const theme::EntrySelectStyle& entryMenuStyle() {
  static const theme::EntrySelectStyle s;
  return s;
}

}  // namespace

// The painted rows; the menu owns what a choice does.
class EntrySelectPanel final : public QWidget {
public:
  EntrySelectPanel(EntrySelectMenu* menu, QWidget* parent) : QWidget(parent), _menu(menu) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    theme::AppTheme::repaintOnChange(this);
  }

  [[nodiscard]] QRectF rowRect(int index) const {
    const int h = entryMenuStyle().rowHeight;
    return {0, qreal(index * h), qreal(width()), qreal(h)};
  }

protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) {
        _menu->close();
        return true;
      }
    }
    return QWidget::event(event);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const int row = int(e->position().y()) / entryMenuStyle().rowHeight;
    if (row != _hovered) {
      _hovered = row;
      update();
    }
  }
  void leaveEvent(QEvent*) override {
    _hovered = -1;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    const int row = int(e->position().y()) / entryMenuStyle().rowHeight;
    if (row >= 0 && row < int(_menu->rows().size())) _menu->choose(row);
  }
  void paintEvent(QPaintEvent*) override {
    const theme::EntrySelectStyle& s = entryMenuStyle();
    const auto& c = theme::AppTheme::of(this).color();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), c.panelBackground);
    p.setPen(QPen(c.primaryDivider, 1));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    QFont f = font();
    f.setPixelSize(s.textPx);
    p.setFont(f);
    const auto& rows = _menu->rows();
    for (int i = 0; i < int(rows.size()); ++i) {
      const QRectF r = rowRect(i);
      if (i == _hovered) p.fillRect(r.adjusted(1, 0, -1, 0), c.hoverBackground);
      p.setPen(rows[i].checked ? c.primary : c.primaryText);
      p.drawText(r.adjusted(s.menuIndent, 0, -s.menuIndent - s.arrowPx - s.arrowGap, 0),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, rows[i].title);
      if (rows[i].checked) {
        // The tick at the row's right end.
        const qreal x = r.right() - s.menuIndent - s.arrowPx;
        const qreal y = r.center().y();
        QPainterPath tick;
        tick.moveTo(x, y);
        tick.lineTo(x + s.arrowPx * 0.35, y + s.arrowPx * 0.35);
        tick.lineTo(x + s.arrowPx, y - s.arrowPx * 0.4);
        p.setPen(QPen(c.primary, 1.5));
        p.drawPath(tick);
      }
    }
  }

private:
  EntrySelectMenu* _menu;
  int _hovered = -1;
};

EntrySelectMenu::EntrySelectMenu(QWidget* field, std::vector<Row> rows, std::function<void(int)> onChoose,
                                 std::function<void()> onClosed, QObject* parent)
    : QObject(parent),
      _field(field),
      _rows(std::move(rows)),
      _onChoose(std::move(onChoose)),
      _onClosed(std::move(onClosed)) {}

EntrySelectMenu::~EntrySelectMenu() {
  _onClosed = {};
  close();
}

bool EntrySelectMenu::isOpen() const { return _entry != nullptr; }

QWidget* EntrySelectMenu::panel() const { return _panel; }

bool EntrySelectMenu::open() {
  if (_entry || !_field) return isOpen();
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(_field);
  if (!host) return false;
  const theme::EntrySelectStyle& s = entryMenuStyle();
  const QRectF field = host->rectOf(_field);
  const QRect geometry(int(field.left() - s.menuIndent), int(field.bottom() + s.menuGap),
                       int(field.width() + s.menuExtraWidth), s.rowHeight * int(_rows.size()));
  QPointer<EntrySelectMenu> self(this);
  _entry = overlay::OverlayEntry::create(
      [self, geometry](overlay::OverlayEntry&, QWidget* parent) -> QWidget* {
        if (!self) return new QWidget(parent);
        auto* panel = new EntrySelectPanel(self.data(), parent);
        panel->setGeometry(geometry);
        self->_panel = panel;
        return panel;
      },
      false);
  host->insert(_entry, overlay::OverlayLayer::popover);
  if (_panel) _panel->setFocus(Qt::PopupFocusReason);
  qApp->installEventFilter(this);
  _watchingApp = true;
  return true;
}

void EntrySelectMenu::close() {
  if (_watchingApp) {
    qApp->removeEventFilter(this);
    _watchingApp = false;
  }
  if (!_entry) return;
  auto entry = std::move(_entry);
  _entry.reset();
  entry->remove();
  _panel.clear();
  if (_onClosed) _onClosed();
}

void EntrySelectMenu::choose(int index) {
  if (index < 0 || index >= int(_rows.size())) return;
  auto onChoose = _onChoose;
  close();
  if (onChoose) onChoose(index);
}

bool EntrySelectMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && _panel) {
    auto* target = qobject_cast<QWidget*>(watched);
    const bool inside = target && (target == _panel || _panel->isAncestorOf(target));
    // The field's own press toggles the menu itself.
    const bool onField = target && _field && (target == _field || _field->isAncestorOf(target));
    if (target && !inside && !onField && target->window() == _panel->window()) {
      QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    }
  }
  return false;
}

}  // namespace qorvi::module::trade
