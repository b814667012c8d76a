#include "app/module/main/pages/quote/hk/hk_ipo_center_container.h"

#include "app/module/main/pages/quote/hk/hk_ipo_center_page.h"
#include "app/module/main/pages/quote/hk/hk_ipo_center_view_model.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

HKIpoCenterContainer::HKIpoCenterContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hkIpoCenterContainer"));
  auto* builder = new view_model::ViewModelBuilder<HKIpoCenterViewModel>(
      {.create = [] { return std::make_shared<HKIpoCenterViewModel>(); },
       // The counts are painted from the view model: a notification repaints them.
       .builder = [page = QPointer<HKIpoCenterPage>()](QWidget& context, HKIpoCenterViewModel& m) mutable -> QWidget* {
         if (!page) {
           page = new HKIpoCenterPage(m, &context);
         } else {
           page->counts()->update();
         }
         return page.data();
       }});
  _model = &builder->model();
  _refresh = new ui::RefreshContainer(
      builder, [model = QPointer<HKIpoCenterViewModel>(_model)]() -> QCoro::Task<void> {
        if (model) co_await model->refresh();
      },
      QStringLiteral("quote/hk"), this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_refresh);
}

HKIpoCenterPage* HKIpoCenterContainer::page() const { return findChild<HKIpoCenterPage*>(); }

}  // namespace qorvi::module::main
