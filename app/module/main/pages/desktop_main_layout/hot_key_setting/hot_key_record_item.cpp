#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_record_item.h"

#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_catalogue.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"
#include "hot_keys/hot_key_recorder.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main {

namespace {

constexpr char32_t kClearGlyph = 59006;
const QString kResetIcon = QStringLiteral("assets/icons/reset.svg");

const theme::HotKeyPageStyle& recordStyleOf(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().hotKeyPage;
}

}  // namespace

HotKeyRecordItem::HotKeyRecordItem(core::HotKeyType type, live_data::LiveData<hot_keys::HotKey>& binding,
                                   Callbacks callbacks, QWidget* parent)
    : QWidget(parent), _type(type), _binding(&binding), _callbacks(std::move(callbacks)) {
  setObjectName(QStringLiteral("hotKeyRecordItem_") + core::HotKeyTypeHelper::name(type));
  setFixedHeight(theme::HotKeyPageStyle().rowHeight);
  _field = new HotKeyRecordField(*this);
  _recorder = new hot_keys::HotKeyRecorder(_field, this);
  _recorder->setCursor(Qt::PointingHandCursor);
  // Only a click starts recording: the window's first focus must not land here.
  _recorder->setFocusPolicy(Qt::ClickFocus);
  _recorder->setOnFocusChanged([this](bool focused) { setFocused(focused); });
  _recorder->setOnHotKeyRecorded([this](hot_keys::KeyCode key, const hot_keys::KeyModifiers& modifiers) {
    if (_callbacks.record) _callbacks.record(_type, key, modifiers);
  });
  _unlisten = binding.addListener([this] { update(); _field->update(); });
  (void)theme::AppTheme::repaintOnChange(this);
}

HotKeyRecordItem::~HotKeyRecordItem() {
  if (_unlisten) _unlisten();
}

std::optional<hot_keys::HotKey> HotKeyRecordItem::hotKey() const { return _binding->value(); }

QString HotKeyRecordItem::title() const { return HotKeyCatalogue::nameText(core::HotKeyTypeHelper::name(_type), this); }

QString HotKeyRecordItem::fieldText() const {
  const std::optional<hot_keys::HotKey> bound = hotKey();
  if (bound && bound->keyCode()) return bound->keyLabel().value_or(QString());
  const l10n::L10n t = l10n::L10n::of(this);
  return _focused ? t.hotKeyInputTips() : t.hotKeyInputTips_not_input();
}

QSize HotKeyRecordItem::sizeHint() const { return {400, theme::HotKeyPageStyle().rowHeight}; }

void HotKeyRecordItem::resizeEvent(QResizeEvent*) { layoutField(); }

void HotKeyRecordItem::layoutField() {
  const theme::HotKeyPageStyle& style = recordStyleOf(this);
  const int half = width() / 2;
  _recorder->setGeometry(half, style.fieldMarginY, width() - half - style.rowPaddingX, style.fieldHeight);
}

QRect HotKeyRecordItem::resetIconRect() const {
  if (!_hovered) return {};
  const theme::HotKeyPageStyle& style = recordStyleOf(this);
  const int size = style.hoverIconSize;
  const int top = (_field->height() - size) / 2;
  const QRect clear = clearIconRect();
  const int right = clear.isEmpty() ? _field->width() - style.fieldPaddingX : clear.left() - style.hoverIconGap;
  return {right - size, top, size, size};
}

QRect HotKeyRecordItem::clearIconRect() const {
  const std::optional<hot_keys::HotKey> bound = hotKey();
  if (!_hovered || !bound || !bound->keyCode()) return {};
  const theme::HotKeyPageStyle& style = recordStyleOf(this);
  const int size = style.hoverIconSize;
  return {_field->width() - style.fieldPaddingX - size, (_field->height() - size) / 2, size, size};
}

void HotKeyRecordItem::setHovered(bool hovered) {
  if (hovered == _hovered) return;
  _hovered = hovered;
  _field->update();
}

