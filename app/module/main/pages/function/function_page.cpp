#include "app/module/main/pages/function/function_page.h"

#include "app/module/main/pages/function/function_grid.h"
#include "app/module/main/pages/function/function_page_style.h"
#include "app/module/main/pages/function/function_view_model.h"
#include "app/providers/dynamic_config/config_new/dynamic_config.h"
#include "app/widgets/mouse/mouse_scroll_behavior.h"
#include "dynamic_config/config_listenable_builder.h"

#include <QScrollBar>

namespace qorvi::module::main {

FunctionPage::FunctionPage(FunctionViewModel& model, dynamic_config::DynamicConfigManager* manager, QWidget* parent)
    : QScrollArea(parent) {
  Q_UNUSED(model);
  setObjectName(QStringLiteral("functionPage"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  using Groups = std::vector<dynamic_config::TradeEntryNew>;
  auto* host = new dynamic_config::ConfigListenableBuilder<Groups>(
      providers::DynamicConfig::kFunctions,
      [](QWidget* parent, const Groups& groups, QWidget*) -> QWidget* { return new FunctionGrid(groups, parent); },
      manager);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  host->setSizePolicy(policy);
  setWidget(host);
  ui::MouseScrollBehavior::apply(this);
}

FunctionGrid* FunctionPage::grid() const {
  auto* host = static_cast<dynamic_config::ConfigListenableHost*>(widget());
  return host ? qobject_cast<FunctionGrid*>(host->content()) : nullptr;
}

}  // namespace qorvi::module::main
