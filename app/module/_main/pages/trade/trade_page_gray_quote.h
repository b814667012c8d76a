// The trade page's grey-market pieces: the one-line grey-market quote of the
// security (in place of the K-line chart) and the grey-market order book (the
// first tab). Every figure comes from the grey-market quote state; the line
// holds a live subscription of its stock while it is shown, and the book asks
// for a fetch of its stock once per symbol. A click on a book level with a
// price hands that price to the page; the service prices only level 1.
#pragma once

#include "app/quote/models/quote_model.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::quote {
class GreyMarketQuote;
class GreyMarketQuoteProvider;
class QuoteSubscription;
}  // namespace qorvi::quote

namespace qorvi::ui {
class EmptyData;
}

namespace qorvi::module::handicap::grey {
class Handicap;
}

namespace qorvi::module::main2::trade {

// The painted line: badge, name, price, change, change rate, arrow.
class TradePageGrayQuoteCont final : public QWidget {
  Q_OBJECT

public:
  // `provider`: the engine's when null.
  TradePageGrayQuoteCont(QString assetId, quote::QuoteModel quoteModel, QWidget* parent = nullptr,
                         quote::GreyMarketQuoteProvider* provider = nullptr);
  ~TradePageGrayQuoteCont() override;

  // Another symbol moves the subscription (and fetches again); the same
  // symbol only repaints with the new quote.
  void setInputs(QString assetId, quote::QuoteModel quoteModel);

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] const quote::QuoteModel& quoteModel() const { return _quoteModel; }
  [[nodiscard]] bool subscribed() const { return _subscription != nullptr; }
  // Name, price, change and change rate as painted.
  [[nodiscard]] QStringList texts() const;
  [[nodiscard]] bool showsArrow() const;
  // 14 below fifteen characters, else 12.
  [[nodiscard]] static int nameSize(const QString& name);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void setUp();
  void tearDown();

  QString _assetId;
  quote::QuoteModel _quoteModel;
  quote::GreyMarketQuoteProvider& _provider;
  std::shared_ptr<quote::QuoteSubscription> _subscription;
};

// Selects the quote of its symbol from the grey-market state and hands it to
// the line; nothing at all for an empty symbol.
class TradePageGrayQuote final : public QWidget {
  Q_OBJECT

public:
  explicit TradePageGrayQuote(QString assetId, QWidget* parent = nullptr,
                              quote::GreyMarketQuoteProvider* provider = nullptr);
  ~TradePageGrayQuote() override;

  void setAssetId(QString assetId);
  [[nodiscard]] const QString& assetId() const { return _assetId; }
  // Null for an empty symbol.
  [[nodiscard]] TradePageGrayQuoteCont* content() const { return _cont; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void onStates();

  QString _assetId;
  quote::GreyMarketQuoteProvider& _provider;
  std::unique_ptr<quote::GreyMarketQuote> _shown;
  TradePageGrayQuoteCont* _cont = nullptr;
};

// The grey-market book of the first tab, or "暂无盘口数据" without a symbol.
class TradePageGreyHandicap final : public QWidget {
  Q_OBJECT

public:
  using PriceTap = std::function<void(double price)>;

  TradePageGreyHandicap(QString symbolId, PriceTap onPriceTap, QWidget* parent = nullptr,
                        quote::GreyMarketQuoteProvider* provider = nullptr);
  ~TradePageGreyHandicap() override;

  void setSymbolId(QString symbolId);
  [[nodiscard]] const QString& symbolId() const { return _symbolId; }
  [[nodiscard]] handicap::grey::Handicap* book() const { return _book; }
  [[nodiscard]] ui::EmptyData* empty() const { return _empty; }
  // Fetches asked for so far (one per symbol).
  [[nodiscard]] int fetches() const { return _fetches; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void onStates();
  void fetch();

  QString _symbolId;
  PriceTap _onPriceTap;
  quote::GreyMarketQuoteProvider& _provider;
  std::unique_ptr<quote::GreyMarketQuote> _shown;
  handicap::grey::Handicap* _book = nullptr;
  ui::EmptyData* _empty = nullptr;
  int _fetches = 0;
};

}  // namespace qorvi::module::main2::trade
