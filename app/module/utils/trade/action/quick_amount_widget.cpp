#include "app/module/utils/trade/action/quick_amount_widget.h"

#include "app/module/utils/trade/action/quick_amount_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/order_entry_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qorvi::module::trade {

namespace {

const theme::QuickAmountStyle& quickAmountStyle() {
  static const theme::QuickAmountStyle s;
  return s;
}

constexpr int kButtons = 4;

QColor quickWithOpacity(QColor c, qreal opacity) {
  c.setAlphaF(float(c.alphaF() * opacity));
  return c;
}

}  // namespace

QuickAmountWidget::QuickAmountWidget(QuickAmountType type, QString label, QString quantityText,
                                     QuickAmountViewModel* viewModel, double lotSize, Callback onChoose,
                                     QWidget* parent)
    : QWidget(parent),
      _type(type),
      _label(std::move(label)),
      _quantityText(std::move(quantityText)),
      _viewModel(viewModel),
      _lotSize(lotSize),
      _onChoose(std::move(onChoose)) {
  setFixedHeight(quickAmountStyle().lineHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
  listenToHighlight();
}

void QuickAmountWidget::listenToHighlight() {
  _highlight.cancel();
  if (_viewModel) {
    _highlight = _viewModel->highlighted().listen([this](const std::optional<QuickAmount>&) { update(); });
  }
}

void QuickAmountWidget::setFigures(QString quantityText, QuickAmountViewModel* viewModel, double lotSize,
                                   Callback onChoose) {
  _onChoose = std::move(onChoose);
  if (viewModel != _viewModel) {
    // Another symbol's view model: its highlight is the one drawn now.
    _viewModel = viewModel;
    listenToHighlight();
    update();
  }
  const bool sameLot = _lotSize == lotSize || (std::isnan(_lotSize) && std::isnan(lotSize));
  if (quantityText == _quantityText && sameLot) return;
  _quantityText = std::move(quantityText);
  _lotSize = lotSize;
  update();
}

QString QuickAmountWidget::buttonText(int n, const QWidget* context) {
  if (n == 1) return l10n::L10n::of(context).mineTab_allin();
  return QStringLiteral("1/%1").arg(n);
}

bool QuickAmountWidget::isButtonEnabled(int n) const {
  return QuickAmountViewModel::enable(n, _quantityText, _type, _lotSize);
}

bool QuickAmountWidget::isButtonSelected(int n) const {
  if (!_viewModel) return false;
  const auto h = _viewModel->highlight();
  return h && h->sameChoice(QuickAmount{_type, n});
}

QRectF QuickAmountWidget::buttonRect(int n) const {
  const theme::QuickAmountStyle& s = quickAmountStyle();
  const qreal w = s.groupWidth / kButtons;
  const qreal left = width() - s.groupWidth;
  return {left + (n - 1) * w, 0, w, qreal(height())};
}

qreal QuickAmountWidget::labelWidth() const {
  QFont f = font();
  f.setPixelSize(quickAmountStyle().labelPx);
  return QFontMetricsF(f).horizontalAdvance(_label);
}

QRectF QuickAmountWidget::quantityRect() const {
  const qreal left = labelWidth();
  const qreal right = width() - quickAmountStyle().groupWidth;
  return {left, 0, std::max<qreal>(0, right - left - 4), qreal(height())};
}

int QuickAmountWidget::quantityPixelSize() const {
  const theme::QuickAmountStyle& s = quickAmountStyle();
  const qreal room = quantityRect().width();
  QFont f = font();
  for (int px = s.quantityMaxPx; px > s.quantityMinPx; --px) {
    f.setPixelSize(px);
    if (QFontMetricsF(f).horizontalAdvance(_quantityText) <= room) return px;
  }
  return s.quantityMinPx;
}

QSize QuickAmountWidget::sizeHint() const {
  return {int(labelWidth() + 80 + quickAmountStyle().groupWidth), quickAmountStyle().lineHeight};
}

int QuickAmountWidget::buttonAt(const QPointF& point) const {
  for (int n = 1; n <= kButtons; ++n) {
    if (buttonRect(n).contains(point)) return n;
  }
  return 0;
}

void QuickAmountWidget::mouseMoveEvent(QMouseEvent* event) {
  const int n = buttonAt(event->position());
  const int hovered = n && isButtonEnabled(n) ? n : 0;
  setCursor(hovered ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (hovered != _hovered) {
    _hovered = hovered;
    update();
  }
}

void QuickAmountWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  _hovered = 0;
  update();
}

void QuickAmountWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const int n = buttonAt(event->position());
  if (!n || !isButtonEnabled(n)) return;
  const QuickAmount amount{_type, n};
  if (_viewModel) {
    _viewModel->removeHighlight();
    _viewModel->setHighlight(amount);
  }
  if (_onChoose) _onChoose(amount);
}

void QuickAmountWidget::paintEvent(QPaintEvent*) {
  const theme::QuickAmountStyle& s = quickAmountStyle();
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const auto& c = theme.color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);

  QFont f = font();
  f.setPixelSize(s.labelPx);
  p.setFont(f);
  p.setPen(c.secondaryText);
  p.drawText(QRectF(0, 0, labelWidth() + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _label);
  f.setPixelSize(quantityPixelSize());
  p.setFont(f);
  p.setPen(c.primaryText);
  p.drawText(quantityRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _quantityText);

  // The group: one outline with shared dividers; the selected button draws
  // its whole border over them.
  const qreal half = s.border / 2;
  const QRectF group = QRectF(width() - s.groupWidth, 0, s.groupWidth, height()).adjusted(half, half, -half, -half);
  f.setPixelSize(s.buttonPx);
  p.setFont(f);
  const qreal disabledText = theme.isLight() ? s.disabledTextOpacityLight : s.disabledTextOpacityDark;
  int selected = 0;
  for (int n = 1; n <= kButtons; ++n) {
    const QRectF box = buttonRect(n);
    const bool enabled = isButtonEnabled(n);
    QColor text = c.secondaryText;
    if (isButtonSelected(n)) {
      selected = n;
      QPainterPath fill;
      fill.addRoundedRect(box.adjusted(half, half, -half, -half), n == 1 || n == kButtons ? s.radius : 0,
                          n == 1 || n == kButtons ? s.radius : 0);
      p.fillPath(fill, quickWithOpacity(s.selected, s.selectedFillOpacity));
      text = s.selected;
    } else if (!enabled) {
      text = quickWithOpacity(c.secondaryText, disabledText);
    } else if (n == _hovered) {
      text = c.primaryText;
    }
    p.setPen(text);
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, buttonText(n, this));
  }
  const bool anyEnabled = isButtonEnabled(1);
  const QColor line = anyEnabled ? c.primaryDivider : quickWithOpacity(c.primaryDivider, s.disabledBorderOpacity);
  p.setPen(QPen(line, s.border));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(group, s.radius, s.radius);
  for (int n = 2; n <= kButtons; ++n) {
    const qreal x = buttonRect(n).left();
    p.drawLine(QPointF(x, group.top()), QPointF(x, group.bottom()));
  }
  if (selected) {
    p.setPen(QPen(s.selected, s.border));
    const QRectF box = buttonRect(selected).adjusted(half, half, -half, -half);
    const qreal r = selected == 1 || selected == kButtons ? s.radius : 0;
    p.drawRoundedRect(box, r, r);
  }
}

}  // namespace qorvi::module::trade
