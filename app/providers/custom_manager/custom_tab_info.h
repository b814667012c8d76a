// The descriptive part of a workspace tab or template: id, names in both
// scripts, descriptions, whether it is (or was opened from) a built-in
// template, its preview picture and its canvas record.
#pragma once

#include "ccview/cc_layout_config.h"
#include "json/json.h"

#include <QString>
#include <cstddef>
#include <optional>

namespace qorvi::providers::custom {

struct CustomTabInfo {
  inline static const QString kDefaultDesc = QStringLiteral("证券交易标签页");
  inline static const QString kDefaultDescHk = QStringLiteral("證券交易標籤頁");
  // The description of a user's own template and of a blank tab.
  inline static const QString kCustomDesc = QStringLiteral("自定义布局标签页");
  inline static const QString kCustomDescHk = QStringLiteral("自定義佈局標籤頁");

  qint64 id = 0;
  QString name;
  QString nameHk;
  QString desc = kDefaultDesc;
  QString descHk = kDefaultDescHk;
  bool isSystem = true;
  // Built-in templates: an asset path holding "[theme]"; user templates: a
  // PNG file; inside template files: Base64 PNG data.
  QString thumbNail;
  ccview::CCLayoutConfig ccLayoutConfig;

  CustomTabInfo() = default;
  CustomTabInfo(qint64 id, QString name, QString nameHk, QString thumbNail)
      : id(id), name(std::move(name)), nameHk(std::move(nameHk)), thumbNail(std::move(thumbNail)) {}

  // Tolerant: a missing value reads 0, "" or false (so a missing "isSystem"
  // reads as a user page); anything but an object reads every default.
  [[nodiscard]] static CustomTabInfo fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  struct Changes {
    std::optional<QString> name;
    std::optional<QString> nameHk;
    std::optional<QString> desc;
    std::optional<QString> descHk;
    std::optional<bool> isSystem;
    std::optional<QString> thumbNail;
    std::optional<ccview::CCLayoutConfig> ccLayoutConfig;
  };
  [[nodiscard]] CustomTabInfo copyWith(qint64 newId, const Changes& changes = {}) const;

  // Sets both names.
  void setName(const QString& text) {
    name = text;
    nameHk = text;
  }
  // The Hong Kong text where the locale's country is "HK" and it is not empty.
  [[nodiscard]] QString showName() const;
  [[nodiscard]] QString showDesc() const;
  [[nodiscard]] static bool localeIsHk();

  [[nodiscard]] std::size_t hash() const;
  friend bool operator==(const CustomTabInfo& a, const CustomTabInfo& b);
};

}  // namespace qorvi::providers::custom

template <>
struct std::hash<qorvi::providers::custom::CustomTabInfo> {
  std::size_t operator()(const qorvi::providers::custom::CustomTabInfo& t) const noexcept { return t.hash(); }
};
