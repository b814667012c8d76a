// A fixed-height bar for pages inside sub-windows, with an optional back
// control at its left. The bar does not draw its title. Back calls the
// callback when there is one; otherwise the page stack around the bar closes
// its current page, and with nothing below that page it does nothing.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::window {

class SubWindowAppBar final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 28;
  static constexpr char16_t kBackGlyph = 58890;

  explicit SubWindowAppBar(QString title = {}, bool showBack = false, std::function<void()> onBack = {},
                           QWidget* parent = nullptr);

  [[nodiscard]] const QString& title() const { return _title; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _title;
  std::function<void()> _onBack;
};

}  // namespace qorvi::window
