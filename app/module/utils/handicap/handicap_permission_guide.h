// The upgrade guide over a part of the order book the user has no real-time
// rights for: the part stays in place, drawn blurred (its own picture,
// blurred again only when the child's pixels changed) under a veil of the panel colour,
// with an optional call to upgrade on top. Off, it is the part alone.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::module::handicap {

class HandicapPermissionGuide final : public QWidget {
  Q_OBJECT

public:
  using ContentBuilder = std::function<QWidget*(QWidget* parent)>;

  struct Options {
    bool show = false;
    ContentBuilder content;
    double dimOpacity = 0.5;
    double sigmaX = 2;
    double sigmaY = 2;
  };

  HandicapPermissionGuide(QWidget* child, Options options, QWidget* parent = nullptr);
  ~HandicapPermissionGuide() override;

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] bool showing() const { return _options.show; }
  void setShow(bool show);
  // The overlay's content widget; null when off or without a builder.
  [[nodiscard]] QWidget* content() const { return _content; }
  // Times the child's picture was taken and blurred (tests, bench).
  [[nodiscard]] int blurCount() const { return _blurs; }

  // The guide's overlays: the upgrade picture at the bottom centre, the
  // upgrade text in the middle, the upgrade button at the top centre (opens
  // the quote-permission window for `market`), and all three in a centred
  // column.
  [[nodiscard]] static QWidget* indicatorLogo(QWidget* parent);
  [[nodiscard]] static QWidget* highLevelText(QWidget* parent);
  [[nodiscard]] static QWidget* highLevelBtn(QWidget* parent, core::MarketType market);
  [[nodiscard]] static QWidget* column(QWidget* parent, core::MarketType market);

  // A Gaussian blur of `image` in place (sigmas in pixels; 0 leaves an axis).
  static void blur(QImage& image, double sigmaX, double sigmaY);

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class Veil;
  void apply();
  void watchChild();
  // Takes the child's picture again after it painted and blurs it when it
  // differs from the last; true when the blurred picture changed.
  bool refreshPicture();

  QPointer<QWidget> _child;
  Options _options;
  QPointer<Veil> _veil;
  QPointer<QWidget> _content;
  QImage _picture;
  QImage _seen;  // the child as last blurred
  bool _stale = true;
  bool _rendering = false;
  int _blurs = 0;
};

}  // namespace qorvi::module::handicap
