// Gzip with the standard header and trailer (zlib, windowBits 31), as the
// statistics upload sends it and the simulator reads it.
#pragma once

#include <QByteArray>
#include <optional>

namespace qorvi::compression {

[[nodiscard]] QByteArray gzip(const QByteArray& data, int level = 6);
// nullopt when the data is not one complete gzip stream.
[[nodiscard]] std::optional<QByteArray> gunzip(const QByteArray& data);

}  // namespace qorvi::compression
