// The fund tab's body: the resizable filter panel (board row, option
// sections, reset and confirm) beside the summary bar and the fund table.
// The page only presents: every choice goes to FundFilterViewModel.
#pragma once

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

// Sizes of the page, by role.
struct FundFilterPageStyle {
  static constexpr int kPanelMin = 342;
  static constexpr int kPanelMax = 438;
  static constexpr int kDivider = 3;
  static constexpr int kSummaryHeight = 28;
  static constexpr int kBoardHeight = 28;
  static constexpr int kBottomHeight = 80;
  static constexpr int kButtonHeight = 32;
  static constexpr int kButtonGap = 16;
  static constexpr int kInset = 12;
  static constexpr int kTitleTop = 24;
  static constexpr int kTitleBottom = 10;
  static constexpr int kTitleSize = 14;
  static constexpr int kArrowSize = 14;
  static constexpr int kSummarySize = 12;
  static constexpr int kButtonTextSize = 12;
  static constexpr int kRefreshIcon = 18;
  static constexpr int kTailSpace = 40;
  static constexpr int kColumns = 3;
  static constexpr qreal kCellHeightUnit = 14;
};

// The vertical divider between the panel and the table: a drag resizes the panel.
class FundFilterDivider final : public QWidget {
  Q_OBJECT

public:
  explicit FundFilterDivider(std::function<void(int dx, bool start)> onDrag, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  std::function<void(int, bool)> _onDrag;
  int _startX = 0;
};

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
