// The industry and concept block of an overview: two panels of equal height,
// 16 apart, "行业" over "概念", each a gainers/losers tree map of the five best
// and five worst plates, with a refresh button while the pointer is over the
// panel and the link "查看全部" to the market's industry and concept sub-tab on
// that panel's tab.
#pragma once

#include <QWidget>
#include <array>

namespace qorvi::ui {
class TitlePanel;
}

namespace qorvi::module::quotes {
class GainterLoser;
}

namespace qorvi::module::main {

class ProportionViewModel;

struct ProportionPageStyle {
  static constexpr int kPanelGap = 16;
};

class ProportionPage final : public QWidget {
  Q_OBJECT

public:
  explicit ProportionPage(ProportionViewModel& model, QWidget* parent = nullptr);

  // After the view model notified: the four lists into the maps.
  void rebuild(ProportionViewModel& model);

  // Panel 0 industries, 1 concepts.
  [[nodiscard]] ui::TitlePanel* panel(int index) const { return _panels[static_cast<std::size_t>(index)]; }
  [[nodiscard]] quotes::GainterLoser* map(int index) const { return _maps[static_cast<std::size_t>(index)]; }
  // The link of a panel: the sub-tab, the page's tab, the click report.
  void showAll(int panel);

private:
  void retitle();

  ProportionViewModel& _model;
  std::array<ui::TitlePanel*, 2> _panels{};
  std::array<quotes::GainterLoser*, 2> _maps{};
};

}  // namespace qorvi::module::main
