// Plain text of a toast: centred lines wrapped at a width, at most a few of
// them, the last one ending in an ellipsis when the text goes on. Text from
// the network arrives here, so it is never read as markup. In a layout it can
// instead wrap at the width it is given (fillWidth).
#pragma once

#include "app/widgets/common/themed_color.h"
#include "app_theme/text_style.h"

#include <QStringList>
#include <QWidget>

namespace qorvi::ui {

class ToastText final : public QWidget {
  Q_OBJECT

public:
  ToastText(QString text, theme::TextStyle style, ThemedColor color, int maxLines, QWidget* parent = nullptr);

  // The width lines wrap at; the widget is as wide as its longest line.
  void setWrapWidth(int width);
  // Wraps at the widget's own width and tells layouts its height for a width.
  void setFillWidth(bool fill);
  void setAlignment(Qt::Alignment alignment);
  [[nodiscard]] const QString& text() const { return _text; }
  // The lines shown, after wrapping and cutting.
  [[nodiscard]] const QStringList& lines() const { return _lines; }
  [[nodiscard]] QColor colorNow() const;

  [[nodiscard]] QSize sizeHint() const override { return _size; }
  [[nodiscard]] QSize minimumSizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return _fillWidth; }
  [[nodiscard]] int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Layout {
    QStringList lines;
    qreal widest = 0;
  };
  [[nodiscard]] Layout layoutAt(int width) const;
  [[nodiscard]] Layout wrap(const QFont& font, int width) const;
  void relayout();
  [[nodiscard]] QFont textFont() const;
  [[nodiscard]] qreal lineHeight() const;

  QString _text;
  theme::TextStyle _style;
  ThemedColor _color;
  int _maxLines;
  int _wrapWidth = QWIDGETSIZE_MAX;
  bool _fillWidth = false;
  Qt::Alignment _alignment = Qt::AlignHCenter;
  QStringList _lines;
  QSize _size;
};

}  // namespace qorvi::ui
