// Gzip as the statistics upload uses it (zlib, windowBits 31).
#pragma once

#include <QByteArray>
#include <optional>

namespace qorvi::sim {

[[nodiscard]] QByteArray gzip(const QByteArray& data, int level = 6);
// nullopt when the data is not one complete gzip stream.
[[nodiscard]] std::optional<QByteArray> gunzip(const QByteArray& data);

}  // namespace qorvi::sim
