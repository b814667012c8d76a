// The disk record of the quote models kept in the key-value boxes: one byte
// with the number of fields, then per field its index byte and a tagged value.
//
// Values: a tag byte, then for a text a 4-byte big-endian length and UTF-8, for
// an integer 8 bytes big-endian two's complement, for a real the 8 bytes of its
// IEEE 754 form big-endian, for a list a 4-byte big-endian count and that many
// values, for a nested record a 4-byte big-endian length and the record's
// bytes. Lists hold texts or records, never lists.
//
// Readers check every length against what is left, so a record cut short or
// claiming more than it holds is refused as a whole and nothing past its end is
// read. Pairs are handed over in order, so a later pair with the same index
// replaces an earlier one.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace qorvi::quote::record {

enum class Tag : char { null = 0, text = 1, integer = 2, real = 3, list = 4, record = 5 };

class Writer final {
public:
  void count(int fields);
  void index(int index);

  void null();
  void text(const QString& value);
  void text(const std::optional<QString>& value);
  void integer(qint64 value);
  void integer(const std::optional<qint64>& value);
  void real(double value);
  void real(const std::optional<double>& value);
  void textList(const QStringList& values);
  // A list of nested records, each already written by its own writer.
  void recordList(const std::vector<QByteArray>& records);
  // One nested record, already written by its own writer.
  void record(const QByteArray& bytes);

  [[nodiscard]] QByteArray take() const { return QByteArray(_out.data(), static_cast<qsizetype>(_out.size())); }
  void reserve(std::size_t bytes) { _out.reserve(bytes); }

private:
  void length(quint32 n);
  void bytes(const char* data, std::size_t n) { _out.append(data, n); }
  // A plain buffer: appending a byte is inline, unlike QByteArray's append.
  std::string _out;
};

struct Value {
  Tag tag = Tag::null;
  QString text;
  qint64 integer = 0;
  double real = 0.0;
  std::vector<Value> items;  // list elements
  QByteArrayView record;     // a nested record's bytes (inside the outer buffer)

  [[nodiscard]] bool isNumber() const { return tag == Tag::integer || tag == Tag::real; }
  // An integer or a real as a real; nothing otherwise.
  [[nodiscard]] std::optional<double> asReal() const;
  // An integer, or a real truncated toward zero; nothing otherwise.
  [[nodiscard]] std::optional<qint64> asInteger() const;
  [[nodiscard]] std::optional<QString> asText() const;
};

namespace detail {
bool readCount(QByteArrayView bytes, qsizetype& pos, int& count);
bool readPair(QByteArrayView bytes, qsizetype& pos, int& index, Value& value);
}  // namespace detail

// Reads a whole record, calling `onPair(index, Value&)` for each pair in order;
// `onPair` returns false to refuse the record. False when the record is cut
// short, claims more pairs than it holds, has trailing bytes or was refused.
template <typename OnPair>
[[nodiscard]] bool readPairs(QByteArrayView bytes, OnPair&& onPair) {
  qsizetype pos = 0;
  int count = 0;
  if (!detail::readCount(bytes, pos, count)) return false;
  Value value;
  for (int i = 0; i < count; ++i) {
    int index = 0;
    if (!detail::readPair(bytes, pos, index, value)) return false;
    if (!onPair(index, value)) return false;
  }
  return pos == bytes.size();
}

}  // namespace qorvi::quote::record
