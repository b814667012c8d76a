// The live price header of one security: its name, last price, rise/fall
// arrow, change and change rate, in a vertical layout (name over the price
// line) or a horizontal one (name cut to what the price line leaves). Shown by
// the trade page, the order-book cards and the fast-trade window.
//
// Normal mode subscribes the security's pushes while the header is shown and
// its part of the screen is visible, and repaints once per frame however many
// pushes came. Grey-market mode follows the grey-market quote source and
// subscribes nothing. Either way a refresh of its group (while it is on
// screen) reloads the quote. A late answer for a symbol the header no longer
// shows is dropped. Painted as one element; it has no input.
#pragma once

#include "app/quote/models/quote_model.h"
#include "app/widgets/utils/next_frame_call.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace qorvi::ui {
class BatchAssetSubscribe;
class RefreshContainer;
}  // namespace qorvi::ui

namespace qorvi::module::quotes {

class StockRealTimeInfo final : public QWidget {
  Q_OBJECT

public:
  // The real-time quote of one symbol; the quote service's by default.
  using QuoteFetcher = std::function<QCoro::Task<std::vector<quote::QuoteModelPtr>>(QString symbol)>;

  struct Params {
    QString symbol;
    bool isVertical = true;
    bool isGreyMarket = false;
    std::optional<QString> refreshGroup;
    QuoteFetcher fetchQuote;  // none: the quote service (tests and benches give their own)
  };

  // What the header shows, placed for one width: each text with its box and
  // font; the arrow is a glyph of the icon font.
  struct Item {
    QString text;
    QRectF rect;
    QFont font;
  };
  struct Layout {
    std::optional<Item> name;  // none when there is no room at all
    Item price;
    std::optional<Item> arrow;
    Item change;
    Item rate;
    QColor color;  // of the whole price line
    QSizeF size;
  };

  explicit StockRealTimeInfo(Params params, QWidget* parent = nullptr);
  ~StockRealTimeInfo() override;

  [[nodiscard]] const Params& params() const { return _params; }
  // Built again for another symbol (compared exactly): the quote is reloaded.
  void setSymbol(const QString& symbol);

  // Reloads the quote of the symbol and repaints; an answer for a symbol the
  // header no longer shows is dropped.
  QCoro::Task<void> updateStockInfo();

  // The width of `text` on one line in `font`.
  [[nodiscard]] static qreal calculateWidth(const QString& text, const QFont& font);
  // The push commands for the kind of the quote on show.
  [[nodiscard]] std::vector<quote::MessageReqCmd> _commands() const;

  [[nodiscard]] const quote::QuoteModelPtr& quoteOnShow() const { return _quote; }
  [[nodiscard]] Layout layoutFor(qreal width) const;
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  // A push of the symbol arrived (what the subscription calls).
  void onQuotePushed() { markDirty(); }

protected:
  bool event(QEvent* event) override;

private:
  void applySubscription();
  void followGreyMarket();
  void adoptGreyQuote();
  QCoro::Task<void> refreshGreyQuote();
  QCoro::Task<void> onRefresh();
  // Repaint (and re-measure) on the next frame.
  void markDirty();
  void onFrame();
  void paint(QPainter& painter, qreal width) const;

  Params _params;
  quote::QuoteModelPtr _quote;
  ui::BatchAssetSubscribe* _subscribe = nullptr;
  ui::RefreshContainer* _refresh = nullptr;
  QPointer<QObject> _watchedFlag;
  streams::Subscription _changes;  // ends with the header
  ui::NextFrameCall _nextFrame{*this, [this] { onFrame(); }};
  bool _dirty = false;
  class Face;
  Face* _face = nullptr;
  friend class Face;
};

}  // namespace qorvi::module::quotes
