// Puts an image straight to a pre-signed storage address the broker handed
// out (the user's avatar). The address carries its own authorisation, so the
// uploader's client has none of the broker clients' headers, signatures or
// interceptors, and it sends only to https addresses.
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::app_core::request {
struct RequestOptions;
}

namespace qorvi::core {

class UploadUtil final {
public:
  inline static constexpr int kConnectTimeoutMs = 15000;
  inline static constexpr int kSendTimeoutMs = 60000;
  inline static constexpr int kReceiveTimeoutMs = 30000;

  // Made on first use.
  [[nodiscard]] static UploadUtil& instance();

  // PUTs the bytes to `url` under the loading overlay "上传图片中...". True
  // for a 2xx answer; false for any other answer, a transport failure, or an
  // address that is not a valid https URL (then nothing is sent or shown).
  QCoro::Task<bool> uploadImage(QString url, QByteArray image);

  // The request as it goes out; nothing for an address it refuses.
  [[nodiscard]] static std::optional<app_core::request::RequestOptions> uploadRequest(const QString& url,
                                                                                     const QByteArray& image);

private:
  UploadUtil() = default;
};

}  // namespace qorvi::core
