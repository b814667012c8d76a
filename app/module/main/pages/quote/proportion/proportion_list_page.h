// The industry and concept page of a market: the plate panel (490 wide) and,
// 16 to its right, the "成分股" panel with the selected plate's constituents,
// 16 from every edge. Never narrower than 1012: a narrower window scrolls it
// sideways (the scroll bar shows while the pointer is over the page).
#pragma once

#include "app/core/enums/market_enums.h"

#include <QWidget>

class QScrollArea;

namespace qorvi::ui {
class TitlePanel;
}

namespace qorvi::module::main {

class ConstituentListContainer;
class ProportionControllerViewModel;
class ProportionLeftPage;

struct ProportionListPageStyle {
  static constexpr int kMinWidth = 1012;
  static constexpr int kMargin = 16;
  static constexpr int kLeftWidth = 490;
  static constexpr int kGap = 16;
};

class ProportionListPage final : public QWidget {
  Q_OBJECT

public:
  // `tabSource`: the market tab's controller, when known (ProportionLeftPage).
  explicit ProportionListPage(core::MarketType market, ProportionControllerViewModel* tabSource = nullptr,
                              QWidget* parent = nullptr);

  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] QWidget* content() const { return _content; }
  [[nodiscard]] ProportionLeftPage* leftPage() const { return _left; }
  [[nodiscard]] ui::TitlePanel* constituentPanel() const { return _panel; }
  [[nodiscard]] ConstituentListContainer* constituents() const { return _constituents; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QScrollArea* _scroll = nullptr;
  QWidget* _content = nullptr;
  ProportionLeftPage* _left = nullptr;
  ui::TitlePanel* _panel = nullptr;
  ConstituentListContainer* _constituents = nullptr;
};

}  // namespace qorvi::module::main
