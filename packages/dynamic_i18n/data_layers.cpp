#include "dynamic_i18n/data_layers.h"

#include "dynamic_i18n/multi_language_model_adapter.h"
#include "storage/store.h"

#include <QDebug>
#include <stdexcept>

namespace qorvi::dynamic_i18n {

namespace {

// Applies "delete" and "update" of `changes` through `put`; throws on a
// malformed item (a delete item that is not a text, an update that is not an
// object) after the writes before it.
template <class Put>
void applyChanges(const Json& changes, Put put) {
  if (changes.contains("delete")) {
    const Json& del = changes["delete"];
    if (del.is_array()) {
      for (const Json& item : del) {
        if (!item.is_string()) throw std::runtime_error("delete item is not a text");
        const QString code = json::qstr(item).toLower();
        put(code, MultiLanguageModel::tombstone(code));
      }
    }
  }
  if (changes.contains("update")) {
    const Json& upd = changes["update"];
    if (upd.is_object()) {
      for (auto it = upd.begin(); it != upd.end(); ++it) {
        if (!it.value().is_object()) throw std::runtime_error("update value is not an object");
        put(QString::fromStdString(it.key()).toLower(), MultiLanguageModel::fromJson(it.value()));
      }
    }
  }
}

bool emptyChanges(const std::optional<Json>& changes) {
  return !changes || !changes->is_object() || changes->empty();
}

}  // namespace

std::optional<QString> TempDataLayer::updateTempDataFromMap(const std::optional<Json>& changes) {
  if (emptyChanges(changes)) {
    return QStringLiteral("多语言配置数据为空");
  }
  try {
    applyChanges(*changes, [this](const QString& code, MultiLanguageModel m) { _map[code] = std::move(m); });
  } catch (const std::exception& e) {
    qDebug().noquote() << "解析网络请求数据失败: " << e.what();
    return QString::fromUtf8(e.what());
  }
  return std::nullopt;
}

std::optional<qint64> PersistenceDataLayer::init(const QString& versionKey) {
  if (!_store || !MultiLanguageModelAdapter::ensureRegistered().ok()) {
    return std::nullopt;
  }
  storage::Result<storage::Box> box = _store->box(kBoxName);
  if (!box.ok()) {
    return std::nullopt;
  }
  _box = std::move(box).value();
  const QString stored = _box.get<QString>(QStringLiteral("appversion")).valueOr(std::nullopt).value_or(QString());
  _versionKey = stored;
  if (stored != versionKey) {
    // A new build (or another environment) starts from the pre-loaded names.
    _versionKey = versionKey;
    _box.clear();
    _box.put(QStringLiteral("appversion"), versionKey);
  }
  const auto ts = _box.get<qint64>(QStringLiteral("timestamp"));
  _timestamp = ts.ok() ? *ts : std::nullopt;
  return _timestamp;
}

std::optional<QString> PersistenceDataLayer::updateContentFromMap(const std::optional<Json>& changes) {
  if (emptyChanges(changes) || !changes->contains("timestamp")) {
    return QStringLiteral("多语言配置数据异常");
  }
  try {
    const qint64 ts = tolerantInt((*changes)["timestamp"]);
    applyChanges(*changes, [this](const QString& code, const MultiLanguageModel& m) {
      if (_box.isOpen() && !_box.put(code, m).ok()) throw std::runtime_error("cannot write the name box");
    });
    _timestamp = ts == 0 ? std::nullopt : std::optional<qint64>(ts);
    if (_box.isOpen()) {
      const storage::Status st = _timestamp ? _box.put(QStringLiteral("timestamp"), *_timestamp)
                                            : _box.put(QStringLiteral("timestamp"), storage::Value());
      if (!st.ok()) throw std::runtime_error("cannot write the timestamp");
    }
  } catch (const std::exception& e) {
    qDebug().noquote() << "数据解析失败: " << e.what();
    return QString::fromUtf8(e.what());
  }
  return std::nullopt;
}

LayerMap PersistenceDataLayer::allPersistenceLayerData() const {
  LayerMap out;
  if (!_box.isOpen()) {
    return out;
  }
  auto entries = _box.entries();
  if (!entries.ok()) {
    return out;
  }
  for (const storage::Box::Entry& e : *entries) {
    if (!e.first.isString()) continue;
    const QString key = e.first.toString();
    if (key == u"timestamp") continue;
    storage::Result<MultiLanguageModel> m = e.second.to<MultiLanguageModel>();
    out[key] = m.ok() ? std::optional<MultiLanguageModel>(std::move(m).value()) : std::nullopt;
  }
  return out;
}

QString PreLoadFileLayer::toL10nKey(const QString& code) {
  QString key = code;
  key.replace(u'.', u'_');
  return QStringLiteral("a_") + key;
}

std::optional<QString> PreLoadFileLayer::getConfigNameOrNull(const QString& code, const QString& localeName) {
  struct Row {
    const char16_t* key;
    const char16_t* zhCN;
    const char16_t* zhHK;
    const char16_t* enUS;
  };
  static constexpr Row rows[] = {
      {u"a_03056_hk", u"潘渡宏川创新主题ETF", u"潘渡宏川創新主題ETF", u"Pandu Quendal Innovation Theme ETF"},
      {u"a_03112_hk", u"潘渡宏川区块链主题ETF", u"潘渡宏川區塊鏈主題ETF", u"Pandu Quendal Blockchain Theme ETF"},
      {u"timestamp", u"1736325673653", u"1736325673653", u"1736325673653"},
  };
  int column = -1;
  if (localeName == u"zh_HK") column = 1;
  else if (localeName == u"zh_CN") column = 0;
  else if (localeName == u"en_US") column = 2;
  if (column < 0) return std::nullopt;
  const QString key = toL10nKey(code);
  for (const Row& r : rows) {
    if (key == QStringView(r.key)) {
      return QString::fromUtf16(column == 0 ? r.zhCN : column == 1 ? r.zhHK : r.enUS);
    }
  }
  return std::nullopt;
}

std::optional<qint64> PreLoadFileLayer::timeStamp() {
  // "timestamp" is no security code; look it up directly.
  bool ok = false;
  const qint64 v = QStringLiteral("1736325673653").toLongLong(&ok);
  return ok ? std::optional<qint64>(v) : std::nullopt;
}

}  // namespace qorvi::dynamic_i18n
