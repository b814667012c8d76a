#include "app/module/main/pages/quote/hs/hs_money_flow_container.h"

#include "app/module/main/pages/quote/hs/money_flow_page.h"
#include "app/module/main/pages/quote/hs/money_flow_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/panel/title_panel.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

providers::RefreshListener::Callback refreshOf(MoneyFlowViewModel* model) {
  return [model = QPointer<MoneyFlowViewModel>(model)]() -> QCoro::Task<void> {
    if (model) co_await model->refreshData();
  };
}

}  // namespace

HSMoneyFlowContainer::HSMoneyFlowContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hsMoneyFlowContainer"));
  auto* builder = new view_model::ViewModelBuilder<MoneyFlowViewModel>(
      {.create = [] { return std::make_shared<MoneyFlowViewModel>(); },
       // The parts below follow the store themselves; the block is made once.
       .builder = [panel = QPointer<ui::TitlePanel>()](QWidget&, MoneyFlowViewModel& m) mutable -> QWidget* {
         if (panel) return panel.data();
         auto* body = new ui::RefreshContainer(new MoneyFlowPage(m), refreshOf(&m), QStringLiteral("quote/hs"));
         panel = new ui::TitlePanel(
             {.title = l10n::L10n::text(l10n::Msg::marketTab_fund_survey),
              .body = body,
              .showRefresh = true,
              .refreshOnHover = true,
              .onRefresh = [model = QPointer<MoneyFlowViewModel>(&m)]() -> QCoro::Task<void> {
                if (!model) co_return;
                co_await model->refreshData();
                co_await providers::PermissionManager::shared().statisticBMP(core::MarketType::sh);
              }});
         panel->setObjectName(QStringLiteral("hsMoneyFlowPanel"));
         return panel.data();
       },
       .onModelReady = [](QWidget&, MoneyFlowViewModel& m) { m.initState(); }},
      this);
  _model = &builder->model();
  auto* outer = new ui::RefreshContainer(builder, refreshOf(_model), std::nullopt, this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(outer);
}

MoneyFlowPage* HSMoneyFlowContainer::page() const { return findChild<MoneyFlowPage*>(); }

ui::TitlePanel* HSMoneyFlowContainer::panel() const { return findChild<ui::TitlePanel*>(); }

}  // namespace qorvi::module::main
