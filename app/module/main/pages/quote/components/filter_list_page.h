// The frame of a quote centre list with a filter panel (Hong Kong ETFs,
// warrants centre): the panel on the left — an optional head, the scrolling
// sections with 40 px below them, the fixed bar of "重置" and "确定" — the
// divider (a drag handle when the panel's width has a range), then the
// column of the top bar (fold arrow, "当前有", the count, the noun) over the
// table. The page that owns the frame fills the sections and answers the
// taps; the frame lays out, paints the bars and clamps the drag.
#pragma once

#include "app/module/main/pages/quote/components/filter_option_map.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/widgets/chips/button_config.h"
#include "app/widgets/chips/button_group.h"

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace qorvi::ui {
class FoldIcon;
}  // namespace qorvi::ui

namespace qorvi::module {
class NumTextField;
}

namespace qorvi::module::main {

class FilterExpandArrow;
class FilterPanelDivider;
class FilterTapText;

class FilterListPage : public QWidget {
  Q_OBJECT

public:
  struct Options {
    int panelMin = 342;
    int panelMax = 438;
    std::function<void()> onToggleFilter;
    std::function<void()> onReset;
    std::function<void()> onConfirm;
    tables::RankList::Options table;
    // The noun after the count ("支股票").
    QString countNoun;
  };

  FilterListPage(tables::TableBaseViewModelBase& model, Options options, QWidget* parent = nullptr);

  [[nodiscard]] int panelWidth() const { return _panelWidth; }
  // Clamped to the range; false when the width did not change.
  bool setPanelWidth(int width);
  [[nodiscard]] int widthRebuilds() const { return _widthRebuilds; }
  // The width of an option of a three-a-row group over its unit height.
  [[nodiscard]] qreal optionAspect() const;

  void setFilterShown(bool shown);
  void setCount(int count);
  [[nodiscard]] int count() const { return _count; }
  [[nodiscard]] QString countText() const;

  // Above the scrolling sections (the warrant search), owned by the panel.
  void setHead(QWidget* head);
  // Replaces the sections, keeping the scroll position.
  void setSections(QWidget* sections);

  [[nodiscard]] QWidget* panel() const { return _panel; }
  [[nodiscard]] FilterPanelDivider* divider() const { return _divider; }
  [[nodiscard]] tables::RankList* table() const { return _table; }
  [[nodiscard]] ui::FoldIcon* foldIcon() const { return _fold; }
  [[nodiscard]] QWidget* resetButton() const;
  [[nodiscard]] QWidget* confirmButton() const;
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }

  // Section makers for the owners.
  // A title with an arrow when `expanded` has a value; the arrow's tap runs `onExpand`.
  [[nodiscard]] static QWidget* sectionTitle(const QString& title, std::optional<bool> expanded,
                                             std::function<void()> onExpand, QWidget* parent);
  // A title made again in `old`'s place in its column, as sectionTitle
  // makes it, when a section starts or stops folding; `old` goes.
  [[nodiscard]] static QWidget* replaceSectionTitle(QWidget* old, const QString& title, std::optional<bool> expanded,
                                                    std::function<void()> onExpand);
  // A row of two numeric inputs, low "~" high, at most `maxWidth` each, with `unit` at their ends.
  struct RangeRow {
    QWidget* row = nullptr;
    NumTextField* low = nullptr;
    NumTextField* high = nullptr;
  };
  [[nodiscard]] static RangeRow rangeRow(std::function<void(double)> onLow, std::function<void(double)> onHigh,
                                         int maxWidth, const QString& unit, QWidget* parent);
  // A section of chips under its title, added to `column`: the arrow is
  // there when `expanded` has a value.
  struct ChoiceSection {
    QWidget* title = nullptr;
    ui::ButtonGroup* group = nullptr;
    FilterExpandArrow* arrow = nullptr;
  };
  [[nodiscard]] static ChoiceSection choiceSection(const QString& title, std::optional<bool> expanded,
                                                   std::function<void()> onExpand, ui::ButtonGroup::Options chips,
                                                   QVBoxLayout* column, QWidget* parent);
  // A section kept in place on a notification: new chips only when they
  // changed (a collapse or expand animates), the mark on `selected`; an
  // input's text only when the owner's differs.
  static void syncChoices(ui::ButtonGroup* group, QVector<ui::ButtonConfig> chips, const QString& selected);
  static void syncInput(NumTextField* field, const QString& text);
  // The choices of a section as chips, the first `limit` only when given.
  [[nodiscard]] static QVector<ui::ButtonConfig> chipsOf(const FilterOptionMap& map, std::optional<int> limit);

Q_SIGNALS:
  // The panel's width changed: the owner remakes sections that depend on it.
  void panelWidthChanged(int width);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Options _options;
  int _panelWidth;
  int _dragStartWidth = 0;
  int _widthRebuilds = 0;
  int _count = 0;
  QWidget* _panel;
  QVBoxLayout* _panelColumn;
  QScrollArea* _scroll;
  FilterTapText* _reset;
  FilterTapText* _confirm;
  FilterPanelDivider* _divider;
  QWidget* _summary;
  ui::FoldIcon* _fold;
  tables::RankList* _table;
};

}  // namespace qorvi::module::main
