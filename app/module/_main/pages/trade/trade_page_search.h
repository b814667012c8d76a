// The routed trade page's code row: a labelled input for a code, pinyin or
// name, searched 300 ms after the last change at the broker's market search,
// and the content of a result dropdown that the page places (searching,
// results, nothing found, or the account's positions while nothing is
// searched). A tradable result picked in it goes to `onSelected`; leaving
// the field only completes the shown code. An answer counts only while its
// keyword is still the one typed, so a slow answer to "007" never replaces
// the results of "00700". Read-only (a modification): the code as text.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/module/utils/trade/search/stock_item.h"
#include "app/providers/trade_models/trade_items.h"
#include "clock/clock.h"
#include "clock/timer.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;

namespace qorvi::overlay {
class OverlayEntry;
}

namespace qorvi::module::trade {
class TradeRowItem;
}

namespace qorvi::module::main2::trade {

class TradePageSearch final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kDebounceMs = 300;
  static constexpr int kPositionItems = 6;

  using Search = std::function<QCoro::Task<core::Result<Json, core::CError>>(Json body)>;

  struct Inputs {
    QString assetId;
    bool readOnly = false;
    std::function<void(const QString& symbol)> onSelected;
    // Each new dropdown content, taken over by the callee.
    std::function<void(QWidget* content)> onDropdownChanged;
    // The first of them are offered while nothing is searched.
    std::vector<providers::TradePosition> positionList;
    // Unset: the broker client (its error toast on a failure).
    Search search;
    // Unset: today's grey-market codes.
    std::function<QStringList()> greyCodes;
    clock::Clock* clock = nullptr;
  };

  enum class DropdownCase { searching, results, nothing, positions };

  explicit TradePageSearch(Inputs inputs, QWidget* parent = nullptr);
  ~TradePageSearch() override;

  // {"keyword", "type": ["assetInfo"], "filter": [{"trdStatus": "1"}]}.
  [[nodiscard]] static Json searchBody(const QString& keyword);
  // The completion of a code left in the field (5 digits ".HK", 6 digits by
  // their first, letters and "-" ".US", else as typed).
  [[nodiscard]] static QString normalise(const QString& text);

  // New inputs from the page.
  void setAssetId(const QString& assetId);
  void setPositionList(const std::vector<providers::TradePosition>& positions);

  // The page's focus node; null when read-only.
  [[nodiscard]] QLineEdit* field() const { return _field; }
  [[nodiscard]] QLabel* codeLabel() const { return _code; }
  [[nodiscard]] module::trade::TradeRowItem* row() const { return _row; }
  [[nodiscard]] bool hasSearchFocus() const;
  [[nodiscard]] const QString& originStockId() const { return _originStockId; }
  [[nodiscard]] const QString& keyword() const { return _keyword; }
  [[nodiscard]] bool isSearching() const { return _isSearching; }
  [[nodiscard]] const std::vector<module::trade::StockItem>& searchResults() const { return _searchResults; }
  [[nodiscard]] const std::vector<module::trade::StockItem>& positionItems() const { return _positionItems; }
  [[nodiscard]] int requestsSent() const { return _requests; }
  [[nodiscard]] DropdownCase dropdownCase() const;

  // Restarts the debounced search for `keyword` (also Enter in the field).
  void queryKeywords();
  // The dropdown content for the current state (a new widget, no parent).
  [[nodiscard]] QWidget* dropdownBuilder();
  // A tap on a row of the dropdown.
  void tapItem(const module::trade::StockItem& item);

Q_SIGNALS:
  void searchFocusChanged(bool hasFocus);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void controllerListener(const QString& text);
  void focusListener(bool hasFocus);
  void writeText(const QString& text);
  void sendDropdown();
  QCoro::Task<void> runSearch();

  Inputs _inputs;
  clock::Clock& _clock;
  QString _assetId;
  QString _originStockId;
  QString _keyword;
  bool _isSearching = false;
  std::vector<module::trade::StockItem> _searchResults;
  std::vector<module::trade::StockItem> _positionItems;
  clock::Timer _debounceTimer;
  quint64 _sequence = 0;
  int _requests = 0;
  bool _writing = false;
  module::trade::TradeRowItem* _row = nullptr;
  QLineEdit* _field = nullptr;
  QLabel* _code = nullptr;
};

// Where the trade page shows the search's dropdown: a card under the code
// row in the window's overlay while the field has the focus; a new content
// replaces the old one.
class TradePageSearchDropdownHost final : public QObject {
  Q_OBJECT

public:
  explicit TradePageSearchDropdownHost(TradePageSearch* search);
  ~TradePageSearchDropdownHost() override;

  void show(QWidget* content);
  void hide();
  [[nodiscard]] bool shown() const;
  [[nodiscard]] QWidget* content() const { return _content; }

private:
  QPointer<TradePageSearch> _search;
  std::shared_ptr<overlay::OverlayEntry> _entry;
  QPointer<QWidget> _content;
};

}  // namespace qorvi::module::main2::trade
