#include "dynamic_i18n/multi_language_model_adapter.h"

#include "storage/type_adapter.h"

#include <QtEndian>

namespace qorvi::dynamic_i18n {

namespace {

void writeValue(QByteArray& out, const std::optional<QString>& v) {
  if (!v) {
    out.append(MultiLanguageModelAdapter::kNullTag);
    return;
  }
  const QByteArray utf8 = v->toUtf8();
  out.append(MultiLanguageModelAdapter::kTextTag);
  char len[4];
  qToBigEndian<quint32>(static_cast<quint32>(utf8.size()), len);
  out.append(len, 4);
  out.append(utf8);
}

// Reads one value at `pos`; false when the bytes are not a sound value.
bool readValue(QByteArrayView b, qsizetype& pos, std::optional<QString>& out) {
  if (pos >= b.size()) return false;
  const char tag = b[pos++];
  if (tag == MultiLanguageModelAdapter::kNullTag) {
    out.reset();
    return true;
  }
  if (tag != MultiLanguageModelAdapter::kTextTag || b.size() - pos < 4) return false;
  const quint32 len = qFromBigEndian<quint32>(b.data() + pos);
  pos += 4;
  if (len > static_cast<quint64>(b.size() - pos)) return false;
  out = QString::fromUtf8(b.data() + pos, static_cast<qsizetype>(len));
  pos += static_cast<qsizetype>(len);
  return true;
}

}  // namespace

QByteArray MultiLanguageModelAdapter::write(const MultiLanguageModel& model) {
  QByteArray out;
  out.append(char(5));
  const std::optional<QString>* fields[] = {&model.code, &model.hans, &model.hant, &model.type, &model.us};
  for (int i = 0; i < 5; ++i) {
    out.append(static_cast<char>(i));
    writeValue(out, *fields[i]);
  }
  return out;
}

std::optional<MultiLanguageModel> MultiLanguageModelAdapter::read(QByteArrayView bytes) {
  if (bytes.isEmpty()) return std::nullopt;
  const int count = static_cast<unsigned char>(bytes[0]);
  qsizetype pos = 1;
  MultiLanguageModel m;
  std::optional<QString>* fields[] = {&m.code, &m.hans, &m.hant, &m.type, &m.us};
  for (int i = 0; i < count; ++i) {
    if (pos >= bytes.size()) return std::nullopt;  // the count promises more than the record holds
    const int field = static_cast<unsigned char>(bytes[pos++]);
    std::optional<QString> value;
    if (!readValue(bytes, pos, value)) return std::nullopt;
    if (field < 5) *fields[field] = std::move(value);
  }
  if (pos != bytes.size()) return std::nullopt;  // trailing bytes: not a record we wrote
  return m;
}

storage::Status MultiLanguageModelAdapter::ensureRegistered() {
  if (storage::TypeRegistry::global().byId(kTypeId)) {
    return {};
  }
  return storage::registerAdapter<MultiLanguageModel>(
      kTypeId, [](const MultiLanguageModel& m) { return write(m); },
      [](QByteArrayView b) { return read(b); });
}

}  // namespace qorvi::dynamic_i18n
