#include "app/module/env_types/asset_detail_scene.h"

namespace qorvi::env_types {

QString toString(AssetDetailScene scene) {
  switch (scene) {
    case AssetDetailScene::watchList:
      return QStringLiteral("AssetDetailScene.watchList");
  }
  return QStringLiteral("AssetDetailScene.unknown");
}

namespace {

std::optional<AssetDetailScene> sceneNamed(const QString& text) {
  if (text == QLatin1String("watchList") || text == QLatin1String("AssetDetailScene.watchList")) {
    return AssetDetailScene::watchList;
  }
  return std::nullopt;
}

}  // namespace

std::optional<AssetDetailScene> assetDetailSceneFrom(const std::any& value) {
  if (const auto* scene = std::any_cast<AssetDetailScene>(&value)) {
    return *scene;
  }
  if (const auto* text = std::any_cast<QString>(&value)) {
    return sceneNamed(*text);
  }
  return std::nullopt;
}

std::optional<AssetDetailScene> assetDetailSceneFrom(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<AssetDetailScene>()) {
    return value.value<AssetDetailScene>();
  }
  if (value.typeId() == QMetaType::QString) {
    return sceneNamed(value.toString());
  }
  return std::nullopt;
}

}  // namespace qorvi::env_types
