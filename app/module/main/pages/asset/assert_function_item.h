// One tile of the assets page's function grid: caption, glyph of the
// application font or picture, circle colour and action.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::module::main {

struct AssertFunctionItem {
  // Looked up on every paint, so a change of language shows at once.
  std::function<QString(const QWidget* context)> title;
  // A code point of "redirodoro"; none when a picture is drawn.
  std::optional<char32_t> icon;
  QColor color;
  std::function<void(QWidget* context)> onTap;
  // An SVG asset path, drawn in place of the glyph.
  QString picture;
};

}  // namespace qorvi::module::main
