#include "app/module/main/pages/quote/hk/warrants/warrants_center_page.h"

#include "app/module/main/pages/quote/components/filter_panel_parts.h"
#include "app/module/utils/filter/num_text_field.h"
#include "app/module/utils/search/search_box_overlay.h"
#include "app/module/utils/search/search_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/table/grid_view.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"
#include "frame/first_frame.h"
#include "state/watch.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

using l10n::Msg;
using VM = WarrantsCenterViewModel;
using Style = FilterPanelStyle;

namespace {

struct SectionRow {
  Msg title;
  VM::Section section;
};

constexpr SectionRow kSections[] = {
    {Msg::quotes_warrants_type, VM::kind},          {Msg::quotes_warrants_publisher, VM::issuer},
    {Msg::quotes_warrants_expiring_date, VM::maturity}, {Msg::quotes_warrants_price_in_out, VM::moneyness},
    {Msg::quotes_warrants_leverage_ratio, VM::gearing}, {Msg::tradeTab_status, VM::status},
};

}  // namespace

WarrantsCenterPage::WarrantsCenterPage(WarrantsCenterViewModel& model, QWidget* parent)
    : FilterListPage(model,
                     {.panelMin = kPanelWidth,
                      .panelMax = kPanelWidth,
                      .onToggleFilter = [&model] { model.toggleFilter(); },
                      .onReset = [&model] { async::spawn(model.resetFilter()); },
                      .onConfirm = [&model] { async::spawn(model.fetchList()); },
                      .table = {.needBorderRight = true, .isSupportHotKey = true, .subscribeVisibleRows = true},
                      .countNoun = l10n::L10n::text(Msg::quotes_stock_count_tips2)},
                     parent),
      _model(model) {
  setObjectName(QStringLiteral("warrantsCenterPage"));
  auto* head = new QWidget;
  auto* headColumn = new QVBoxLayout(head);
  headColumn->setContentsMargins(0, 0, 0, 0);
  headColumn->setSpacing(0);
  headColumn->addWidget(sectionTitle(l10n::L10n::text(Msg::quotes_warrants_code), std::nullopt, {}, head));
  QPointer<WarrantsCenterPage> self(this);
  _search = new search::SearchBoxOverlay(
      {.boxWidth = double(kPanelWidth - 2 * Style::kInset),
       .boxHeight = 28,
       .panelWidth = double(kPanelWidth),
       .hint = l10n::L10n::text(Msg::quotes_warrants_search_placeholder),
       .searchType = search::SearchTypes::warrant,
       .useRootOverlay = true,
       .onModelCreated =
           [self](search::SearchModel& search) {
             if (!self) return;
             self->_searchAction.hold(VM::kSearchAction, [s = &search](QVariantMap) -> QCoro::Task<QVariant> {
               // The box gives the action up before its model goes.
               s->clearSearch();
               co_return QVariant();
             });
             search.addWarrantJumpListener([self](const QString& symbol) {
               if (self) async::spawn(self->_model.resetFilterFromWarrantJump(symbol));
             });
           },
       .onDispose = [self] { if (self) self->_searchAction.release(); },
       .onClear = [self] { if (self) async::spawn(self->_model.resetFilterWithKeyWord(QString())); },
       .onTextChanged =
           [self](const QString& text) {
             if (self && text.isEmpty()) async::spawn(self->_model.resetFilterWithKeyWord(QString()));
           },
       .onChoose = [self](const QString&, const QString& assetId, core::AssetTargetType type) {
         if (self) async::spawn(self->_model.chooseUnderlying(assetId, type));
       }},
      head);
  _search->setObjectName(QStringLiteral("warrantsCenterSearch"));
  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(Style::kInset, 0, Style::kInset, 0);
  searchRow->addWidget(_search);
  headColumn->addLayout(searchRow);
  setHead(head);
  state::watchNotifier(this, &_model, [this](state::ChangeNotifier&) { refresh(); });
  refresh();
}

WarrantsCenterPage::~WarrantsCenterPage() { _searchAction.release(); }

ui::ButtonGroup* WarrantsCenterPage::group(VM::Section section) const { return _groups[section].data(); }

NumTextField* WarrantsCenterPage::input(VM::Input which) const { return _inputs[which].data(); }

QString WarrantsCenterPage::selectedOf(VM::Section section) {
  const warrant::FilterParams& f = _model.filterParams();
  switch (section) {
    case VM::kind: return f.types.isEmpty() ? QStringLiteral("all") : f.types.first();
    case VM::issuer: return f.issuer;
    case VM::maturity: return f.date;
    case VM::moneyness: return f.priceInOut;
    case VM::gearing: return f.gearingRate;
    case VM::status: return f.status;
    case VM::sectionCount: break;
  }
  return {};
}

void WarrantsCenterPage::choose(VM::Section section, const QString& value) {
  warrant::FilterChanges c;
  switch (section) {
    case VM::kind: c.types = QStringList{value}; break;
    case VM::issuer: c.issuer = value; break;
    case VM::maturity: c.date = value; break;
    case VM::moneyness: c.priceInOut = value; break;
    case VM::gearing: c.gearingRate = value; break;
    case VM::status: c.status = value; break;
    case VM::sectionCount: return;
  }
  _model.updateFilter(_model.filterParams().copyWith(c));
}

void WarrantsCenterPage::enter(VM::Input which, double value) {
  warrant::FilterChanges c;
  switch (which) {
    case VM::minPremium: c.minPremium = value; break;
    case VM::maxPremium: c.maxPremium = value; break;
    case VM::minRate: c.minRate = value; break;
    case VM::maxRate: c.maxRate = value; break;
    case VM::inputCount: return;
  }
  if (_inputs[which]) _model.setInputText(which, _inputs[which]->text());
  _model.updateFilter(_model.filterParams().copyWith(c), false);
}

