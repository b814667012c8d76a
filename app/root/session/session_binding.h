// Binds the user's and the trading accounts' state to this engine: the
// loading overlay and toasts, the dialogs, the biometric store and the
// trade-login gates' actions; and the main window's "currentAccount" and
// "isAccountLogin" methods.
#pragma once

namespace qorvi {

void bindSessionHost();
// Main window only: the "main" methods that answer about the current account.
void registerSessionWindowMethods();

}  // namespace qorvi
