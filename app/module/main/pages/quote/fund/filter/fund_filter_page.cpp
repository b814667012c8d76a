#include "app/module/main/pages/quote/fund/filter/fund_filter_page.h"

#include "app/module/main/pages/quote/components/filter_panel_parts.h"

#include "app/core/enums/component_enums.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/widgets/chips/multi_choose_button_group.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"
#include "state/watch.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qorvi::module::main {

using FilterStyle = FundFilterPageStyle;

namespace {

struct FilterSectionRow {
  l10n::Msg title;
  int group;
};

constexpr FilterSectionRow kFilterSections[] = {
    {l10n::Msg::fund_filter_fund_type, FundFilterViewModel::fundType},
    {l10n::Msg::fund_filter_fund_risk_level, FundFilterViewModel::riskLevel},
    {l10n::Msg::fund_filter_fund_currency_type, FundFilterViewModel::currency},
    {l10n::Msg::fund_filter_fund_share_type, FundFilterViewModel::distribution},
    {l10n::Msg::fund_filter_fund_found_time, FundFilterViewModel::age},
    {l10n::Msg::fund_filter_fund_companies, FundFilterViewModel::company},
};

}  // namespace

FundFilterPage::FundFilterPage(FundFilterViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  _panel = new QWidget(this);
  _panel->setObjectName(QStringLiteral("fundFilterPanel"));
  auto* panelColumn = new QVBoxLayout(_panel);
  panelColumn->setContentsMargins(0, 0, 0, 0);
  panelColumn->setSpacing(0);
  _board = new QWidget(_panel);
  _board->setFixedHeight(FilterStyle::kBoardHeight);
  auto* boardRow = new QHBoxLayout(_board);
  boardRow->setContentsMargins(0, 0, 0, 1);
  boardRow->setSpacing(0);
  int boardIndex = 0;
  for (auto it = _model.boardMap().cbegin(); it != _model.boardMap().cend(); ++it, ++boardIndex) {
    auto* entry = new FilterTapText(l10n::L10n::text(it.value()), FilterTapText::Look::plain,
                              [this, position = QString::number(boardIndex)] { async::spawn(_model.selectBoard(position)); },
                              _board);
    entry->setFontSize(FilterStyle::kTitleSize);
    entry->setProperty("boardKey", it.key());
    boardRow->addWidget(entry);
  }
  boardRow->addStretch(1);
  panelColumn->addWidget(_board);
  const FilterPanelBody body = addFilterPanelBody(
      _panel, panelColumn, [this] { async::spawn(_model.resetFilter()); },
      [this] { async::spawn(_model.updateColumnsAndFetchList()); });
  _scroll = body.scroll;
  _reset = body.reset;
  _confirm = body.confirm;
  row->addWidget(_panel);

  _divider = new FundFilterDivider(
      [this](int dx, bool start) {
        if (start) {
          _dragStartWidth = _panelWidth;
          return;
        }
        setPanelWidth(_dragStartWidth + dx);
      },
      this);
  row->addWidget(_divider);

  auto* right = new QWidget(this);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->setSpacing(0);
  const auto [summary, summaryRow] = makeFilterSummaryBar(right);
  _summary = summary;
  _fold = new ui::FoldIcon(core::FoldDirection::left, [this] { _model.toggleFilter(); }, _model.isFilterShown(), _summary);
  _refresh = new ui::RefreshLoadingButton([this] { return _model.updateColumnsAndFetchList(); }, _summary);
  _refresh->setFixedSize(FilterStyle::kRefreshIcon, FilterStyle::kRefreshIcon);
  summaryRow->addWidget(_fold);
  summaryRow->addStretch(1);
  summaryRow->addWidget(_refresh);
  rightColumn->addWidget(_summary);
  _table = new tables::RankList(&_model, {.needBorderRight = true, .isSupportHotKey = false, .subscribeVisibleRows = false},
                                right);
  rightColumn->addWidget(_table, 1);
  row->addWidget(right, 1);

  theme::AppTheme::repaintOnChange(this);
  state::watchNotifier(this, &_model, [this](state::ChangeNotifier&) { refresh(); });
  refresh();
}

bool FundFilterPage::setPanelWidth(int width) {
  const int clamped = std::clamp(width, FilterStyle::kPanelMin, FilterStyle::kPanelMax);
  if (clamped == _panelWidth) return false;
  _panelWidth = clamped;
  ++_widthRebuilds;
  _panel->setFixedWidth(_panelWidth);
  rebuildSections();
  return true;
}

qreal FundFilterPage::optionAspect() const {
  return qreal(_panelWidth - 2 * FilterStyle::kInset) / FilterStyle::kColumns / FilterStyle::kCellHeightUnit;
}

ui::MultiChooseButtonGroup* FundFilterPage::chips(int group) const {
  return group >= 0 && group < int(_chips.size()) ? _chips[std::size_t(group)].data() : nullptr;
}

QString FundFilterPage::summaryText() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  return texts.quotes_stock_count_tips1() + QStringLiteral(" %1 ").arg(_model.rowCount()) + texts.fund_list_funds();
}

void FundFilterPage::refresh() {
  const bool shown = _model.isFilterShown();
  _panel->setVisible(shown);
  _divider->setVisible(shown);
  _panel->setFixedWidth(_panelWidth);
  _fold->setExpanded(shown);
  for (auto* entry : _board->findChildren<FilterTapText*>()) {
    entry->setAccent(entry->property("boardKey").toString() == _model.selectedBoardKey());
  }
  rebuildSections();
  // The count is painted by the page over the summary bar: only that strip
  // repaints, not the panel and the table under it.
  update(_summary->geometry().translated(_summary->parentWidget()->pos()));
}

