// The K-line card's price header: the last price, the rise/fall arrow, the
// change and the change rate in the quote's rise/fall colour, in one row
// scaled down to fit, and the watchlist star at the right end (filled while
// the watchlist holds the card's symbol; a click adds or removes it).
//
// It follows its symbol's pushes while the card is visible, with the
// commands of its kind, and repaints at most once per frame of the window's
// frame clock however many pushes came. The star follows the watchlist and
// always acts on the card's current symbol. Painted as one element; another
// security re-targets it in place.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/quote/models/quote_model.h"
#include "app/widgets/utils/next_frame_call.h"
#include "streams/subscription.h"

#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <memory>
#include <optional>

namespace qorvi::ui {
class BatchAssetSubscribe;
}

namespace qorvi::module::custom {

class KLineCCViewModel;

class StockCCViewHeaderWidget final : public QWidget {
  Q_OBJECT

public:
  StockCCViewHeaderWidget(QString symbol, core::AssetTargetType targetType, KLineCCViewModel& viewModel,
                          QWidget* parent = nullptr);
  ~StockCCViewHeaderWidget() override;

  // One painted text.
  struct Item {
    QString text;
    QRectF rect;  // unscaled, from the row's left edge
    QFont font;
  };
  // The row placed for one width: the texts at their natural size, the
  // factor that fits them, and the star's box in widget coordinates.
  struct Layout {
    Item price;
    std::optional<Item> arrow;
    Item change;
    Item rate;
    QColor color;
    QPointF origin;
    qreal scale = 1;
    qreal rowHeight = 0;
    QRectF star;
    bool followed = false;
  };

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] core::AssetTargetType targetType() const { return _targetType; }
  // Shows another security (or the same one as another kind); its
  // subscription is changed in place.
  void setSecurity(QString symbol, core::AssetTargetType targetType);
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  [[nodiscard]] Layout layoutFor(qreal width) const;
  [[nodiscard]] QRectF starRect() const { return layoutFor(width()).star; }
  [[nodiscard]] QString starPath() const;
  [[nodiscard]] int paints() const { return _paints; }

  // A push of the symbol arrived: repaint on the next frame.
  void markDirty();

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

private:
  void onFrame();

  QString _symbol;
  core::AssetTargetType _targetType;
  QPointer<KLineCCViewModel> _viewModel;
  quote::QuoteModelPtr _quote;
  ui::BatchAssetSubscribe* _subscribe = nullptr;
  QPointer<QObject> _watchedFlag;
  ui::NextFrameCall _nextFrame{*this, [this] { onFrame(); }};
  streams::Subscription _cacheChanges;
  bool _dirty = false;
  int _paints = 0;
};

}  // namespace qorvi::module::custom
