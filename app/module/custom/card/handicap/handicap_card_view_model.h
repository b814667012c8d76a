// The state behind both order-book cards: the security, the depth the
// horizontal card shows (stored as "1", "5", "10" or "40"), the last price
// tapped in the book, and the card's minimum height, which follows whether
// the user has real-time quotes for the security's market. It serves the
// book inside the card as its HandicapCardHost.
#pragma once

#include "app/core/enums/component_enums.h"
#include "app/core/profile/app_profile.h"
#include "app/module/custom/base/base_card_view_model.h"
#include "app/module/custom/card/handicap/handicap_card_data.h"
#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/search/search_box_controller.h"
#include "ccview/cc_link_event.h"

#include <memory>

namespace qorvi::providers {
class PermissionManager;
}

namespace qorvi::module::custom {

class HandicapCardViewModel final : public BaseCardViewModel<HandicapCardData>, public HandicapCardHost {
  Q_OBJECT

public:
  // Minimum heights with and without real-time quotes.
  static constexpr double kRealtimeMinHeight = 180;
  static constexpr double kDelayedMinHeight = 250;

  // `permissions`: the quote rights to follow (the engine's when null).
  HandicapCardViewModel(ccview::CCCardConfig config, core::HandicapType type,
                        providers::PermissionManager* permissions = nullptr);

  [[nodiscard]] const QString& assetId() const { return data().assetId; }
  // Stores the symbol and notifies.
  void setAssetId(const QString& symbol);
  [[nodiscard]] profile::Level level() const { return _level; }
  // Keeps the depth, writes its text into the data and notifies.
  void setLevel(profile::Level level);
  // "1", "5", "10", "40" by name; any other text five; an empty text the
  // depth the rights give for the symbol, five without one.
  [[nodiscard]] profile::Level getLevel(const QString& text) const;

  [[nodiscard]] bool isRealtime() const;
  // The depth the rights give for the symbol; five without one.
  [[nodiscard]] profile::Level permissionLevel() const;
  [[nodiscard]] double clickedPrice() const { return _clickedPrice; }
  [[nodiscard]] search::SearchBoxController& searchController() { return _search; }

  // Nothing for the symbol shown; else shows it, puts it in the search
  // field, resets the horizontal card's depth to the rights' and sets the
  // card's height for the new market.
  void changeAssetId(const QString& symbol);
  // The minimum height for the rights of the moment; a lower card grows to
  // it. Stored with a rebuild.
  void updateCardHeight();
  // The price of the last tapped level, with the card's security.
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkStockPriceEvent> stockPriceEvent() const;
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkSymbolEvent> symbolEvent() const;

  // Fetches the rights again, then refreshes the card's views.
  [[nodiscard]] QCoro::Task<void> refresh() override;

  // HandicapCardHost
  [[nodiscard]] core::HandicapType handicapType() const override { return _type; }
  [[nodiscard]] profile::Level depthLevel() const override;
  // The book's depth switch: stores the depth with a rebuild of the canvas.
  void updateLevel(QWidget* context, profile::Level level) override;
  void setClickedPrice(double price) override { _clickedPrice = price; }
  void publishClickedPrice(QWidget* context) override;

  [[nodiscard]] providers::PermissionManager& permissions() const;

private:
  core::HandicapType _type;
  providers::PermissionManager* _permissions;
  profile::Level _level = profile::Level::five;
  double _clickedPrice = 0;
  search::SearchBoxController _search;
};

}  // namespace qorvi::module::custom
