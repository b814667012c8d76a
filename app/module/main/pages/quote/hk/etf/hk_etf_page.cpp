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

const SectionRow& rowOf(Section section) {
  for (const SectionRow& s : kSections) {
    if (s.section == section) return s;
  }
  return kSections[0];
}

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

std::optional<bool> HKETFPage::expandedOf(Section section) const {
  const QString key = QString::fromLatin1(rowOf(section).expandKey);
  if (key.isEmpty() || !_model.expandStates().contains(key)) return std::nullopt;
  return _model.expandStates().value(key);
}

void HKETFPage::toggleFold(Section section) {
  const QString key = QString::fromLatin1(rowOf(section).expandKey);
  _model.toggleFilterExpand(key, !_model.expandStates().value(key));
}

QVector<ui::ButtonConfig> HKETFPage::chipsOf(Section section) const {
  const bool folded = expandedOf(section) == false;
  return FilterListPage::chipsOf(_model.options(section),
                                 folded ? std::optional<int>(HKETFViewModel::kMaxFoldedChoices) : std::nullopt);
}

void HKETFPage::refresh() {
  setFilterShown(_model.isShowFilter());
  setCount(_model.total());
  rebuildSections();
}

void HKETFPage::rebuildSections() {
  // The option lists land after the first frame, in any order: they fill the
  // sections in place, so a press on a chip, the marks and the inputs being
  // typed in outlive them. Only a title whose section starts or stops
  // folding is made again; a new width makes every section for it.
  if (!_sections || _sectionsWidth != panelWidth()) {
    buildSections();
    return;
  }
  for (const SectionRow& s : kSections) {
    if (expandedOf(s.section).has_value() == _arrows[s.section].isNull()) remakeTitle(s.section);
    syncChoices(_groups[s.section], chipsOf(s.section), _model.chosen(s.section));
    if (FilterExpandArrow* a = _arrows[s.section]) a->setExpanded(expandedOf(s.section).value_or(false));
  }
  for (int i = 0; i < HKETFViewModel::inputCount; ++i) syncInput(_inputs[std::size_t(i)], _model.inputText(Input(i)));
}

void HKETFPage::remakeTitle(Section section) {
  _titles[section] = replaceSectionTitle(_titles[section], l10n::L10n::text(rowOf(section).title), expandedOf(section),
                                         [this, section] { toggleFold(section); });
  _arrows[section] = _titles[section]->findChild<FilterExpandArrow*>();
}

void HKETFPage::buildSections() {
  _sectionsWidth = panelWidth();
  _sections = new QWidget;
  auto* column = new QVBoxLayout(_sections);
  column->setContentsMargins(0, 0, 0, Style::kTailSpace);
  column->setSpacing(0);
  for (const SectionRow& s : kSections) {
    ChoiceSection made = choiceSection(
        l10n::L10n::text(s.title), expandedOf(s.section), [this, section = s.section] { toggleFold(section); },
        {.onChanged = [this, section = s.section](const QString& v) {
           _model.updateFilter(_model.withChoice(section, v));
         },
         .selected = _model.chosen(s.section),
         .chips = chipsOf(s.section),
         .columns = Style::kColumns,
         .cellRatio = optionAspect()},
        column, _sections);
    made.group->setObjectName(QStringLiteral("hkEtfSection%1").arg(int(s.section)));
    _titles[s.section] = made.title;
    _arrows[s.section] = made.arrow;
    _groups[s.section] = made.group;
  }
  const auto range = [&](Msg title, Input low, Input high, const QString& unit) {
    column->addWidget(sectionTitle(l10n::L10n::text(title), std::nullopt, {}, _sections));
    RangeRow r = rangeRow([this, low](double v) { enter(low, v); }, [this, high](double v) { enter(high, v); },
                          Style::kPanelMax, unit, _sections);
    r.low->setText(_model.inputText(low));
    r.high->setText(_model.inputText(high));
    _inputs[low] = r.low;
    _inputs[high] = r.high;
    column->addWidget(r.row);
  };
  range(Msg::marketTab_cost_of, HKETFViewModel::expenseRateLow, HKETFViewModel::expenseRateHigh, QStringLiteral("%"));
  range(Msg::marketTab_asset_size, HKETFViewModel::totalAssetLow, HKETFViewModel::totalAssetHigh, QStringLiteral("M"));
  column->addStretch(1);
  setSections(_sections);
}

}  // namespace qorvi::module::main
