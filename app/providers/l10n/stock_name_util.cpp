#include "app/providers/l10n/stock_name_util.h"

#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/l10n_provider.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::l10n::StockNameUtil {

std::optional<QString> displayName(const QString& code, QWidget* context, bool listen) {
  if (context == nullptr) return std::nullopt;
  AssetNameProvider* names = state::maybeRead<AssetNameProvider>(context);
  if (names == nullptr) return std::nullopt;
  if (listen) {
    // One connection per widget: a unique connection needs a member function.
    QObject::connect(names, &AssetNameProvider::changed, context, qOverload<>(&QWidget::update), Qt::UniqueConnection);
  }
  return names->displayName(code, L10nProvider::shared().localeName());
}

}  // namespace qorvi::l10n::StockNameUtil
