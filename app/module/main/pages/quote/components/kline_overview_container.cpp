#include "app/module/main/pages/quote/components/kline_overview_container.h"

#include "app/module/main/pages/quote/components/kline_overview.h"
#include "app/module/main/pages/quote/components/kline_overview_view_model.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

KLineOverviewContainer::KLineOverviewContainer(QString symbol, OverviewType type, QString refreshGroup,
                                               std::optional<qreal> chartHeight, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("kLineOverviewContainer_") + symbol);
  auto* builder = new view_model::ViewModelBuilder<KLineOverviewViewModel>({
      .create = [symbol, type] { return std::make_shared<KLineOverviewViewModel>(symbol, type); },
      .builder = [this, chartHeight](QWidget&, KLineOverviewViewModel& model) -> QWidget* {
        if (!_card) {
          _card = new KLineOverview(model, chartHeight);
        } else {
          _card->scheduleRebuild();
        }
        return _card.data();
      },
  });
  _model = &builder->model();
  _refresh = new ui::RefreshContainer(
      builder,
      [model = QPointer<KLineOverviewViewModel>(_model)]() -> QCoro::Task<void> {
        if (!model) co_return;
        QCoro::Task<void> refreshing = model->refreshQuote();
        co_await std::move(refreshing);
      },
      std::move(refreshGroup), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_refresh);
}

KLineOverviewContainer::~KLineOverviewContainer() = default;

KLineOverview* KLineOverviewContainer::card() const { return _card; }

}  // namespace qorvi::module::main
