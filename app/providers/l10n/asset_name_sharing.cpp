#include "app/providers/l10n/asset_name_sharing.h"

#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/main_window_method_group.h"
#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_flag.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::l10n {

using window::ChangeNotifierWMethod;
using window::MainWindowMethodGroup;
using window::MainWindowMethods;
using window::SharedStateHolder;
using window::inMainWindow;

namespace {

// The provider as the registry of shared states sees it.
class AssetNameHolder final : public SharedStateHolder {
public:
  explicit AssetNameHolder(AssetNameProvider* provider) : _provider(provider) {}

  [[nodiscard]] QString handle() const override { return AssetNameProvider::kHandle; }
  [[nodiscard]] Json sharedData() const override { return _provider ? _provider->sharedData() : Json::object(); }
  void applySharedData(const Json& data) override {
    if (_provider) {
      _provider->onDataShared(data);
      _provider->notifyListeners();
    }
  }
  // The kept text, and shares read straight into the layers: no JSON value
  // of 25,000 members on either side.
  [[nodiscard]] std::string sharedDataText() const override {
    return _provider ? _provider->sharedText() : std::string("{}");
  }
  bool applySharedDataText(std::string_view text, QString* error) override {
    if (!_provider) return true;
    if (!_provider->onDataSharedText(text, error)) return false;
    _provider->notifyListeners();
    return true;
  }

private:
  QPointer<AssetNameProvider> _provider;
};

QCoro::Task<void> pullNames(QPointer<AssetNameProvider> provider) {
  QCoro::Task<std::string> pulled = ChangeNotifierWMethod::initText(AssetNameProvider::kHandle);
  const std::string names = co_await std::move(pulled);
  if (SharedStateHolder* holder = ChangeNotifierWMethod::handler(AssetNameProvider::kHandle); holder && provider) {
    // No answer (or a broken one) keeps the names this window has.
    (void)holder->applySharedDataText(names.empty() ? std::string_view("{}") : std::string_view(names), nullptr);
  }
}

}  // namespace

std::unique_ptr<SharedStateHolder> makeAssetNameHolder(AssetNameProvider& provider) {
  return std::make_unique<AssetNameHolder>(&provider);
}

void bindAssetNameProvider(AssetNameProvider& provider) {
  std::shared_ptr<SharedStateHolder> holder = makeAssetNameHolder(provider);
  ChangeNotifierWMethod::registerHandler(AssetNameProvider::kHandle, holder.get());
  // The holder lives as long as the provider and leaves the registry with it.
  QObject::connect(&provider, &QObject::destroyed, [holder] {
    ChangeNotifierWMethod::unregisterHandler(AssetNameProvider::kHandle, holder.get());
  });
  provider.share = [](const std::string& sharedText) {
    async::spawn(ChangeNotifierWMethod::shareText(AssetNameProvider::kHandle, sharedText));
  };
  provider.callMainWindow = [](const QString& method, const Json& arguments) {
    async::spawn(MainWindowMethods::call(method, arguments));
  };
  if (inMainWindow()) {
    QPointer<AssetNameProvider> guarded(&provider);
    MainWindowMethodGroup::registerMethod(AssetNameProvider::kCleanGrayMethod,
                                          [guarded](qint64, Json) -> QCoro::Task<Json> {
                                            if (guarded) {
                                              guarded->clearTempGreyConfigInManager();
                                            }
                                            co_return Json();
                                          });
  } else {
    async::spawn(pullNames(QPointer<AssetNameProvider>(&provider)));
  }
}

}  // namespace qorvi::l10n
