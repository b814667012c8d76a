// The asset distribution of the current trading account: an optional
// section title, the kind / currency switch, the ring with the equivalent
// total (and its currency switch) in its middle — or the unlock button while
// the account is not signed in — and a two-column legend under it. The
// owner passes the account's ratio list and main assets on every rebuild;
// the chosen view stays. The ring, the centre block and the legend are
// painted here; the two switches are children.
#pragma once

#include "app/module/utils/finance/switch_button.h"
#include "app/module/utils/trade/assets/fan_shape_model.h"
#include "app/module/utils/trade/assets/fan_shape_painter.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

namespace qorvi::module {
class SwitchCurrencyContainer;
}

namespace qorvi::module::trade {

// A title followed by the small down arrow (U+E63E): the trigger of a
// currency switch. Its look is read from the theme at every paint.
class ArrowTitle final : public QWidget {
public:
  struct Look {
    int pixelSize = 12;
    qreal height = 20;
    qreal arrowSize = 10;
    qreal arrowGap = 2;
    QColor textFg;
    QColor arrowFg;
  };
  explicit ArrowTitle(std::function<Look(const QWidget*)> look, QWidget* parent = nullptr);

  void setText(const QString& text);
  [[nodiscard]] const QString& text() const { return _text; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::function<Look(const QWidget*)> _look;
  QString _text;
};

class FanShapeDetailWidget final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    // "资产总览" above the switch (the detail page; not the asset card).
    bool showTitle = false;
    bool hidden = false;
  };

  FanShapeDetailWidget(std::vector<providers::AssetRatio> ratios, providers::TradeMainAssets mainAssets,
                       Options options, QWidget* parent = nullptr);

  // The owner's rebuild: new figures and mask; the chosen view stays.
  void setData(std::vector<providers::AssetRatio> ratios, providers::TradeMainAssets mainAssets, bool hidden);

  // The switch's callback: a new view and its click event, nothing for the
  // view already shown.
  void switchView(int index);
  // A tap on the unlock button: the trade login of the current account.
  void unlock();

  [[nodiscard]] FanShapeView view() const { return _view; }
  [[nodiscard]] const std::array<bool, 2>& switchFlags() const { return _flags; }
  [[nodiscard]] bool isLoggedIn() const { return _loggedIn; }
  [[nodiscard]] bool showsUnlock() const { return !_loggedIn; }
  // What is shown now, as the user reads it.
  [[nodiscard]] const std::vector<AssetBlockModel>& legend() const { return _legend; }
  [[nodiscard]] QString legendTitle(int index) const;
  [[nodiscard]] QColor legendColor(int index) const;
  [[nodiscard]] QString totalText() const;
  [[nodiscard]] const QString& totalTitle() const { return _totalTitle; }
  [[nodiscard]] FanShapeContent content() const;

  // Where things sit.
  [[nodiscard]] QRectF paintArea() const;
  [[nodiscard]] QRectF unlockRect() const;
  [[nodiscard]] QRectF legendRect(int index) const;
  [[nodiscard]] finance::SwitchButton_AssetDetail* switchButton() const { return _switch; }
  [[nodiscard]] SwitchCurrencyContainer* currencySwitch() const { return _currency; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void makeSwitch();
  void refresh();
  void layoutChildren();
  [[nodiscard]] qreal switchTop() const;
  [[nodiscard]] int legendRows() const;
  [[nodiscard]] theme::FanShapeStyle style() const;

  std::vector<providers::AssetRatio> _ratios;
  std::vector<providers::AssetRatio> _ordered;
  providers::TradeMainAssets _main;
  Options _options;
  std::array<bool, 2> _flags{true, false};
  FanShapeView _view = FanShapeView::kind;
  int _legendIndex = -1;
  bool _loggedIn = false;
  std::vector<AssetBlockModel> _legend;
  QString _totalTitle;
  QPointer<finance::SwitchButton_AssetDetail> _switch;
  SwitchCurrencyContainer* _currency = nullptr;
  ArrowTitle* _titleView = nullptr;
};

}  // namespace qorvi::module::trade
