#include "app/module/main/pages/trade_account/top_bar_account_cell.h"

#include "app/module/main/pages/trade_account/trade_account_bar_style_p.h"
#include "app/core/utils/text_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/text_style.h"
#include "app_theme/trade_account_style.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <utility>

namespace qorvi::module::main {

namespace {

using bar_paint::barSizes;
using bar_paint::barStyle;
using bar_paint::pixelFont;



// Widths are remembered per font and text: the same numbers and titles come
// back on every rebuild of the list.
int cellTextWidth(const QFont& font, const QString& text) {
  return static_cast<int>(std::ceil(core::TextUtils::cachedPaintWidth(text, font)));
}

// Shaped once per font and text: a rebuild of the list mostly moves the same
// numbers and titles to other cells.
QStaticText staticText(const QString& text, const QFont& font) {
  static QHash<QString, QStaticText> shaped;
  const QString key = font.key() + u'\x1f' + text;
  if (const auto found = shaped.constFind(key); found != shaped.cend()) return *found;
  if (shaped.size() >= 512) shaped.clear();
  QStaticText t(text);
  t.setTextFormat(Qt::PlainText);
  t.prepare(QTransform(), font);
  shaped.insert(key, t);
  return t;
}

}  // namespace

TopBarAccountCell::TopBarAccountCell(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("topBarAccountCell"));
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
  theme::AppTheme::repaintOnChange(this);
}

void TopBarAccountCell::forgetLayout() {
  _layout.reset();
  _texts.reset();
}

void TopBarAccountCell::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) forgetLayout();
  QWidget::changeEvent(event);
}

void TopBarAccountCell::setOptions(Options options) {
  _options = std::move(options);
  forgetLayout();
  _pressedAction = -2;
  updateGeometry();
  update();
}

bool TopBarAccountCell::actionsShown() const {
  if (!_options.actions || _options.actions->empty()) return false;
  return !_options.listEntry || _options.isLogin || _hovered;
}

const TopBarAccountCell::Layout& TopBarAccountCell::layout() const {
  if (!_layout || _layoutSize != size()) {
    _layout = layout(height());
    _layoutSize = size();
  }
  return *_layout;
}

const TopBarAccountCell::Texts& TopBarAccountCell::texts() const {
  if (_texts) return *_texts;
  const theme::TradeAccountBarStyle& s = barSizes();
  Texts t;
  t.badge = staticText(_options.accountType, pixelFont(this, s.badgePixelSize));
  t.alias = staticText(shownAlias(), pixelFont(this, s.aliasPixelSize));
  t.number = staticText(_options.accountNo, pixelFont(this, s.numberPixelSize, s.numberWeight));
  if (_options.actions) {
    const QFont font = pixelFont(this, s.actionPixelSize);
    for (const AccountTileAction& action : *_options.actions) t.actions.push_back(staticText(action.title, font));
  }
  _texts = std::move(t);
  return *_texts;
}

TopBarAccountCell::Layout TopBarAccountCell::layout(int h) const {
  const theme::TradeAccountBarStyle& s = barSizes();
  Layout l;
  int x = s.checkSlot;
  l.badge = QRect(x, (h - s.badgeHeight) / 2, s.badgeWidth, s.badgeHeight);
  x += s.badgeWidth + s.badgeGap;
  const int aliasWidth = _options.aliasWidth.value_or(cellTextWidth(pixelFont(this, s.aliasPixelSize), _options.alias));
  l.alias = QRect(x, 0, aliasWidth, h);
  x += aliasWidth + (aliasWidth > 0 ? s.aliasGap : 0);
  const int numberWidth = cellTextWidth(pixelFont(this, s.numberPixelSize, s.numberWeight), _options.accountNo);
  l.number = QRect(x, 0, numberWidth, h);
  x += numberWidth;
  l.tap = QRect(0, 0, x, h);
  if (_options.actions && !_options.actions->empty()) {
    x += s.actionsGap;
    const QFont font = pixelFont(this, s.actionPixelSize);
    for (const AccountTileAction& action : *_options.actions) {
      const int w = cellTextWidth(font, action.title);
      l.actions.emplace_back(x, 0, w, h);
      x += w + s.actionSpacing;
    }
  }
  l.width = x;
  // A drop-down entry is clickable all along, less its actions.
  if (_options.listEntry) l.tap = QRect(0, 0, std::max(width(), x), h);
  return l;
}

QRect TopBarAccountCell::tapRect() const { return layout().tap; }
QRect TopBarAccountCell::badgeRect() const { return layout().badge; }

std::vector<QRect> TopBarAccountCell::actionRects() const {
  if (!actionsShown()) return {};
  return layout().actions;
}

QString TopBarAccountCell::shownAlias() const {
  if (!_options.aliasWidth) return _options.alias;
  const theme::TradeAccountBarStyle s = barStyle(this);
  return QFontMetrics(pixelFont(this, s.aliasPixelSize)).elidedText(_options.alias, Qt::ElideRight, *_options.aliasWidth);
}

