#include "app/core/profile/kline_setting_model.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace qorvi::profile {

namespace {

template <utils::QorviEnum E>
QString nameOf(E value) {
  const std::string_view name = utils::enumName(value);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

template <utils::QorviEnum E>
QString acceptedNames() {
  QStringList names;
  for (const E value : utils::enumValues<E>()) names << nameOf(value);
  return names.join(QStringLiteral(", "));
}

// Reads one key; every failure is a text, never an exception.
class Reader final {
public:
  explicit Reader(const Json& object) : _object(object) {}

  [[nodiscard]] bool failed() const { return !_error.isEmpty(); }
  [[nodiscard]] const QString& error() const { return _error; }

  template <utils::QorviEnum E>
  std::optional<E> value(const char* key) {
    const Json* found = find(key);
    return found != nullptr ? decode<E>(key, *found) : std::nullopt;
  }

  template <utils::QorviEnum E>
  std::optional<std::vector<E>> list(const char* key) {
    const Json* found = find(key);
    if (found == nullptr) return std::nullopt;
    if (!found->is_array()) {
      fail(key, *found, QStringLiteral("a list of ") + acceptedNames<E>());
      return std::nullopt;
    }
    std::vector<E> out;
    out.reserve(found->size());
    for (const Json& element : *found) {
      const std::optional<E> decoded = decode<E>(key, element);
      if (!decoded) return std::nullopt;
      out.push_back(*decoded);
    }
    return out;
  }

private:
  // Missing and null keys read as absent.
  const Json* find(const char* key) const {
    const auto it = _object.find(key);
    return it == _object.end() || it->is_null() ? nullptr : &*it;
  }

  template <utils::QorviEnum E>
  std::optional<E> decode(const char* key, const Json& value) {
    if (value.is_string()) {
      if (const auto decoded = utils::enumByName<E>(std::string_view(value.get_ref<const std::string&>()))) {
        return decoded;
      }
    }
    fail(key, value, acceptedNames<E>());
    return std::nullopt;
  }

  void fail(const char* key, const Json& value, const QString& accepted) {
    if (failed()) return;
    const QString shown = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                            : QString::fromStdString(json::dump(value));
    _error = QStringLiteral("\"%1\": `%2` is not one of the supported values: %3")
                 .arg(QString::fromLatin1(key), shown, accepted);
  }

  const Json& _object;
  QString _error;
};

template <utils::QorviEnum E>
Json namesOf(const std::vector<E>& values) {
  Json out = Json::array();
  for (const E value : values) out.push_back(std::string(utils::enumName(value)));
  return out;
}

template <utils::QorviEnum E>
Json nameOrNull(const std::optional<E>& value) {
  return value ? Json(std::string(utils::enumName(*value))) : Json();
}

template <class T>
void replace(T& field, const std::optional<T>& given) {
  if (given) field = *given;
}

template <class T>
void replace(std::optional<T>& field, const std::optional<T>& given) {
  if (given) field = given;
}

void appendOnce(std::vector<ChartIndex>& out, ChartIndex index) {
  if (std::find(out.begin(), out.end(), index) == out.end()) out.push_back(index);
}

template <utils::QorviEnum E>
size_t hashList(const std::vector<E>& values, size_t seed) {
  QtPrivate::QHashCombine combine;
  for (const E value : values) seed = combine(seed, utils::enumIndex(value));
  return seed;
}

}  // namespace

KLineSettingModel::KLineSettingModel(const Fields& f)
    : views(f.views.value_or(std::vector<KLineView>{KLineView::preClose, KLineView::currentPrice,
                                                    KLineView::lowAndHigh})),
      restoration(f.restoration.value_or(Restoration::no)),
      lineType(f.lineType.value_or(LineType::filled)),
      kLineType(f.kLineType.value_or(KLineType::timeSharing)),
      lastPeriodKLineType(f.lastPeriodKLineType),
      usMarketDefaultPhasedKLineType(f.usMarketDefaultPhasedKLineType.value_or(KLineType::inTimeSharing)),
      portraitDefaultKLineType(f.portraitDefaultKLineType.value_or(KLineType::minute5)),
      landscapeDefaultKLineType(f.landscapeDefaultKLineType),
      timeSharingIndices(f.timeSharingIndices.value_or(std::vector<ChartIndex>{ChartIndex::amount})),
      kLineMainIndices(f.kLineMainIndices.value_or(std::vector<ChartIndex>{ChartIndex::ma})),
      kLineSecondaryIndices(f.kLineSecondaryIndices.value_or(std::vector<ChartIndex>{ChartIndex::amount})),
      crossLine(f.crossLine.value_or(std::vector<CrossLine>{})) {}

KLineSettingModel KLineSettingModel::copyWith(const Fields& c) const {
  KLineSettingModel out = *this;
  replace(out.views, c.views);
  replace(out.restoration, c.restoration);
  replace(out.lineType, c.lineType);
  replace(out.kLineType, c.kLineType);
  replace(out.lastPeriodKLineType, c.lastPeriodKLineType);
  replace(out.usMarketDefaultPhasedKLineType, c.usMarketDefaultPhasedKLineType);
  replace(out.portraitDefaultKLineType, c.portraitDefaultKLineType);
  replace(out.landscapeDefaultKLineType, c.landscapeDefaultKLineType);
  replace(out.timeSharingIndices, c.timeSharingIndices);
  replace(out.kLineMainIndices, c.kLineMainIndices);
  replace(out.kLineSecondaryIndices, c.kLineSecondaryIndices);
  replace(out.crossLine, c.crossLine);
  return out;
}

Json KLineSettingModel::toJson() const {
  Json out = Json::object();
  out["views"] = namesOf(views);
  out["restoration"] = std::string(utils::enumName(restoration));
  out["lineType"] = std::string(utils::enumName(lineType));
  out["kLineType"] = std::string(utils::enumName(kLineType));
  out["lastPeriodKLineType"] = nameOrNull(lastPeriodKLineType);
  out["usMarketDefaultPhasedKLineType"] = std::string(utils::enumName(usMarketDefaultPhasedKLineType));
  out["portraitDefaultKLineType"] = std::string(utils::enumName(portraitDefaultKLineType));
  out["landscapeDefaultKLineType"] = nameOrNull(landscapeDefaultKLineType);
  out["timeSharingIndices"] = namesOf(timeSharingIndices);
  out["kLineMainIndices"] = namesOf(kLineMainIndices);
  out["kLineSecondaryIndices"] = namesOf(kLineSecondaryIndices);
  out["crossLine"] = namesOf(crossLine);
  return out;
}

Expected<KLineSettingModel, QString> KLineSettingModel::fromJson(const Json& json) {
  if (!json.is_object()) {
    return QStringLiteral("chart settings: `%1` is not an object").arg(QString::fromStdString(json::dump(json)));
  }
  Reader r(json);
  Fields f;
  f.views = r.list<KLineView>("views");
  f.restoration = r.value<Restoration>("restoration");
  f.lineType = r.value<LineType>("lineType");
  f.kLineType = r.value<KLineType>("kLineType");
  f.lastPeriodKLineType = r.value<KLineType>("lastPeriodKLineType");
  f.usMarketDefaultPhasedKLineType = r.value<KLineType>("usMarketDefaultPhasedKLineType");
  f.portraitDefaultKLineType = r.value<KLineType>("portraitDefaultKLineType");
  f.landscapeDefaultKLineType = r.value<KLineType>("landscapeDefaultKLineType");
  f.timeSharingIndices = r.list<ChartIndex>("timeSharingIndices");
  f.kLineMainIndices = r.list<ChartIndex>("kLineMainIndices");
  f.kLineSecondaryIndices = r.list<ChartIndex>("kLineSecondaryIndices");
  f.crossLine = r.list<CrossLine>("crossLine");
  if (r.failed()) return r.error();
  return KLineSettingModel(f);
}

Expected<KLineSettingModel, QString> KLineSettingModel::fromJsonText(const QString& text) {
  const std::optional<Json> parsed = json::parse(text.toUtf8());
  if (!parsed) return QStringLiteral("chart settings: the stored text is not JSON");
  return fromJson(*parsed);
}

std::vector<ChartIndex> KLineSettingModel::indicators() const {
  std::vector<ChartIndex> out;
  if (isTimeSharing(kLineType) || kLineType == KLineType::fiveDay) {
    for (const ChartIndex index : timeSharingIndices) appendOnce(out, index);
    return out;
  }
  for (const ChartIndex index : kLineMainIndices) appendOnce(out, index);
  for (const ChartIndex index : kLineSecondaryIndices) appendOnce(out, index);
  if (std::find(out.begin(), out.end(), ChartIndex::amount) != out.end()) appendOnce(out, ChartIndex::mavol);
  return out;
}

bool operator==(const KLineSettingModel& a, const KLineSettingModel& b) {
  return a.views == b.views && a.restoration == b.restoration && a.lineType == b.lineType &&
         a.kLineType == b.kLineType && a.portraitDefaultKLineType == b.portraitDefaultKLineType &&
         a.landscapeDefaultKLineType == b.landscapeDefaultKLineType &&
         a.usMarketDefaultPhasedKLineType == b.usMarketDefaultPhasedKLineType &&
         a.timeSharingIndices == b.timeSharingIndices && a.kLineMainIndices == b.kLineMainIndices &&
         a.kLineSecondaryIndices == b.kLineSecondaryIndices && a.crossLine == b.crossLine;
}

size_t qHash(const KLineSettingModel& m, size_t seed) noexcept {
  // An absent period hashes apart from every member.
  const auto optional = [](const std::optional<KLineType>& v) { return v ? utils::enumIndex(*v) : -1; };
  QtPrivate::QHashCombine combine;
  size_t h = seed;
  h = combine(h, hashList(m.views, 0));
  h = combine(h, utils::enumIndex(m.restoration));
  h = combine(h, utils::enumIndex(m.lineType));
  h = combine(h, utils::enumIndex(m.kLineType));
  h = combine(h, hashList(m.timeSharingIndices, 0));
  h = combine(h, hashList(m.kLineMainIndices, 0));
  h = combine(h, hashList(m.kLineSecondaryIndices, 0));
  h = combine(h, utils::enumIndex(m.portraitDefaultKLineType));
  h = combine(h, optional(m.landscapeDefaultKLineType));
  h = combine(h, utils::enumIndex(m.usMarketDefaultPhasedKLineType));
  h = combine(h, hashList(m.crossLine, 0));
  return h;
}

}  // namespace qorvi::profile
