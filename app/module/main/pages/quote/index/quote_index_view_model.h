// The quote centre's state: the current top tab, the selected security (its
// symbol and cached quote), whether the detail pane is open and where the
// last selection came from. Every list of the quote centre reports its row
// choices here, through QuoteCentreSelection, which the page offers below
// it together with the pane's DetailPaneState.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/core/enums/trade_enums.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/quote/models/quote_model.h"
#include "app_core/view_model/store.h"
#include "app_core/view_model/value_state.h"
#include "app_core/view_model/view_model_notifier.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace qorvi::ui {
class TabController;
}
namespace qorvi::module {
class DetailPaneState;
}

namespace qorvi::module::main {

inline const QString kQuoteStartSymbol = QStringLiteral("HSI.HK");

class QuoteIndexStore final : public view_model::Store {
public:
  QuoteIndexStore();

  view_model::ValueState<core::QuoteTabCategory> currentTab = state(core::QuoteTabCategory::selfSelect);
  view_model::ValueState<bool> showDetail = state(false);
  view_model::ValueState<quote::QuoteModelPtr> selectedQuote = state(quote::QuoteModelPtr());
  view_model::ValueState<QString> selectedSymbol = state(kQuoteStartSymbol);
};

class QuoteIndexViewModel final : public view_model::ViewModel<QuoteIndexStore> {
  Q_OBJECT

public:
  QuoteIndexViewModel();
  ~QuoteIndexViewModel() override;

  [[nodiscard]] const std::array<core::QuoteTabCategory, 6>& tabs() const;
  // Replaced by every change of the selected symbol.
  [[nodiscard]] quint64 detailKey() const { return _detailKey; }
  [[nodiscard]] bool isFundSelected() const { return _isFundSelected; }
  [[nodiscard]] std::optional<core::QuoteStockSource> source() const { return _source; }
  [[nodiscard]] bool hasPageJumpSubscription() const { return _pageJump.active(); }

  // The quote centre's selection and pane state, as the screens below read them.
  [[nodiscard]] QuoteCentreSelection& selection() const { return *_selection; }
  [[nodiscard]] DetailPaneState& paneState() const { return *_pane; }

  void updateSelectedStock(const QString& symbol, bool showStock = true,
                           std::optional<core::QuoteStockSource> source = std::nullopt);
  void onTapShowDetail();
  void onTapTab(core::QuoteTabCategory category);
  // Once, with the page's tab controller: page jumps move it from now on.
  void tabControllerInit(ui::TabController* controller);

  [[nodiscard]] core::MarketType marketType() const;
  [[nodiscard]] core::AssetTargetType targetType() const;
  // Whether the company-data hot key opens a window for the selection.
  [[nodiscard]] bool opensCompanyData() const;

  void dispose();

private:
  // A jump opens the tab on screen and in the store alike.
  void openTab(core::QuoteTabCategory category);
  void syncPane();

  quint64 _detailKey = 0;
  bool _isFundSelected = false;
  std::optional<core::QuoteStockSource> _source;
  QPointer<ui::TabController> _controller;
  streams::Subscription _pageJump;
  std::unique_ptr<QuoteCentreSelection> _selection;
  std::unique_ptr<DetailPaneState> _pane;
};

}  // namespace qorvi::module::main
