// The mainland overview's index block: the panel "大盘指数" with paging arrows
// over two pages of three index cards (charts 150 high). The arrows flip the
// panel's direction and turn the page; whichever way the page changes, the
// highlighted arrow points to the other page. The refresh button shows while
// the pointer is over the block; it reloads the first page's cards and
// reports the BMP use for Shanghai.
#pragma once

#include "app/core/enums/panel_enums.h"

#include <QWidget>
#include <vector>

class QStackedWidget;

namespace qorvi::ui {
class TitlePanel;
}

namespace qorvi::module::main {

class HSMarketIndexViewModel;
class KLineOverview;
class KLineOverviewViewModel;

class HSMarketIndexPage final : public QWidget {
  Q_OBJECT

public:
  explicit HSMarketIndexPage(HSMarketIndexViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] ui::TitlePanel* panel() const { return _panel; }
  [[nodiscard]] int currentPage() const;
  [[nodiscard]] core::PanelDirection direction() const { return _direction; }
  // The cards of a page (0 or 1), in order.
  [[nodiscard]] std::vector<KLineOverview*> cards(int page) const;

  // As a tap on the arrows reports it.
  void onDirection(core::PanelDirection direction);
  void setPage(int page);

private:
  QWidget* buildPage(const std::vector<KLineOverviewViewModel*>& models);

  HSMarketIndexViewModel& _model;
  ui::TitlePanel* _panel = nullptr;
  QStackedWidget* _pages = nullptr;
  core::PanelDirection _direction = core::PanelDirection::last;
};

}  // namespace qorvi::module::main
