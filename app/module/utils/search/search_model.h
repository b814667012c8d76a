// The state and logic of one security search box: the keyword, the debounced
// request to the broker, the rows of the result list, the history, the
// box's keys and what opening a hit does. Every search box of the terminal
// owns one (the title bar's with global search on, the cards', the warrant
// centre's, the tab layout's page).
//
//   SearchModel model;                  // listens to type-to-search at once
//   model.initSetState(screen);         // the owner's guarded setState
//   model.isGlobalSearch = true;        // before initModelState
//   model.setClassify(true);
//   model.attachField(lineEdit);        // the owner's text field
//   model.initModelState(SearchTypes::stock);
//
// Timers, listeners and awaited requests end with the model: nothing runs
// on a destroyed model.
#pragma once

#include "app/core/base/model.h"
#include "app/core/enums/asset_target_type.h"
#include "app/module/utils/search/search_history_shared.h"
#include "app/module/utils/search/search_result.h"
#include "app/module/utils/search/search_result_controller.h"
#include "app/widgets/focus/key_event_result.h"
#include "clock/timer.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace qorvi::module {
struct GlobalSearchKey;
}

namespace qorvi::module::search {

// The text of a search box, shared by the model and the owner's field.
class SearchTextController final : public QObject {
  Q_OBJECT

public:
  [[nodiscard]] const QString& text() const { return _text; }
  void setText(const QString& text);
  // Puts `text` at the caret (after the last insertion by default).
  void insertAtCaret(const QString& text);
  [[nodiscard]] int caret() const { return _caret; }
  void setCaret(int caret) { _caret = std::clamp(caret, 0, static_cast<int>(_text.size())); }
  void clear() { setText(QString()); }
  // Selects the whole text in the bound field.
  void selectAll() { Q_EMIT selectAllRequested(); }

Q_SIGNALS:
  void textChanged(const QString& text);
  void selectAllRequested();

private:
  QString _text;
  int _caret = 0;
};

struct SearchStates final : base::ModelState {
  base::State<QString> keyword = state(QString());
  base::State<bool> isSearching = state(false);
  base::State<bool> showContent = state(false);
  base::State<SearchTypes> searchType = state(SearchTypes::stock);
  base::State<std::optional<SearchResult>> searchResult = state<std::optional<SearchResult>>();
  base::State<SearchAssetType> currentTab = state(SearchAssetType::all);
  base::State<SearchHistory> history = state(SearchHistory());
};

class SearchModel final : public base::Model<SearchStates> {
public:
  static constexpr int kDebounceMs = 300;
  static constexpr int kRefocusMs = 500;
  static constexpr int kRowsPerSection = 8;

  SearchModel();
  ~SearchModel() override;

  // Fields set by the owner.
  bool isGlobalSearch = false;
  bool textChangedByProgram = false;
  SearchAssetType searchAssetType = SearchAssetType::assetInfo;

  [[nodiscard]] SearchTextController& textController() { return _text; }
  [[nodiscard]] SearchResultController& resultController() { return _resultController; }
  [[nodiscard]] const QList<SearchResultItemPtr>& compositeList() const { return _composite; }
  [[nodiscard]] const QList<AssetInfoItem>& stockList() const { return _stocks; }
  [[nodiscard]] const QList<AssetInfoItem>& fundList() const { return _funds; }

  // The owner's field: kept in step with the text controller, marked as a
  // typed input and left out of Tab traversal. Null detaches.
  void attachField(QLineEdit* field);
  [[nodiscard]] QLineEdit* field() const { return _field; }
  [[nodiscard]] bool inputHasFocus() const;
  void requestInputFocus();

  // Loads the history of the scope, then starts searching on typing.
  QCoro::Task<void> initModelState(std::optional<SearchTypes> scope);
  void setClassify(bool classify);
  void changeSearchText(const QString& text);
  void clearSearch();
  void dismissSearchContent();
  void updateKeywords(bool isRefresh = false, std::optional<SearchAssetType> type = std::nullopt);
  QCoro::Task<std::optional<SearchResult>> searchStocks(QString keyword, std::optional<QString> targetAssetFlag);
  QCoro::Task<void> changeTab(SearchAssetType type);
  ui::KeyEventResult handleKeyEvent(const QKeyEvent& event);
  // A type-to-search key: replaces the text while the field is unfocused,
  // else goes in at the caret (it was taken before the focus arrived).
  void handleGlobalKeyEvent(const GlobalSearchKey& key);
  void handleItemTap(QWidget* context, const AssetInfoItem& item, bool inGreyList);
  void handleCompanyTap(const QString& name);
  [[nodiscard]] static core::AssetTargetType getItemTargetType(const AssetInfoItem& item);
  void addHistory(std::optional<QString> customKeywords = std::nullopt);
  void clearHistory();
  void addWarrantJumpListener(std::function<void(const QString& symbol)> callback);

  // The history and the hot-stock views take these.
  [[nodiscard]] std::function<void(std::optional<QString>)> addHistoryFn();
  [[nodiscard]] std::function<void()> clearHistoryFn();

  // Requests started (tests and the bench count them).
  [[nodiscard]] int requestsSent() const { return _requests; }
  // Called once a request's answer was applied (the bench times it).
  std::function<void()> onAnswerApplied;

private:
  QCoro::Task<void> searchJob(QString text, QString previous, std::optional<SearchAssetType> type);
  void adapterSearchResult();
  void reloadHistory();
  [[nodiscard]] bool isWarrant() const { return state().searchType.value() == SearchTypes::warrant; }

  QObject _context;  // owns connections; its life is the model's
  SearchTextController _text;
  SearchResultController _resultController;
  QPointer<QLineEdit> _field;
  QList<SearchResultItemPtr> _composite;
  QList<AssetInfoItem> _stocks;
  QList<AssetInfoItem> _funds;
  clock::Timer _searchTimer;
  clock::Timer _refocusTimer;
  streams::Subscription _keys;
  streams::Subscription _warrantEvents;
  bool _listening = false;
  bool _syncing = false;
  int _requests = 0;
};

}  // namespace qorvi::module::search
