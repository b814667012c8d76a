// The title part of a security card: the symbol search field and, where the
// card shows one, the security's display name after it (one line, cut with
// an ellipsis; "--" without a quote). It repaints whenever the card's view
// model notifies. The result panel stays as high as the card allows.
#pragma once

#include "app/module/utils/search/search_box_overlay.h"
#include "app/quote/models/quote_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::module::custom {

class AssetCardViewModel;
class CardViewModel;

class SecurityCardTitle final : public QWidget {
  Q_OBJECT

public:
  struct Params {
    search::SearchBoxOverlay::Params search;
    // The quote whose name is shown; none: no name.
    std::function<quote::QuoteModelPtr()> quote;
  };

  SecurityCardTitle(CardViewModel& viewModel, Params params, QWidget* parent = nullptr);

  [[nodiscard]] search::SearchBoxOverlay* searchBox() const { return _search; }
  [[nodiscard]] bool showsName() const { return bool(_quote); }
  // The name as painted now (before eliding).
  [[nodiscard]] QString shownName() const;
  [[nodiscard]] QRectF nameRect() const;
  // The next result panel as high as a card `cardHeight` high allows.
  void followCardHeight(double cardHeight);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void layoutSearch();
  [[nodiscard]] QFont nameFont() const;

  QPointer<CardViewModel> _viewModel;
  std::function<quote::QuoteModelPtr()> _quote;
  search::SearchBoxOverlay* _search = nullptr;
};

// The title of a card that shows one security's panel: a 190 × 24 field
// whose panel is 200 wide and as high as the card allows, then the name of
// the card's quote.
[[nodiscard]] SecurityCardTitle* assetCardTitle(AssetCardViewModel& viewModel,
                                                search::SearchBoxOverlay::ChooseAction onChoose, QWidget* parent);

}  // namespace qorvi::module::custom
