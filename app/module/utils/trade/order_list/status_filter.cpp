#include "app/module/utils/trade/order_list/status_filter.h"

#include "app/module/utils/trade/order_list/order_filter_rules.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/chips/button_group.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/order_list_style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::module::trade::order_list {
namespace {

const theme::StatusFilterStyle& statusFilterStyle() {
  static const theme::StatusFilterStyle s;
  return s;
}

QFont headingFont(const QWidget* w) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = statusFilterStyle().headingPx}).font(w->font());
}

QVector<ui::ButtonConfig> directionChips(const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  const int px = statusFilterStyle().chipPx;
  return {{t.tradePage_buttonAll(), OrderDirection::kAll, px, std::nullopt},
          {t.tradePage_buttonBuy(), OrderDirection::kBuy, px, std::nullopt},
          {t.tradePage_buttonSell(), OrderDirection::kSell, px, std::nullopt}};
}

QVector<ui::ButtonConfig> statusChips(const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  const int px = statusFilterStyle().chipPx;
  return {{t.tradePage_all(), OrderFilterStatus::kAll, px, std::nullopt},
          {t.tradePage_to_submit(), OrderFilterStatus::kPreSubmit, px, std::nullopt},
          {t.tradePage_to_deal(), OrderFilterStatus::kPreFinish, px, std::nullopt},
          {t.tradePage_finished(), OrderFilterStatus::kFinished, px, std::nullopt},
          {t.tradePage_canceled(), OrderFilterStatus::kCanceled, px, std::nullopt}};
}

ui::QORVButton* panelButton(QString text, bool filled, std::function<void()> onTap, QWidget* parent) {
  const theme::StatusFilterStyle& s = statusFilterStyle();
  ui::QORVButton::Options o{
      .text = std::move(text),
      .textColor = filled ? ui::ThemedColor::member(&theme::CustomColor::buttonText)
                          : ui::ThemedColor::member(&theme::CustomColor::secondary),
      .fontSize = s.buttonPx,
      .fontWeight = s.buttonWeight,
      .backgroundColor = filled ? ui::ThemedColor::member(&theme::CustomColor::secondary) : ui::ThemedColor(),
      .radius = s.buttonRadius,
      .onTap = std::move(onTap)};
  if (!filled) o.border = ui::QORVButton::Border{.color = ui::ThemedColor::member(&theme::CustomColor::secondary)};
  return new ui::QORVButton(std::move(o), parent);
}

}  // namespace

StatusFilter::StatusFilter(QString direction, QString status, OnChanged onChanged, QWidget* parent)
    : QWidget(parent),
      _direction(std::move(direction)),
      _status(std::move(status)),
      _onChanged(std::move(onChanged)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  const theme::StatusFilterStyle& s = statusFilterStyle();
  _filterTitle = getFilterTitle(_direction, _status, parent);
  _directions = new ui::ButtonGroup({.onChanged =
                                         [this](const QString& value) {
                                           _direction = value;
                                           _directions->setSelected(value);
                                         },
                                     .selected = _direction,
                                     .chips = directionChips(parent),
                                     .columns = s.columns,
                                     .horizontalGap = s.chipHorizontalGap,
                                     .cellRatio = s.chipRatio},
                                    this);
  _statuses = new ui::ButtonGroup({.onChanged =
                                       [this](const QString& value) {
                                         _status = value;
                                         _statuses->setSelected(value);
                                       },
                                   .selected = _status,
                                   .chips = statusChips(parent),
                                   .columns = s.columns,
                                   .horizontalGap = s.chipHorizontalGap,
                                   .cellRatio = s.chipRatio,
                                   .verticalGap = s.chipVerticalGap},
                                  this);
  const l10n::L10n t = l10n::L10n::of(parent);
  _reset = panelButton(t.tradePage_reset(), false, [this] { reset(); }, this);
  _confirm = panelButton(t.selfTab_groupManageDialogSubmit(), true, [this] { confirm(); }, this);
  theme::AppTheme::repaintOnChange(this);
}

