// Colour roles of the input and panel controls' tables (switch, segment
// control, text field, sheets, date picker, ratio dial), assigned from a palette.
#pragma once

namespace qorvi::theme {

class CustomColor;
struct Styles;

void assignInputStyles(Styles& s, const CustomColor& c);

}  // namespace qorvi::theme
