#include "app/module/quotes/pages/warrants/more_filter.h"

#include "app/core/controller/app_controller.h"
#include "app/module/quotes/pages/warrants/warrant_search_entry.h"
#include "app/module/quotes/pages/widgets/filter_panel_parts.h"
#include "app/module/utils/filter/num_text_field.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/chips/button_group.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::quotes::warrants {

namespace {

using l10n::L10n;
using l10n::Msg;

constexpr int kLabelSize = 14;

ui::ButtonConfig option(Msg label, const char* value) {
  return ui::ButtonConfig{L10n::text(label), QString::fromLatin1(value), kLabelSize, std::nullopt};
}

QVector<ui::ButtonConfig> issuerChips(const std::vector<WarrantIssuer>& issuers) {
  QVector<ui::ButtonConfig> chips{option(Msg::quotes_warrants_all1, "all")};
  for (const WarrantIssuer& issuer : issuers) {
    chips.append(ui::ButtonConfig{issuer.name.value_or(QString()), issuer.symbol.value_or(QString()), kLabelSize,
                                  std::nullopt});
  }
  return chips;
}

}  // namespace

MoreFilter::MoreFilter(std::function<void(const FilterParams&)> onConfirm, FilterParams applied,
                       std::vector<WarrantIssuer> issuers, QWidget* parent)
    : QWidget(parent), _onConfirm(std::move(onConfirm)), _filter(std::move(applied)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  QVBoxLayout* column = filterScrollColumn(this, outer);
  QWidget* body = column->parentWidget();

  const QList<QPair<QString, QVector<ui::ButtonConfig>>> sections{
      {QStringLiteral("types"),
       {option(Msg::quotes_warrants_all, "all"), option(Msg::quotes_warrants_subscription, "DC"),
        option(Msg::quotes_warrants_sell, "DP"), option(Msg::quotes_warrants_cattle_card, "BU"),
        option(Msg::quotes_warrants_bear_card, "BE"), option(Msg::quotes_warrants_bounds_in_card, "IL")}},
      {QStringLiteral("issuer"), issuerChips(issuers)},
      {QStringLiteral("date"),
       {option(Msg::quotes_warrants_all_time, "all"), option(Msg::quotes_warrants_less_3_month, "3"),
        option(Msg::quotes_warrants_3_to_6_month, "3-6"), option(Msg::quotes_warrants_6_to_12_month, "6-12"),
        option(Msg::quotes_warrants_more_12_month, "12")}},
      {QStringLiteral("priceInOut"),
       {option(Msg::quotes_warrants_price_all, "all"), option(Msg::quotes_warrants_price_in, "0"),
        option(Msg::quotes_warrants_price_out, "1")}},
      {QStringLiteral("gearingRate"),
       {option(Msg::quotes_warrants_all_time, "all"), option(Msg::quotes_warrants_less_1_time, "-1"),
        option(Msg::quotes_warrants_1_to_5_time, "1-5"), option(Msg::quotes_warrants_5_to_10_time, "5-10"),
        option(Msg::quotes_warrants_more_10_time, "10-")}},
      {QStringLiteral("status"),
       {option(Msg::quotes_warrants_normal, "N"), option(Msg::quotes_warrants_stop_transaction, "S"),
        option(Msg::quotes_warrants_wait_be_market, "W")}},
  };
  const Msg titles[] = {Msg::quotes_warrants_type,          Msg::quotes_warrants_publisher,
                        Msg::quotes_warrants_expiring_date, Msg::quotes_warrants_price_in_out,
                        Msg::quotes_warrants_leverage_ratio, Msg::tradeTab_status};
  for (int i = 0; i < sections.size(); ++i) {
    const QString section = sections[i].first;
    column->addWidget(filterSectionTitle(L10n::text(titles[i]), body));
    ui::ButtonGroup::Options options;
    options.chips = sections[i].second;
    options.columns = 3;
    options.horizontalGap = 16;
    options.cellRatio = 3.25;
    options.onChanged = [this, section](const QString& value) { choose(section, value); };
    auto* group = new ui::ButtonGroup(std::move(options), body);
    group->setObjectName(section);
    _groups.append({section, group});
    column->addWidget(group);
  }

  const auto rangeRow = [&](Msg title, int lowIndex) {
    column->addWidget(filterSectionTitle(L10n::text(title), body));
    std::array<NumTextField*, 2> pair{};
    QWidget* row = filterRangeRow(body, pair, [&](int k) {
      const int index = lowIndex + k;
      NumTextField::Options o;
      o.onChanged = [this, index](double value) {
        warrant::FilterChanges changes;
        switch (index) {
          case 0: changes.minPremium = value; break;
          case 1: changes.maxPremium = value; break;
          case 2: changes.minRate = value; break;
          default: changes.maxRate = value; break;
        }
        _filter = _filter.copyWith(changes);
      };
      return o;
    });
    _fields[lowIndex] = pair[0];
    _fields[lowIndex + 1] = pair[1];
    column->addWidget(row);
  };
  rangeRow(Msg::quotes_warrants_premium, 0);
  rangeRow(Msg::quotes_warrants_street_ratio, 2);
  column->addStretch(1);

  _fields[0]->setText(filterBoundText(_filter.minPremium));
  _fields[1]->setText(filterBoundText(_filter.maxPremium));
  _fields[2]->setText(filterBoundText(_filter.minRate));
  _fields[3]->setText(filterBoundText(_filter.maxRate));

  auto* footer = new QWidget(this);
  auto* buttons = new QHBoxLayout(footer);
  buttons->setContentsMargins(16, 8, 16, 8);
  buttons->setSpacing(12);
  auto* resetButton = filterResetButton(L10n::text(Msg::quotes_warrants_reset), [this] { reset(); }, footer);
  auto* confirmButton = filterConfirmButton(true, [this] { confirm(); }, footer);
  buttons->addWidget(resetButton, 1);
  buttons->addWidget(confirmButton, 2);
  outer->addWidget(footer);
  syncGroups();
}

