#include "app/providers/l10n/stock_name_util.h"

#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/l10n_provider.h"
#include "state/provider_scope.h"
#include "state/watch.h"

#include <QHash>
#include <QWidget>

namespace qorvi::l10n::StockNameUtil {

namespace {

// "zh_CN" of the engine's locale, formed again only when the locale changed:
// this runs per table cell and must not allocate.
const QString& currentLocaleName() {
  thread_local AppLocale formedFor;
  thread_local QString name;
  const AppLocale& now = L10nProvider::shared().locale();
  if (name.isEmpty() || !(now == formedFor)) {
    formedFor = now;
    name = now.name();
  }
  return name;
}

// The widgets that already repaint on a change of the names or the locale:
// one pair of watches per widget, however many cells it asks for.
void listenOnce(QWidget* context, AssetNameProvider* names) {
  thread_local QHash<const QWidget*, const AssetNameProvider*> listening;
  auto it = listening.constFind(context);
  if (it != listening.constEnd() && it.value() == names) return;
  listening.insert(context, names);
  QObject::connect(context, &QObject::destroyed, [context] { listening.remove(context); });
  state::watchNotifier(context, names, [context](state::ChangeNotifier&) { context->update(); });
  state::watchNotifier(context, &L10nProvider::shared(), [context](state::ChangeNotifier&) { context->update(); });
}

}  // namespace

std::optional<QString> displayName(const QString& code, QWidget* context, bool listen) {
  if (context == nullptr) return std::nullopt;
  AssetNameProvider* names = state::maybeRead<AssetNameProvider>(context);
  if (names == nullptr) return std::nullopt;
  if (listen) listenOnce(context, names);
  return names->displayName(code, currentLocaleName());
}

}  // namespace qorvi::l10n::StockNameUtil
