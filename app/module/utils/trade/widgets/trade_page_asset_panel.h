// The input block of an order form: the price input with its market-price
// and step buttons, the quantity input with its lot steppers, the
// quick-quantity row, the US trading-session row, the estimated amount, the
// validity line and the notes (purchasing power, position to sell, Stock
// Connect warning, dual-counter line, 24-spread warning).
//
// The panel owns no order data. Its owner keeps the price and quantity texts,
// gives the panel everything it shows (setInputs on every change) and
// receives every proposed price and quantity through onPriceChange and
// onAmountChange. Steps are added in exact decimals, so 10.02 + 0.02 is
// proposed as 10.04; quantities move in whole shares.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/module/utils/tables/fund_trade_order_list/order_type.h"
#include "app/providers/trade_models/trade_assets.h"

#include <QPointer>
#include <QWidget>
#include <QCoro/QCoroTask>
#include <functional>
#include <limits>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace qorvi::hot_keys {
class SingleHotKeyWidget;
}

namespace qorvi::module::trade {

class OrderEntrySource;
class TradeNumberField;
class TradeRowItem;
class StepButton;

enum class PriceChangeType { increase, decrease };
enum class AmountChangeType { up, down };

class TradePageAssetPanel final : public QWidget {
  Q_OBJECT

public:
  static constexpr double kMaxValue = 99999999;

  inline static const QString kFillMarketPriceKey = QStringLiteral("tradeFillMarketPrice");
  inline static const QString kPriceSubtractKey = QStringLiteral("tradePriceInputSubtract");
  inline static const QString kPriceAddKey = QStringLiteral("tradePriceInputAdd");
  inline static const QString kVolumeSubtractKey = QStringLiteral("tradeVolumeInputSubtract");
  inline static const QString kVolumeAddKey = QStringLiteral("tradeVolumeInputAdd");
  inline static const QString kTradingSessionIntroPath = QStringLiteral("/main2/trading_session_intro");

  struct Inputs {
    double moneyAmount = 0;
    QString submitDesc;
    std::function<void(double)> onPriceChange;
    std::function<void(double)> onAmountChange;
    // The owner's texts; the quantity with group separators.
    QString priceText;
    QString amountText;
    // The user's edits of the two texts.
    std::function<void(const QString&)> onPriceTextChanged;
    std::function<void(const QString&)> onAmountTextChanged;
    std::optional<providers::TradeMainAssets> mainAssets;
    QString assetId;
    // Not a number while unknown.
    double lotSize = std::numeric_limits<double>::quiet_NaN();
    double upPriceStep = 0.01;
    double downPriceStep = 0.01;
    double positionNum = 0;
    bool isHK = false;
    bool isBStock = false;
    int priceFloat = 3;
    // Of the order being modified; none when not modifying.
    std::optional<double> filledQty;
    bool isShowTradeTip = false;
    core::TradePageMode tradePageMode = core::TradePageMode::normal;
    tables::OrderType orderType = tables::OrderType::ELO;
    std::optional<core::DualCounterAssetInfo> dualCounterAssetInfo;
    bool hotKeyEnable = false;
    qreal priceFocusOrder = 1;
    qreal amountFocusOrder = 2;
    // Spread-table category; none: the table "ALL".
    std::optional<QString> category;
  };

  // `source` is the order-entry view model around the panel; it outlives it.
  TradePageAssetPanel(Inputs inputs, OrderEntrySource* source, QWidget* parent = nullptr);
  ~TradePageAssetPanel() override;

  // The owner's rebuild with new inputs. The 24-spread limits are computed
  // again only when the symbol or a step changed.
  void setInputs(Inputs inputs);
  [[nodiscard]] const Inputs& inputs() const { return _inputs; }

  [[nodiscard]] double getPriceStep(PriceChangeType type) const;
  void handlePriceChange(PriceChangeType type);
  void handleAmountChange(AmountChangeType type);
  void toMarketPrice();
  [[nodiscard]] static QString getDualCounterInfo(const std::optional<core::DualCounterAssetInfo>& info,
                                                  const QWidget* context = nullptr);
  // The trading currency of `symbol`: the snapshot's when it has one, else by market.
  [[nodiscard]] static QString getPriceCurrent(const QString& symbol, bool isBStock);

  // Derived from the texts: 0 when they do not parse.
  [[nodiscard]] double currentPrice() const;
  [[nodiscard]] qint64 currentQuantity() const;
  [[nodiscard]] bool isPriceRowShown() const;
  [[nodiscard]] bool isShowPriceOver24() const;
  [[nodiscard]] double upperLimit() const { return _upperLimit; }
  [[nodiscard]] double lowerLimit() const { return _lowerLimit; }
  [[nodiscard]] const QString& limitAssetId() const { return _limitAssetId; }

