#include "app/quote/models/snapshot_model_adapter.h"

#include "app/quote/models/model_record.h"
#include "storage/type_adapter.h"

namespace qorvi::quote {

QByteArray SnapshotModelAdapter::write(const SnapshotModel& model) {
  record::Writer w;
  w.reserve(1024);
  w.count(SnapshotFields::kCount);
  w.index(0);
  w.text(model.symbol);
  for (const SnapshotField& f : SnapshotFields::all()) {
    w.index(f.storeIndex);
    switch (f.kind) {
      case SnapshotFieldKind::text: w.text(model.*f.text); break;
      case SnapshotFieldKind::real: w.real(model.*f.real); break;
      case SnapshotFieldKind::integer: w.integer(model.*f.integer); break;
    }
  }
  return w.take();
}

std::optional<SnapshotModel> SnapshotModelAdapter::read(QByteArrayView bytes) {
  static const SnapshotField* const isInline = SnapshotFields::byName("isInline");
  SnapshotModel m;
  bool symbolIsText = false;
  bool inlineIsSound = true;
  const bool ok = record::readPairs(bytes, [&](int index, record::Value& v) {
    if (index == 0) {
      symbolIsText = v.tag == record::Tag::text;
      if (symbolIsText) m.symbol = std::move(v.text);
      return true;
    }
    const SnapshotField* f = SnapshotFields::byStoreIndex(index);
    if (!f) return true;
    if (f == isInline) inlineIsSound = v.tag == record::Tag::integer || v.tag == record::Tag::null;
    switch (f->kind) {
      case SnapshotFieldKind::text:
        if (v.tag == record::Tag::text) m.*f->text = std::move(v.text);
        else (m.*f->text).reset();
        break;
      case SnapshotFieldKind::real: m.*f->real = v.asReal(); break;
      case SnapshotFieldKind::integer: m.*f->integer = v.asInteger(); break;
    }
    return true;
  });
  if (!ok || !symbolIsText || !inlineIsSound) return std::nullopt;
  return m;
}

storage::Status SnapshotModelAdapter::registerAdapter() {
  return storage::registerAdapter<SnapshotModel>(
      kTypeId, [](const SnapshotModel& m) { return write(m); }, [](QByteArrayView b) { return read(b); });
}

}  // namespace qorvi::quote