QVector<ui::ButtonConfig> FundFilterPage::chipsOf(int group) const {
  QVector<ui::ButtonConfig> configs;
  const auto& groups = _model.filterGroups();
  if (group < 0 || group >= int(groups.size())) return configs;
  const FundFilterGroup& options = groups[std::size_t(group)];
  const bool collapsed = group == FundFilterViewModel::company &&
                         _model.expandFlags().contains(FundFilterViewModel::kCompanyExpandKey) &&
                         !_model.expandFlags().value(FundFilterViewModel::kCompanyExpandKey);
  const std::size_t shown =
      collapsed ? std::min(options.size(), std::size_t(FundFilterViewModel::maxExpandDataLength)) : options.size();
  for (std::size_t i = 0; i < shown; ++i) {
    configs.push_back({.label = options[i].label(), .value = options[i].key, .state = options[i].state});
  }
  return configs;
}

QString FundFilterPage::sectionsShape() const {
  QString shape;
  const auto& groups = _model.filterGroups();
  for (const FilterSectionRow& s : kFilterSections) {
    if (s.group >= int(groups.size())) continue;
    if (s.group == FundFilterViewModel::company && _model.companiesByLanguage().size() <= 1) continue;
    shape += QString::number(s.group);
  }
  if (_model.expandFlags().contains(FundFilterViewModel::kCompanyExpandKey)) shape += u'e';
  return shape + QString::number(_panelWidth);
}

void FundFilterPage::rebuildSections() {
  // Same sections: the chips change in place, so a collapse or expand
  // animates; a group whose chips did not change (a sort, a new answer) is
  // left alone, since setting chips makes their labels anew.
  if (_sections && sectionsShape() == _shape) {
    for (int g = 0; g < int(_chips.size()); ++g) {
      ui::MultiChooseButtonGroup* group = _chips[std::size_t(g)];
      if (!group) continue;
      QVector<ui::ButtonConfig> configs = chipsOf(g);
      if (group->chips() != configs) group->setChips(std::move(configs));
    }
    if (_companyArrow) {
      _companyArrow->setProperty("expanded", _model.expandFlags().value(FundFilterViewModel::kCompanyExpandKey));
      _companyArrow->update();
    }
    return;
  }
  _shape = sectionsShape();
  // The scroll position survives a rebuild of the chips.
  const int scrolled = _scroll->verticalScrollBar() ? _scroll->verticalScrollBar()->value() : 0;
  auto* sections = new QWidget;
  auto* column = new QVBoxLayout(sections);
  column->setContentsMargins(0, 0, 0, FilterStyle::kTailSpace);
  column->setSpacing(0);
  _chips.assign(FundFilterViewModel::groupCount, nullptr);
  _companyArrow = nullptr;
  const auto& groups = _model.filterGroups();
  for (const FilterSectionRow& s : kFilterSections) {
    if (s.group >= int(groups.size())) continue;
    const bool isCompany = s.group == FundFilterViewModel::company;
    if (isCompany && _model.companiesByLanguage().size() <= 1) continue;
    auto* title = new FilterSectionTitle(l10n::L10n::text(s.title), sections);
    column->addWidget(title);
    if (isCompany && _model.expandFlags().contains(FundFilterViewModel::kCompanyExpandKey)) {
      const bool expanded = _model.expandFlags().value(FundFilterViewModel::kCompanyExpandKey);
      auto* arrow = new FilterExpandArrow(
          expanded,
          [this] {
            const QString& key = FundFilterViewModel::kCompanyExpandKey;
            _model.toggleFilterExpand(key, !_model.expandFlags().value(key));
          },
          title);
      arrow->setObjectName(QStringLiteral("fundFilterCompanyArrow"));
      arrow->move(title->titleRight() + 4, FilterStyle::kTitleTop + 3);
      _companyArrow = arrow;
    }
    QVector<ui::ButtonConfig> configs = chipsOf(s.group);
    auto* holder = new QWidget(sections);
    auto* holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(FilterStyle::kInset, 0, FilterStyle::kInset, 0);
    auto* chips = new ui::MultiChooseButtonGroup(
        {.onChanged = [this, index = s.group](const QString& key) { _model.updateFilter(index, key); },
         .chips = std::move(configs),
         .cellRatio = optionAspect()},
        holder);
    chips->setObjectName(QStringLiteral("fundFilterGroup%1").arg(s.group));
    holderRow->addWidget(chips);
    column->addWidget(holder);
    _chips[std::size_t(s.group)] = chips;
  }
  column->addStretch(1);
  _scroll->setWidget(sections);
  // The scroll area fills what it holds; the panel's colour shows through instead.
  sections->setAutoFillBackground(false);
  _sections = sections;
  if (_scroll->verticalScrollBar()) _scroll->verticalScrollBar()->setValue(scrolled);
}

void FundFilterPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (_panel->isVisible()) {
    paintFilterPanelBack(p, this, _panel->geometry());
    // Under the board row.
    p.fillRect(QRect(_panel->x(), _panel->y() + FilterStyle::kBoardHeight - 1, _panel->width(), 1),
               theme::AppTheme::of(this).color().primaryDivider);
  }
  const QRect bar = _summary->geometry().translated(_summary->parentWidget()->pos());
  paintFilterCount(p, this, bar, bar.left() + _fold->geometry().right() + 8, _model.rowCount(),
                   l10n::L10n::of(this).fund_list_funds());
}

}  // namespace qorvi::module::main
