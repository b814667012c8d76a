// Named channels carrying bytes between one engine's host and App.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace qorvi::host {

class BinaryMessenger {
public:
  // nullopt: nobody handles the channel (read as "not implemented").
  using Reply = std::function<void(std::optional<QByteArray>)>;
  // The message is the handler's own: it may keep or reshape it without a copy.
  using Handler = std::function<void(QByteArray message, Reply reply)>;

  virtual ~BinaryMessenger() = default;
  // Sends to the other side's handler of `channel`; `reply` runs exactly once.
  virtual void send(const QString& channel, const QByteArray& message, Reply reply) = 0;
  // Installs this side's handler of `channel`; an empty handler removes it.
  virtual void setMessageHandler(const QString& channel, Handler handler) = 0;
};

}  // namespace qorvi::host
