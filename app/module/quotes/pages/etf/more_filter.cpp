#include "app/module/quotes/pages/etf/more_filter.h"

#include "app/module/quotes/pages/widgets/filter_panel_parts.h"
#include "app/module/utils/filter/filter_dropdown.h"
#include "app/module/utils/filter/num_text_field.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/chips/button_group.h"
#include "app_theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::quotes::etf_list {

namespace {

using l10n::L10n;
using l10n::Msg;

constexpr int kLabelSize = 14;

QLabel* tipLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(12);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, theme::AppTheme::of(parent).color().primary);
  label->setPalette(palette);
  label->hide();
  return label;
}

template <typename Option>
QVector<ui::ButtonConfig> choices(const std::vector<Option>& options) {
  QVector<ui::ButtonConfig> out{ui::ButtonConfig{L10n::text(Msg::marketTab_all), QStringLiteral("all"), kLabelSize, std::nullopt}};
  for (const Option& o : options) {
    out.append(ui::ButtonConfig{o.name, QString::number(o.id), kLabelSize, std::nullopt});
  }
  return out;
}

// The whole height of the group's rows: the scrolling column must not squeeze it.
void holdHeight(ui::ButtonGroup* group) {
  group->setMinimumHeight(static_cast<int>(std::ceil(group->gridLayout().height(group->width()))));
}

bool within(const std::optional<double>& bound, double max) { return !bound || (*bound >= 0 && *bound <= max); }

}  // namespace

QString MoreFilter::boundText(const std::optional<double>& value) { return filterBoundText(value); }