QSize TopBarAccountCell::sizeHint() const {
  // The drop-down's entry height; the title bar stretches the cell to its own.
  const int h = barSizes().entryHeight;
  return {layout(h).width, h};
}

int TopBarAccountCell::actionAt(QPoint position) const {
  const std::vector<QRect> rects = actionRects();
  for (size_t i = 0; i < rects.size(); ++i) {
    if (rects[i].contains(position)) return static_cast<int>(i);
  }
  return -1;
}

void TopBarAccountCell::followPointer(QPoint position) {
  const bool inside = rect().contains(position);
  const int action = inside ? actionAt(position) : -1;
  const bool onTap = inside && action < 0 && layout().tap.contains(position);
  setCursor(action >= 0 || onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (inside == _hovered && action == _hoveredAction) return;
  _hovered = inside;
  _hoveredAction = action;
  update();
}

void TopBarAccountCell::enterEvent(QEnterEvent* event) { followPointer(event->position().toPoint()); }
void TopBarAccountCell::leaveEvent(QEvent*) { followPointer(QPoint(-1, -1)); }
void TopBarAccountCell::mouseMoveEvent(QMouseEvent* event) { followPointer(event->position().toPoint()); }

void TopBarAccountCell::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  const int action = actionAt(at);
  if (action >= 0) {
    _pressedAction = action;
  } else if (layout().tap.contains(at)) {
    _pressedAction = -1;
  } else {
    _pressedAction = -2;
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
}

void TopBarAccountCell::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = std::exchange(_pressedAction, -2);
  if (event->button() != Qt::LeftButton || pressed == -2) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  const QPoint at = event->position().toPoint();
  if (pressed >= 0) {
    if (actionAt(at) != pressed || !_options.actions) return;
    // Copied: the action may rebuild this cell (or close the list holding it).
    const std::function<void()> run = (*_options.actions)[static_cast<size_t>(pressed)].onTap;
    if (run) run();
    return;
  }
  if (actionAt(at) < 0 && layout().tap.contains(at) && _options.onTap) {
    const std::function<void()> run = _options.onTap;
    run();
  }
}

void TopBarAccountCell::paintEvent(QPaintEvent*) {
  const theme::TradeAccountBarStyle s = barStyle(this);
  const Layout& l = layout();
  const Texts& t = texts();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (_options.listEntry && _hovered) {
    QColor hover = s.hoverBg;
    hover.setAlphaF(hover.alphaF() * s.hoverOpacity);
    QPainterPath bg;
    bg.addRoundedRect(QRectF(rect()), s.entryRadius, s.entryRadius);
    p.fillPath(bg, hover);
  }
  const QColor accent = _options.isLogin ? s.highlightFg : s.greyFg;
  const QColor text = _options.isLogin ? s.mainFg : s.greyFg;
  if (_options.check) {
    const qreal c = s.checkSize;
    const QRectF box((s.checkSlot - c) / 2.0, (height() - c) / 2.0, c, c);
    QPainterPath tick;
    tick.moveTo(box.left() + c * 0.15, box.top() + c * 0.52);
    tick.lineTo(box.left() + c * 0.42, box.top() + c * 0.78);
    tick.lineTo(box.left() + c * 0.88, box.top() + c * 0.25);
    p.setPen(QPen(s.highlightFg, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
  }
  // The type badge: a thin frame round its two characters.
  const qreal half = s.badgeBorder / 2.0;
  p.setPen(QPen(accent, s.badgeBorder));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(l.badge).adjusted(half, half, -half, -half), s.badgeRadius, s.badgeRadius);
  // Each text centred on its box's middle line (left-aligned in it).
  const auto draw = [&p](const QRect& box, const QStaticText& st, bool centred = false) {
    const QSizeF size = st.size();
    const qreal x = centred ? box.left() + (box.width() - size.width()) / 2.0 : box.left();
    p.drawStaticText(QPointF(x, box.top() + (box.height() - size.height()) / 2.0), st);
  };
  p.setFont(pixelFont(this, s.badgePixelSize));
  p.setPen(accent);
  draw(l.badge, t.badge, true);

  p.setPen(text);
  p.setFont(pixelFont(this, s.aliasPixelSize));
  draw(l.alias, t.alias);
  p.setFont(pixelFont(this, s.numberPixelSize, s.numberWeight));
  draw(l.number, t.number);

  if (!actionsShown()) return;
  p.setFont(pixelFont(this, s.actionPixelSize));
  for (size_t i = 0; i < l.actions.size() && i < t.actions.size(); ++i) {
    p.setPen(static_cast<int>(i) == _hoveredAction ? s.highlightFg : s.mainFg);
    draw(l.actions[i], t.actions[i]);
  }
}

}  // namespace qorvi::module::main
