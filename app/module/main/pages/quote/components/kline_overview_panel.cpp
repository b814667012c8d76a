#include "app/module/main/pages/quote/components/kline_overview_panel.h"

#include "app/widgets/mouse/mouse_region_builder.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

KLineOverviewPanel::KLineOverviewPanel(ui::TitlePanel::Options options, QWidget* parent) : QWidget(parent) {
  options.showRefresh = true;
  _panel = new ui::TitlePanel(std::move(options));
  _region = new ui::MouseRegionBuilder(_panel, [](QWidget* child, bool hovered) {
    if (auto* panel = qobject_cast<ui::TitlePanel*>(child); panel && panel->refreshButton()) {
      panel->refreshButton()->setVisible(hovered);
    }
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_region);
}

bool KLineOverviewPanel::isHovered() const { return _region->isHovered(); }

}  // namespace qorvi::module::main
