// Where exceptions that escape an event handler go: the process-wide handler
// App installs through the engine's C table. Without one they are logged.
#pragma once

#include <exception>

namespace qorvi::host {

using UncaughtHandlerFn = void (*)(void* handlerContext, void* exception);

void setUncaughtHandler(UncaughtHandlerFn handler, void* handlerContext);
// Hands `error` to the installed handler; answers whether one took it.
bool deliverUncaught(std::exception_ptr error);

}  // namespace qorvi::host
