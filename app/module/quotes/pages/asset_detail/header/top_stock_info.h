// The pinned header of the security detail page (70 px): code and name with
// the refresh button and the kind badges on the first row; price, arrow,
// change and change rate in the change colour on the second, with the
// trading status and quote time (or "未上市" for a grey-market security) at
// its right end.
//
// A listed security follows its cached quote (HTTP answers of any screen) and
// its pushes while the header's part of the screen may subscribe. A
// grey-market security follows the grey-market quote state and subscribes
// nothing. The refresh button, and every refresh of the window while the
// header is shown, runs the page's reload. Painted as one element apart from
// the button and the badges.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/quote/models/quote_model.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::ui {
class BatchAssetSubscribe;
class RefreshContainer;
class RefreshLoadingButton;
}  // namespace qorvi::ui

namespace qorvi::module::quotes {

class AssetTypes;

class TopStockInfo final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 70;
  // The page's reload; its answer is not used here.
  using OnRefresh = std::function<QCoro::Task<bool>()>;

  TopStockInfo(QString symbol, core::AssetTargetType stockType, OnRefresh onRefresh, bool isGrey = false,
               QWidget* parent = nullptr);
  ~TopStockInfo() override;

  // One text of the header as painted: its box and font.
  struct Item {
    QString text;
    QRectF rect;
    QFont font;
  };
  // The painted parts for the current size.
  struct Layout {
    Item title;  // code + " " + display name
    Item price;
    std::optional<Item> arrow;  // a glyph of the icon font
    Item change;
    Item rate;
    Item status;  // status + " " + short time, or "未上市"
    QColor changeColor;
    qreal scale = 1;  // of the price line, shrunk to fit
  };
  [[nodiscard]] Layout layout() const;
  // The second row (price line and status): all a push repaints while the
  // first row's title stays the same.
  [[nodiscard]] QRect priceRowRect() const;
  // The texts and colour of the second row, compared before a repaint.
  [[nodiscard]] QString priceRowKey() const;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] bool isGrey() const { return _isGrey; }
  [[nodiscard]] const quote::QuoteModelPtr& quoteModel() const { return _quoteModel; }
  // Texts of the second row's right end and of the first row, as painted.
  [[nodiscard]] QString titleText() const;
  [[nodiscard]] QString statusText() const;

  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _button; }
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  [[nodiscard]] AssetTypes* assetTypes() const { return _types; }
  // Rebuilds (repaints with the quote read again) so far.
  [[nodiscard]] int rebuilds() const { return _rebuilds; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void adoptGreyQuote();
  void applySubscribeFlag();
  void placeParts();
  QCoro::Task<void> refresh();

  QString _symbol;
  core::AssetTargetType _stockType;
  OnRefresh _onRefresh;
  bool _isGrey;
  quote::QuoteModelPtr _quoteModel;
  int _rebuilds = 0;
  QString _paintedTitle;
  // The price row's texts and colour as last painted or asked to be.
  QString _paintedRow;

  ui::RefreshContainer* _refresh = nullptr;
  ui::RefreshLoadingButton* _button = nullptr;
  ui::BatchAssetSubscribe* _subscribe = nullptr;
  AssetTypes* _types = nullptr;
  QPointer<QObject> _watchedFlag;
  streams::Subscription _changes;
};

}  // namespace qorvi::module::quotes
