#include "app/module/main/pages/financing/financing_view_model.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/webview/web_view_message_sender.h"

namespace qorvi::module::main {

FinancingViewModel::FinancingViewModel() : _messageSender(std::make_shared<webview::WebViewMessageSender>()) {
  _currentStock = CurrentStockManager::instance().listen(this, [this] { currentStockListener(); });
}

FinancingViewModel::~FinancingViewModel() { QObject::disconnect(_currentStock); }

void FinancingViewModel::onTapShowDetail() { store().showDetail = !store().showDetail.value(); }

void FinancingViewModel::refreshHome() const {
  _messageSender->postMessage({{QStringLiteral("message"), QStringLiteral("REFRESH")},
                               {QStringLiteral("route"), QStringLiteral("fund/overview")}});
}

void FinancingViewModel::currentStockListener() {
  if (!core::SymbolUtils::isStock(CurrentStockManager::instance().symbol()) && !store().showDetail.value()) {
    store().showDetail = true;
  }
}

void FinancingViewModel::dispose() {
  QObject::disconnect(_currentStock);
  view_model::ViewModelNotifier::dispose();
}

QString financingDetailKey() {
  const CurrentStockManager& current = CurrentStockManager::instance();
  return current.symbol() + u'|' + current.fundSymbol().value_or(QStringLiteral("--"));
}

std::optional<QString> resolveFinancingDetailAssetId(const QString& fundPart, const QString& symbol) {
  const QString id = (core::SymbolUtils::isStock(symbol) ? fundPart : symbol).trimmed();
  if (id.isEmpty() || id == u"--") return std::nullopt;
  return id;
}

}  // namespace qorvi::module::main
