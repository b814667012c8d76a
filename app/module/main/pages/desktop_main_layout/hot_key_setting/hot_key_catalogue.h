// The user-facing vocabulary of the bindable hot-key actions: the three
// categories with their titles, the actions listed under each (12 / 24 / 8),
// each action's display name and the explanation rows of the description
// window (11 / 24 / 8: the financing tab has none, "Modify Order" comes
// before "Cancel Order"). `tradeRefresh` is in none of them.
//
// The tables are built once and hold text functions, not texts, so a lookup
// always answers in the current language.
#pragma once

#include "app/core/hot_key/hot_key_type.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace qorvi::module::main {

enum class HotKeyCategory : quint8 { common, trade, market };

inline constexpr std::array<HotKeyCategory, 3> kHotKeyCategories = {HotKeyCategory::common, HotKeyCategory::trade,
                                                                    HotKeyCategory::market};

class HotKeyCatalogue final {
public:
  using Text = std::function<QString(const QWidget* context)>;
  // One explanation row: the action's id and its text.
  using DescriptionEntry = std::pair<QString, Text>;

  HotKeyCatalogue() = delete;

  [[nodiscard]] static Text title(HotKeyCategory category);
  // The actions shown under `category`, in row order.
  [[nodiscard]] static const std::vector<core::HotKeyType>& actions(HotKeyCategory category);
  // Every catalogued action: common, trade, then market (44).
  [[nodiscard]] static const std::vector<core::HotKeyType>& allActions();
  // The display name of an action id; none outside the catalogue.
  [[nodiscard]] static std::optional<Text> name(const QString& id);
  // The display name's text, or "" outside the catalogue.
  [[nodiscard]] static QString nameText(const QString& id, const QWidget* context);
  // The explanation rows of tab i (common, trade, market), in row order.
  [[nodiscard]] static const std::vector<DescriptionEntry>& descriptionInfo(HotKeyCategory category);
  [[nodiscard]] static const std::vector<DescriptionEntry>& descriptionInfoCommon() {
    return descriptionInfo(HotKeyCategory::common);
  }
  [[nodiscard]] static const std::vector<DescriptionEntry>& descriptionInfoTrade() {
    return descriptionInfo(HotKeyCategory::trade);
  }
  [[nodiscard]] static const std::vector<DescriptionEntry>& descriptionInfoMarket() {
    return descriptionInfo(HotKeyCategory::market);
  }
};

}  // namespace qorvi::module::main
