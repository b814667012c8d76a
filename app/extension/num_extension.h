// Spacing shorthands: empty components of a given width or height.
#pragma once

class QWidget;

namespace qorvi::extension {

[[nodiscard]] QWidget* widthBox(double width, QWidget* parent = nullptr);
[[nodiscard]] QWidget* heightBox(double height, QWidget* parent = nullptr);

}  // namespace qorvi::extension
