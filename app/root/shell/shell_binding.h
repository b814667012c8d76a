// The desktop shell's registrations in every engine: its own window kinds and
// pages, and what other features put into its settings window (the proxy
// page and the proxy state it reads).
#pragma once

namespace qorvi {

void registerShell();

}  // namespace qorvi
