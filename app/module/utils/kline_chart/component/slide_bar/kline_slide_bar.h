// A one-line quote strip of one security: name, last price, change, change
// rate and turnover, coloured by the direction of the change. It loads the
// quote once, then follows the snapshot pushes (an ETF) or index-quote pushes
// (anything else) while it is on screen, repainting at most once a frame of
// its window and only when a text or the colour changed; it loads again when it comes back
// into view, when its market's socket connects again, and when the user's
// quote permission for its market changes. Clicks belong to its owner.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/quote/models/quote_model.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::ui {
class QuoteRegistration;
}

namespace qorvi::kline {

class KlineSlideBar final : public QWidget {
  Q_OBJECT

public:
  KlineSlideBar(QString symbol, core::AssetTargetType targetType, QWidget* parent = nullptr);
  ~KlineSlideBar() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] core::AssetTargetType targetType() const { return _targetType; }
  // Another security: shows its cached quote at once, then loads it.
  void setSymbol(QString symbol, core::AssetTargetType targetType);

  // Loads the quote, then registers for its pushes.
  QCoro::Task<void> doInit();
  // Loads the quote again; the registration stays as it is.
  QCoro::Task<void> refresh();

  // Above 0 the rise colour, 0 flat, below 0 or not a number the fall colour;
  // rise and fall swapped with the user's reversal.
  [[nodiscard]] static QColor color(const theme::AppTheme& theme, double value);

  // Whether a change of these quote permissions concerns a strip of `symbol`.
  [[nodiscard]] static bool permissionConcerns(const QString& symbol, bool hk, bool hs, bool us);

  [[nodiscard]] bool isObserving() const;
  [[nodiscard]] int fetchCount() const { return _fetches; }
  [[nodiscard]] const quote::QuoteModelPtr& quoteModel() const { return _quoteModel; }
  // The texts shown, in order: name, price, change, rate, turnover.
  [[nodiscard]] QStringList texts() const;

  QSize sizeHint() const override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  QCoro::Task<void> fetch();
  void startObserving();
  void stopObserving();
  void onVisibilityChanged(bool visible);
  void reloadFromCache();
  // Repaints on the next frame of the window's frame clock when what the
  // strip shows changed.
  void requestRepaint();
  void onFrame();
  // Everything the painted line depends on.
  [[nodiscard]] QString shownKey() const;
  void buildContent();

  // The share of the strip in view from which it counts as shown.
  static constexpr double kShownShare = 0.9;

  QString _symbol;
  core::AssetTargetType _targetType;
  quote::QuoteModelPtr _quoteModel;
  std::unique_ptr<ui::QuoteRegistration> _registration;
  struct Watches;
  std::unique_ptr<Watches> _watches;
  bool _visible = false;
  int _fetches = 0;
};

// The bottom bar's quote strip of `symbol`.
[[nodiscard]] QWidget* makeQuoteStrip(const QString& symbol, core::AssetTargetType targetType);

}  // namespace qorvi::kline
