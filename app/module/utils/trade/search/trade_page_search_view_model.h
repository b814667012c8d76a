// The trade panel's symbol field: what it stands for, the text typed, the
// search started 300 ms after the last change (on the injectable clock), the
// results and the keyboard-highlighted row. Leaving the field commits the
// text, completed into a symbol by fixed rules. Each search takes a
// generation and only the newest one's answer is applied, so a slow answer
// to an older keyword never replaces newer results.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/module/utils/trade/search/stock_item.h"
#include "clock/clock.h"
#include "clock/timer.h"
#include "json/json.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace qorvi::module::trade {

class TradePageSearchViewModel final : public state::ChangeNotifier {
  Q_OBJECT

public:
  static constexpr int kDebounceMs = 300;
  static constexpr int kRowHeight = 32;

  // The symbol, and whether it was picked from the list (false: the field
  // was left and its text committed).
  using OnSelect = std::function<void(const QString& symbol, bool picked)>;
  using Search = std::function<QCoro::Task<core::Result<Json, core::CError>>(Json body)>;
  using GreyCodes = std::function<QStringList()>;

  struct Options {
    QString initialSymbol;
    bool readOnly = false;
    bool autofocus = false;
    OnSelect onSelect;
    // Unset: the broker client, never cached, with its error toast.
    Search search;
    // Unset: today's grey-market list.
    GreyCodes greyCodes;
    clock::Clock* clock = nullptr;
  };

  explicit TradePageSearchViewModel(Options options, QObject* parent = nullptr);
  ~TradePageSearchViewModel() override;

  // Completion of a text left in the field: 5 digits + ".HK"; 6 digits by
  // the first ("6" ".SH", "4"/"8" ".NQ", "3" ".SZ"); letters and "-" upper
  // case + ".US"; anything else as typed.
  [[nodiscard]] static QString completeSymbol(const QString& text);
  // The suffix after the last "." is sh, sz, us or hk in any case.
  [[nodiscard]] static bool isTradeSupport(const std::optional<QString>& symbol);
  // The cached quote's order name, else `fallback`, else the quote's name;
  // without a symbol `fallback` or "--"; half-width.
  [[nodiscard]] static QString getStockName(QWidget* context, const QString& symbol, const QString& fallback);

  // The field's text changed (typing, or a write of this model's own).
  void setText(const QString& text);
  [[nodiscard]] const QString& text() const { return _text; }
  void controllerListener();
  void focusListener(bool hasFocus);
  [[nodiscard]] bool hasFocus() const { return _hasFocus; }
  void queryKeywords();

  void setAssetId(const QString& symbol);
  // The panel trades `symbol` now (its host or a load gave it): the field
  // stands for it and, while it is not being edited, shows it.
  void showSymbol(const QString& symbol);
  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] const QString& lastCommitted() const { return _lastCommitted; }
  [[nodiscard]] const QString& keyword() const { return _keyword; }
  [[nodiscard]] const std::vector<StockItem>& searchResultList() const { return _results; }
  void setSearchResultList(std::vector<StockItem> list);
  [[nodiscard]] bool searchLoading() const { return _loading; }
  void setSearchLoading(bool loading);
  [[nodiscard]] int selectIndex() const { return _selectIndex; }
  void setSelectIndex(int index);
  [[nodiscard]] bool showResults() const { return _showResults; }
  [[nodiscard]] bool readOnly() const { return _options.readOnly; }
  [[nodiscard]] bool autofocus() const { return _options.autofocus; }
  [[nodiscard]] int requestsStarted() const { return _requests; }
  [[nodiscard]] bool debouncePending() const { return _debounce.active(); }

  // Keys of the field: arrows, Enter, Delete, Tab. True when handled.
  bool handleKeyEvent(int key, bool autoRepeat = false);
  // Enter: the highlighted row is taken as a click takes it.
  void selectItem();
  void previousItem();
  void nextItem();
  // The list's scroll position, kept by the screen's list.
  [[nodiscard]] qreal scrollOffset() const { return _scrollOffset; }
  void setScrollOffset(qreal offset) { _scrollOffset = offset; }
  void setViewportHeight(qreal height) { _viewportHeight = height; }
  void dismiss();
  void handleUnSelectResult();
  void clearTextField();
  // A click on a result row: a tradable symbol is taken, else the toast.
  void clickItem(int index);

Q_SIGNALS:
  // The model wrote the field's text (focus gained, commit, clear).
  void textWritten(const QString& text);
  void showResultsChanged(bool show);
  void dismissRequested();
  void unfocusRequested();
  void focusRequested();

private:
  QCoro::Task<void> runSearch();
  void setShowResults(bool show);
  void writeText(const QString& text);

  Options _options;
  clock::Clock& _clock;
  QString _assetId;
  QString _lastCommitted;
  QString _keyword;
  QString _text;
  std::vector<StockItem> _results;
  bool _loading = false;
  int _selectIndex = 0;
  bool _showResults = false;
  bool _hasFocus = false;
  qreal _scrollOffset = 0;
  qreal _viewportHeight = 0;
  clock::Timer _debounce;
  quint64 _generation = 0;
  int _requests = 0;
};

}  // namespace qorvi::module::trade
