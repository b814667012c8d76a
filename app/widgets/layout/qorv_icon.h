// One icon-font glyph drawn like a character of text, on a fixed line height
// (the size times the strut factor) so it lines up with the text beside it
// whatever the glyph. No cursor of its own.
#pragma once

#include "app/widgets/common/themed_color.h"

#include <QMargins>
#include <QWidget>
#include <optional>

namespace qorvi::ui {

struct IconData {
  char32_t codePoint = 0;
  QString fontFamily = QStringLiteral("IconFont");
  // The package the font comes from; its family is then "packages/<pkg>/<family>".
  QString fontPackage;

  // The family name the text style asks for.
  [[nodiscard]] QString familyName() const;
};

class QORVIcon final : public QWidget {
  Q_OBJECT

public:
  QORVIcon(IconData icon, ThemedColor color, qreal size, std::optional<qreal> strutHeight = std::nullopt,
           QMargins padding = {}, QWidget* parent = nullptr);

  [[nodiscard]] const IconData& icon() const { return _icon; }
  // The line height: size × strut factor (the size when no factor is given).
  [[nodiscard]] qreal lineHeight() const;
  [[nodiscard]] QColor colorNow() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  IconData _icon;
  ThemedColor _color;
  qreal _size;
  std::optional<qreal> _strut;
  QMargins _padding;
};

}  // namespace qorvi::ui