QString StatusFilter::getFilterTitle(const QString& direction, const QString& status, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  if (status == OrderFilterStatus::kAll) {
    if (direction == OrderDirection::kAll) return t.tradePage_buttonAll();
    return direction == OrderDirection::kBuy ? t.tradePage_buttonBuy() : t.tradePage_buttonSell();
  }
  if (direction != OrderDirection::kAll) return t.tradePage_auto_define();
  switch (statusGroupOf(status)) {
    case StatusGroup::preSubmit:
      return t.tradePage_to_submit();
    case StatusGroup::preFinish:
      return t.tradePage_to_deal();
    case StatusGroup::finished:
      return t.tradePage_finished();
    case StatusGroup::canceled:
      return t.tradePage_canceled();
    case StatusGroup::all:
      break;
  }
  return t.tradePage_buttonAll();
}

void StatusFilter::reset() {
  _direction = OrderDirection::kAll;
  _status = OrderFilterStatus::kAll;
  _directions->setSelected(_direction);
  _statuses->setSelected(_status);
  update();
}

void StatusFilter::confirm() {
  _filterTitle = getFilterTitle(_direction, _status, this);
  if (_onChanged) _onChanged(_direction, _status, _filterTitle);
}

StatusFilter::Geometry StatusFilter::geometryFor(int width) const {
  const theme::StatusFilterStyle& s = statusFilterStyle();
  Geometry g;
  const qreal inner = std::max<qreal>(0, width - 2 * s.inset);
  const qreal headingH = std::ceil(QFontMetricsF(headingFont(this)).height());
  qreal y = s.inset;
  g.directionHeading = QRectF(s.inset, y, inner, headingH);
  y += headingH + s.headingGap;
  const int groupW = static_cast<int>(inner);
  g.directions = QRect(static_cast<int>(s.inset), static_cast<int>(y), groupW, _directions->heightForWidth(groupW));
  y += g.directions.height() + s.afterDirections;
  g.statusHeading = QRectF(s.inset, y, inner, headingH);
  y += headingH + s.headingGap;
  g.statuses = QRect(static_cast<int>(s.inset), static_cast<int>(y), groupW, _statuses->heightForWidth(groupW));
  y += g.statuses.height() + s.afterStatuses;
  g.line = y;
  y += s.lineWidth + s.buttonsTop;
  QFont buttonFont = font();
  buttonFont.setPixelSize(s.buttonPx);
  const int buttonH = static_cast<int>(std::ceil(QFontMetricsF(buttonFont).height() + 2 * s.buttonPaddingV));
  const qreal resetW = (inner - s.buttonGap) / 3;
  g.reset = QRect(static_cast<int>(s.inset), static_cast<int>(y), static_cast<int>(resetW), buttonH);
  const int confirmX = static_cast<int>(std::round(s.inset + resetW + s.buttonGap));
  g.confirm = QRect(confirmX, static_cast<int>(y), static_cast<int>(std::round(s.inset + inner)) - confirmX, buttonH);
  g.height = static_cast<int>(std::ceil(y + buttonH + s.inset));
  return g;
}

int StatusFilter::heightForWidth(int width) const { return geometryFor(width).height; }

QSize StatusFilter::sizeHint() const {
  const int w = width() > 100 ? width() : 360;
  return {w, heightForWidth(w)};
}

void StatusFilter::place() {
  const Geometry g = geometryFor(width());
  _directions->setGeometry(g.directions);
  _statuses->setGeometry(g.statuses);
  // The buttons are of a fixed size each; they share the panel's width.
  _reset->setFixedSize(g.reset.size());
  _reset->move(g.reset.topLeft());
  _confirm->setFixedSize(g.confirm.size());
  _confirm->move(g.confirm.topLeft());
}

void StatusFilter::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

bool StatusFilter::event(QEvent* event) {
  // A chip group's height changed: follow it.
  if (event->type() == QEvent::LayoutRequest) {
    place();
    updateGeometry();
  }
  return QWidget::event(event);
}

void StatusFilter::paintEvent(QPaintEvent*) {
  const theme::StatusFilterStyle& s = statusFilterStyle();
  const theme::OrderListColors c = theme::OrderListColors::of(theme::AppTheme::of(this).color());
  const Geometry g = geometryFor(width());
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  p.fillRect(rect(), c.pageBackground);
  p.setPen(c.secondaryText);
  p.setFont(headingFont(this));
  p.drawText(g.directionHeading, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t.tradePage_trade_direction());
  p.drawText(g.statusHeading, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t.tradePage_order_status());
  p.fillRect(QRectF(s.inset, g.line, std::max<qreal>(0, width() - 2 * s.inset), s.lineWidth), c.line);
}

}  // namespace qorvi::module::trade::order_list
