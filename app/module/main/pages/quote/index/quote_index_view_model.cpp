#include "app/module/main/pages/quote/index/quote_index_view_model.h"

#include "app/core/controller/page_jump_controller.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/main/pages/asset/mine_profile_container.h"
#include "app/module/main/pages/quote/index/quote_tab_category.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/stack/tab_controller.h"

namespace qorvi::module::main {

namespace {

// The view model seen as the quote centre's selection.
class Selection final : public QuoteCentreSelection {
public:
  explicit Selection(QuoteIndexViewModel& model) : _model(model) {}

  void updateSelectedStock(const QString& symbol, bool showStock,
                           std::optional<core::QuoteStockSource> source) override {
    _model.updateSelectedStock(symbol, showStock, source);
  }
  [[nodiscard]] QString selectedQuoteSymbol() const override {
    const quote::QuoteModelPtr& quote = _model.store().selectedQuote.value();
    return quote ? quote->symbol : QString();
  }
  [[nodiscard]] std::optional<core::QuoteStockSource> source() const override { return _model.source(); }
  [[nodiscard]] bool isDetailShown() const override { return _model.store().showDetail.value(); }

private:
  QuoteIndexViewModel& _model;
};

}  // namespace

QuoteIndexStore::QuoteIndexStore() {
  selectedQuote.onlyUpdateValue(quote::CacheManager::shared().getQuoteModel(kQuoteStartSymbol));
}

QuoteIndexViewModel::QuoteIndexViewModel()
    : _selection(std::make_unique<Selection>(*this)),
      _pane(std::make_unique<DetailPaneState>(QStringLiteral("market"), false)) {
  connect(this, &state::ChangeNotifier::changed, this, [this] {
    syncPane();
    Q_EMIT _selection->changed();
  });
}

QuoteIndexViewModel::~QuoteIndexViewModel() { _pageJump.cancel(); }

const std::array<core::QuoteTabCategory, 6>& QuoteIndexViewModel::tabs() const { return kQuoteTabs; }

void QuoteIndexViewModel::updateSelectedStock(const QString& symbol, bool showStock,
                                              std::optional<core::QuoteStockSource> source) {
  if (symbol.isEmpty()) return;
  _source = source;
  if (symbol != store().selectedSymbol.value()) {
    const bool stock = core::SymbolUtils::isStock(symbol);
    _isFundSelected = !stock;
    ++_detailKey;
    if (stock) store().selectedQuote.onlyUpdateValue(quote::CacheManager::shared().getQuoteModel(symbol));
    store().selectedSymbol = symbol;
  } else {
    // Only the source changed: the order panel still has to hear it.
    notifyListeners();
  }
  if (showStock && !store().showDetail.value()) onTapShowDetail();
}

void QuoteIndexViewModel::onTapShowDetail() { store().showDetail = !store().showDetail.value(); }

void QuoteIndexViewModel::onTapTab(core::QuoteTabCategory category) { store().currentTab = category; }

void QuoteIndexViewModel::openTab(core::QuoteTabCategory category) {
  if (_controller) _controller->setIndex(utils::enumIndex(category));
  store().currentTab = category;
}

void QuoteIndexViewModel::tabControllerInit(ui::TabController* controller) {
  _controller = controller;
  _pageJump = controller::PageJumpController::shared().addEventListener(
      [this](const controller::PageEventPtr& event) {
        if (!event) return;
        if (event->as<controller::WarrantPageEvent>()) {
          openTab(core::QuoteTabCategory::hk);
        } else if (event->as<controller::FundQuotePageEvent>()) {
          openTab(core::QuoteTabCategory::fund);
        }
      });
}

core::MarketType QuoteIndexViewModel::marketType() const {
  return core::SymbolUtils::market(store().selectedSymbol.value());
}

core::AssetTargetType QuoteIndexViewModel::targetType() const {
  const QString& symbol = store().selectedSymbol.value();
  const quote::QuoteModelPtr& quote = store().selectedQuote.value();
  return trade_helper::getAssetTargetType(symbol, quote && quote->symbol == symbol ? quote.get() : nullptr);
}

bool QuoteIndexViewModel::opensCompanyData() const {
  // The same rule as the asset page's hot key.
  return !_isFundSelected && MineProfileContainer::opensCompanyData(store().selectedSymbol.value(), targetType());
}

void QuoteIndexViewModel::syncPane() {
  if (_pane) _pane->setShown(store().showDetail.value());
}

void QuoteIndexViewModel::dispose() {
  _pageJump.cancel();
  view_model::ViewModelNotifier::dispose();
}

}  // namespace qorvi::module::main
