#include "app/module/utils/trade/widgets/trade_button.h"

#include "app_theme/app_theme.h"
#include "app_theme/kit_style.h"
#include "app_theme/svg_icon.h"
#include "hot_keys/hot_key_widget.h"
#include "hot_keys/hot_keys_manager.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::trade {

namespace {

const theme::TradeButtonStyle& tradeButtonStyle() {
  static const theme::TradeButtonStyle s;
  return s;
}

}  // namespace

QColor btnColor(bool disabled, core::TradeBuySellDirection direction, const theme::CustomColor& palette,
                bool themeReversed, bool light) {
  const bool buy = direction == core::TradeBuySellDirection::buy;
  QColor c = buy ? (palette.reverse ? palette.fall : palette.raise) : (palette.reverse ? palette.raise : palette.fall);
  if ((buy && !themeReversed) || (!buy && themeReversed)) {
    c.setRed(light ? 240 : 211);
  } else {
    c.setGreen(light ? 169 : 137);
  }
  c.setAlphaF(disabled ? 0.3f : 1.0f);
  return c;
}

QColor btnColor(bool disabled, core::TradeBuySellDirection direction, const theme::AppTheme& theme) {
  return btnColor(disabled, direction, theme.color(), theme.raiseFallReverseSetting().value_or(false), theme.isLight());
}

TradeButton::TradeButton(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setCursor(Qt::PointingHandCursor);
  // Reached by Tab only: a click does not take the focus.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
  setFixedHeight(tradeButtonStyle().height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setProperty("focusOrder", _options.focusOrder);
  readKeyLabel();
  hot_keys::HotKeysManager::instance().listen(this, [this] { readKeyLabel(); });
  syncHotKey();
  theme::AppTheme::repaintOnChange(this);
}

void TradeButton::readKeyLabel() {
  const auto hotKey = hot_keys::HotKeysManager::instance().getHotKey(_options.hotKeyId);
  const QString label = hotKey ? hotKey->keyLabel().value_or(QString()) : QString();
  if (label == _keyLabel) return;
  _keyLabel = label;
  update();
}

void TradeButton::syncHotKey() {
  const bool listen = _options.hotKeyEnabled && !_options.disabled && !_options.hotKeyId.isEmpty();
  if (listen == (_hotKey != nullptr)) return;
  if (!listen) {
    delete _hotKey;
    return;
  }
  _hotKey = new hot_keys::SingleHotKeyWidget(_options.hotKeyId, [this] {
    if (_options.onTap) _options.onTap();
  });
  _hotKey->setParent(this);
  _hotKey->hide();
}

QColor TradeButton::background() const {
  return btnColor(_options.disabled,
                  _options.isBuy ? core::TradeBuySellDirection::buy : core::TradeBuySellDirection::sell,
                  theme::AppTheme::of(this));
}

void TradeButton::setDisabled(bool disabled) {
  if (_options.disabled == disabled) return;
  _options.disabled = disabled;
  syncHotKey();
  update();
}

void TradeButton::setHotKeyEnabled(bool enabled) {
  _options.hotKeyEnabled = enabled;
  syncHotKey();
}

void TradeButton::setLabel(QString label) {
  _options.label = std::move(label);
  update();
}

QSize TradeButton::sizeHint() const {
  QFont f = font();
  f.setPixelSize(int(tradeButtonStyle().labelPx));
  const int w = int(QFontMetricsF(f).horizontalAdvance(_options.label)) + 4 * int(tradeButtonStyle().labelPx);
  return {w, tradeButtonStyle().height};
}

void TradeButton::paintFace(QPainter& painter, const QRectF& box, const QColor& color) const {
  if (!_options.backgroundAsset.isEmpty()) {
    theme::paintTintedSvg(painter, box, theme::assetFile(_options.backgroundAsset), color);
    return;
  }
  QPainterPath shape;
  shape.addRoundedRect(box, tradeButtonStyle().radius, tradeButtonStyle().radius);
  painter.fillPath(shape, color);
}

void TradeButton::paintEvent(QPaintEvent*) {
  const theme::TradeButtonStyle& s = tradeButtonStyle();
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF outer = QRectF(rect());
  const QRectF box = outer.adjusted(s.innerInset, s.innerInset, -s.innerInset, -s.innerInset);
  paintFace(p, box, background());
  if (_pressed) {
    paintFace(p, box, s.pressOverlay);
  } else if (_hovered) {
    paintFace(p, box, s.hoverOverlay);
  }
  if (hasFocus()) {
    p.setPen(QPen(theme.color().primary, s.focusBorder));
    p.setBrush(Qt::NoBrush);
    const qreal half = s.focusBorder / 2;
    p.drawRoundedRect(outer.adjusted(half, half, -half, -half), s.radius, s.radius);
  }

  QColor text = _options.textColor.value_or(theme.color().buttonText);
  QFont labelFont = font();
  labelFont.setPixelSize(int(s.labelPx));
  QFont keyFont = font();
  keyFont.setPixelSize(int(s.keyLabelPx));
  const qreal labelH = QFontMetricsF(labelFont).height();
  const qreal keyH = _keyLabel.isEmpty() ? 0 : s.keyLabelGap + QFontMetricsF(keyFont).height();
  const qreal top = box.top() + (box.height() - labelH - keyH) / 2;
  QColor labelColor = text;
  labelColor.setAlphaF(float(text.alphaF() * (_options.disabled ? s.disabledOpacity : 1.0)));
  p.setPen(labelColor);
  p.setFont(labelFont);
  p.drawText(QRectF(box.left(), top, box.width(), labelH), Qt::AlignCenter | Qt::TextSingleLine, _options.label);
  if (!_keyLabel.isEmpty()) {
    QColor keyColor = text;
    keyColor.setAlphaF(float(text.alphaF() * (_options.disabled ? s.disabledOpacity : s.keyLabelOpacity)));
    p.setPen(keyColor);
    p.setFont(keyFont);
    p.drawText(QRectF(box.left(), top + labelH + s.keyLabelGap, box.width(), keyH - s.keyLabelGap),
               Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("(%1)").arg(_keyLabel));
  }
}

void TradeButton::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void TradeButton::leaveEvent(QEvent*) {
  _hovered = false;
  _pressed = false;
  update();
}

void TradeButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  _pressed = true;
  update();
  event->accept();
}

void TradeButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const bool was = std::exchange(_pressed, false);
  update();
  // Disabled only changes the look: the click still goes through.
  if (was && rect().contains(event->position().toPoint()) && _options.onTap) _options.onTap();
}

void TradeButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (_options.onTap) _options.onTap();
      event->accept();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
      event->accept();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void TradeButton::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void TradeButton::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace qorvi::module::trade
