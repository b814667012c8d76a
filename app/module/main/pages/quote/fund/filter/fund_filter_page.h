// The fund tab's body: the resizable filter panel (board row, option
// sections, reset and confirm) beside the summary bar and the fund table.
// The page only presents: every choice goes to FundFilterViewModel.
#pragma once

#include "app/module/main/pages/quote/components/filter_panel_parts.h"
#include "app/module/main/pages/quote/fund/filter/fund_filter_view_model.h"

#include "app/widgets/chips/button_config.h"

#include <QPointer>
#include <QVector>
#include <QWidget>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace qorvi::ui {
class FoldIcon;
class MultiChooseButtonGroup;
class RefreshLoadingButton;
}  // namespace qorvi::ui
namespace qorvi::module::tables {
class RankList;
}

namespace qorvi::module::main {

using FundFilterPageStyle = FilterPanelStyle;
using FundFilterDivider = FilterPanelDivider;

class FundFilterPage final : public QWidget {
  Q_OBJECT

public:
  explicit FundFilterPage(FundFilterViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] int panelWidth() const { return _panelWidth; }
  // Sets the panel width clamped to its range; false when it did not change.
  bool setPanelWidth(int width);
  // Page rebuilds caused by a width change (tests read it).
  [[nodiscard]] int widthRebuilds() const { return _widthRebuilds; }
  // (W − 24) / 3 / 14 of the current panel width.
  [[nodiscard]] qreal optionAspect() const;

  [[nodiscard]] QWidget* panel() const { return _panel; }
  [[nodiscard]] FundFilterDivider* divider() const { return _divider; }
  [[nodiscard]] tables::RankList* table() const { return _table; }
  [[nodiscard]] ui::FoldIcon* foldIcon() const { return _fold; }
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }
  // The chip group of an option group, or null while the section is absent.
  [[nodiscard]] ui::MultiChooseButtonGroup* chips(int group) const;
  // The expand arrow of the company section, or null.
  [[nodiscard]] QWidget* companyArrow() const { return _companyArrow; }
  [[nodiscard]] QWidget* resetButton() const { return _reset; }
  [[nodiscard]] QWidget* confirmButton() const { return _confirm; }
  [[nodiscard]] QWidget* boardRow() const { return _board; }
  [[nodiscard]] QString summaryText() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuildSections();
  void refresh();
  [[nodiscard]] QVector<ui::ButtonConfig> chipsOf(int group) const;
  // Which sections stand and how wide: a change rebuilds them.
  [[nodiscard]] QString sectionsShape() const;

  FundFilterViewModel& _model;
  int _panelWidth = FundFilterPageStyle::kPanelMin;
  int _dragStartWidth = 0;
  int _widthRebuilds = 0;
  QWidget* _panel;
  QWidget* _board;
  QScrollArea* _scroll;
  QWidget* _sections = nullptr;
  QWidget* _reset;
  QWidget* _confirm;
  FundFilterDivider* _divider;
  QWidget* _summary;
  ui::FoldIcon* _fold;
  ui::RefreshLoadingButton* _refresh;
  tables::RankList* _table;
  std::vector<QPointer<ui::MultiChooseButtonGroup>> _chips;
  QString _shape;
  QPointer<QWidget> _companyArrow;
};

}  // namespace qorvi::module::main
