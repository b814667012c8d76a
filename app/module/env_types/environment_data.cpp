#include "app/module/env_types/environment_data.h"

namespace qorvi::env_types {

QWidget* withAssetList(QWidget* child, const std::optional<QStringList>& assetIds) {
  if (child != nullptr && assetIds) {
    state::ProviderScope::of(child).setEnvironment(AssetList{*assetIds});
  }
  return child;
}

std::optional<QStringList> assetList(const QWidget* context) {
  const AssetList* carried = state::environment<AssetList>(context);
  return carried ? std::optional<QStringList>(carried->value) : std::nullopt;
}

}  // namespace qorvi::env_types
