// Registers the sign-in window as the main window's signed-out page and
// gives it what lies outside its module: the proxy entry and the captcha and
// SMS steps of the SMS form.
#pragma once

namespace qorvi {

void bindLoginPage();

}  // namespace qorvi
