#include "app/providers/l10n/asset_name_share_text.h"

#include "json/json.h"
#include "json/sax_parse.h"

#include <QStringEncoder>

namespace qorvi::l10n {

using dynamic_i18n::LayerMap;
using dynamic_i18n::MultiLanguageModel;

namespace {

const char kHex[] = "0123456789abcdef";

// Text as json::dump writes it with ASCII kept: the two-character escapes,
// the other control characters as \u00xx, every other byte as it is.
class ShareWriter {
public:
  explicit ShareWriter(std::string& out) : _out(out) {}

  void text(const QString& s) {
    _out += '"';
    const char16_t* p = reinterpret_cast<const char16_t*>(s.utf16());
    const char16_t* const end = p + s.size();
    while (p < end) {
      // Runs of plain ASCII go byte by byte; anything else through the
      // encoder, as QString::toUtf8 converts it.
      while (p < end && *p < 0x80) {
        ascii(static_cast<unsigned char>(*p++));
      }
      const char16_t* const run = p;
      bool surrogates = false;
      while (p < end && *p >= 0x80) {
        surrogates = surrogates || QChar::isSurrogate(*p);
        ++p;
      }
      if (surrogates) {
        // toUtf8 writes a lone surrogate as '?', the encoder as U+FFFD.
        _out += QStringView(run, p - run).toUtf8().toStdString();
      } else if (run != p) {
        const QStringView wide(run, p - run);
        const auto before = _out.size();
        _out.resize(before + std::size_t(_encoder.requiredSpace(wide.size())));
        char* const stop = _encoder.appendToBuffer(_out.data() + before, wide);
        _out.resize(std::size_t(stop - _out.data()));
      }
    }
    _out += '"';
  }

  void field(const char* keyWithColon, const std::optional<QString>& value) {
    _out += keyWithColon;
    if (value) {
      text(*value);
    } else {
      _out += "null";
    }
  }

  void entry(const std::optional<MultiLanguageModel>& entry) {
    if (!entry) {
      _out += "null";
      return;
    }
    // MultiLanguageModel::toJson's order.
    field("{\"code\":", entry->code);
    field(",\"hans\":", entry->hans);
    field(",\"hant\":", entry->hant);
    field(",\"type\":", entry->type);
    field(",\"us\":", entry->us);
    _out += '}';
  }

  void layer(const LayerMap& layer) {
    _out += '{';
    bool first = true;
    for (const auto& [code, value] : layer) {
      if (!first) _out += ',';
      first = false;
      text(code);
      _out += ':';
      entry(value);
    }
    _out += '}';
  }

private:
  void ascii(unsigned char c) {
    if (c >= 0x20 && c != '"' && c != '\\') {
      _out += char(c);
      return;
    }
    _out += '\\';
    switch (c) {
    case '"':
    case '\\':
      _out += char(c);
      break;
    case '\b':
      _out += 'b';
      break;
    case '\t':
      _out += 't';
      break;
    case '\n':
      _out += 'n';
      break;
    case '\f':
      _out += 'f';
      break;
    case '\r':
      _out += 'r';
      break;
    default:
      _out += "u00";
      _out += kHex[c >> 4];
      _out += kHex[c & 0xf];
    }
  }

  std::string& _out;
  // Stateless: a lone surrogate at a text's end is not carried into the next.
  QStringEncoder _encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

// The general parser's events read straight into the layers. Whatever value
// sits where no layer, entry or field is read is skipped whole.
class ShareReader final : public json::ViewSax {
public:
  AssetNameShare share;
  QString error;

  // The text is read again from its start.
  void restart() {
    share = {};
    error.clear();
    _depth = _skip = 0;
    _at = Where::kStart;
    _layer = nullptr;
  }

  bool null() override { return scalar([](std::optional<QString>& f) { f = QString(); }); }
  bool boolean(bool v) override {
    return scalar([v](std::optional<QString>& f) { f = v ? QStringLiteral("true") : QStringLiteral("false"); });
  }
  bool number_integer(number_integer_t v) override {
    return scalar([v](std::optional<QString>& f) { f = QString::number(v); });
  }
  bool number_unsigned(number_unsigned_t v) override {
    return scalar([v](std::optional<QString>& f) { f = QString::number(v); });
  }
  bool number_float(number_float_t v, const string_t&) override {
    // As tolerantText writes a real: the value's own JSON text, not the raw.
    return scalar([v](std::optional<QString>& f) { f = QString::fromStdString(json::dump(Json(v))); });
  }
  bool string(string_t& v) override { return stringView(v); }
  bool stringView(std::string_view v) override {
    return scalar([v](std::optional<QString>& f) { f = QString::fromUtf8(v.data(), qsizetype(v.size())); });
  }
  bool binary(binary_t&) override { return false; }