QVector<ui::ButtonConfig> WarrantsCenterPage::chipsOf(VM::Section section) const {
  const bool folded = section == VM::issuer && _model.expandStates().contains(VM::kIssuerKey) &&
                      !_model.expandStates().value(VM::kIssuerKey);
  return FilterListPage::chipsOf(_model.options(section), folded ? std::optional<int>(VM::kMaxFoldedChoices) : std::nullopt);
}

void WarrantsCenterPage::refresh() {
  setFilterShown(_model.isShowFilter());
  setCount(_model.total());
  rebuildSections();
}

void WarrantsCenterPage::rebuildSections() {
  // Late data (the columns' options after the first frame, the issuers after
  // that) fills the sections in place: a press on a chip, the marks and the
  // inputs' texts outlive it. Only the issuer title is made again, when the
  // issuer list starts or stops folding.
  if (!_sections) {
    buildSections();
    return;
  }
  if (issuerExpanded().has_value() == _arrow.isNull()) remakeIssuerTitle();
  for (const SectionRow& s : kSections) syncChoices(_groups[s.section], chipsOf(s.section), selectedOf(s.section));
  if (_arrow) _arrow->setExpanded(_model.expandStates().value(VM::kIssuerKey));
  for (int i = 0; i < VM::inputCount; ++i) syncInput(_inputs[std::size_t(i)], _model.inputText(VM::Input(i)));
}

std::optional<bool> WarrantsCenterPage::issuerExpanded() const {
  if (!_model.expandStates().contains(VM::kIssuerKey)) return std::nullopt;
  return _model.expandStates().value(VM::kIssuerKey);
}

void WarrantsCenterPage::toggleIssuerFold() {
  _model.toggleFilterExpand(VM::kIssuerKey, !_model.expandStates().value(VM::kIssuerKey));
}

void WarrantsCenterPage::remakeIssuerTitle() {
  _issuerTitle = replaceSectionTitle(_issuerTitle, l10n::L10n::text(Msg::quotes_warrants_publisher), issuerExpanded(),
                                     [this] { toggleIssuerFold(); });
  _arrow = _issuerTitle->findChild<FilterExpandArrow*>();
}

void WarrantsCenterPage::buildSections() {
  _sections = new QWidget;
  auto* column = new QVBoxLayout(_sections);
  column->setContentsMargins(0, 0, 0, Style::kTailSpace);
  column->setSpacing(0);
  for (const SectionRow& s : kSections) {
    const bool issuers = s.section == VM::issuer;
    ChoiceSection made = choiceSection(
        l10n::L10n::text(s.title), issuers ? issuerExpanded() : std::nullopt, [this] { toggleIssuerFold(); },
        {.onChanged = [this, section = s.section](const QString& v) { choose(section, v); },
         .selected = selectedOf(s.section),
         .chips = chipsOf(s.section),
         .columns = 3,
         .horizontalGap = 4,
         .cellRatio = 3.25,
         .verticalGap = 6},
        column, _sections);
    made.group->setObjectName(QStringLiteral("warrantsSection%1").arg(int(s.section)));
    _groups[s.section] = made.group;
    if (issuers) {
      _issuerTitle = made.title;
      _arrow = made.arrow;
    }
  }
  const auto range = [&](Msg title, VM::Input low, VM::Input high) {
    column->addWidget(sectionTitle(l10n::L10n::text(title), std::nullopt, {}, _sections));
    RangeRow r = rangeRow([this, low](double v) { enter(low, v); }, [this, high](double v) { enter(high, v); },
                          Style::kFieldMaxWidth, QStringLiteral("%"), _sections);
    r.low->setText(_model.inputText(low));
    r.high->setText(_model.inputText(high));
    _inputs[low] = r.low;
    _inputs[high] = r.high;
    column->addWidget(r.row);
  };
  range(Msg::quotes_warrants_premium, VM::minPremium, VM::maxPremium);
  range(Msg::quotes_warrants_street_ratio, VM::minRate, VM::maxRate);
  column->addStretch(1);
  setSections(_sections);
}

WarrantsCenterContainer::WarrantsCenterContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("warrantsCenterContainer"));
  auto* builder = new view_model::ViewModelBuilder<WarrantsCenterViewModel>(
      {.create = [] { return std::make_shared<WarrantsCenterViewModel>(); },
       .builder = [page = QPointer<WarrantsCenterPage>()](QWidget&, WarrantsCenterViewModel& m) mutable -> QWidget* {
         if (!page) {
           page = new WarrantsCenterPage(m);
           // The page covers the builder: its first frame is the table's.
           frame::afterFirstFrame(page->table()->view()->viewport(), [model = QPointer<WarrantsCenterViewModel>(&m)] {
             if (!model) return;
             model->init();
             async::spawn(providers::PermissionManager::shared().statisticBMP(core::MarketType::hk));
           });
         }
         return page.data();
       },
       .reactive = false},
      this);
  _model = &builder->model();
  auto* refresh = new ui::RefreshContainer(
      builder,
      [m = QPointer<WarrantsCenterViewModel>(_model)]() -> QCoro::Task<void> {
        if (m) co_await m->refresh();
      },
      QStringLiteral("quote/hk"), this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(refresh);
}

WarrantsCenterContainer::~WarrantsCenterContainer() { _model->dispose(); }

WarrantsCenterPage* WarrantsCenterContainer::page() const { return findChild<WarrantsCenterPage*>(); }

}  // namespace qorvi::module::main
