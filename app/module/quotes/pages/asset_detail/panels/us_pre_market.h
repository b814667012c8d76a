// The pre-market or after-hours quote of a US stock on its detail page: a
// 36-high header with the session, last price, change and change rate, the
// session's New York time and a fold arrow; a click unfolds (and folds again)
// the session's high, low, turnover and volume in a two-column grid, with a
// 125 ms cross-fade. The figures are read from the cached quote at each
// rebuild: the pre-market snapshot while the market is in pre-market
// trading, the after-hours one after hours and while closed. When the
// market's state moves to another session the block fetches that session's
// quote; when no session applies any more (the regular session began) it
// hides and tells its page, which places its panels anew.
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/quote/data/quote_enums.h"
#include "app/quote/models/quote_model.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace qorvi::ui {
class BatchAssetSubscribe;
}

namespace qorvi::module::quotes {

class USPreMarket final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  // One cell of the grid: the label left, the value right.
  struct Item {
    QString label;
    QString value;
    // None: the primary text colour.
    std::optional<QColor> valueColor;

    // A label of exactly two characters gets an ideographic space between them.
    [[nodiscard]] static QString insertDBCSpaceWhenNeeded(const QString& label);
    friend bool operator==(const Item&, const Item&) = default;
  };

  struct Header {
    QString session;  // "盘前", "盘后" or ""
    // Last price, change and change rate joined by two spaces.
    QString figures;
    QColor figuresColor;
    // "HH:mm MM/dd 美东"
    QString time;
  };

  USPreMarket(quote::QuoteModelPtr quoteModel, std::optional<base::LoadableKey> key = std::nullopt,
              QWidget* parent = nullptr);
  ~USPreMarket() override;

  [[nodiscard]] const QString& symbol() const { return _quoteModel->symbol; }
  [[nodiscard]] bool collapsed() const { return _collapsed; }
  // 0 folded, 1 unfolded; in between while the cross-fade runs.
  [[nodiscard]] double unfold() const { return _unfold; }

  // The session asked for: pre-market, after hours, or none.
  [[nodiscard]] static std::optional<quote::USTradePhaseType> sessionOf(const quote::QuoteModel& model);
  // The snapshot shown: the session's, else the regular one (may be null).
  [[nodiscard]] static std::shared_ptr<quote::SnapshotModel> currentSnapshot(const quote::QuoteModel& model);
  [[nodiscard]] static Header headerFor(const quote::QuoteModel& model, const QWidget* context);
  // Highest, turnover, lowest, volume: the grid's order, row by row.
  [[nodiscard]] static std::vector<Item> itemsFor(const quote::QuoteModel& model, const QWidget* context);

  [[nodiscard]] const Header& header() const { return _header; }
  [[nodiscard]] const std::vector<Item>& items() const { return _items; }
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _blockSubscribe; }
  [[nodiscard]] ui::BatchAssetSubscribe* bodySubscription() const { return _bodySubscribe; }
  [[nodiscard]] int rebuilds() const { return _rebuilds; }

  // Fetches the session's quote: true and a rebuild when it answered something.
  QCoro::Task<bool> loadData() override;
  // The click: folds or unfolds.
  void toggle();
  void rebuild();

  [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
  // The market's state moved to another session, or out of the extended ones.
  void sessionChanged();

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void applySubscribeFlag();

  quote::QuoteModelPtr _quoteModel;
  std::optional<base::LoadableKey> _key;
  bool _collapsed = true;
  double _unfold = 0;
  QVariantAnimation* _fade = nullptr;
  Header _header;
  std::vector<Item> _items;
  ui::BatchAssetSubscribe* _blockSubscribe = nullptr;
  ui::BatchAssetSubscribe* _bodySubscribe = nullptr;
  QPointer<QObject> _watchedFlag;
  QPointer<QObject> _bodyWatchedFlag;
  int _rebuilds = 0;
  std::optional<quote::USTradePhaseType> _session;
  bool _hiddenOutOfSession = false;
};

}  // namespace qorvi::module::quotes
