#include "app/module/main/pages/quote/proportion/proportion_list_page_container.h"

#include "app/module/main/pages/quote/proportion/constituent_list_container.h"
#include "app/module/main/pages/quote/proportion/proportion_left_list_container.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_refresh.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/module/main/pages/quote/proportion/proportion_controller_view_model.h"
#include "app_core/view_model/view_model_builder.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

ProportionListPageContainer::ProportionListPageContainer(core::MarketType market, QString refreshGroup, QWidget* parent)
    : QWidget(parent), _market(market), _group(std::move(refreshGroup)) {
  setObjectName(QStringLiteral("proportionListPageContainer"));
  // The market tab's controller, found above when the tab made this with its parent.
  QPointer<ProportionControllerViewModel> tabSource(parent ? state::maybeRead<ProportionControllerViewModel>(this) : nullptr);
  auto* builder = new view_model::ViewModelBuilder<ProportionListPageViewModel>({
      .create = [] { return std::make_shared<ProportionListPageViewModel>(); },
      .builder = [market, tabSource, page = QPointer<ProportionListPage>()](QWidget&,
                                                                          ProportionListPageViewModel&) mutable -> QWidget* {
        if (!page) page = new ProportionListPage(market, tabSource.data());
        return page.data();
      },
      .onModelReady = [market](QWidget&, ProportionListPageViewModel&) { proportion_refresh::reportBMP(market); },
      .reactive = false,
  });
  _model = &builder->model();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The same two inner groups for every market.
  column->addWidget(new ui::RefreshContainer(
      builder,
      []() -> QCoro::Task<void> {
        QCoro::Task<void> both = proportion_refresh::refreshGroups(
            {ConstituentListContainer::kRefreshGroup, ProportionLeftListContainer::kRefreshGroup});
        co_await std::move(both);
      },
      _group, this));
}

ProportionListPageContainer::~ProportionListPageContainer() {
  // A non-reactive builder leaves the view model's disposal to its owner.
  _model->dispose();
}

ProportionListPage* ProportionListPageContainer::page() const { return findChild<ProportionListPage*>(); }

}  // namespace qorvi::module::main
