#include "app/module/quotes/pages/asset_detail/panels/analysis_widget.h"

#include "app/module/utils/handicap/grand_broker.h"
#include "async/lifetime.h"

#include <QVBoxLayout>

namespace qorvi::module::quotes {

AnalysisWidget::AnalysisWidget(QString symbol, std::optional<base::LoadableKey> key, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _key(std::move(key)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _grandBroker = new handicap::GrandBroker(_symbol, this);
  layout->addWidget(_grandBroker);
  layout->addStretch(1);
  if (_key) _key->attach(this);
}

AnalysisWidget::~AnalysisWidget() = default;

QCoro::Task<bool> AnalysisWidget::loadData() {
  QPointer<handicap::GrandBroker> brokers(_grandBroker);
  if (!brokers) co_return false;
  QCoro::Task<bool> load = brokers->loadData();
  co_return co_await std::move(load);
}

}  // namespace qorvi::module::quotes
