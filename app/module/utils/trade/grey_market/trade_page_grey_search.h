// The security field of the trade screens in their grey-market modes. It
// never asks a search service: it offers today's grey-market list that
// GreyMarketQuoteProvider already holds. Typing filters the list in a pop-up
// under the field (by symbol and names); a row click reports the row's symbol
// in lower case, leaving the field reports the first symbol containing the
// text in upper case. Read-only (modifying a grey-market order) it shows the
// security and nothing else.
#pragma once

#include "app/quote/models/quote_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace qorvi::overlay {
class OverlayEntry;
}

namespace qorvi::module::trade {

class GreySearchResultList;
class TradeRowItem;

class TradePageGreySearch final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    // The owner's symbol (02498.hk); may be empty.
    QString assetId;
    bool readOnly = false;
    std::function<void(const QString& symbol)> onSelected;
    // The field's place in the focus order (both callers pass 1).
    int focusOrder = 1;
  };

  static constexpr int kPopupWidth = 224;
  static constexpr int kPopupHeight = 314;
  static constexpr int kPopupOffset = 12;
  static constexpr int kRowHeight = 32;

  explicit TradePageGreySearch(Options options, QWidget* parent = nullptr);
  ~TradePageGreySearch() override;

  // The owner's symbol changed: the display line follows; the last confirmed
  // text does not.
  void setAssetId(const QString& assetId);
  [[nodiscard]] const QString& assetId() const { return _options.assetId; }
  // The form row holding the field.
  [[nodiscard]] TradeRowItem* row() const { return _row; }

  // None in read-only mode.
  [[nodiscard]] QLineEdit* field() const { return _field; }
  [[nodiscard]] const QString& lastConfirmed() const { return _confirmed; }
  [[nodiscard]] bool listOpen() const { return _listOpen; }
  [[nodiscard]] bool popupShown() const;
  [[nodiscard]] QWidget* popup() const;
  [[nodiscard]] QStringList resultSymbols() const;

  // Today's grey-market list as quotes, in list order, live quotes first.
  [[nodiscard]] static std::vector<quote::QuoteModel> greyQuoteList();
  // The name shown for a symbol: the cached quote's order name, else its name, half-width.
  [[nodiscard]] QString getStockName(const QString& symbol);

  // A row of the pop-up was clicked.
  void chooseRow(int index);
  // Closes the pop-up and takes the focus from the field.
  void handleUnSelectResult();

  [[nodiscard]] QSize sizeHint() const override { return {300, 44}; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void controllerListener();
  void focusGained();
  void focusLost();
  void setListOpen(bool open);
  void onSearchChange();
  void dismiss();
  void refreshDisplayLine();
  [[nodiscard]] QString rowName(const quote::QuoteModel& model);

  Options _options;
  QString _confirmed;
  TradeRowItem* _row = nullptr;
  QLineEdit* _field = nullptr;
  QWidget* _displayLine = nullptr;
  std::vector<quote::QuoteModel> _results;
  bool _listOpen = false;
  std::shared_ptr<overlay::OverlayEntry> _popup;
  QPointer<GreySearchResultList> _list;
  bool _watchingApp = false;

  friend class GreySearchResultList;
};

}  // namespace qorvi::module::trade
