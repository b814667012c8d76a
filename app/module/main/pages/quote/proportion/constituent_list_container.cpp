#include "app/module/main/pages/quote/proportion/constituent_list_container.h"

#include "app/module/main/pages/quote/proportion/constituent_list_page.h"
#include "app/module/main/pages/quote/proportion/constituent_list_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_refresh.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

ConstituentListContainer::ConstituentListContainer(core::MarketType market, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("constituentListContainer"));
  auto* builder = new view_model::ViewModelBuilder<ConstituentListViewModel>({
      .create = [allowed = ConstituentListViewModel::listAllowedFor(market)] {
        return std::make_shared<ConstituentListViewModel>(allowed);
      },
      .builder = view_model::pageBuilder<ConstituentListPage>(),
      .afterFirstFrame =
          [this](QWidget&, ConstituentListViewModel& model) {
            model.init();
            follow();
          },
  });
  _model = &builder->model();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ui::RefreshContainer(
      builder,
      proportion_refresh::refreshOf(QPointer<ConstituentListViewModel>(_model)),
      kRefreshGroup, this));
}

ConstituentListContainer::~ConstituentListContainer() = default;

ConstituentListPage* ConstituentListContainer::page() const { return findChild<ConstituentListPage*>(); }

void ConstituentListContainer::follow() {
  auto* page = state::maybeRead<ProportionListPageViewModel>(this);
  if (!page) return;
  // Replayed: the plate the plate table selected first arrives at once.
  _plates = page->selectedPlate().listen([model = QPointer<ConstituentListViewModel>(_model)](const quote::QuoteModelPtr& plate) {
    if (model) async::spawn(model->setSelectQuote(plate));
  });
}

}  // namespace qorvi::module::main
