// The "asset_names" share as the JSON text that travels between windows,
// written from the layers and read back into them without a JSON value in
// between: a share of 5,000 names is ≈ 25,000 values as a tree.
#pragma once

#include "dynamic_i18n/data_layers.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace qorvi::l10n {

// {"temp_layer": {code: entry}, "persistence_layer": {...}}, each layer only
// when given; the same bytes as json::dump of the map built value by value.
[[nodiscard]] std::string writeAssetNameShare(const dynamic_i18n::LayerMap* temp,
                                              const dynamic_i18n::LayerMap* persistence);

struct AssetNameShare {
  // A layer the share names: a map of entries, empty when its value is not
  // an object; an entry that is not an object reads as no entry.
  std::optional<dynamic_i18n::LayerMap> temp;
  std::optional<dynamic_i18n::LayerMap> persistence;
};

// What json::parse and MultiLanguageModel::fromJson make of `text`, entry by
// entry; other keys are skipped. Nothing when the text is not one JSON map or
// nests deeper than json::kMaxDepth (`error`, when given, says why).
[[nodiscard]] std::optional<AssetNameShare> readAssetNameShare(std::string_view text, QString* error = nullptr);

}  // namespace qorvi::l10n
