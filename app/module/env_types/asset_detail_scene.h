// Where a security's detail or chart page was opened from. It travels as a
// route argument ("scene") and, below the page, as an environment value
// (`withAssetDetailScene`/`assetDetailScene`); the pages only ask whether it
// is `watchList` (the watchlist badge is then redundant). Callers that open a
// detail page from another place add their value here.
#pragma once

#include <QString>
#include <QVariant>
#include <any>
#include <optional>

namespace qorvi::env_types {

enum class AssetDetailScene {
  watchList,
};

// "AssetDetailScene.watchList", as the value prints.
[[nodiscard]] QString toString(AssetDetailScene scene);

// A route argument: an AssetDetailScene, or its value name ("watchList");
// anything else gives none.
[[nodiscard]] std::optional<AssetDetailScene> assetDetailSceneFrom(const std::any& value);
// The same for a route argument in a variant map.
[[nodiscard]] std::optional<AssetDetailScene> assetDetailSceneFrom(const QVariant& value);

}  // namespace qorvi::env_types
