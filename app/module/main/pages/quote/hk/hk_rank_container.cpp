#include "app/module/main/pages/quote/hk/hk_rank_container.h"

#include "app/module/main/pages/quote/hk/hk_rank_ah_container.h"
#include "app/module/main/pages/quote/hk/hk_rank_hot_or_main_container.h"
#include "app/module/main/pages/quote/hk/hk_rank_ipo_container.h"
#include "app/module/main/pages/quote/hk/hk_rank_page.h"
#include "app/module/main/pages/quote/hk/hk_rank_view_model.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

HKRankContainer::HKRankContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hkRankContainer"));
  auto* builder = new view_model::ViewModelBuilder<HKRankViewModel>(
      {.create = [] { return std::make_shared<HKRankViewModel>(); },
       .builder = [page = QPointer<HKRankPage>()](QWidget& context, HKRankViewModel& m) mutable -> QWidget* {
         if (!page) page = new HKRankPage(m, &HKRankContainer::buildList, &context);
         return page.data();
       }});
  _model = &builder->model();
  _refresh = new ui::RefreshContainer(
      builder, []() -> QCoro::Task<void> {
        co_await providers::RefreshManager::shared().refreshByGroup(QStringLiteral("quote/hk/rank"));
      },
      QStringLiteral("quote/hk"), this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_refresh);
}

HKRankPage* HKRankContainer::page() const { return findChild<HKRankPage*>(); }

QWidget* HKRankContainer::buildList(int index, QWidget* parent) {
  switch (index) {
    case 0:
      return new HKRankHotOrMainContainer(std::nullopt, parent);
    case 1:
      return new HKRankHotOrMainContainer(QStringLiteral("MAIN"), parent);
    case 2:
      return new HKRankAHContainer(HKRankAHContainer::Settings::rankBlock(), parent);
    default:
      return new HKRankIpoContainer(parent);
  }
}

}  // namespace qorvi::module::main
