#include "app/quote/models/model_record.h"

#include <QStringEncoder>
#include <QtEndian>
#include <bit>
#include <cmath>
#include <limits>

namespace qorvi::quote::record {

// --- Writer ---

void Writer::count(int fields) { _out.push_back(static_cast<char>(fields)); }

void Writer::index(int index) { _out.push_back(static_cast<char>(index)); }

void Writer::length(quint32 n) {
  char b[4];
  qToBigEndian<quint32>(n, b);
  bytes(b, 4);
}

void Writer::null() { _out.push_back(static_cast<char>(Tag::null)); }

void Writer::text(const QString& value) {
  _out.push_back(static_cast<char>(Tag::text));
  // Encode straight into the record: no temporary buffer per text.
  const std::size_t lengthAt = _out.size();
  QStringEncoder encoder(QStringEncoder::Utf8);
  _out.resize(lengthAt + 4 + static_cast<std::size_t>(encoder.requiredSpace(value.size())));
  char* begin = _out.data() + lengthAt + 4;
  char* end = encoder.appendToBuffer(begin, value);
  qToBigEndian<quint32>(static_cast<quint32>(end - begin), _out.data() + lengthAt);
  _out.resize(static_cast<std::size_t>(end - _out.data()));
}

void Writer::text(const std::optional<QString>& value) { value ? text(*value) : null(); }

void Writer::integer(qint64 value) {
  char b[9];
  b[0] = static_cast<char>(Tag::integer);
  qToBigEndian<qint64>(value, b + 1);
  bytes(b, 9);
}

void Writer::integer(const std::optional<qint64>& value) { value ? integer(*value) : null(); }

void Writer::real(double value) {
  char b[9];
  b[0] = static_cast<char>(Tag::real);
  qToBigEndian<quint64>(std::bit_cast<quint64>(value), b + 1);
  bytes(b, 9);
}

void Writer::real(const std::optional<double>& value) { value ? real(*value) : null(); }

void Writer::textList(const QStringList& values) {
  _out.push_back(static_cast<char>(Tag::list));
  length(static_cast<quint32>(values.size()));
  for (const QString& v : values) text(v);
}

void Writer::recordList(const std::vector<QByteArray>& records) {
  _out.push_back(static_cast<char>(Tag::list));
  length(static_cast<quint32>(records.size()));
  for (const QByteArray& r : records) {
    _out.push_back(static_cast<char>(Tag::record));
    length(static_cast<quint32>(r.size()));
    bytes(r.constData(), static_cast<std::size_t>(r.size()));
  }
}

void Writer::record(const QByteArray& r) {
  _out.push_back(static_cast<char>(Tag::record));
  length(static_cast<quint32>(r.size()));
  bytes(r.constData(), static_cast<std::size_t>(r.size()));
}

// --- Value ---

std::optional<double> Value::asReal() const {
  if (tag == Tag::integer) return static_cast<double>(integer);
  if (tag == Tag::real) return real;
  return std::nullopt;
}

std::optional<qint64> Value::asInteger() const {
  if (tag == Tag::integer) return integer;
  // Beyond the 64-bit range (and NaN) there is no whole number to keep.
  if (tag == Tag::real && std::isfinite(real) && std::abs(real) < 9.2e18) return static_cast<qint64>(real);
  return std::nullopt;
}

std::optional<QString> Value::asText() const {
  if (tag == Tag::text) return text;
  return std::nullopt;
}

// --- Reading ---

namespace detail {

namespace {

bool readLength(QByteArrayView b, qsizetype& pos, quint32& n) {
  if (b.size() - pos < 4) return false;
  n = qFromBigEndian<quint32>(b.data() + pos);
  pos += 4;
  return true;
}

bool readValue(QByteArrayView b, qsizetype& pos, Value& v, bool inList) {
  if (pos >= b.size()) return false;
  v.tag = static_cast<Tag>(b[pos++]);
  switch (v.tag) {
    case Tag::null: return true;
    case Tag::text: {
      quint32 n = 0;
      if (!readLength(b, pos, n) || n > static_cast<quint64>(b.size() - pos)) return false;
      v.text = QString::fromUtf8(b.data() + pos, static_cast<qsizetype>(n));
      pos += static_cast<qsizetype>(n);
      return true;
    }
    case Tag::integer:
    case Tag::real: {
      if (b.size() - pos < 8) return false;
      const quint64 raw = qFromBigEndian<quint64>(b.data() + pos);
      pos += 8;
      if (v.tag == Tag::integer) v.integer = static_cast<qint64>(raw);
      else v.real = std::bit_cast<double>(raw);
      return true;
    }
    case Tag::list: {
      if (inList) return false;
      quint32 n = 0;
      // Every element takes at least its tag byte: a larger count cannot be true.
      if (!readLength(b, pos, n) || n > static_cast<quint64>(b.size() - pos)) return false;
      v.items.clear();
      v.items.resize(n);
      for (Value& item : v.items) {
        if (!readValue(b, pos, item, true)) return false;
      }
      return true;
    }
    case Tag::record: {
      quint32 n = 0;
      if (!readLength(b, pos, n) || n > static_cast<quint64>(b.size() - pos)) return false;
      v.record = b.sliced(pos, static_cast<qsizetype>(n));
      pos += static_cast<qsizetype>(n);
      return true;
    }
  }
  return false;  // unknown tag: not a record we wrote
}

}  // namespace

bool readCount(QByteArrayView bytes, qsizetype& pos, int& count) {
  if (bytes.isEmpty()) return false;
  count = static_cast<unsigned char>(bytes[0]);
  pos = 1;
  return true;
}

bool readPair(QByteArrayView bytes, qsizetype& pos, int& index, Value& value) {
  if (pos >= bytes.size()) return false;
  index = static_cast<unsigned char>(bytes[pos++]);
  return readValue(bytes, pos, value, false);
}

}  // namespace detail

}  // namespace qorvi::quote::record
