#include "app/module/main/pages/quote/components/filter_list_page.h"

#include "app/core/enums/component_enums.h"
#include "app/module/main/pages/quote/components/filter_panel_parts.h"
#include "app/module/utils/filter/num_text_field.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/chips/button_config.h"
#include "app/widgets/controls/fold_icon.h"
#include "app_theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qorvi::module::main {

using Style = FilterPanelStyle;

FilterListPage::FilterListPage(tables::TableBaseViewModelBase& model, Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _panelWidth(_options.panelMin) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  _panel = new QWidget(this);
  _panel->setObjectName(QStringLiteral("filterPanel"));
  _panel->setFixedWidth(_panelWidth);
  _panelColumn = new QVBoxLayout(_panel);
  _panelColumn->setContentsMargins(0, 0, 0, 0);
  _panelColumn->setSpacing(0);
  const FilterPanelBody body = addFilterPanelBody(
      _panel, _panelColumn, [this] { if (_options.onReset) _options.onReset(); },
      [this] { if (_options.onConfirm) _options.onConfirm(); });
  _scroll = body.scroll;
  _reset = body.reset;
  _confirm = body.confirm;
  row->addWidget(_panel);

  _divider = new FilterPanelDivider(
      [this](int dx, bool start) {
        if (_options.panelMin == _options.panelMax) return;
        if (start) {
          _dragStartWidth = _panelWidth;
          return;
        }
        setPanelWidth(_dragStartWidth + dx);
      },
      this);
  if (_options.panelMin == _options.panelMax) _divider->setCursor(Qt::ArrowCursor);
  row->addWidget(_divider);

  auto* right = new QWidget(this);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->setSpacing(0);
  const auto [summary, summaryRow] = makeFilterSummaryBar(right);
  _summary = summary;
  _fold = new ui::FoldIcon(core::FoldDirection::left, [this] { if (_options.onToggleFilter) _options.onToggleFilter(); },
                           true, _summary);
  summaryRow->addWidget(_fold);
  summaryRow->addStretch(1);
  rightColumn->addWidget(_summary);
  _table = new tables::RankList(&model, _options.table, right);
  rightColumn->addWidget(_table, 1);
  row->addWidget(right, 1);
  theme::AppTheme::repaintOnChange(this);
}

QWidget* FilterListPage::resetButton() const { return _reset; }
QWidget* FilterListPage::confirmButton() const { return _confirm; }

bool FilterListPage::setPanelWidth(int width) {
  const int clamped = std::clamp(width, _options.panelMin, _options.panelMax);
  if (clamped == _panelWidth) return false;
  _panelWidth = clamped;
  ++_widthRebuilds;
  _panel->setFixedWidth(_panelWidth);
  Q_EMIT panelWidthChanged(_panelWidth);
  return true;
}

qreal FilterListPage::optionAspect() const {
  return qreal(_panelWidth - 2 * Style::kInset) / Style::kColumns / Style::kCellHeightUnit;
}

void FilterListPage::setFilterShown(bool shown) {
  _panel->setVisible(shown);
  _divider->setVisible(shown);
  _fold->setExpanded(shown);
}

void FilterListPage::setCount(int count) {
  if (_count == count) return;
  _count = count;
  // Only the bar's strip repaints, not the panel and the table under it.
  update(_summary->geometry().translated(_summary->parentWidget()->pos()));
}

QString FilterListPage::countText() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  return texts.quotes_stock_count_tips1() + QStringLiteral(" %1 ").arg(_count) + _options.countNoun;
}

void FilterListPage::setHead(QWidget* head) {
  head->setParent(_panel);
  _panelColumn->insertWidget(0, head);
}

