#include "app/module/main/pages/quote/hk/etf/hk_etf_page.h"

#include "app/module/main/pages/quote/components/filter_panel_parts.h"
#include "app/module/utils/filter/num_text_field.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/chips/button_group.h"
#include "async/spawn.h"
#include "state/watch.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::main {

using l10n::Msg;
using Section = HKETFViewModel::Section;
using Input = HKETFViewModel::Input;
using Style = FilterPanelStyle;

namespace {

struct SectionRow {
  Msg title;
  Section section;
  // The expand-state key; empty for the sections that always show all.
  const char* expandKey;
};

constexpr SectionRow kSections[] = {
    {Msg::quotes_etf_type, HKETFViewModel::category, ""},
    {Msg::quotes_etf_publisher, HKETFViewModel::issuer, "issuer"},
    {Msg::quotes_etf_assets_class, HKETFViewModel::underlying, ""},
    {Msg::marketTab_investment_area, HKETFViewModel::area, "area"},
    {Msg::marketTab_investment_orientation, HKETFViewModel::direction, "direction"},
};

}  // namespace

HKETFPage::HKETFPage(HKETFViewModel& model, QWidget* parent)
    : FilterListPage(model,
                     {.panelMin = Style::kPanelMin,
                      .panelMax = Style::kPanelMax,
                      .onToggleFilter = [&model] { model.toggleFilter(); },
                      .onReset = [&model] { async::spawn(model.resetFilter()); },
                      .onConfirm = [&model] { async::spawn(model.fetchList()); },
                      .table = {.needBorderRight = true, .isSupportHotKey = true, .subscribeVisibleRows = true},
                      .countNoun = l10n::L10n::text(Msg::quotes_stock_count_tips2)},
                     parent),
      _model(model) {
  setObjectName(QStringLiteral("hkEtfPage"));
  connect(this, &FilterListPage::panelWidthChanged, this, [this] { rebuildSections(); });
  state::watchNotifier(this, &_model, [this](state::ChangeNotifier&) { refresh(); });
  refresh();
}

ui::ButtonGroup* HKETFPage::group(Section section) const { return _groups[section].data(); }

FilterExpandArrow* HKETFPage::arrow(const QString& key) const {
  for (const SectionRow& s : kSections) {
    if (key == QLatin1String(s.expandKey)) return _arrows[s.section].data();
  }
  return nullptr;
}

NumTextField* HKETFPage::input(Input which) const { return _inputs[which].data(); }

QString HKETFPage::selectedOf(Section section) {
  const etf::FilterParams& f = _model.filterParams();
  switch (section) {
    case HKETFViewModel::category: return f.category;
    case HKETFViewModel::issuer: return f.issuer;
    case HKETFViewModel::underlying: return f.underlying;
    case HKETFViewModel::area: return f.area;
    case HKETFViewModel::direction: return f.direction;
    case HKETFViewModel::sectionCount: break;
  }
  return {};
}

void HKETFPage::choose(Section section, const QString& key) {
  etf::FilterChanges c;
  switch (section) {
    case HKETFViewModel::category: c.category = key; break;
    case HKETFViewModel::issuer: c.issuer = key; break;
    case HKETFViewModel::underlying: c.underlying = key; break;
    case HKETFViewModel::area: c.area = key; break;
    case HKETFViewModel::direction: c.direction = key; break;
    case HKETFViewModel::sectionCount: return;
  }
  _model.updateFilter(_model.filterParams().copyWith(c));
}

void HKETFPage::enter(Input which, double value) {
  etf::FilterChanges c;
  switch (which) {
    case HKETFViewModel::expenseRateLow: c.expenseRateLow = value; break;
    case HKETFViewModel::expenseRateHigh: c.expenseRateHigh = value; break;
    case HKETFViewModel::totalAssetLow: c.totalAssetLow = value; break;
    case HKETFViewModel::totalAssetHigh: c.totalAssetHigh = value; break;
    case HKETFViewModel::inputCount: return;
  }
  if (_inputs[which]) _model.setInputText(which, _inputs[which]->text());
  // A typed bound takes effect with the next fetch; nothing repaints for it.
  _model.updateFilter(_model.filterParams().copyWith(c), false);
}

