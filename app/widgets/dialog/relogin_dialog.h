// The re-login dialogs on the house dialog: one primary button, no Cancel, at
// most 400 wide, 100 below; the close button and Escape close it.
#pragma once

#include "app/core/utils/request/relogin_handler.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace qorvi::ui {

// Shows the dialog on the window's root navigator and completes when it has
// closed: `button` after its button, `dismissed` for anything else (also when
// there is no navigator to show it on).
QCoro::Task<core::ReloginDialogClose> showReloginDialog(core::ReloginDialogSpec spec);

// The dialog widget alone (tests look inside it).
[[nodiscard]] QWidget* buildReloginDialog(const core::ReloginDialogSpec& spec, QWidget* parent,
                                          std::function<void()> onButton);

}  // namespace qorvi::ui
