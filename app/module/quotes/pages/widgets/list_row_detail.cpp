#include "app/module/quotes/pages/widgets/list_row_detail.h"

#include "app/core/controller/app_controller.h"
#include "app/core/enums/market_enums.h"
#include "async/spawn.h"

namespace qorvi::module::quotes {

void openListRowDetail(const QVariantMap& row, core::AssetTargetType type, bool withTitle) {
  const QVariant symbol = row.value(QStringLiteral("symbol"));
  if (symbol.typeId() != QMetaType::QString) return;
  auto* app = controller::AppController::instance();
  if (!app) return;
  QVariantMap arguments{{QStringLiteral("assetId"), symbol.toString()},
                        {QStringLiteral("marketType"), QVariant::fromValue(core::MarketType::hk)},
                        {QStringLiteral("targetType"), QVariant::fromValue(type)}};
  if (withTitle) arguments.insert(QStringLiteral("title"), row.value(QStringLiteral("name")));
  async::spawn(app->push(QStringLiteral("/quotes/asset_detail"), controller::RouteArguments(arguments)));
}

}  // namespace qorvi::module::quotes
