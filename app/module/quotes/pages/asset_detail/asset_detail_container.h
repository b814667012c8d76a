// The security detail that other pages embed (the watchlist's right-hand
// detail, the quote centre's mixed detail, cards): one view model for its
// whole life, and in this order of precedence the grey-market page of a
// symbol in the grey-market list, the IPO page of a Hong Kong symbol being
// listed, else the normal detail page. A page whose factory is not bound is
// passed over. The page is made again only when the choice or the symbol
// changes; the embedding page gives the container a new key (makes a new
// container) when it wants a fresh detail.
#pragma once

#include "app/quote/models/quote_model.h"
#include "utils/enum_support.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::module::quotes {

class AssetDetailViewModel;

QORVI_ENUM(AssetDetailContainerChoice, greyMarket, ipo, detail);

class AssetDetailContainer final : public QWidget {
  Q_OBJECT

public:
  AssetDetailContainer(QString symbol, bool showKLine, QWidget* parent = nullptr);
  ~AssetDetailContainer() override;

  [[nodiscard]] AssetDetailViewModel& viewModel() const { return *_viewModel; }
  [[nodiscard]] bool showKLine() const { return _showKLine; }
  [[nodiscard]] std::optional<AssetDetailContainerChoice> choice() const { return _choice; }
  [[nodiscard]] QWidget* page() const { return _page; }
  // How many pages were made.
  [[nodiscard]] int builds() const { return _builds; }

  // The choice for a symbol, its quote and its grey-list membership, given
  // which factories are bound.
  [[nodiscard]] static AssetDetailContainerChoice choose(bool inGreyList, const quote::QuoteModel* model, bool greyBound,
                                                         bool ipoBound);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();

  bool _showKLine;
  std::unique_ptr<AssetDetailViewModel> _viewModel;
  std::optional<AssetDetailContainerChoice> _choice;
  QString _shownSymbol;
  QPointer<QWidget> _page;
  int _builds = 0;
};

}  // namespace qorvi::module::quotes