void FilterListPage::setSections(QWidget* sections) {
  const int scrolled = _scroll->verticalScrollBar() ? _scroll->verticalScrollBar()->value() : 0;
  _scroll->setWidget(sections);
  // The scroll area fills what it holds; the panel's colour shows through instead.
  sections->setAutoFillBackground(false);
  if (_scroll->verticalScrollBar()) _scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget* FilterListPage::sectionTitle(const QString& title, std::optional<bool> expanded, std::function<void()> onExpand,
                                      QWidget* parent) {
  auto* head = new FilterSectionTitle(title, parent);
  if (expanded) {
    auto* arrow = new FilterExpandArrow(*expanded, std::move(onExpand), head);
    arrow->setObjectName(QStringLiteral("filterExpandArrow"));
    arrow->move(head->titleRight() + 4, Style::kTitleTop + 3);
  }
  return head;
}

QWidget* FilterListPage::replaceSectionTitle(QWidget* old, const QString& title, std::optional<bool> expanded,
                                             std::function<void()> onExpand) {
  QWidget* parent = old->parentWidget();
  auto* column = static_cast<QBoxLayout*>(parent->layout());
  QWidget* fresh = sectionTitle(title, expanded, std::move(onExpand), parent);
  column->insertWidget(column->indexOf(old), fresh);
  column->removeWidget(old);
  old->hide();
  old->deleteLater();
  return fresh;
}

FilterListPage::RangeRow FilterListPage::rangeRow(std::function<void(double)> onLow, std::function<void(double)> onHigh,
                                                  int maxWidth, const QString& unit, QWidget* parent) {
  RangeRow out;
  out.row = new QWidget(parent);
  auto* line = new QHBoxLayout(out.row);
  line->setContentsMargins(Style::kInset, 0, Style::kInset, 0);
  line->setSpacing(8);
  out.low = new NumTextField({.onChanged = std::move(onLow), .unit = unit}, out.row);
  out.high = new NumTextField({.onChanged = std::move(onHigh), .unit = unit}, out.row);
  for (NumTextField* f : {out.low, out.high}) {
    f->setFixedHeight(Style::kFieldHeight);
    f->setMaximumWidth(maxWidth);
  }
  auto* tilde = new QLabel(QStringLiteral("~"), out.row);
  line->addWidget(out.low, 1);
  line->addWidget(tilde);
  line->addWidget(out.high, 1);
  line->addStretch(0);
  return out;
}

FilterListPage::ChoiceSection FilterListPage::choiceSection(const QString& title, std::optional<bool> expanded,
                                                           std::function<void()> onExpand, ui::ButtonGroup::Options chips,
                                                           QVBoxLayout* column, QWidget* parent) {
  ChoiceSection out;
  out.title = sectionTitle(title, expanded, std::move(onExpand), parent);
  out.arrow = out.title->findChild<FilterExpandArrow*>();
  column->addWidget(out.title);
  auto* holder = new QWidget(parent);
  auto* holderRow = new QHBoxLayout(holder);
  holderRow->setContentsMargins(Style::kInset, 0, Style::kInset, 0);
  out.group = new ui::ButtonGroup(std::move(chips), holder);
  holderRow->addWidget(out.group);
  column->addWidget(holder);
  return out;
}

void FilterListPage::syncChoices(ui::ButtonGroup* group, QVector<ui::ButtonConfig> chips, const QString& selected) {
  if (!group) return;
  if (group->options().chips != chips) group->setChips(std::move(chips));
  group->setSelected(selected);
}

void FilterListPage::syncInput(NumTextField* field, const QString& text) {
  if (field && field->text() != text) field->setText(text);
}

QVector<ui::ButtonConfig> FilterListPage::chipsOf(const FilterOptionMap& map, std::optional<int> limit) {
  QVector<ui::ButtonConfig> configs;
  for (const FilterOption& o : map.entries()) {
    if (limit && configs.size() >= *limit) break;
    configs.push_back({.label = o.label ? o.label() : o.key, .value = o.key});
  }
  return configs;
}

void FilterListPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (_panel->isVisible()) paintFilterPanelBack(p, this, _panel->geometry());
  const QRect bar = _summary->geometry().translated(_summary->parentWidget()->pos());
  paintFilterCount(p, this, bar, bar.left() + _fold->geometry().right() + 8, _count, _options.countNoun);
}

}  // namespace qorvi::module::main