ui::ButtonGroup* MoreFilter::group(const QString& title) const {
  for (const auto& entry : _groups) {
    if (entry.first == title) return entry.second;
  }
  return nullptr;
}

void MoreFilter::setIssuers(const std::vector<WarrantIssuer>& issuers) {
  ui::ButtonGroup* issuerGroup = group(QStringLiteral("issuer"));
  QVector<ui::ButtonConfig> chips = issuerChips(issuers);
  if (issuerGroup->options().chips == chips) return;
  // Only this group changes: a press on another group and every choice stay.
  issuerGroup->setChips(std::move(chips));
  if (ui::chipIndexOf(issuerGroup->options().chips, _filter.issuer) < 0) {
    _filter = _filter.copyWith({.issuer = QStringLiteral("all")});
  }
  syncGroups();
}

void MoreFilter::choose(const QString& section, const QString& value) {
  warrant::FilterChanges changes;
  if (section == u"types") changes.types = QStringList{value};
  if (section == u"issuer") changes.issuer = value;
  if (section == u"date") changes.date = value;
  if (section == u"priceInOut") changes.priceInOut = value;
  if (section == u"gearingRate") changes.gearingRate = value;
  if (section == u"status") changes.status = value;
  _filter = _filter.copyWith(changes);
  syncGroups();
}

void MoreFilter::syncGroups() {
  for (const auto& [section, group] : _groups) {
    QString selected;
    if (section == u"types") selected = _filter.types.value(0);
    if (section == u"issuer") selected = _filter.issuer;
    if (section == u"date") selected = _filter.date;
    if (section == u"priceInOut") selected = _filter.priceInOut;
    if (section == u"gearingRate") selected = _filter.gearingRate;
    if (section == u"status") selected = _filter.status;
    group->setSelected(selected);
  }
}

void MoreFilter::reset() {
  for (NumTextField* field : _fields) field->clear();
  _filter = FilterParams();
  syncGroups();
}

void MoreFilter::confirm() {
  if (_onConfirm) _onConfirm(_filter);
}

void MoreFilter::mouseReleaseEvent(QMouseEvent* event) {
  // Taps on the panel stay here: the scrim below must not hear them.
  event->accept();
}

void MoreFilter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), theme::AppTheme::of(this).color().panelBackground);
}

// ---------------------------------------------------------------------------

namespace {
constexpr int kBarHeight = 44;
constexpr int kFilterWidth = 64;
// Warrants, CBBCs and inline warrants open their underlying's list.
const QStringList kCentreSecTypes{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("6")};
}  // namespace

FilterBar::FilterBar(WarrantsViewModel& viewModel, QWidget* parent) : QWidget(parent), _viewModel(viewModel) {
  setFixedHeight(kBarHeight);
  setCursor(Qt::PointingHandCursor);
  connect(&_viewModel, &state::ChangeNotifier::changed, this, qOverload<>(&QWidget::update));
}

QRect FilterBar::searchRect() const { return QRect(12, 7, width() - 12 - 10 - kFilterWidth - 12, 30); }
QRect FilterBar::filterRect() const { return QRect(width() - 12 - kFilterWidth, 7, kFilterWidth, 30); }

bool FilterBar::onSearchPicked(const QVariantMap& picked) { return openSearchResultFor(picked, kCentreSecTypes); }

void FilterBar::openSearch() { openWarrantSearch(kCentreSecTypes); }

void FilterBar::toggleFilter() { _viewModel.states().showMoreFilter = !_viewModel.states().showMoreFilter.value(); }

void FilterBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  if (searchRect().contains(at)) openSearch();
  else if (filterRect().contains(at)) toggleFilter();
}

void FilterBar::paintEvent(QPaintEvent*) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), c.contentBackground);
  paintWarrantSearchBox(painter, searchRect(), this);

  const bool open = _viewModel.states().showMoreFilter.value();
  const QRectF filter = QRectF(filterRect()).adjusted(0.25, 0.25, -0.25, -0.25);
  const QColor tone = open ? c.primary : c.primaryText;
  QPainterPath outline;
  outline.addRoundedRect(filter, 15, 15);
  painter.setPen(QPen(open ? c.primary : c.primaryDivider, 0.5));
  painter.drawPath(outline);
  painter.setPen(tone);
  painter.drawText(filter.adjusted(0, 0, -10, 0), Qt::AlignCenter, L10n::text(Msg::marketTab_filtrate));
  // The small arrow: up while the panel is open.
  const QPointF tip(filter.right() - 12, filter.center().y());
  QPainterPath arrow;
  if (open) {
    arrow.moveTo(tip.x() - 3, tip.y() + 2);
    arrow.lineTo(tip.x() + 3, tip.y() + 2);
    arrow.lineTo(tip.x(), tip.y() - 2);
  } else {
    arrow.moveTo(tip.x() - 3, tip.y() - 2);
    arrow.lineTo(tip.x() + 3, tip.y() - 2);
    arrow.lineTo(tip.x(), tip.y() + 2);
  }
  arrow.closeSubpath();
  painter.fillPath(arrow, tone);
}

}  // namespace qorvi::module::quotes::warrants
