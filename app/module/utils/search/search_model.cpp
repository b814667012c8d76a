#include "app/module/utils/search/search_model.h"

#include "app/core/controller/page_event.h"
#include "app/core/controller/page_jump_controller.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/search/global_search_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/recently/recently_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/models/quote_model.h"
#include "app/widgets/focus/typed_focus_node.h"
#include "app/widgets/utils/key_event_ext.h"
#include "app_core/utils/string_utils.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "response_cache/cache_strategy.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <tuple>

namespace qorvi::module::search {

namespace {

constexpr char kSearchPath[] = "/search/market/v2";

bool isIndexWithUpperCaseId(const QString& assetId) {
  const QString upper = assetId.toUpper();
  return upper == u"HSI.HK" || upper == u"HSCEI.HK" || upper == u"HSTECH.HK";
}

std::shared_ptr<SearchResultHeadItem> header(std::function<QString(QWidget*)> title, bool hasMore, bool isStock, bool topLine) {
  auto head = std::make_shared<SearchResultHeadItem>();
  head->title = std::move(title);
  head->hasMore = hasMore;
  head->isStock = isStock;
  head->topLine = topLine;
  return head;
}

}  // namespace

void SearchTextController::setText(const QString& text) {
  _caret = static_cast<int>(text.size());
  if (text == _text) return;
  _text = text;
  Q_EMIT textChanged(_text);
}

void SearchTextController::insertAtCaret(const QString& text) {
  const int at = std::clamp(_caret, 0, static_cast<int>(_text.size()));
  const QString next = _text.left(at) + text + _text.mid(at);
  const int caret = at + static_cast<int>(text.size());
  _text = next;
  _caret = caret;
  Q_EMIT textChanged(_text);
}

SearchModel::SearchModel() {
  // Type-to-search: only the title-bar box (global search) acts on a key.
  _keys = GlobalSearchManager::instance().stream().listen([this](const GlobalSearchKey& key) {
    if (isGlobalSearch) handleGlobalKeyEvent(key);
  });
  QObject::connect(&_text, &SearchTextController::textChanged, &_context, [this](const QString& text) {
    if (_field && !_syncing && _field->text() != text) {
      _syncing = true;
      const int caret = _text.caret();
      _field->setText(text);
      _field->setCursorPosition(caret);
      _syncing = false;
    }
    if (_listening) updateKeywords();
  });
  // Another user signed in, or the user signed out: their own history. The
  // user cache is rebound right after the notification.
  QObject::connect(&providers::UserManager::shared(), &state::ChangeNotifier::changed, &_context, [this] {
    if (_listening) QTimer::singleShot(0, &_context, [this] { reloadHistory(); });
  });
}

SearchModel::~SearchModel() = default;

void SearchModel::attachField(QLineEdit* field) {
  if (_field) _field->disconnect(&_context);
  _field = field;
  if (!field) return;
  ui::TypedFocusNode::input(field);
  field->setFocusPolicy(Qt::ClickFocus);  // out of Tab traversal
  field->setText(_text.text());
  QObject::connect(field, &QLineEdit::textChanged, &_context, [this](const QString& text) {
    if (_syncing) return;
    _syncing = true;
    _text.setText(text);
    _text.setCaret(_field ? _field->cursorPosition() : static_cast<int>(text.size()));
    _syncing = false;
  });
  QObject::connect(field, &QLineEdit::cursorPositionChanged, &_context, [this](int, int now) {
    if (!_syncing) _text.setCaret(now);
  });
  QObject::connect(&_text, &SearchTextController::selectAllRequested, field, [field] { field->selectAll(); });
}

bool SearchModel::inputHasFocus() const { return _field && _field->hasFocus(); }

void SearchModel::requestInputFocus() {
  if (!_field) return;
  if (QWidget* window = _field->window(); window && !window->isActiveWindow()) window->activateWindow();
  _field->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<void> SearchModel::initModelState(std::optional<SearchTypes> scope) {
  QPointer<QObject> alive(&_context);
  if (scope) state().searchType = *scope;
  const bool warrant = scope == SearchTypes::warrant;
  QCoro::Task<SearchHistory> loading = SearchHistoryShared::getHistory(warrant);
  SearchHistory history = co_await std::move(loading);
  if (!alive) co_return;
  state().history = std::move(history);
  _listening = true;
}

void SearchModel::reloadHistory() {
  QPointer<QObject> alive(&_context);
  async::spawn([this, alive, warrant = isWarrant()]() -> QCoro::Task<void> {
    QCoro::Task<SearchHistory> loading = SearchHistoryShared::getHistory(warrant);
    SearchHistory history = co_await std::move(loading);
    if (!alive) co_return;
    state().history = std::move(history);
  });
}

void SearchModel::setClassify(bool classify) { searchAssetType = classify ? SearchAssetType::all : SearchAssetType::assetInfo; }

void SearchModel::changeSearchText(const QString& text) {
  textChangedByProgram = true;
  _text.setText(text);
}

void SearchModel::clearSearch() {
  state().keyword = QString();
  _text.clear();
}

void SearchModel::dismissSearchContent() { state().showContent = false; }

void SearchModel::updateKeywords(bool isRefresh, std::optional<SearchAssetType> type) {
  const QString previous = state().keyword.value();
  const QString text = _text.text().trimmed();
  if (!isRefresh && text == previous) return;
  if (!isRefresh) {
    state().keyword = text;
    if (text.isEmpty()) {
      state().isSearching = false;
      state().showContent = false;
    }
  }
  _searchTimer.stop();
  if (text.isEmpty()) return;
  state().isSearching = !isRefresh;
  _searchTimer = clock::defaultClock().singleShot(std::chrono::milliseconds(kDebounceMs), [this, text, previous, type] {
    async::spawn(searchJob(text, previous, type));
  });
}

QCoro::Task<void> SearchModel::searchJob(QString text, QString previous, std::optional<SearchAssetType> type) {
  QPointer<QObject> alive(&_context);
  std::optional<QString> flag;
  if (isWarrant()) flag = QStringLiteral("1");
  QCoro::Task<std::optional<SearchResult>> asked = searchStocks(text, flag);
  std::optional<SearchResult> answer = co_await std::move(asked);
  if (!alive) co_return;
  // The user typed on or cleared the box: an older answer is dropped.
  if (state().keyword.value() != text) co_return;
  std::optional<SearchResult> result;
  if (type && previous == text && *type != SearchAssetType::all) {
    result = state().searchResult.value();
    if (result && answer) {
      result = *type == SearchAssetType::assetInfo ? result->copy(answer->assetInfo, std::nullopt)
                                                   : result->copy(std::nullopt, answer->fundInfo);
    }
  } else {
    result = std::move(answer);
  }
  state().searchResult = result;
  adapterSearchResult();
  _resultController.resetSelect();
  state().showContent = true;
  state().isSearching = false;
  if (onAnswerApplied) onAnswerApplied();
}

QCoro::Task<std::optional<SearchResult>> SearchModel::searchStocks(QString keyword, std::optional<QString> targetAssetFlag) {
  core::BrokerPostOptions options;
  Json body = searchRequestBody(keyword, searchAssetType, false);
  body["filter"][0]["targetAssetFlag"] = targetAssetFlag ? json::str(*targetAssetFlag) : Json(nullptr);
  options.data = std::move(body);
  options.cacheStrategy = response_cache::CacheStrategy::none();
  ++_requests;
  QCoro::Task<core::Result<Json, core::CError>> sent =
      core::BrokerRequest::post<Json>(QString::fromLatin1(kSearchPath), std::move(options));
  core::Result<Json, core::CError> result = co_await std::move(sent);
  if (result.isFailure()) co_return std::nullopt;
  co_return SearchResult::fromJson(result.success());
}

void SearchModel::adapterSearchResult() {
  _composite.clear();
  const std::optional<SearchResult>& result = state().searchResult.value();
  if (!result) return;
  _stocks.clear();
  for (const AssetInfoItem& item : result->assetInfo.assetInfoList) {
    _stocks << (isIndexWithUpperCaseId(item.assetId) ? item.copyWith(item.assetId.toUpper()) : item);
  }
  if (!_stocks.isEmpty()) {
    _composite << header([](QWidget* c) { return l10n::L10n::of(c).search_part_stocks(); }, _stocks.size() > kRowsPerSection,
                         true, false);
    for (qsizetype i = 0; i < std::min<qsizetype>(kRowsPerSection, _stocks.size()); ++i) {
      _composite << std::make_shared<AssetInfoItem>(_stocks[i]);
    }
  }
  _funds = result->fundInfo.assetInfoList;
  if (!_funds.isEmpty()) {
    _composite << header([](QWidget* c) { return l10n::L10n::of(c).search_part_funds(); }, _funds.size() > kRowsPerSection,
                         false, true);
    for (qsizetype i = 0; i < std::min<qsizetype>(kRowsPerSection, _funds.size()); ++i) {
      _composite << std::make_shared<AssetInfoItem>(_funds[i]);
    }
  }
  if (!result->fundCompany.isEmpty()) {
    _composite << header([](QWidget* c) { return l10n::L10n::of(c).search_part_fundCompanies(); }, false, false, true);
    for (const FundCompanyItem& company : result->fundCompany) _composite << std::make_shared<FundCompanyItem>(company);
  }
}

QCoro::Task<void> SearchModel::changeTab(SearchAssetType type) {
  if (type == state().currentTab.value()) co_return;
  state().currentTab = type;
  updateKeywords(true, type);
  co_return;
}

ui::KeyEventResult SearchModel::handleKeyEvent(const QKeyEvent& event) {
  using ui::KeyEventExt;
  using ui::KeyEventResult;
  if (KeyEventExt::isEsc(event)) {
    clearSearch();
    dismissSearchContent();
    return KeyEventResult::handled;
  }
  if (!state().showContent.value()) return KeyEventResult::ignored;
  if (KeyEventExt::isModifierPressed(event)) return KeyEventResult::ignored;
  if (KeyEventExt::isArrowDown(event)) {
    _resultController.nextItem();
    return KeyEventResult::handled;
  }
  if (KeyEventExt::isArrowUp(event)) {
    _resultController.previousItem();
    return KeyEventResult::handled;
  }
  if (KeyEventExt::isEnter(event)) {
    const std::optional<SearchResult>& result = state().searchResult.value();
    if (!result || !result->isEmpty()) {
      _resultController.selectItem();
    } else {
      clearSearch();
      dismissSearchContent();
    }
    return KeyEventResult::handled;
  }
  if (KeyEventExt::isDelete(event)) {
    clearSearch();
    dismissSearchContent();
    return KeyEventResult::handled;
  }
  return KeyEventResult::ignored;
}

void SearchModel::handleGlobalKeyEvent(const GlobalSearchKey& key) {
  if (inputHasFocus()) {
    // Taken from the keyboard before the focus arrived: it belongs after
    // what the box already holds.
    _text.insertAtCaret(key.text);
    return;
  }
  _text.setText(key.text);
  requestInputFocus();
}

void SearchModel::handleItemTap(QWidget* context, const AssetInfoItem& item, bool inGreyList) {
  addHistory();
  if (isGlobalSearch) {
    providers::RecentlyManager::shared().add(item.assetId);
    main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("home"));
    CurrentStockManager::UpdateOptions options;
    options.positioning = true;
    if (!inGreyList && item.securityStatus != u"IPO") options.targetType = getItemTargetType(item);
    CurrentStockManager::instance().updateSelectedStock(item.assetId, options);
    clearSearch();
  } else if (isWarrant()) {
    state().keyword = item.assetId + u' ' + app_core::toSBC(item.getDisplayName(context));
  } else {
    state().keyword = item.assetId;
  }
  dismissSearchContent();
  _refocusTimer = clock::defaultClock().singleShot(std::chrono::milliseconds(kRefocusMs), [this] {
    requestInputFocus();
    _text.selectAll();
  });
}

void SearchModel::handleCompanyTap(const QString& name) {
  addHistory();
  Json parameters = Json::object();
  parameters["fundCompanies"] = Json::array({json::str(name)});
  controller::PageJumpController::shared().publishEvent(std::make_shared<controller::FundQuotePageEvent>(std::move(parameters)));
  clearSearch();
  dismissSearchContent();
}

core::AssetTargetType SearchModel::getItemTargetType(const AssetInfoItem& item) {
  using T = core::AssetTargetType;
  const QString& t = item.secType;
  const QString& sub = item.subSecType;
  if (t == u"2") return T::bond;
  if (t == u"3") return sub == u"306" ? T::trust : T::etf;
  if (t == u"4" || t == u"5" || t == u"9") return T::warrant;
  if (t == u"6") return T::INDEX;
  if (t == u"7" || t == u"8") return T::plate;
  if (t == u"1" && sub == u"102") return T::bStock;
  return T::stock;
}

void SearchModel::addHistory(std::optional<QString> customKeywords) {
  const QString keyword = customKeywords.value_or(state().keyword.value());
  const bool warrant = isWarrant();
  SearchHistory history = state().history.value();
  history.record(keyword, clock::defaultClock().msSinceEpoch() * 1000);
  state().history = history;
  // The stored list is changed where the box lives, as one step; its answer
  // (which holds other windows' records too) replaces the local guess.
  QPointer<QObject> alive(&_context);
  async::spawn([this, alive, warrant, keyword]() -> QCoro::Task<void> {
    QCoro::Task<SearchHistory> recording = SearchHistoryShared::record(warrant, keyword);
    SearchHistory stored = co_await std::move(recording);
    if (!alive) co_return;
    // What the box holds, plus any local record newer than its own (a write
    // that failed loses nothing on screen, not even a count).
    for (const SearchHistoryEntry& entry : state().history.value().entries()) {
      const SearchHistoryEntry* kept = stored.find(entry.keyword);
      if (!kept || std::tie(kept->update, kept->count) < std::tie(entry.update, entry.count)) stored.put(entry);
    }
    state().history = std::move(stored);
  });
}

void SearchModel::clearHistory() {
  state().history = SearchHistory();
  async::spawn(SearchHistoryShared::clearHistory(isWarrant()));
}

void SearchModel::addWarrantJumpListener(std::function<void(const QString& symbol)> callback) {
  _warrantEvents = controller::PageJumpController::shared().addEventListener(
      [this, callback = std::move(callback)](const controller::PageEventPtr& event) {
        const auto* warrant = event ? event->as<controller::WarrantPageEvent>() : nullptr;
        if (!warrant) return;
        const QString symbol = warrant->symbol();
        if (!symbol.isEmpty()) {
          const quote::QuoteModelPtr model = quote::CacheManager::shared().getQuoteModel(symbol);
          const QString name = model ? app_core::toSBC(quote::QuoteModelCValue::displayName(*model)) : QString();
          // Without a cached name yet the symbol alone.
          state().keyword = name.isEmpty() ? symbol : symbol + u' ' + name;
          if (callback) callback(symbol);
        }
        controller::PageJumpController::shared().clearPageEvent();
      });
}

std::function<void(std::optional<QString>)> SearchModel::addHistoryFn() {
  return [this](std::optional<QString> keyword) { addHistory(std::move(keyword)); };
}

std::function<void()> SearchModel::clearHistoryFn() {
  return [this] { clearHistory(); };
}

}  // namespace qorvi::module::search