  bool start_object(std::size_t) override {
    if (!deeper()) return false;
    if (_skip > 0) {
      ++_skip;
      return true;
    }
    switch (_at) {
    case Where::kStart:
      _at = Where::kTop;
      return true;
    case Where::kTop:
      if (_layer == nullptr) {
        _skip = 1;
      } else {
        *_layer = LayerMap();
        _at = Where::kLayer;
      }
      return true;
    case Where::kLayer:
      _entry = MultiLanguageModel::blank();
      _at = Where::kEntry;
      return true;
    case Where::kEntry:
      setField(QString());
      _skip = 1;
      return true;
    case Where::kEnd:
      break;
    }
    return false;
  }

  bool start_array(std::size_t) override {
    if (!deeper()) return false;
    if (_skip > 0) {
      ++_skip;
      return true;
    }
    if (_at == Where::kStart) return notAMap();
    // The array itself stands where a layer, an entry or a field is read.
    if (!scalar([](std::optional<QString>& f) { f = QString(); })) return false;
    _skip = 1;
    return true;
  }

  bool end_object() override {
    --_depth;
    if (_skip > 0) {
      --_skip;
      return true;
    }
    switch (_at) {
    case Where::kEntry:
      _entry.code = std::move(*_entry.code).toLower();
      (*_layer)->insert_or_assign((*_layer)->end(), _code, std::move(_entry));
      _at = Where::kLayer;
      return true;
    case Where::kLayer:
      _at = Where::kTop;
      return true;
    default:
      _at = Where::kEnd;
      return true;
    }
  }

  bool end_array() override {
    --_depth;
    --_skip;  // only ever inside a skipped value
    return true;
  }

  bool key(string_t& v) override { return keyView(v); }
  bool keyView(std::string_view v) override {
    if (_skip > 0) return true;
    switch (_at) {
    case Where::kTop:
      _layer = v == "temp_layer" ? &share.temp : v == "persistence_layer" ? &share.persistence : nullptr;
      return true;
    case Where::kLayer:
      _code = QString::fromUtf8(v.data(), qsizetype(v.size()));
      return true;
    case Where::kEntry:
      _field = MultiLanguageModel::fieldIndex(v);
      return true;
    default:
      return true;
    }
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = QString::fromUtf8(e.what());
    return false;
  }

private:
  enum class Where { kStart, kTop, kLayer, kEntry, kEnd };

  bool deeper() {
    if (++_depth > json::kMaxDepth) {
      error = QStringLiteral("nested deeper than %1").arg(json::kMaxDepth);
      return false;
    }
    return true;
  }

  bool notAMap() {
    error = QStringLiteral("the share is not a JSON map");
    return false;
  }

  // The last member of a name counts: json::parse keeps the later value.
  void setField(QString value) {
    if (_field >= 0) _entry.field(_field) = std::move(value);
  }

  // A value that is no container, or an array, where the reader stands:
  // a layer that is no map reads as an empty layer, an entry that is no map
  // as no entry, a field by the tolerant text rule (`set`).
  template <class Set>
  bool scalar(Set set) {
    if (_skip > 0) return true;
    switch (_at) {
    case Where::kStart:
      return notAMap();
    case Where::kTop:
      if (_layer != nullptr) *_layer = LayerMap();
      return true;
    case Where::kLayer:
      (*_layer)->insert_or_assign((*_layer)->end(), _code, std::nullopt);
      return true;
    case Where::kEntry:
      if (_field >= 0) set(_entry.field(_field));
      return true;
    case Where::kEnd:
      break;
    }
    return false;
  }

  int _depth = 0;
  // Containers open inside a value nobody reads.
  int _skip = 0;
  Where _at = Where::kStart;
  std::optional<LayerMap>* _layer = nullptr;
  QString _code;
  MultiLanguageModel _entry;
  int _field = -1;
};

}  // namespace

std::string writeAssetNameShare(const LayerMap* temp, const LayerMap* persistence) {
  std::string out;
  // ≈ 110 bytes an entry of short names; grows if more.
  out.reserve(16 + ((temp ? temp->size() : 0) + (persistence ? persistence->size() : 0)) * 128);
  ShareWriter writer(out);
  out += '{';
  if (temp) {
    out += "\"temp_layer\":";
    writer.layer(*temp);
  }
  if (persistence) {
    out += temp ? ",\"persistence_layer\":" : "\"persistence_layer\":";
    writer.layer(*persistence);
  }
  out += '}';
  return out;
}

std::optional<AssetNameShare> readAssetNameShare(std::string_view text, QString* error) {
  ShareReader reader;
  const bool read =
      json::saxParse(QByteArrayView(text.data(), qsizetype(text.size())), reader, [&reader] { reader.restart(); });
  if (!read) {
    if (error != nullptr) {
      *error = reader.error.isEmpty() ? QStringLiteral("the share is not one JSON value") : reader.error;
    }
    return std::nullopt;
  }
  return std::move(reader.share);
}

}  // namespace qorvi::l10n
