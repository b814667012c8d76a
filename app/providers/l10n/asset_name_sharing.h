// Mirrors the dynamic security names (handle "asset_names") between windows
// and answers the main window's "cleanI18nGrayConfig": the engine's name
// provider is bound once, where it is created.
#pragma once

#include <memory>

namespace qorvi::window {
class SharedStateHolder;
}

namespace qorvi::l10n {

class AssetNameProvider;

// The provider as the registry of shared states sees it (what
// bindAssetNameProvider registers); it does not own the provider.
[[nodiscard]] std::unique_ptr<window::SharedStateHolder> makeAssetNameHolder(AssetNameProvider& provider);

// Registers `provider` under "asset_names" and fills its window hooks. In the
// main window it also answers "cleanI18nGrayConfig" of the group "main"; in a
// sub-window it pulls the main window's names (not awaited). The binding ends
// when the provider is destroyed.
void bindAssetNameProvider(AssetNameProvider& provider);

}  // namespace qorvi::l10n
