// The state the cards share that show one panel of one security under a
// title with a search field and the security's name (the tick card and the
// finance card): the symbol, its quote for the name, and the handle through
// which the card puts a symbol into its search field.
//
// A new symbol shows at once from the quote cache and is stored with the
// layout; the fetched quote follows and stores it again. An answer for
// a symbol the card has left since is dropped, so a late answer can never
// write an old symbol or name into the card.
#pragma once

#include "app/module/custom/base/base_card_view_model.h"
#include "app/module/utils/search/search_box_controller.h"
#include "app/quote/models/quote_model.h"
#include "async/generation.h"
#include "ccview/cc_link_event.h"

#include <QCoro/QCoroTask>
#include <memory>

namespace qorvi::module::custom {

class AssetCardViewModel : public CardViewModel {
  Q_OBJECT

public:
  [[nodiscard]] QString assetId() const;
  // Stores the symbol in the card's data.
  void setAssetId(const QString& symbol);
  // The quote whose name the title shows; the cached one until the fetch answers.
  [[nodiscard]] const quote::QuoteModelPtr& quoteModel() const { return _quote; }
  [[nodiscard]] search::SearchBoxController& searchController() { return _search; }
  // Fetches completed for the symbol shown (tests and benches).
  [[nodiscard]] int answeredFetches() const { return _answered; }

  // Nothing for an empty symbol or the one shown; else _setAsset, and the
  // record stored without waiting for the answer.
  void changeAsset(const QString& symbol);
  // Shows the symbol from the cache, fetches its quote, then stores it.
  QCoro::Task<void> _setAsset(QString symbol);
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkSymbolEvent> symbolEvent() const;

  void dispose() override;

protected:
  explicit AssetCardViewModel(ccview::CCCardConfig config);
  // Called by the card type's constructor once its data exists: an empty
  // symbol becomes the workspace's default security, then _setAsset runs.
  void start();
  // The data's symbol field.
  [[nodiscard]] virtual QString& assetIdField() = 0;
  // Stores the record (on a change and once the quote answered); without a rebuild.
  virtual void storeSymbol(const QString& symbol);

private:
  quote::QuoteModelPtr _quote;
  search::SearchBoxController _search;
  async::Generation _fetches;
  int _answered = 0;
};

}  // namespace qorvi::module::custom
