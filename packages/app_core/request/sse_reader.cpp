#include "app_core/request/sse_reader.h"

namespace qorvi::app_core::request {

std::vector<SseEvent> SseReader::feed(QByteArrayView chunk) {
  _buffer.append(chunk);
  std::vector<SseEvent> out;
  take(false, out);
  return out;
}

std::vector<SseEvent> SseReader::finish() {
  std::vector<SseEvent> out;
  take(true, out);
  _buffer.clear();
  _pending = {};
  _data.clear();
  _hasFields = false;
  return out;
}

void SseReader::take(bool atEnd, std::vector<SseEvent>& out) {
  qsizetype pos = 0;
  const qsizetype size = _buffer.size();
  while (pos < size) {
    qsizetype end = pos;
    while (end < size && _buffer[end] != '\n' && _buffer[end] != '\r') {
      ++end;
    }
    if (end == size) {
      break;  // no line end yet
    }
    qsizetype next = end + 1;
    if (_buffer[end] == '\r') {
      if (next == size && !atEnd) {
        break;  // "\r" might be the first half of "\r\n"
      }
      if (next < size && _buffer[next] == '\n') {
        ++next;
      }
    }
    line(QByteArrayView(_buffer).sliced(pos, end - pos), out);
    pos = next;
  }
  _buffer.remove(0, pos);
}

void SseReader::line(QByteArrayView bytes, std::vector<SseEvent>& out) {
  if (_firstLine) {
    _firstLine = false;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
      bytes = bytes.sliced(3);
    }
  }
  if (bytes.isEmpty()) {
    if (_hasFields) {
      _pending.data = _data.join(u'\n');
      if (_pending.event.isEmpty()) {
        _pending.event = QStringLiteral("message");
      }
      out.push_back(std::move(_pending));
    }
    _pending = {};
    _data.clear();
    _hasFields = false;
    return;
  }
  const QString text = _decoder.decode(bytes);
  if (text.startsWith(u':')) {
    return;  // comment
  }
  const qsizetype colon = text.indexOf(u':');
  const QString field = colon < 0 ? text : text.left(colon);
  QString value = colon < 0 ? QString() : text.mid(colon + 1);
  if (value.startsWith(u' ')) {
    value.remove(0, 1);
  }
  if (field == u"data") {
    _data.append(value);
    _hasFields = true;
  } else if (field == u"event") {
    _pending.event = value;
    _hasFields = true;
  } else if (field == u"id") {
    _pending.id = value;
    _hasFields = true;
  } else if (field == u"retry") {
    bool ok = false;
    const int ms = value.toInt(&ok);
    if (ok) {
      _pending.retry = ms;
    }
  }
}

}  // namespace qorvi::app_core::request
