// The end of a list: a short text between two short hairlines (the theme's
// nomoreTips style).
#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>

namespace qorvi::ui {

class NomoreTips final : public QWidget {
  Q_OBJECT

public:
  NomoreTips(QString text, QMargins padding = {}, QWidget* parent = nullptr);

  [[nodiscard]] const QString& text() const { return _text; }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QFont textFont() const;

  QString _text;
  QMargins _padding;
};

}  // namespace qorvi::ui
