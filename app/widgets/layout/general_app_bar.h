// The bar of the account and settings pages (the theme's appBar style). With
// the theme's palette
// it takes `primaryText` on `contentBackground`; without, its own colours
// (black on white unless given). A
// 1-px line in the shadow colour (default #EEEEEE) runs along its bottom; the
// back arrow shows unless hasBack is false and runs the back callback.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

class GeneralIconButton;

class GeneralAppBar final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    // Colours from the current palette.
    bool usePalette = true;
    bool hasBack = true;
    QColor shadowColor = QColor::fromRgba(0xFFEEEEEE);
    QWidget* title = nullptr;
    // The text and arrow colour and the fill without the palette.
    QColor foreground = QColor(Qt::black);
    QColor background = QColor(Qt::white);
  };

  GeneralAppBar(std::function<void()> onBack, Options options, QWidget* parent = nullptr);

  [[nodiscard]] GeneralIconButton* backButton() const { return _back; }
  [[nodiscard]] QWidget* title() const { return _title; }
  [[nodiscard]] QColor foregroundNow() const;
  [[nodiscard]] QColor backgroundNow() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  Options _options;
  GeneralIconButton* _back = nullptr;
  QPointer<QWidget> _title;
};

}  // namespace qorvi::ui
