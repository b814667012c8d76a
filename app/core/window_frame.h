// App's handle on its window's frame: the "window_manager" channel of the
// main window's window-frame plug-in.
#pragma once

#include "expected/expected.h"
#include "plugin_host/channel_result.h"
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

  // A call whose answer is awaited: its failure comes back as a value. The
  // call is sent at once, so calls issued one after another arrive in order.
  [[nodiscard]] QCoro::Task<Expected<void, host::ChannelError>> request(QString method, host::json arguments = nullptr);
  // {"width": w, "height": h}, as the size calls take it.
  [[nodiscard]] static host::json sizeArguments(QSize size);

private:
  void call(const QString& method, host::json arguments = nullptr);

  host::MethodChannel _channel;
};

}  // namespace qorvi::core