MoreFilter::MoreFilter(std::function<void(const etf::FilterParams&)> onConfirm, etf::FilterParams applied,
                       std::vector<etf::Area> areas, std::vector<etf::Direction> directions, QWidget* parent)
    : QWidget(parent), _onConfirm(std::move(onConfirm)), _filter(std::move(applied)) {
  setObjectName(QStringLiteral("etfMoreFilter"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  QVBoxLayout* column = filterScrollColumn(this, outer);
  QWidget* body = column->parentWidget();

  const auto addGroup = [&](Msg title, QVector<ui::ButtonConfig> chips, bool isArea) {
    column->addWidget(filterSectionTitle(L10n::text(title), body));
    ui::ButtonGroup::Options options;
    options.chips = std::move(chips);
    options.columns = 3;
    options.horizontalGap = 16;
    options.verticalGap = 10;
    options.cellRatio = 3.25;
    options.onChanged = [this, isArea](const QString& value) {
      etf::FilterChanges changes;
      (isArea ? changes.area : changes.direction) = value;
      _filter = _filter.copyWith(changes);
      sync();
    };
    auto* group = new ui::ButtonGroup(std::move(options), body);
    group->setObjectName(isArea ? QStringLiteral("area") : QStringLiteral("direction"));
    // Chips keep the size they have on a drop-down panel however wide the page is.
    group->setFixedWidth(kDropdownPanelWidth - 32);
    holdHeight(group);
    column->addWidget(group);
    return group;
  };
  _area = addGroup(Msg::marketTab_investment_area, choices(areas), true);
  _direction = addGroup(Msg::marketTab_investment_orientation, choices(directions), false);

  const auto rangeRow = [&](Msg title, Field low, const QString& unit) {
    column->addWidget(filterSectionTitle(L10n::text(title), body));
    std::array<NumTextField*, 2> pair{};
    QWidget* row = filterRangeRow(body, pair, [&](int k) {
      const auto which = static_cast<Field>(low + k);
      NumTextField::Options o;
      o.onChanged = [this, which](double value) { setBound(which, value); };
      o.unit = unit;
      o.isUnsigned = true;
      o.decimals = 4;
      return o;
    });
    _fields[low] = pair[0];
    _fields[low + 1] = pair[1];
    column->addWidget(row);
  };
  rangeRow(Msg::marketTab_cost_of, expenseLow, QStringLiteral("%"));
  _expenseTip = tipLabel(L10n::text(Msg::marketTab_tips_cost_of_max_6), body);
  column->addWidget(_expenseTip);
  rangeRow(Msg::marketTab_asset_size, assetLow, QStringLiteral("M"));
  _assetTip = tipLabel(L10n::text(Msg::marketTab_tips_assets_max_500000m), body);
  column->addWidget(_assetTip);
  column->addStretch(1);

  _fields[expenseLow]->setText(boundText(_filter.expenseRateLow));
  _fields[expenseHigh]->setText(boundText(_filter.expenseRateHigh));
  _fields[assetLow]->setText(boundText(_filter.totalAssetLow));
  _fields[assetHigh]->setText(boundText(_filter.totalAssetHigh));

  _footer = new QWidget(this);
  auto* buttons = new QHBoxLayout(_footer);
  buttons->setContentsMargins(16, 8, 16, 8);
  buttons->setSpacing(12);
  _reset = filterResetButton(L10n::text(Msg::marketTab_reset), [this] { reset(); }, _footer);
  buttons->addWidget(_reset, 1);
  rebuildConfirm();
  outer->addWidget(_footer);
  sync();
}

ui::ButtonGroup* MoreFilter::group(const QString& name) const {
  if (name == u"area") return _area;
  if (name == u"direction") return _direction;
  return nullptr;
}

bool MoreFilter::isExpenseRateLegal() const {
  return within(_filter.expenseRateLow, kMaxExpenseRate) && within(_filter.expenseRateHigh, kMaxExpenseRate);
}

bool MoreFilter::isTotalAssetLegal() const {
  return within(_filter.totalAssetLow, kMaxTotalAsset) && within(_filter.totalAssetHigh, kMaxTotalAsset);
}

void MoreFilter::setBound(Field which, double value) {
  etf::FilterChanges changes;
  switch (which) {
    case expenseLow: changes.expenseRateLow = value; break;
    case expenseHigh: changes.expenseRateHigh = value; break;
    case assetLow: changes.totalAssetLow = value; break;
    case assetHigh: changes.totalAssetHigh = value; break;
  }
  _filter = _filter.copyWith(changes);
  sync();
}

void MoreFilter::sync() {
  _area->setSelected(_filter.area);
  _direction->setSelected(_filter.direction);
  _expenseTip->setVisible(!isExpenseRateLegal());
  _assetTip->setVisible(!isTotalAssetLegal());
  if (isParamsLegal() != _confirmLegal) rebuildConfirm();
}

void MoreFilter::rebuildConfirm() {
  // The button takes its fill once; a change of legality makes a new one.
  _confirmLegal = isParamsLegal();
  ui::QORVButton* button = filterConfirmButton(_confirmLegal, [this] { confirm(); }, _footer);
  auto* buttons = static_cast<QHBoxLayout*>(_footer->layout());
  if (_confirm) {
    buttons->replaceWidget(_confirm, button);
    _confirm->hide();
    _confirm->deleteLater();
  } else {
    buttons->addWidget(button, 2);
  }
  _confirm = button;
  button->show();
}

void MoreFilter::reset() {
  for (NumTextField* field : _fields) field->clear();
  _filter.area = QStringLiteral("all");
  _filter.direction = QStringLiteral("all");
  _filter.expenseRateLow.reset();
  _filter.expenseRateHigh.reset();
  _filter.totalAssetLow.reset();
  _filter.totalAssetHigh.reset();
  sync();
}

void MoreFilter::setOptions(const std::vector<etf::Area>& areas, const std::vector<etf::Direction>& directions) {
  // Only a group whose list changed is touched: a press on a chip and the
  // other choices stay.
  const auto fill = [](ui::ButtonGroup* group, QVector<ui::ButtonConfig> chips, QString& chosen) {
    if (group->options().chips == chips) return;
    if (ui::chipIndexOf(chips, chosen) < 0) chosen = QStringLiteral("all");
    group->setChips(std::move(chips));
    holdHeight(group);
  };
  fill(_area, choices(areas), _filter.area);
  fill(_direction, choices(directions), _filter.direction);
  sync();
}

void MoreFilter::confirm() {
  if (!isParamsLegal() || !_onConfirm) return;
  _onConfirm(_filter);
}

void MoreFilter::mouseReleaseEvent(QMouseEvent* event) {
  // Taps on the panel stay here: the scrim below must not hear them.
  event->accept();
}

void MoreFilter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
  painter.setPen(QPen(theme::AppTheme::of(this).color().primaryDivider, 0.5));
  const int top = _footer->geometry().top();
  painter.drawLine(QPointF(0, top), QPointF(width(), top));
}

}  // namespace qorvi::module::quotes::etf_list
