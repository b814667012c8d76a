// The page of a Hong Kong share trading in the grey market before its
// listing ("/grey_market_detail", and the security detail container for a
// symbol of today's grey list). GreyMarketDetailPage owns the page's IPO
// view model and starts its loads after the first frame; GreyMarketDetail
// holds the grey-market subscription of the symbol while it is shown, so
// the provider's quote keeps streaming into the dashboard and order book.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace qorvi::quote {
class QuoteSubscription;
}

namespace qorvi::module::ipo {
class IPODetailViewModel;
}

namespace qorvi::module::quotes {

class GreyDynamicTabAssetDetail;

class GreyMarketDetail final : public QWidget {
  Q_OBJECT

public:
  GreyMarketDetail(QString symbol, ipo::IPODetailViewModel& ipo, QWidget* parent = nullptr);
  ~GreyMarketDetail() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] GreyDynamicTabAssetDetail* detail() const { return _detail; }

private:
  QString _symbol;
  std::shared_ptr<quote::QuoteSubscription> _subscription;
  GreyDynamicTabAssetDetail* _detail = nullptr;
};

class GreyMarketDetailPage final : public QWidget {
  Q_OBJECT

public:
  // `assetId` with or without ".hk"; the page works on it with the suffix.
  explicit GreyMarketDetailPage(QString assetId, QWidget* parent = nullptr);
  ~GreyMarketDetailPage() override;

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] ipo::IPODetailViewModel& viewModel() const { return *_viewModel; }
  [[nodiscard]] GreyMarketDetail* content() const { return _content; }

private:
  QString _assetId;
  QString _symbol;
  std::unique_ptr<ipo::IPODetailViewModel> _viewModel;
  GreyMarketDetail* _content = nullptr;
};

}  // namespace qorvi::module::quotes
