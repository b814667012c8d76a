// The items of the application configuration: tabs of remotely configured tab
// bars, cells of entrance grids, IPO-centre banners and the two agreements.
// Readers are strict (json_utils.h); writers emit every key, nulls included.
#pragma once

#include "app/providers/l10n/l10n_provider.h"
#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::providers {

// One tab of a remotely configured tab bar. "tabId" is required.
struct TabConfig {
  std::optional<QString> defaultTitle;  // "title"
  std::optional<QString> titleCn;
  std::optional<QString> titleHk;
  std::optional<QString> titleUs;
  QString tabId;
  // The click record reported when the tab is chosen ("trackInfo").
  std::optional<Json> trackInfo;

  // The caption for the locale: HK the traditional, CN the simplified, US the
  // English title; the default title when that one is null or for any other
  // country; "" when that is null too.
  [[nodiscard]] QString title(const l10n::AppLocale& locale) const;
  // For the engine's current locale.
  [[nodiscard]] QString title() const;

  [[nodiscard]] static TabConfig fromJson(const Json& object);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const TabConfig&, const TabConfig&) = default;
};

// One cell of an entrance grid. "action" is "jumpRouter" (open `route`) or
// "callFunction" (run `functionId`); the grids' screens interpret it. Built-in
// icons carry "[theme]", which the image loader replaces by the theme folder.
struct FastEntrance {
  std::optional<QString> action;
  std::optional<QString> img;
  std::optional<QString> titleCn;
  std::optional<QString> titleHk;
  std::optional<QString> titleEn;
  std::optional<Json> trackInfo;
  std::optional<QString> functionId;
  std::optional<QString> route;
  std::optional<QString> defaultTitle;  // "title"

  // As TabConfig::title, with "titleEn" for US.
  [[nodiscard]] QString title(const l10n::AppLocale& locale) const;
  [[nodiscard]] QString title() const;

  [[nodiscard]] static FastEntrance fromJson(const Json& object);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const FastEntrance&, const FastEntrance&) = default;
};

// One banner of the IPO centre ("ipoCenterTopBannaer", the server's spelling).
struct IpoBannaerItem {
  std::optional<QString> action;
  std::optional<QString> img;      // light theme
  std::optional<QString> imgDark;  // dark theme
  std::optional<qint64> length;
  std::optional<QString> route;
  std::optional<QString> title;
  std::optional<qint64> width;

  [[nodiscard]] static IpoBannaerItem fromJson(const Json& object);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const IpoBannaerItem&, const IpoBannaerItem&) = default;
};

// "appServiceAgreement": "content" and "contentMd" must be texts or null;
// only the content is kept.
struct ServiceAgreement {
  std::optional<QString> content;

  [[nodiscard]] static ServiceAgreement fromJson(const Json& object);
  friend bool operator==(const ServiceAgreement&, const ServiceAgreement&) = default;
};

// "ipoAgreement": checked as the service agreement, nothing kept.
struct IpoAgreement {
  [[nodiscard]] static IpoAgreement fromJson(const Json& object);
};

}  // namespace qorvi::providers
