#include "app/core/window/asset_name_sharing.h"

#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/main_window_method_group.h"
#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_flag.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::window {

namespace {

// The provider as the registry of shared states sees it.
class AssetNameHolder final : public SharedStateHolder {
public:
  explicit AssetNameHolder(l10n::AssetNameProvider* provider) : _provider(provider) {}

  [[nodiscard]] QString handle() const override { return l10n::AssetNameProvider::kHandle; }
  [[nodiscard]] Json sharedData() const override { return _provider ? _provider->sharedData() : Json::object(); }
  void applySharedData(const Json& data) override {
    if (_provider) {
      _provider->onDataShared(data);
      _provider->notifyListeners();
    }
  }

private:
  QPointer<l10n::AssetNameProvider> _provider;
};

QCoro::Task<void> pullNames(QPointer<l10n::AssetNameProvider> provider) {
  QCoro::Task<Json> pulled = ChangeNotifierWMethod::init(l10n::AssetNameProvider::kHandle);
  const Json names = co_await std::move(pulled);
  if (SharedStateHolder* holder = ChangeNotifierWMethod::handler(l10n::AssetNameProvider::kHandle); holder && provider) {
    holder->applySharedData(names);
  }
}

}  // namespace

void bindAssetNameProvider(l10n::AssetNameProvider& provider) {
  auto holder = std::make_shared<AssetNameHolder>(&provider);
  ChangeNotifierWMethod::registerHandler(l10n::AssetNameProvider::kHandle, holder.get());
  // The holder lives as long as the provider and leaves the registry with it.
  QObject::connect(&provider, &QObject::destroyed, [holder] {
    ChangeNotifierWMethod::unregisterHandler(l10n::AssetNameProvider::kHandle, holder.get());
  });
  provider.share = [](const Json& sharedData) {
    async::spawn(ChangeNotifierWMethod::share(l10n::AssetNameProvider::kHandle, sharedData));
  };
  provider.callMainWindow = [](const QString& method, const Json& arguments) {
    async::spawn(MainWindowMethods::call(method, arguments));
  };
  if (inMainWindow()) {
    QPointer<l10n::AssetNameProvider> guarded(&provider);
    MainWindowMethodGroup::registerMethod(l10n::AssetNameProvider::kCleanGrayMethod,
                                          [guarded](qint64, Json) -> QCoro::Task<Json> {
                                            if (guarded) {
                                              guarded->clearTempGreyConfigInManager();
                                            }
                                            co_return Json();
                                          });
  } else {
    async::spawn(pullNames(QPointer<l10n::AssetNameProvider>(&provider)));
  }
}

}  // namespace qorvi::window
