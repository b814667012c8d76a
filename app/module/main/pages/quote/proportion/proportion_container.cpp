#include "app/module/main/pages/quote/proportion/proportion_container.h"

#include "app/module/main/pages/quote/proportion/proportion_page.h"
#include "app/module/main/pages/quote/proportion/proportion_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_refresh.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

ProportionContainer::ProportionContainer(core::MarketType market, QString refreshGroup, QWidget* parent)
    : QWidget(parent), _market(market), _group(std::move(refreshGroup)) {
  setObjectName(QStringLiteral("proportionContainer"));
  auto* builder = new view_model::ViewModelBuilder<ProportionViewModel>({
      .create = [market] { return std::make_shared<ProportionViewModel>(market); },
      .builder = view_model::pageBuilder<ProportionPage>(),
  });
  _model = &builder->model();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ui::RefreshContainer(
      builder,
      proportion_refresh::refreshOf(QPointer<ProportionViewModel>(_model)),
      _group, this));
}

ProportionContainer::~ProportionContainer() = default;

ProportionPage* ProportionContainer::page() const { return findChild<ProportionPage*>(); }

}  // namespace qorvi::module::main
