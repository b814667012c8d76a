// The 32-high bar over the self-select centre: the left fold button, the
// current security's code, name and live price (or a fund's name), the
// full-screen button and the right fold button. A grey-market security shows
// its grey quote and subscribes nothing; any other follows the cache and its
// pushes while shown. The middle text is painted; a push repaints only when
// what it reads changed.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/models/quote_model.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "state/watch.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace qorvi::ui {
class FoldIcon;
class MouseTapCursorContainer;
}  // namespace qorvi::ui

namespace qorvi::module::quotes {

class SelfSelectViewModel;

class CenterTopBar final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kFullscreenPicture = QStringLiteral(":/assets/images/quanping.svg");
  inline static const QString kExitFullscreenPicture = QStringLiteral(":/assets/images/tuichuquanping.svg");

  CenterTopBar(SelfSelectViewModel& model, QWidget* parent = nullptr);
  ~CenterTopBar() override;

  // The push commands of a security of `kind`.
  [[nodiscard]] static std::vector<quote::MessageReqCmd> commands(quote::AssetTargetType kind);

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] bool isGrey() const { return _grey; }
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  [[nodiscard]] const QString& picture() const { return _picture; }
  [[nodiscard]] ui::FoldIcon* leftFold() const { return _leftFold; }
  [[nodiscard]] ui::FoldIcon* rightFold() const { return _rightFold; }
  [[nodiscard]] QWidget* fullscreenButton() const;
  // "00700 腾讯控股", or the fund's name.
  [[nodiscard]] QString titleText() const;
  // Price, change and change rate as shown; empty for a fund.
  [[nodiscard]] QStringList figures() const;
  [[nodiscard]] QColor figureColor() const;
  [[nodiscard]] int repaints() const { return _repaints; }
  // Re-reads the quote; repaints when the shown text or colour changed, at
  // most once per frame (a burst of pushes gives one repaint).
  void refreshQuote();
  static constexpr int kFrameMs = 17;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void follow();
  void followModel();
  void adoptGreyQuote();
  void applyQuote();
  void place();
  [[nodiscard]] QString paintKey() const;
  [[nodiscard]] QRect textRect() const;

  SelfSelectViewModel& _model;
  QString _symbol;
  bool _fund = false;
  bool _grey = false;
  quote::QuoteModelPtr _quote;
  QString _picture;
  QString _painted;
  int _repaints = 0;
  QTimer* _frame = nullptr;
  ui::FoldIcon* _leftFold = nullptr;
  ui::FoldIcon* _rightFold = nullptr;
  ui::MouseTapCursorContainer* _fullscreen = nullptr;
  QPointer<ui::BatchAssetSubscribe> _subscribe;
  QPointer<QObject> _watchedFlag;
  state::WatchHandle _currentWatch;
  QMetaObject::Connection _greyWatch;
  QMetaObject::Connection _fundWatch;
  streams::Subscription _changes;
  streams::Subscription _loaded;
};

}  // namespace qorvi::module::quotes