  [[nodiscard]] TradeNumberField* priceField() const { return _priceField; }
  [[nodiscard]] TradeNumberField* amountField() const { return _amountField; }
  [[nodiscard]] StepButton* marketPriceButton() const { return _marketButton; }
  [[nodiscard]] StepButton* priceMinusButton() const { return _priceMinus; }
  [[nodiscard]] StepButton* pricePlusButton() const { return _pricePlus; }
  [[nodiscard]] StepButton* amountMinusButton() const { return _amountMinus; }
  [[nodiscard]] StepButton* amountPlusButton() const { return _amountPlus; }
  [[nodiscard]] TradeRowItem* priceRow() const { return _priceRow; }
  [[nodiscard]] TradeRowItem* amountRow() const { return _amountRow; }
  [[nodiscard]] TradeRowItem* sessionRow() const { return _sessionRow; }
  [[nodiscard]] TradeRowItem* moneyRow() const { return _moneyRow; }
  [[nodiscard]] QLabel* priceOver24Label() const { return _over24Label; }
  [[nodiscard]] QLabel* quantityNoteLabel() const { return _quantityNote; }
  [[nodiscard]] QLabel* moneyLabel() const { return _moneyLabel; }
  [[nodiscard]] QLabel* submitDescLabel() const { return _submitDescLabel; }
  [[nodiscard]] QLabel* bStockLink() const { return _bStockLink; }
  [[nodiscard]] QLabel* notCnyLabel() const { return _notCnyLabel; }
  [[nodiscard]] QLabel* dualCounterLabel() const { return _dualLabel; }
  [[nodiscard]] QWidget* quickAmountRow() const { return _quickRow; }
  [[nodiscard]] QWidget* assetDescRow() const { return _descRow; }
  // Whether the hot keys of the quantity buttons are listening.
  [[nodiscard]] bool amountHotKeysActive() const;
  [[nodiscard]] bool priceHotKeysActive() const;

Q_SIGNALS:
  // The 24-spread limits or their symbol changed.
  void limitsChanged();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QCoro::Task<void> calc24Limit();
  void buildRows();
  void applyInputs(const Inputs* previous);
  // The US trading-session row: present exactly while the security is a US one.
  void syncSessionRow(const Inputs* previous);
  void applyStyle();
  void applyTexts();
  void refreshButtons();
  void refreshNotes();
  // `modelReplaced`: the source's view model is a new one, whatever the key says.
  void rebuildQuickRow(bool modelReplaced = false);
  void rebuildDescRow();
  void onSide(core::TradeBuySellDirection side);
  void focusPrice();
  [[nodiscard]] QWidget* stepWithHotKey(StepButton* button, const QString& hotKey,
                                        hot_keys::SingleHotKeyWidget** wrapper);
  [[nodiscard]] bool isGreyMode() const;

  Inputs _inputs;
  QPointer<OrderEntrySource> _source;
  std::optional<core::TradeBuySellDirection> _side;

  double _upperLimit = std::numeric_limits<double>::quiet_NaN();
  double _lowerLimit = std::numeric_limits<double>::quiet_NaN();
  QString _limitAssetId;

  QVBoxLayout* _layout = nullptr;
  TradeRowItem* _priceRow = nullptr;
  TradeRowItem* _amountRow = nullptr;
  TradeRowItem* _sessionRow = nullptr;
  TradeRowItem* _moneyRow = nullptr;
  TradeNumberField* _priceField = nullptr;
  TradeNumberField* _amountField = nullptr;
  StepButton* _marketButton = nullptr;
  StepButton* _priceMinus = nullptr;
  StepButton* _pricePlus = nullptr;
  StepButton* _amountMinus = nullptr;
  StepButton* _amountPlus = nullptr;
  hot_keys::SingleHotKeyWidget* _marketKey = nullptr;
  hot_keys::SingleHotKeyWidget* _priceMinusKey = nullptr;
  hot_keys::SingleHotKeyWidget* _pricePlusKey = nullptr;
  hot_keys::SingleHotKeyWidget* _amountMinusKey = nullptr;
  hot_keys::SingleHotKeyWidget* _amountPlusKey = nullptr;
  QLabel* _over24Label = nullptr;
  QLabel* _quantityNote = nullptr;
  QWidget* _quickHost = nullptr;
  QWidget* _quickRow = nullptr;
  QLabel* _moneyLabel = nullptr;
  QLabel* _submitDescLabel = nullptr;
  QWidget* _validity = nullptr;
  QLabel* _validityLabel = nullptr;
  QLabel* _bStockLink = nullptr;
  QWidget* _notesHost = nullptr;
  QWidget* _descRow = nullptr;
  QLabel* _notCnyLabel = nullptr;
  QLabel* _dualLabel = nullptr;
  // What the quick row was built for; rebuilt when it differs.
  struct QuickKey {
    std::optional<core::TradeBuySellDirection> side;
    double price = 0;
    double lot = 0;
    bool hotKeys = false;
    bool operator==(const QuickKey&) const = default;
  };
  std::optional<QuickKey> _quickKey;
};

// A 26 x 26 step button: the glyph at 15 px, in its colour while enabled and
// in the disabled colour (not tappable) otherwise. Never takes the focus, so
// Tab passes it by.
class StepButton final : public QWidget {
  Q_OBJECT

public:
  StepButton(char32_t glyph, std::function<void()> onPressed, QWidget* parent = nullptr);

  [[nodiscard]] char32_t glyph() const { return _glyph; }
  [[nodiscard]] bool isActive() const { return _active; }
  void setActive(bool active);
  // Runs the action as the hot key does: even while disabled.
  void trigger() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  char32_t _glyph;
  std::function<void()> _onPressed;
  bool _active = true;
};

}  // namespace qorvi::module::trade
