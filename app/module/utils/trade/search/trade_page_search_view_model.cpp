#include "app/module/utils/trade/search/trade_page_search_view_model.h"

#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_core/utils/string_utils.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "response_cache/cache_strategy.h"

#include <QRegularExpression>

namespace qorvi::module::trade {

namespace {

QCoro::Task<core::Result<Json, core::CError>> brokerTradeSearch(Json body) {
  core::BrokerPostOptions o;
  o.data = std::move(body);
  o.cacheStrategy = response_cache::CacheStrategy::none();
  co_return co_await core::BrokerRequest::post<Json>(QString::fromLatin1(kTradeSearchPath), std::move(o));
}

}  // namespace

TradePageSearchViewModel::TradePageSearchViewModel(Options options, QObject* parent)
    : state::ChangeNotifier(parent),
      _options(std::move(options)),
      _clock(_options.clock ? *_options.clock : clock::defaultClock()),
      _assetId(_options.initialSymbol),
      _lastCommitted(app_core::toSBC(_options.initialSymbol).toUpper()),
      _text(_lastCommitted) {
  if (!_options.search) _options.search = brokerTradeSearch;
  if (!_options.greyCodes) _options.greyCodes = currentGreyMarketCodes;
}

TradePageSearchViewModel::~TradePageSearchViewModel() { _debounce.stop(); }

QString TradePageSearchViewModel::completeSymbol(const QString& input) {
  static const QRegularExpression fiveDigits(QStringLiteral("^\\d{5}$"));
  static const QRegularExpression sixDigits(QStringLiteral("^\\d{6}$"));
  static const QRegularExpression letters(QStringLiteral("^[A-Za-z-]+$"));
  QString text = input;
  if (fiveDigits.match(text).hasMatch()) {
    text += QStringLiteral(".HK");
  } else if (sixDigits.match(text).hasMatch()) {
    switch (text.at(0).unicode()) {
      case '6':
        text += QStringLiteral(".SH");
        break;
      case '4':
      case '8':
        text += QStringLiteral(".NQ");
        break;
      case '3':
        text += QStringLiteral(".SZ");
        break;
      default:
        break;
    }
  }
  if (letters.match(text).hasMatch()) {
    text = text.toUpper() + QStringLiteral(".US");
    app_core::QORVLog::debug(QStringLiteral("### ") + text);
  }
  return text;
}

bool TradePageSearchViewModel::isTradeSupport(const std::optional<QString>& symbol) {
  if (!symbol) return false;
  const qsizetype dot = symbol->lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return false;
  const QString suffix = symbol->mid(dot + 1).toLower();
  return suffix == u"sh" || suffix == u"sz" || suffix == u"us" || suffix == u"hk";
}

QString TradePageSearchViewModel::getStockName(QWidget* context, const QString& symbol, const QString& fallback) {
  if (symbol.isEmpty()) return app_core::toSBC(fallback.isEmpty() ? QStringLiteral("--") : fallback);
  const quote::QuoteModelPtr model = quote::CacheManager::shared().getQuoteModel(symbol);
  if (model) {
    if (auto name = quotes::QuoteModelExt::getOrderDisplayName(*model, context); name && !name->isEmpty()) {
      return app_core::toSBC(*name);
    }
  }
  if (!fallback.isEmpty()) return app_core::toSBC(fallback);
  return model ? app_core::toSBC(quote::QuoteModelCValue::displayName(*model)) : QString();
}

void TradePageSearchViewModel::setText(const QString& text) {
  if (text == _text) return;
  _text = text;
  controllerListener();
}

void TradePageSearchViewModel::writeText(const QString& text) {
  const bool changed = text != _text;
  _text = text;
  Q_EMIT textWritten(text);
  if (changed) controllerListener();
}

void TradePageSearchViewModel::controllerListener() {
  const QString trimmed = _text.trimmed();
  if (trimmed.isEmpty() && !_keyword.isEmpty()) {
    // Whatever is still under way answers a text that is gone.
    ++_generation;
    _debounce.stop();
    setSearchResultList({});
    setShowResults(false);
  }
  if (trimmed != _keyword && _hasFocus) {
    _keyword = trimmed;
    queryKeywords();
  }
}

void TradePageSearchViewModel::focusListener(bool hasFocus) {
  if (hasFocus == _hasFocus) return;
  _hasFocus = hasFocus;
  if (hasFocus) {
    writeText(QString());
    _keyword.clear();
    notifyListeners();
    return;
  }
  const QString trimmed = _text.trimmed();
  if (!trimmed.isEmpty()) {
    const QString completed = completeSymbol(trimmed);
    _lastCommitted = completed;
    writeText(completed);
    setAssetId(completed);
    _keyword = completed;
  } else {
    writeText(_lastCommitted);
    _keyword.clear();
  }
  notifyListeners();
  if (_options.onSelect) _options.onSelect(_assetId, false);
}

void TradePageSearchViewModel::queryKeywords() {
  _debounce.stop();
  if (_keyword.isEmpty()) return;
  _debounce = _clock.singleShot(std::chrono::milliseconds(kDebounceMs), [this] { async::spawn(runSearch()); });
}

QCoro::Task<void> TradePageSearchViewModel::runSearch() {
  const quint64 generation = ++_generation;
  const async::Alive alive = async::guard(this);
  setSearchResultList({});
  setSearchLoading(true);
  ++_requests;
  std::exception_ptr failed;
  try {
    auto sent = _options.search(tradeSearchBody(_keyword));
    const core::Result<Json, core::CError> result = co_await std::move(sent);
    if (!alive || generation != _generation) co_return;
    if (result.isSuccess() && !result.success().is_null()) {
      setSearchResultList(readTradeSearchAnswer(result.success(), _options.greyCodes()));
    }
  } catch (...) {
    if (!alive || generation != _generation) throw;
    failed = std::current_exception();
  }
  // Also after a failure: the list opens (nothing found) and loading ends.
  _selectIndex = 0;
  _scrollOffset = 0;
  setSearchLoading(false);
  setShowResults(true);
  if (failed) std::rethrow_exception(failed);
}

void TradePageSearchViewModel::setAssetId(const QString& symbol) {
  if (symbol == _assetId) return;
  _assetId = symbol;
  notifyListeners();
}

void TradePageSearchViewModel::showSymbol(const QString& symbol) {
  if (symbol.isEmpty() || symbol.compare(_assetId, Qt::CaseInsensitive) == 0) return;
  _assetId = symbol;
  _lastCommitted = app_core::toSBC(symbol).toUpper();
  if (!_hasFocus) {
    writeText(_lastCommitted);
    _keyword.clear();
  }
  notifyListeners();
}

void TradePageSearchViewModel::setSearchResultList(std::vector<StockItem> list) {
  _results = std::move(list);
  notifyListeners();
}

void TradePageSearchViewModel::setSearchLoading(bool loading) {
  _loading = loading;
  notifyListeners();
}

void TradePageSearchViewModel::setSelectIndex(int index) {
  _selectIndex = index;
  notifyListeners();
}

void TradePageSearchViewModel::setShowResults(bool show) {
  _showResults = show;
  Q_EMIT showResultsChanged(show);
}

bool TradePageSearchViewModel::handleKeyEvent(int key, bool autoRepeat) {
  switch (key) {
    case Qt::Key_Down:
      nextItem();
      return true;
    case Qt::Key_Up:
      previousItem();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (autoRepeat) return true;
      if (_selectIndex >= 0 && _selectIndex < int(_results.size()) &&
          !isTradeSupport(_results[std::size_t(_selectIndex)].assetId)) {
        // As a click on that row: the toast, and the field stays in edit.
        clickItem(_selectIndex);
        return true;
      }
      if (!_results.empty()) selectItem();
      handleUnSelectResult();
      return true;
    case Qt::Key_Delete:
      if (autoRepeat) return true;
      handleUnSelectResult();
      return true;
    case Qt::Key_Tab:
      setShowResults(false);
      return false;
    default:
      return false;
  }
}

void TradePageSearchViewModel::selectItem() {
  // Written into the field first, so that leaving it commits the pick and
  // never the half-typed text.
  clickItem(_selectIndex);
}

void TradePageSearchViewModel::nextItem() {
  if (_selectIndex + 1 >= int(_results.size())) return;
  ++_selectIndex;
  const qreal least = _selectIndex * kRowHeight - _viewportHeight + kRowHeight;
  if (_scrollOffset < least) _scrollOffset = least;
  notifyListeners();
}

void TradePageSearchViewModel::previousItem() {
  if (_selectIndex <= 0) return;
  --_selectIndex;
  const qreal most = _selectIndex * kRowHeight;
  if (_scrollOffset > most) _scrollOffset = most;
  notifyListeners();
}

void TradePageSearchViewModel::dismiss() { Q_EMIT dismissRequested(); }

void TradePageSearchViewModel::handleUnSelectResult() {
  dismiss();
  if (_hasFocus) Q_EMIT unfocusRequested();
}

void TradePageSearchViewModel::clearTextField() {
  _lastCommitted.clear();
  _assetId.clear();
  writeText(QString());
  notifyListeners();
  Q_EMIT focusRequested();
}

void TradePageSearchViewModel::clickItem(int index) {
  if (index < 0 || index >= int(_results.size())) return;
  const QString symbol = _results[std::size_t(index)].assetId;
  if (!isTradeSupport(symbol)) {
    ui::QORVLoading::showInfo(l10n::L10n().tradePage_tips_stock_deal_disable());
    return;
  }
  // The picked symbol is in the field before it loses the focus, so leaving
  // commits that symbol and never the half-typed text.
  const QString upper = symbol.toUpper();
  _lastCommitted = upper;
  _keyword = upper;
  writeText(upper);
  if (_hasFocus) Q_EMIT unfocusRequested();
  if (_options.onSelect) _options.onSelect(upper, true);
  setShowResults(false);
}

}  // namespace qorvi::module::trade
