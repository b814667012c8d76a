// One push frame from a market socket: its code picks the push kind, the
// market's converter decodes it and updates the quote cache, and the result
// goes to the dispatch callback as one Dispatcher. A sub-window runs the same
// handler on relayed frames, so its own cache follows too.
#pragma once

#include "app/quote/message/dispatcher.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace qorvi::quote {

namespace MessageRespCmdConvert {

// The kind of a push code; the US socket reads 1013 and 1014 as its own
// rankings. Nothing for 1017 and unknown codes; throws std::invalid_argument
// for a code that is not a decimal integer.
[[nodiscard]] std::optional<MessageRespCmd> fromString(const QString& code, bool usSocket);
// The code of a kind, for replaying a push in another window.
[[nodiscard]] int code(MessageRespCmd cmd);

}  // namespace MessageRespCmdConvert

class MessageHandler final {
public:
  using Dispatch = std::function<void(const Dispatcher&)>;
  // Takes the dispatcher over, to keep it past the call.
  using Take = std::function<void(Dispatcher&&)>;

  MessageHandler() = delete;

  // Decodes the frame under the kind of `code` and calls `dispatch` at most
  // once, synchronously. A converter that cannot decode gives no dispatch;
  // errors that escape (a code that is no number, a malformed ranking frame
  // of the Hong Kong or mainland socket, a throwing callback) reach the caller.
  static void handleMessage(const QString& code, const QByteArray& bytes, const Dispatch& dispatch,
                            MarketType market);

  // The socket side of a binary frame: an empty frame or one without a code
  // is dropped; otherwise the frame goes to handleMessage, and whatever that
  // throws is logged, so the socket carries on with the next frame.
  static void handleFrame(const QByteArray& bytes, const Dispatch& dispatch, MarketType market);
  // The same, handing each dispatcher over to `take` (moved, so a held
  // `snapshotBefore` stays unmade until it is read).
  static void decodeFrame(const QByteArray& bytes, const Take& take, MarketType market);
};

}  // namespace qorvi::quote