void HotKeyRecordItem::setFocused(bool focused) {
  if (focused == _focused) return;
  _focused = focused;
  _field->update();
}

void HotKeyRecordItem::paintEvent(QPaintEvent*) {
  const theme::HotKeyPageStyle& style = recordStyleOf(this);
  QPainter p(this);
  QFont font = p.font();
  font.setPixelSize(style.fieldPixelSize);
  p.setFont(font);
  p.setPen(style.textFg);
  p.drawText(QRect(style.rowPaddingX, 0, width() / 2 - style.rowPaddingX, height()), Qt::AlignLeft | Qt::AlignVCenter,
             title());
}

HotKeyRecordField::HotKeyRecordField(HotKeyRecordItem& item, QWidget* parent) : QWidget(parent), _item(item) {
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
}

HotKeyRecordField::Icon HotKeyRecordField::iconAt(const QPoint& point) const {
  if (_item.clearIconRect().contains(point)) return Icon::clear;
  if (_item.resetIconRect().contains(point)) return Icon::reset;
  return Icon::none;
}

void HotKeyRecordField::paintEvent(QPaintEvent*) {
  const theme::HotKeyPageStyle& style = recordStyleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(_item.isFocused() ? style.focusBorder : style.border, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), style.fieldRadius, style.fieldRadius);

  const std::optional<hot_keys::HotKey> bound = _item.hotKey();
  const bool hasKey = bound && bound->keyCode();
  QFont font = p.font();
  font.setPixelSize(style.fieldPixelSize);
  p.setFont(font);
  p.setPen(hasKey ? style.textFg : (_item.isFocused() ? style.recordingFg : style.placeholderFg));
  const QRect reset = _item.resetIconRect();
  const int textRight = reset.isEmpty() ? width() - style.fieldPaddingX : reset.left() - style.hoverIconGap;
  p.drawText(QRect(style.fieldPaddingX, 0, textRight - style.fieldPaddingX, height()),
             Qt::AlignLeft | Qt::AlignVCenter, _item.fieldText());

  if (!reset.isEmpty()) {
    theme::paintTintedSvg(p, reset, kResetIcon, _hoveredIcon == Icon::reset ? style.iconHoverFg : style.iconFg);
  }
  const QRect clear = _item.clearIconRect();
  if (!clear.isEmpty()) {
    theme::paintIconGlyph(p, clear, kClearGlyph, style.hoverIconSize,
                          _hoveredIcon == Icon::clear ? style.iconHoverFg : style.iconFg, ui::kRedirodoroFamily);
  }
}

void HotKeyRecordField::enterEvent(QEnterEvent*) { _item.setHovered(true); }

void HotKeyRecordField::leaveEvent(QEvent*) {
  _hoveredIcon = Icon::none;
  _item.setHovered(false);
}

void HotKeyRecordField::mouseMoveEvent(QMouseEvent* event) {
  const Icon icon = iconAt(event->position().toPoint());
  if (icon == _hoveredIcon) return;
  _hoveredIcon = icon;
  update();
}

void HotKeyRecordField::mousePressEvent(QMouseEvent* event) {
  _pressedIcon = iconAt(event->position().toPoint());
  // A press outside the icons goes on to the recorder, which takes the focus.
  if (_pressedIcon == Icon::none) event->ignore();
}

void HotKeyRecordField::mouseReleaseEvent(QMouseEvent* event) {
  const Icon pressed = std::exchange(_pressedIcon, Icon::none);
  if (pressed == Icon::none || iconAt(event->position().toPoint()) != pressed) {
    event->ignore();
    return;
  }
  const HotKeyRecordItem::Callbacks& callbacks = _item._callbacks;
  if (pressed == Icon::clear && callbacks.clear) callbacks.clear(_item.type());
  if (pressed == Icon::reset && callbacks.reset) callbacks.reset(_item.type());
}

}  // namespace qorvi::module::main
