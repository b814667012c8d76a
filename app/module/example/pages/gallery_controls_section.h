// The gallery's section of small controls: overflow text, chip groups and
// filter panels, export and fold buttons, the titled panel with its refresh
// button, the consent row, press wells, the countdown and image icons.
#pragma once

class QWidget;

namespace qorvi::module::example {

[[nodiscard]] QWidget* controlsGallerySection();

}  // namespace qorvi::module::example
