// The first-launch guide: four full-page pictures swiped through one at a
// time, a page indicator on pages 1 to 3 and the start button "立即体验" on
// page 4 (there is no way past the guide before it). Whether the guide was
// finished is the global-cache boolean "com.qorv.landing.cache".
//
// The launch queue shows it with an `onFinish` that completes its pop-up; the
// route "/main2/landing_preview" shows it with `popWhenDone`, closing itself.
#pragma once

#include "app_theme/landing_page_style.h"

#include <QCoro/QCoroTask>
#include <QRectF>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class Carousel;
}

namespace qorvi::module::main2 {

class LandingPage final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kCacheKey = QStringLiteral("com.qorv.landing.cache");
  static constexpr int kPageCount = 4;

  explicit LandingPage(bool popWhenDone = false, std::function<void()> onFinish = {}, QWidget* parent = nullptr);

  // Finished once; false when absent or not a boolean.
  [[nodiscard]] static bool hasLanding();
  static QCoro::Task<void> setLanding();
  // The guide shows again at the next start; a failed delete is only logged.
  static QCoro::Task<void> removeLanding();

  // ":/assets/images/init_guide_<n>.png", n from 1.
  [[nodiscard]] static QString picturePath(int n);

  [[nodiscard]] int index() const { return _index; }
  [[nodiscard]] bool popWhenDone() const { return _popWhenDone; }
  [[nodiscard]] ui::Carousel* carousel() const { return _carousel; }
  // Where the start button sits; empty before the last page.
  [[nodiscard]] QRectF startButtonRect() const;
  // The indicator bars as drawn; empty on the last page.
  [[nodiscard]] std::vector<QRectF> indicatorBars() const;
  // What a tap on the start button does.
  void onStart();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  class Strip;
  void onPageChanged(int page);

  theme::LandingPageStyle _style;
  bool _popWhenDone;
  std::function<void()> _onFinish;
  int _index = 0;
  ui::Carousel* _carousel;
  Strip* _strip;
};

}  // namespace qorvi::module::main2
