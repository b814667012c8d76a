#include "app/widgets/tab_bar/custom_tab_bar.h"

#include "app/widgets/stack/tab_controller.h"
#include "app_theme/app_theme.h"

#include <algorithm>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace qorvi::ui {

namespace {

// A text tab's own height, inside its label padding.
constexpr qreal kTabHeight = 46;

}  // namespace

CustomTabBar::CustomTabBar(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  bindController();
}

TabController* CustomTabBar::controller() const { return _controller; }

void CustomTabBar::setTabs(QStringList tabs) {
  _options.tabs = std::move(tabs);
  clampScroll();
  updateGeometry();
  update();
}

void CustomTabBar::bindController() {
  TabController* c = _options.tabController;
  if (c == nullptr) {
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
      if (auto* builder = qobject_cast<TabControllerBuilder*>(w)) {
        c = builder->tabController();
        break;
      }
    }
  }
  if (c == _controller) return;
  if (_controller) disconnect(_controller, nullptr, this, nullptr);
  _controller = c;
  if (_controller) connect(_controller, &TabController::changed, this, [this] { onControllerChanged(); });
  update();
}

void CustomTabBar::onControllerChanged() {
  if (!_controller->indexIsChanging()) scrollToSelected();
  update();
}

QFont CustomTabBar::labelFont(bool bold) const {
  const theme::TextStyle style = theme::AppTheme::of(this).font().primaryContent(bold);
  QFont font = style.font(this->font());
  font.setPixelSize(int(std::lround(_options.fontSize)));
  font.setBold(bold);
  if (const std::optional<int>& weight = bold ? _options.selectedWeight : _options.unselectedWeight) {
    font.setWeight(QFont::Weight(std::clamp(*weight, 1, 1000)));
  }
  return font;
}

std::vector<qreal> CustomTabBar::tabWidths() const {
  std::vector<qreal> out;
  const int n = int(_options.tabs.size());
  if (n == 0) return out;
  if (!_options.isScrollable) {
    out.assign(std::size_t(n), qreal(width()) / n);
    return out;
  }
  // Measured bold, so a tab does not grow when it becomes selected.
  const QFontMetricsF fm(labelFont(true));
  const QMarginsF margins = labelMargins();
  for (int i = 0; i < n; ++i) {
    // The cap holds for the label and its trailing glyph together.
    qreal content = _options.labelWidth.value_or(fm.horizontalAdvance(_options.tabs[i])) + trailing(i);
    if (_options.labelMaxWidth) content = std::min(content, *_options.labelMaxWidth);
    out.push_back(content + margins.left() + margins.right());
  }
  return out;
}

QMarginsF CustomTabBar::labelMargins() const {
  if (_options.isScrollable && _options.labelMargins) return *_options.labelMargins;
  return {_options.horizontalPadding, _options.verticalPadding, _options.horizontalPadding, _options.verticalPadding};
}

qreal CustomTabBar::trailing(int index) const { return _options.trailingWidth ? _options.trailingWidth(index) : 0; }

qreal CustomTabBar::contentWidth() const {
  qreal sum = 0;
  for (qreal w : tabWidths()) sum += w;
  return sum;
}

QRectF CustomTabBar::tabRect(int index) const {
  const std::vector<qreal> widths = tabWidths();
  if (index < 0 || index >= int(widths.size())) return {};
  qreal x = _options.isScrollable ? -_scroll : 0;
  for (int i = 0; i < index; ++i) x += widths[std::size_t(i)];
  return {x, 0, widths[std::size_t(index)], qreal(height())};
}

int CustomTabBar::tabAt(QPointF pos) const {
  for (int i = 0; i < int(_options.tabs.size()); ++i) {
    if (tabRect(i).contains(pos)) return i;
  }
  return -1;
}

QRectF CustomTabBar::indicatorTabRect() const {
  if (_options.tabs.isEmpty()) return {};
  const double value = _controller ? _controller->animationValue() : 0.0;
  const int last = int(_options.tabs.size()) - 1;
  const double clamped = std::clamp(value, 0.0, double(last));
  const int from = int(std::floor(clamped));
  const int to = std::min(last, from + 1);
  const qreal t = clamped - from;
  const QRectF a = tabRect(from);
  const QRectF b = tabRect(to);
  return {a.left() + (b.left() - a.left()) * t, 0, a.width() + (b.width() - a.width()) * t, qreal(height())};
}

