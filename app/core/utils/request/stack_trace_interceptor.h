// Records where in the application a broker request was made: the raw
// return addresses of the caller's frames, named only when the text is read.
#pragma once

#include "app_core/request/interceptor.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace qorvi::core {

class StackTraceInterceptor final : public app_core::request::Interceptor {
public:
  QCoro::Task<app_core::request::RequestStep> onRequest(app_core::request::RequestOptions options) override;

  // The recorded frames as "N# function at file:line" lines (frames 3 to 12
  // of the trace taken in onRequest); empty when none were recorded.
  [[nodiscard]] static QString stackText(const app_core::request::RequestOptions& options);
  // The same text for frames taken out of the options; safe on any thread.
  [[nodiscard]] static QString stackText(const std::vector<std::uintptr_t>& frames);
};

// The text between the fourth and the fourteenth "#" of a trace: frames 3 to
// 12, each with its number and line end; nullopt on failure.
[[nodiscard]] std::optional<QString> parseStackString(const QString& stack);

}  // namespace qorvi::core
