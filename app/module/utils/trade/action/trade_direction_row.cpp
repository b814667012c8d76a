#include "app/module/utils/trade/action/trade_direction_row.h"

#include "app/module/utils/trade/action/trade_direction_view_model.h"
#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/widgets/focus/focus_traversal_widget.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/order_entry_style.h"
#include "app_theme/svg_icon.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::trade {

using core::TradeBuySellDirection;

namespace {

const theme::TradeDirectionRowStyle& directionRowStyle() {
  static const theme::TradeDirectionRowStyle s;
  return s;
}

}  // namespace

// One side: painted by the row's rules, its own focus stop and pointer states.
class TradeDirectionRow::SideButton final : public QWidget {
public:
  SideButton(TradeDirectionRow* row, TradeBuySellDirection side) : QWidget(row), _row(row), _side(side) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setProperty("focusOrder", side == TradeBuySellDirection::buy ? kBuyFocusOrder : kSellFocusOrder);
    ui::addTraversalStop(this, side == TradeBuySellDirection::buy ? kBuyFocusOrder : kSellFocusOrder);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::TradeDirectionRowStyle& s = directionRowStyle();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect());
    const QRectF box = outer.adjusted(s.innerInset, s.innerInset, -s.innerInset, -s.innerInset);
    const QString asset = theme::assetFile(_side == TradeBuySellDirection::buy ? kBuyBackground : kSellBackground);
    theme::paintTintedSvg(p, box, asset, _row->buttonFill(_side));
    if (_pressed) {
      theme::paintTintedSvg(p, box, asset, s.pressOverlay);
    } else if (underMouse()) {
      theme::paintTintedSvg(p, box, asset, s.hoverOverlay);
    }
    const theme::AppTheme& theme = theme::AppTheme::of(this);
    if (hasFocus()) {
      p.setPen(QPen(theme.color().primary, s.focusBorder));
      p.setBrush(Qt::NoBrush);
      const qreal half = s.focusBorder / 2;
      p.drawRoundedRect(outer.adjusted(half, half, -half, -half), s.focusRadius, s.focusRadius);
    }
    const bool chosen = _row->_viewModel && _row->_viewModel->current() == _side;
    QFont f = font();
    f.setPixelSize(s.textPx);
    p.setFont(f);
    p.setPen(chosen ? s.chosenText : theme.color().primaryText);
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, _row->buttonText(_side));
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    _pressed = true;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !_pressed) return QWidget::mouseReleaseEvent(event);
    _pressed = false;
    update();
    if (rect().contains(event->position().toPoint())) tap();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      tap();
      return;
    }
    QWidget::keyPressEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    update();
  }

private:
  void tap() {
    if (_row->_viewModel) _row->_viewModel->onTapDirection(_side);
  }

  TradeDirectionRow* _row;
  TradeBuySellDirection _side;
  bool _pressed = false;
};

TradeDirectionRow::TradeDirectionRow(TradeDirectionViewModel* viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel) {
  setFixedHeight(directionRowStyle().height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _buy = new SideButton(this, TradeBuySellDirection::buy);
  _sell = new SideButton(this, TradeBuySellDirection::sell);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] {
    update();
    _buy->update();
    _sell->update();
  });
  if (_viewModel) {
    _subscriptions += _viewModel->direction().listen([this](const TradeBuySellDirection&) { sync(); });
    _subscriptions += _viewModel->enabled().listen([this](const bool&) { sync(); });
  }
  sync();
}

TradeDirectionRow::~TradeDirectionRow() = default;

QWidget* TradeDirectionRow::buyButton() const { return _buy; }

QWidget* TradeDirectionRow::sellButton() const { return _sell; }

QString TradeDirectionRow::buttonText(TradeBuySellDirection side) const {
  const l10n::L10n texts = l10n::L10n::of(this);
  const bool grey = _viewModel && _viewModel->isGreyMarket();
  if (side == TradeBuySellDirection::buy) return grey ? texts.tradePage_buttonBuyTM() : texts.tradePage_buttonBuy();
  return grey ? texts.tradePage_buttonSellTM() : texts.tradePage_buttonSell();
}

QColor TradeDirectionRow::buttonFill(TradeBuySellDirection side) const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  if (_viewModel && _viewModel->current() == side) return btnColor(false, side, theme);
  return theme.color().tintBackground;
}

QSize TradeDirectionRow::sizeHint() const { return {int(directionRowStyle().labelWidth) + 240, directionRowStyle().height}; }

void TradeDirectionRow::sync() {
  const bool enabled = !_viewModel || _viewModel->isEnabled();
  // A fixed side is not a focus stop, and its row takes no space.
  for (QWidget* b : {static_cast<QWidget*>(_buy), static_cast<QWidget*>(_sell)}) {
    b->setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
    if (!enabled && b->hasFocus()) b->clearFocus();
    b->update();
  }
  const bool hiddenByOwner = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
  if (!enabled && !hiddenByOwner) {
    _hiddenForFixedSide = true;
    hide();
  } else if (enabled && _hiddenForFixedSide) {
    _hiddenForFixedSide = false;
    show();
  }
  update();
}

void TradeDirectionRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const theme::TradeDirectionRowStyle& s = directionRowStyle();
  const qreal left = s.labelWidth;
  const qreal width = std::max<qreal>(0, this->width() - left);
  const int top = int((height() - s.blockHeight) / 2);
  const int half = int(width / 2);
  _buy->setGeometry(int(left), top, half, int(s.blockHeight));
  _sell->setGeometry(int(left) + half, top, int(width) - half, int(s.blockHeight));
}

void TradeDirectionRow::paintEvent(QPaintEvent*) {
  const theme::TradeDirectionRowStyle& s = directionRowStyle();
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(s.labelPx);
  p.setFont(f);
  p.setPen(theme::AppTheme::of(this).color().primaryText);
  p.drawText(QRectF(0, 0, s.labelWidth, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             l10n::L10n::of(this).tradeTab_direction());
}

}  // namespace qorvi::module::trade
