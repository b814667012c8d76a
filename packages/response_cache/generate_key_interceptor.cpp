#include "response_cache/generate_key_interceptor.h"

#include "response_cache/request_options_helper.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace qorvi::response_cache {

namespace {

struct CtxFree {
  void operator()(EVP_MD_CTX* ctx) const noexcept { EVP_MD_CTX_free(ctx); }
};

// MD5 over the parts in order, with no joined copy of a large body. One
// context per thread, reset for each key.
class Md5 final {
public:
  Md5() : _ctx(context()) {
    if (!_ctx || EVP_DigestInit_ex(_ctx, algorithm(), nullptr) != 1) {
      throw std::runtime_error("MD5 is not available");
    }
  }
  void add(QByteArrayView bytes) { EVP_DigestUpdate(_ctx, bytes.data(), std::size_t(bytes.size())); }
  [[nodiscard]] QString hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(_ctx, digest, &length);
    static constexpr char kHex[] = "0123456789abcdef";
    QString out(qsizetype(length) * 2, Qt::Uninitialized);
    QChar* chars = out.data();
    for (unsigned int i = 0; i < length; ++i) {
      chars[2 * i] = QLatin1Char(kHex[digest[i] >> 4]);
      chars[2 * i + 1] = QLatin1Char(kHex[digest[i] & 0xf]);
    }
    return out;
  }

private:
  static const EVP_MD* algorithm() {
    static EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return md;
  }
  static EVP_MD_CTX* context() {
    thread_local std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    return ctx.get();
  }
  EVP_MD_CTX* _ctx;
};

}  // namespace

QString GenerateKeyInterceptor::keyFor(const RequestOptions& options) {
  const bool get = options.method.compare(QLatin1String("GET"), Qt::CaseInsensitive) == 0;
  const QByteArray method = options.method.toLatin1().toUpper();
  const QByteArray url = options.uri().toEncoded();
  const QByteArray& identity = options.internals.identity;
  Md5 md5;
  // Every part but the last is framed (no newline in a method or encoded
  // URL; the identity by its length), so no two requests read alike.
  md5.add(method);
  md5.add("\n");
  md5.add(url);
  md5.add("\n");
  md5.add(QByteArray::number(identity.size()));
  md5.add(":");
  md5.add(identity);
  if (!get) {
    md5.add("\n");
    if (!options.bodyBytes.isEmpty()) {
      md5.add(options.bodyBytes);
    } else if (options.body) {
      md5.add(json::toBytes(*options.body));
    } else {
      md5.add("null");
    }
  }
  return md5.hex();
}

void GenerateKeyInterceptor::onRequestWhenEnable(RequestOptions&& options, const RequestHandler& handler) {
  if (!RequestOptionsHelper::key(options)) {
    RequestOptionsHelper::setKey(options, keyFor(options));
  }
  // The rule the request names, read once here for the steps after.
  if (!options.internals.cacheStrategy) {
    RequestOptionsHelper::setCacheStrategy(options, CacheStrategy::fromExtra(options.extra));
  }
  handler.next(std::move(options));
}

}  // namespace qorvi::response_cache
