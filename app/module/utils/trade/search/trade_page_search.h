// The symbol field of the order entry, in its form row: editable, a text
// field that shows the security (code, market badge, name) while it is not
// being edited, and under it a floating list of the search's results painted
// in the window's overlay (255 wide, rows 32 high, loading and empty
// states); read-only (a modification), the security line alone. The keys go
// to the view model; a click on a tradable row picks it.
#pragma once

#include "app/module/utils/trade/search/trade_page_search_view_model.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLineEdit;

namespace qorvi::overlay {
class OverlayEntry;
}

namespace qorvi::module::trade {

class TradePageSearchController;
class TradeRowItem;
class TradeSearchResultList;

class TradePageSearch final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kListWidth = 255;

  TradePageSearch(TradePageSearchViewModel* viewModel, int listHeight, int focusOrder,
                  TradePageSearchController* controller, QWidget* parent = nullptr);
  ~TradePageSearch() override;

  [[nodiscard]] TradePageSearchViewModel* viewModel() const { return _vm; }
  [[nodiscard]] QLineEdit* field() const { return _field; }
  [[nodiscard]] TradeRowItem* row() const { return _row; }
  // The floating list while it is shown.
  [[nodiscard]] QWidget* list() const;
  [[nodiscard]] bool listShown() const;
  [[nodiscard]] int listHeight() const { return _listHeight; }
  void clearTextField();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void showList();
  void hideList();
  void refresh();

  TradePageSearchViewModel* _vm;
  int _listHeight;
  TradePageSearchController* _controller;
  TradeRowItem* _row = nullptr;
  QLineEdit* _field = nullptr;
  QWidget* _display = nullptr;
  std::shared_ptr<overlay::OverlayEntry> _entry;
  QPointer<TradeSearchResultList> _list;
  bool _writing = false;
};

}  // namespace qorvi::module::trade
