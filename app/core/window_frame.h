// App's handle on its window's frame: the "window_manager" channel of the
// main window's window-frame plug-in.
#pragma once

#include "plugin_host/method_channel.h"

#include <QSize>
#include <QString>

namespace qorvi::core {

class WindowFrame final {
public:
  explicit WindowFrame(host::BinaryMessenger& messenger);

  // The signed-out window: 704 × 428 as minimum, maximum and size, not
  // resizable, centred.
  static constexpr QSize kSignedOutSize{704, 428};
  void applySignedOutSize();

  void setMinimumSize(QSize size);
  void setMaximumSize(QSize size);
  void setSize(QSize size);
  void setResizable(bool resizable);
  void center();
  void setTitle(const QString& title);
  void show();
  void hide();
  void startDragging();

private:
  void call(const QString& method, host::json arguments = nullptr);

  host::MethodChannel _channel;
};

}  // namespace qorvi::core
