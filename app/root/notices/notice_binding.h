// The broker notices' registrations in every engine: the notice window's
// kind, and the push handler's closing of a withdrawn notice's window.
#pragma once

namespace qorvi {

void registerNotices();

}  // namespace qorvi
