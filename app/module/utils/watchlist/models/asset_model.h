// One watchlist row: a security's quote model or a fund's model.
#pragma once

#include "app/quote/fund/fund_model.h"
#include "app/quote/models/quote_model.h"

namespace qorvi::module::watchlist {

struct AssetModel final {
  quote::QuoteModelPtr quoteModel;
  quote::FundModelPtr fundModel;

  [[nodiscard]] QString symbol() const {
    if (quoteModel) return quoteModel->symbol;
    return fundModel ? fundModel->assetId() : QString();
  }
};

}  // namespace qorvi::module::watchlist
