// Splits a server-sent-events body into events. Events end at a blank line,
// found in the bytes (a chunk may end anywhere, inside "\r\n\r\n" or inside
// a multi-byte character); each line is decoded with one stateful UTF-8
// decoder, so text comes out the same however the bytes were cut.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <optional>
#include <vector>

namespace qorvi::app_core::request {

struct SseEvent {
  QString event;  // "message" when the stream names none
  QString data;   // "data" lines joined with "\n"
  QString id;
  std::optional<int> retry;

  friend bool operator==(const SseEvent&, const SseEvent&) = default;
};

class SseReader final {
public:
  // Gives the events completed by this chunk, in order.
  [[nodiscard]] std::vector<SseEvent> feed(QByteArrayView chunk);
  // The stream ended: a trailing "\r" counts as a line end. An event without
  // its blank line is dropped, as the format asks.
  [[nodiscard]] std::vector<SseEvent> finish();

private:
  void line(QByteArrayView bytes, std::vector<SseEvent>& out);
  void take(bool atEnd, std::vector<SseEvent>& out);

  QByteArray _buffer;
  QStringDecoder _decoder{QStringDecoder::Utf8};
  SseEvent _pending;
  QStringList _data;
  bool _hasFields = false;
  bool _firstLine = true;
};

}  // namespace qorvi::app_core::request
