// The C boundary between the launcher (the engine's host) and App.
//
// App is loaded with dlopen and links against nothing of this repository, so
// everything it needs from the host crosses here as plain C: a duplex message
// channel (named channels carrying bytes, each message answered exactly once)
// and the widget App builds its root component into. Qt itself is shared by
// both sides, so the view crosses as a QWidget pointer.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QORVI_ENGINE_ABI_VERSION 1u
#define QORVI_APP_ENTRY_SYMBOL "qorvi_app_main"

// Answers one message. `data` may be null with `size` 0: no handler on that
// channel, which callers read as "not implemented".
typedef void (*QorviReplyFn)(void* replyContext, const char* data, size_t size);

// Handles one message arriving on a channel; must call `reply` exactly once.
typedef void (*QorviMessageHandlerFn)(void* handlerContext, const char* data, size_t size,
                                      QorviReplyFn reply, void* replyContext);

typedef struct QorviEngineHost {
  uint32_t abiVersion;
  void* context;
  // Sends a message to the host's handler of `channel`; `reply` runs exactly
  // once, possibly before `send` returns.
  void (*send)(void* context, const char* channel, const char* data, size_t size,
               QorviReplyFn reply, void* replyContext);
  // Installs (or, with a null handler, removes) App's handler of `channel`,
  // for messages the host sends to App.
  void (*setHandler)(void* context, const char* channel, QorviMessageHandlerFn handler,
                     void* handlerContext);
  // The engine's view (a QWidget*): App parents its root component here.
  void* view;
  // Routes exceptions that escape an event handler (the host catches them in
  // its event dispatch) to App's error guard; `exception` points to a
  // std::exception_ptr valid during the call. A null handler removes it.
  void (*setUncaughtHandler)(void* context, void (*handler)(void* handlerContext, void* exception),
                             void* handlerContext);
} QorviEngineHost;

// The one symbol App exports. `argv` is the engine's argument list: empty for
// the main window; "multi_window", the id and the description for a sub-window.
typedef int (*QorviAppMainFn)(const QorviEngineHost* host, int argc, const char* const* argv);

#ifdef __cplusplus
}
#endif
