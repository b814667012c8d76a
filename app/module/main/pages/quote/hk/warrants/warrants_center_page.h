// The warrants centre sub-tab's screen: the filter panel (280 wide) with the
// underlying search, six choice sections, the premium and street-ratio
// ranges and the fixed bar of "重置"/"确定"; the count bar and the warrant
// table. The search box in warrant mode owns the app action "warrantSearch"
// (it clears the box) and applies warrant jumps.
#pragma once

#include "app/module/main/pages/quote/components/filter_list_page.h"
#include "app/module/main/pages/quote/components/filter_panel_parts.h"
#include "app/module/main/pages/quote/components/owned_app_action.h"
#include "app/module/main/pages/quote/hk/warrants/warrants_center_view_model.h"

#include <QPointer>
#include <array>

namespace qorvi::module::search {
class SearchBoxOverlay;
}

namespace qorvi::module::main {

class WarrantsCenterPage final : public FilterListPage {
  Q_OBJECT

public:
  static constexpr int kPanelWidth = 280;

  explicit WarrantsCenterPage(WarrantsCenterViewModel& model, QWidget* parent = nullptr);
  ~WarrantsCenterPage() override;

  [[nodiscard]] WarrantsCenterViewModel& model() const { return _model; }
  [[nodiscard]] ui::ButtonGroup* group(WarrantsCenterViewModel::Section section) const;
  [[nodiscard]] FilterExpandArrow* issuerArrow() const { return _arrow; }
  [[nodiscard]] NumTextField* input(WarrantsCenterViewModel::Input input) const;
  [[nodiscard]] search::SearchBoxOverlay* searchBox() const { return _search; }

private:
  void refresh();
  void rebuildSections();
  void buildSections();
  // The issuer title, made again with or without its fold arrow.
  void remakeIssuerTitle();
  void toggleIssuerFold();
  // The issuer list's fold: none while it is short, else whether it is open.
  [[nodiscard]] std::optional<bool> issuerExpanded() const;
  [[nodiscard]] QVector<ui::ButtonConfig> chipsOf(WarrantsCenterViewModel::Section section) const;
  [[nodiscard]] QString selectedOf(WarrantsCenterViewModel::Section section);
  void choose(WarrantsCenterViewModel::Section section, const QString& value);
  void enter(WarrantsCenterViewModel::Input input, double value);

  WarrantsCenterViewModel& _model;
  search::SearchBoxOverlay* _search = nullptr;
  OwnedAppAction _searchAction;
  QPointer<QWidget> _sections;
  QPointer<QWidget> _issuerTitle;
  std::array<QPointer<ui::ButtonGroup>, WarrantsCenterViewModel::sectionCount> _groups{};
  QPointer<FilterExpandArrow> _arrow;
  std::array<QPointer<NumTextField>, WarrantsCenterViewModel::inputCount> _inputs{};
};

class WarrantsCenterContainer final : public QWidget {
  Q_OBJECT

public:
  explicit WarrantsCenterContainer(QWidget* parent = nullptr);
  ~WarrantsCenterContainer() override;

  [[nodiscard]] WarrantsCenterViewModel& model() const { return *_model; }
  [[nodiscard]] WarrantsCenterPage* page() const;

private:
  WarrantsCenterViewModel* _model = nullptr;
};

}  // namespace qorvi::module::main