QColor CustomTabBar::selectedLabelColor() const {
  return _options.labelColor.resolveOr(theme::AppTheme::of(this), ThemedColor::named(theme::ColorType::primaryText));
}

QColor CustomTabBar::unselectedColor() const {
  return _options.unselectedLabelColor.resolveOr(theme::AppTheme::of(this),
                                                 ThemedColor::named(theme::ColorType::secondaryText));
}

MyUnderlineTabIndicator CustomTabBar::indicator() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const QColor color = _options.indicatorColor.resolveOr(
      theme, _options.labelColor.isSet() ? _options.labelColor : ThemedColor::named(theme::ColorType::primary));
  return MyUnderlineTabIndicator{
      .borderSide = {color, _options.indicatorThickness}, .insets = {}, .width = _options.indicatorWidth};
}

QSize CustomTabBar::sizeHint() const {
  const qreal h = kTabHeight + 2 * _options.verticalPadding + indicator().borderSide.width;
  qreal w = contentWidth();
  if (!_options.isScrollable) {
    const QFontMetricsF fm(labelFont(true));
    qreal widest = 0;
    for (const QString& t : _options.tabs) widest = std::max(widest, fm.horizontalAdvance(t));
    w = (widest + 2 * _options.horizontalPadding) * _options.tabs.size();
  }
  return {int(std::ceil(w)), int(std::ceil(h))};
}

QSize CustomTabBar::minimumSizeHint() const { return {0, sizeHint().height()}; }

void CustomTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const int selected = _controller ? _controller->index() : 0;
  const qreal lineRoom = indicator().borderSide.width;
  for (int i = 0; i < int(_options.tabs.size()); ++i) {
    const QRectF box = tabRect(i);
    if (box.right() < 0 || box.left() > width()) continue;
    const bool isSelected = i == selected;
    p.setFont(labelFont(isSelected));
    p.setPen(isSelected ? selectedLabelColor() : unselectedColor());
    const QMarginsF margins = labelMargins();
    const qreal room = trailing(i);
    const QRectF content = box.adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom() - lineRoom);
    const QRectF label = content.adjusted(0, 0, -room, 0);
    const QString& text = _options.tabs[i];
    p.drawText(label, Qt::AlignCenter | Qt::TextSingleLine,
               _options.labelMaxWidth ? QFontMetricsF(p.font()).elidedText(text, Qt::ElideRight, label.width()) : text);
    if (room > 0 && _options.paintTrailing) {
      p.save();
      _options.paintTrailing(p, i, QRectF(label.right(), content.top(), room, content.height()));
      p.restore();
    }
  }
  if (!_options.tabs.isEmpty()) indicator().paint(p, indicatorTabRect(), layoutDirection());
}

void CustomTabBar::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? tabAt(event->position()) : -1;
  event->accept();
}

void CustomTabBar::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = std::exchange(_pressed, -1);
  if (event->button() != Qt::LeftButton || pressed < 0 || tabAt(event->position()) != pressed) return;
  if (_controller) _controller->animateTo(pressed);
  if (_options.onTap) _options.onTap(pressed);
}

void CustomTabBar::wheelEvent(QWheelEvent* event) {
  if (!_options.isScrollable || contentWidth() <= width()) {
    event->ignore();
    return;
  }
  const QPoint delta = event->angleDelta();
  _scroll -= (delta.x() != 0 ? delta.x() : delta.y()) / 2.0;
  clampScroll();
  update();
  event->accept();
}

void CustomTabBar::clampScroll() {
  _scroll = std::clamp(_scroll, 0.0, std::max(0.0, contentWidth() - width()));
}

void CustomTabBar::scrollToSelected() {
  if (!_options.isScrollable || !_controller) return;
  const QRectF r = tabRect(_controller->index());
  if (r.left() < 0) _scroll += r.left();
  if (r.right() > width()) _scroll += r.right() - width();
  clampScroll();
}

void CustomTabBar::resizeEvent(QResizeEvent*) { clampScroll(); }

void CustomTabBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  bindController();
  scrollToSelected();
}

}  // namespace qorvi::ui
