#include "app/module/quotes/pages/etf/more_filter.h"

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
#include <QScrollArea>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>

namespace qorvi::module::quotes::etf_list {

namespace {

using l10n::L10n;
using l10n::Msg;

constexpr int kLabelSize = 14;

QLabel* sectionTitle(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(13);
  font.setWeight(QFont::Medium);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, theme::AppTheme::of(parent).color().primaryText);
  label->setPalette(palette);
  return label;
}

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

bool within(const std::optional<double>& bound, double max) { return !bound || (*bound >= 0 && *bound <= max); }

}  // namespace

QString MoreFilter::boundText(const std::optional<double>& value) {
  if (!value || !std::isfinite(*value)) return {};
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::fixed);
  if (error != std::errc()) return {};
  QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
  if (!text.contains(u'.')) text += QStringLiteral(".0");
  return text;
}

MoreFilter::MoreFilter(std::function<void(const etf::FilterParams&)> onConfirm, etf::FilterParams applied,
                       std::vector<etf::Area> areas, std::vector<etf::Direction> directions, QWidget* parent)
    : QWidget(parent), _onConfirm(std::move(onConfirm)), _filter(std::move(applied)) {
  setObjectName(QStringLiteral("etfMoreFilter"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The panel paints its own background under the scrolling part.
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(10);
  scroll->setWidget(body);
  // The scroll area fills what it is given; the panel below shows through instead.
  body->setAutoFillBackground(false);
  outer->addWidget(scroll, 1);

  const auto addGroup = [&](Msg title, QVector<ui::ButtonConfig> chips, bool isArea) {
    column->addWidget(sectionTitle(L10n::text(title), body));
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
    // Its height follows from that width; the scrolling column must not squeeze it.
    group->setFixedWidth(kDropdownPanelWidth - 32);
    group->setMinimumHeight(group->heightForWidth(group->width()));
    column->addWidget(group);
    return group;
  };
  _area = addGroup(Msg::marketTab_investment_area, choices(areas), true);
  _direction = addGroup(Msg::marketTab_investment_orientation, choices(directions), false);

  const auto rangeRow = [&](Msg title, Field low, const QString& unit) {
    column->addWidget(sectionTitle(L10n::text(title), body));
    auto* row = new QWidget(body);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    for (int k = 0; k < 2; ++k) {
      const auto which = static_cast<Field>(low + k);
      NumTextField::Options o;
      o.onChanged = [this, which](double value) { setBound(which, value); };
      o.unit = unit;
      o.isUnsigned = true;
      o.decimals = 4;
      auto* field = new NumTextField(std::move(o), row);
      field->setMaximumSize(160, 30);
      _fields[which] = field;
      line->addWidget(field, 1);
      if (k == 0) line->addWidget(new QLabel(QStringLiteral("~"), row));
    }
    line->addStretch(0);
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
  ui::QORVButton::Options resetOptions;
  resetOptions.text = L10n::text(Msg::marketTab_reset);
  resetOptions.textColor = ui::ThemedColor::member(&theme::CustomColor::primary);
  resetOptions.border = ui::QORVButton::Border{ui::ThemedColor::member(&theme::CustomColor::primary), 1};
  resetOptions.height = 36;
  resetOptions.onTap = [this] { reset(); };
  _reset = new ui::QORVButton(std::move(resetOptions), _footer);
  _reset->setObjectName(QStringLiteral("reset"));
  _reset->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _reset->setMaximumWidth(QWIDGETSIZE_MAX);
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
  ui::QORVButton::Options o;
  o.text = L10n::text(Msg::selfTab_groupManageDialogSubmit);
  o.textColor = ui::ThemedColor::fixed(Qt::white);
  o.backgroundColor = _confirmLegal ? ui::ThemedColor::member(&theme::CustomColor::primary)
                                    : ui::ThemedColor::member(&theme::CustomColor::tertiaryText);
  o.height = 36;
  o.onTap = [this] { confirm(); };
  auto* button = new ui::QORVButton(std::move(o), _footer);
  button->setObjectName(QStringLiteral("confirm"));
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button->setMaximumWidth(QWIDGETSIZE_MAX);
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
