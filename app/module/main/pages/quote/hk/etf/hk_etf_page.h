// The Hong Kong ETF sub-tab's screen: the filter panel (342 to 438 wide) with
// its seven sections — category, issuer, asset class, area, direction as
// option groups three a row, the expense-ratio and fund-size ranges — the
// count bar and the fund table. Choices go to the view model at once; the
// list follows on "确定".
#pragma once

#include "app/module/main/pages/quote/components/filter_list_page.h"
#include "app/module/main/pages/quote/components/filter_panel_parts.h"
#include "app/module/main/pages/quote/hk/etf/hk_etf_view_model.h"

#include <QPointer>
#include <array>
#include <optional>

namespace qorvi::module::main {

class FilterExpandArrow;

class HKETFPage final : public FilterListPage {
  Q_OBJECT

public:
  explicit HKETFPage(HKETFViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] HKETFViewModel& model() const { return _model; }
  // The option group of a section, or null.
  [[nodiscard]] ui::ButtonGroup* group(HKETFViewModel::Section section) const;
  // The expand arrow of a section key ("issuer", "area", "direction"), or null.
  [[nodiscard]] FilterExpandArrow* arrow(const QString& key) const;
  [[nodiscard]] NumTextField* input(HKETFViewModel::Input input) const;

private:
  void refresh();
  void rebuildSections();
  // Every section made for the panel's width.
  void buildSections();
  // A section's title, made again with or without its fold arrow.
  void remakeTitle(HKETFViewModel::Section section);
  void toggleFold(HKETFViewModel::Section section);
  // A section's fold: none while it shows all, else whether it is open.
  [[nodiscard]] std::optional<bool> expandedOf(HKETFViewModel::Section section) const;
  [[nodiscard]] QVector<ui::ButtonConfig> chipsOf(HKETFViewModel::Section section) const;
  void enter(HKETFViewModel::Input input, double value);

  HKETFViewModel& _model;
  QPointer<QWidget> _sections;
  // The panel width the sections were made for.
  int _sectionsWidth = 0;
  std::array<QPointer<QWidget>, HKETFViewModel::sectionCount> _titles{};
  std::array<QPointer<ui::ButtonGroup>, HKETFViewModel::sectionCount> _groups{};
  std::array<QPointer<FilterExpandArrow>, HKETFViewModel::sectionCount> _arrows{};
  std::array<QPointer<NumTextField>, HKETFViewModel::inputCount> _inputs{};
};

}  // namespace qorvi::module::main
