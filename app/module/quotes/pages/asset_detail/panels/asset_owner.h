// The owner (underlying) of the page's security, for example the stock a
// warrant is written on, live. A tap opens it: as the current security on the
// watchlist home, else in place in the embedding detail page; an owner of
// unknown kind opens nothing.
#pragma once

#include "app/module/quotes/pages/asset_detail/panels/asset_detail_panels.h"
#include "app/module/quotes/pages/asset_detail/panels/linked_quote_panel.h"

namespace qorvi::module::quotes {

class AssetOwner final : public LinkedQuotePanel {
  Q_OBJECT

public:
  // `symbol`: the owner (AssetDetailPanels::shownStockOwner of the page's security).
  AssetOwner(QString symbol, std::optional<base::LoadableKey> key = std::nullopt,
             SwitchAssetInPlace switchInPlace = {}, QWidget* parent = nullptr);

  // The page's rebuild with another owner: loaded again.
  void setSymbol(QString symbol);

  // Snapshot pushes for a stock or trust owner, index quotes for an index,
  // nothing for any other kind.
  [[nodiscard]] static std::vector<core::MessageReqCmd> commandsFor(const quote::QuoteModel& owner);

  // Every push it receives rebuilds it.
  void onPush(const quote::Dispatcher& push) override;
  void onTap() override;

protected:
  [[nodiscard]] std::vector<core::MessageReqCmd> commands() const override;

private:
  SwitchAssetInPlace _switchInPlace;
};

}  // namespace qorvi::module::quotes
