// The security an embedded detail page shows, with the cached quote of it.
// Panels of the page switch it in place (a tap on a counterpart inside a
// page beside the watchlist) through updateAssetId; the embedding container
// follows the quote to choose between the grey-market, IPO and normal page.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/quote/models/quote_model.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::module::quotes {

class AssetDetailViewModelStore final : public view_model::Store {
public:
  view_model::ValueState<quote::QuoteModelPtr> quoteModel = state<quote::QuoteModelPtr>();
};

class AssetDetailViewModel final : public view_model::ViewModel<AssetDetailViewModelStore> {
  Q_OBJECT

public:
  // The cached model at once, then the server's quote (not awaited).
  explicit AssetDetailViewModel(QString assetId, QObject* parent = nullptr);
  ~AssetDetailViewModel() override;

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  // Another security: the cached model at once, then the server's.
  void setAssetId(QString assetId);
  // The given kind, else the one the symbol's quote tells.
  [[nodiscard]] core::AssetTargetType targetType() const;
  [[nodiscard]] bool hasExplicitTargetType() const { return _targetType.has_value(); }
  [[nodiscard]] bool isIndexOrPlate() const;
  [[nodiscard]] const quote::QuoteModelPtr& quoteModel() const { return store().quoteModel.value(); }

  void updateAssetId(QString symbol, std::optional<core::AssetTargetType> targetType);
  // The symbol's quote from the server; an answer for a symbol switched away
  // from meanwhile is dropped.
  QCoro::Task<void> resetQuote();

private:
  QString _assetId;
  std::optional<core::AssetTargetType> _targetType;
  async::Generation _quotes;
};

}  // namespace qorvi::module::quotes
