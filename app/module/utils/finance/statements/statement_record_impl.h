// The definitions behind QORVI_STATEMENT_RECORD_DECLS; included by the
// record sources only.
#pragma once

#include "app/module/utils/finance/statements/statement_record.h"

#include <vector>

#define QORVI_STATEMENT_KEY(kind, name, key) std::string_view(key),
#define QORVI_STATEMENT_READER(kind, name, key) \
  +[](Self& r, const Json& v) { ::qorvi::module::finance::statement_field::read##kind(v, key, r.name); },
#define QORVI_STATEMENT_WRITER(kind, name, key) \
  object.emplace_back(key, ::qorvi::module::finance::statement_field::write##kind(name));
#define QORVI_STATEMENT_EQUAL(kind, name, key) &&a.name == b.name

#define QORVI_STATEMENT_RECORD_DEFS(Record, LIST)                                                   \
  const std::vector<std::string_view>& Record::jsonKeys() {                                         \
    static const std::vector<std::string_view> keys{LIST(QORVI_STATEMENT_KEY)};                     \
    return keys;                                                                                    \
  }                                                                                                 \
                                                                                                    \
  Record Record::fromJson(const Json& map) {                                                        \
    using Self = Record;                                                                            \
    using Reader = void (*)(Self&, const Json&);                                                    \
    static const Reader readers[] = {LIST(QORVI_STATEMENT_READER)};                                 \
    static const statement_field::KeyIndex index = statement_field::makeKeyIndex(jsonKeys());        \
    if (!map.is_object()) throw StatementDecodeError(#Record ": an element of the list is not an object"); \
    Self r;                                                                                         \
    /* One pass over what the element holds: most keys of the list are absent. */                   \
    for (auto it = map.begin(); it != map.end(); ++it) {                                            \
      const auto found = index.find(std::string_view(it.key()));                                   \
      if (found != index.end()) readers[found->second](r, it.value());                               \
    }                                                                                               \
    if (!r.reportDate) throw StatementDecodeError(#Record ": reportDate is missing");                \
    return r;                                                                                       \
  }                                                                                                 \
                                                                                                    \
  Json Record::toJson() const {                                                                     \
    Json out = Json::object();                                                                      \
    auto& object = out.get_ref<Json::object_t&>();                                                  \
    object.reserve(jsonKeys().size());                                                              \
    LIST(QORVI_STATEMENT_WRITER)                                                                    \
    return out;                                                                                     \
  }                                                                                                 \
                                                                                                    \
  bool operator==(const Record& a, const Record& b) { return true LIST(QORVI_STATEMENT_EQUAL); }

namespace qorvi::module::finance::statement_field {

[[nodiscard]] KeyIndex makeKeyIndex(const std::vector<std::string_view>& keys);

}  // namespace qorvi::module::finance::statement_field
