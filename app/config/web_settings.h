// Addresses of the broker's static web pages for the current environment
// (Settings::env(), read at each call).
#pragma once

#include <QString>

namespace qorvi::config {

class WebSettings final {
public:
  WebSettings() = delete;

  // Fund pages: home, detail, trade, order detail.
  [[nodiscard]] static QString fundUrl();
  [[nodiscard]] static QString profileUrl();
  [[nodiscard]] static QString exchangeUrl();
  [[nodiscard]] static QString selectionUrl();
  // The online-business (ODS) pages; not on the static base.
  [[nodiscard]] static QString odsPlatformUrl();
};

}  // namespace qorvi::config