QVector<ui::ButtonConfig> HKETFPage::chipsOf(Section section) const {
  const char* key = "";
  for (const SectionRow& s : kSections) {
    if (s.section == section) key = s.expandKey;
  }
  const QString expandKey = QString::fromLatin1(key);
  const bool folded = !expandKey.isEmpty() && _model.expandStates().contains(expandKey) &&
                      !_model.expandStates().value(expandKey);
  return FilterListPage::chipsOf(_model.options(section),
                                 folded ? std::optional<int>(HKETFViewModel::kMaxFoldedChoices) : std::nullopt);
}

QString HKETFPage::sectionsShape() const {
  QString shape;
  for (const SectionRow& s : kSections) {
    if (_model.expandStates().contains(QString::fromLatin1(s.expandKey))) shape += QLatin1String(s.expandKey);
  }
  return shape + QString::number(panelWidth());
}

void HKETFPage::refresh() {
  setFilterShown(_model.isShowFilter());
  setCount(_model.total());
  rebuildSections();
}

void HKETFPage::rebuildSections() {
  if (!_shape.isEmpty() && sectionsShape() == _shape) {
    // Same sections: chips and marks change in place.
    for (const SectionRow& s : kSections) {
      syncChoices(_groups[s.section], chipsOf(s.section), selectedOf(s.section));
      if (FilterExpandArrow* a = _arrows[s.section]) a->setExpanded(_model.expandStates().value(QString::fromLatin1(s.expandKey)));
    }
    for (int i = 0; i < HKETFViewModel::inputCount; ++i) syncInput(_inputs[std::size_t(i)], _model.inputText(Input(i)));
    return;
  }
  _shape = sectionsShape();
  auto* sections = new QWidget;
  auto* column = new QVBoxLayout(sections);
  column->setContentsMargins(0, 0, 0, Style::kTailSpace);
  column->setSpacing(0);
  for (const SectionRow& s : kSections) {
    const QString key = QString::fromLatin1(s.expandKey);
    std::optional<bool> expanded;
    if (_model.expandStates().contains(key)) expanded = _model.expandStates().value(key);
    ChoiceSection made = choiceSection(
        l10n::L10n::text(s.title), expanded, [this, key] { _model.toggleFilterExpand(key, !_model.expandStates().value(key)); },
        {.onChanged = [this, section = s.section](const QString& v) { choose(section, v); },
         .selected = selectedOf(s.section),
         .chips = chipsOf(s.section),
         .columns = Style::kColumns,
         .cellRatio = optionAspect()},
        column, sections);
    made.group->setObjectName(QStringLiteral("hkEtfSection%1").arg(int(s.section)));
    _arrows[s.section] = made.arrow;
    _groups[s.section] = made.group;
  }
  const auto range = [&](Msg title, Input low, Input high, const QString& unit) {
    column->addWidget(sectionTitle(l10n::L10n::text(title), std::nullopt, {}, sections));
    RangeRow r = rangeRow([this, low](double v) { enter(low, v); }, [this, high](double v) { enter(high, v); },
                          Style::kPanelMax, unit, sections);
    r.low->setText(_model.inputText(low));
    r.high->setText(_model.inputText(high));
    _inputs[low] = r.low;
    _inputs[high] = r.high;
    column->addWidget(r.row);
  };
  range(Msg::marketTab_cost_of, HKETFViewModel::expenseRateLow, HKETFViewModel::expenseRateHigh, QStringLiteral("%"));
  range(Msg::marketTab_asset_size, HKETFViewModel::totalAssetLow, HKETFViewModel::totalAssetHigh, QStringLiteral("M"));
  column->addStretch(1);
  setSections(sections);
}

}  // namespace qorvi::module::main
