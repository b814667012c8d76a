#include "app/module/main/pages/quote/proportion/proportion_left_list_container.h"

#include "app/module/main/pages/quote/proportion/proportion_left_list_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page_view_model.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/main/pages/quote/proportion/proportion_refresh.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/table/grid_view.h"
#include "app_core/view_model/view_model_builder.h"
#include "frame/first_frame.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

ProportionLeftListContainer::ProportionLeftListContainer(core::MarketType market, quote::MarketPlateType plateType,
                                                         QWidget* parent)
    : QWidget(parent) {
  setObjectName(plateType == quote::MarketPlateType::concept_ ? QStringLiteral("conceptPlateList")
                                                               : QStringLiteral("industryPlateList"));
  auto* builder = new view_model::ViewModelBuilder<ProportionLeftListViewModel>({
      .create = [market, plateType] { return std::make_shared<ProportionLeftListViewModel>(market, plateType); },
      .builder = [this](QWidget&, ProportionLeftListViewModel& model) -> QWidget* {
        // The table is made once; every notification rebuilds it.
        if (!_table) {
          _table = new tables::RankList(
              &model, {.needBorderRight = true, .isSupportHotKey = true, .subscribeVisibleRows = true});
          // The table covers the builder, which then never paints itself: the
          // first frame is the rows' first paint.
          frame::afterFirstFrame(_table->view()->viewport(), [this, vm = QPointer<ProportionLeftListViewModel>(&model)] {
            if (!vm) return;
            vm->init();
            join();
          });
        } else {
          _table->rebuild();
        }
        return _table.data();
      },
  });
  _model = &builder->model();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ui::RefreshContainer(
      builder,
      proportion_refresh::refreshOf(QPointer<ProportionLeftListViewModel>(_model)),
      kRefreshGroup, this));
}

ProportionLeftListContainer::~ProportionLeftListContainer() = default;

void ProportionLeftListContainer::join() {
  auto* page = state::maybeRead<ProportionListPageViewModel>(this);
  if (!page) return;
  const QPointer<ProportionListPageViewModel> target(page);
  // Replayed: a first plate selected before this connection is passed on too.
  _links += _model->selectedPlate().listen([target](const quote::QuoteModelPtr& plate) {
    if (target) target->selectPlate(plate);
  });
  const int ownTab = _model->plateType() == quote::MarketPlateType::concept_ ? ProportionListPageViewModel::kConceptTab
                                                                            : ProportionListPageViewModel::kIndustryTab;
  _links += page->tabIndexEvents().listen([target, ownTab, model = QPointer<ProportionLeftListViewModel>(_model)](int index) {
    if (!target || !model || index != ownTab) return;
    if (const quote::QuoteModelPtr plate = model->selectQuote()) target->selectPlate(plate);
  });
}

}  // namespace qorvi::module::main
