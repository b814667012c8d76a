// The gallery's section of input and panel controls: switches, the segment
// control, the form text field, the date picker, the ratio dial, a captured
// card, and the sheets, drawer and share panel shown in small frames.
#pragma once

class QWidget;

namespace qorvi::module::example {

[[nodiscard]] QWidget* inputControlsSection();

}  // namespace qorvi::module::example
