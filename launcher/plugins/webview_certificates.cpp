#include "launcher/plugins/webview_certificates.h"

#include <QHostAddress>
#include <memory>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

namespace qorvi::launcher {

namespace {

struct X509Free {
  void operator()(X509* x) const { X509_free(x); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

X509Ptr toX509(const QSslCertificate& cert) {
  const QByteArray der = cert.toDer();
  const auto* data = reinterpret_cast<const unsigned char*>(der.constData());
  return X509Ptr(d2i_X509(nullptr, &data, der.size()));
}

}  // namespace

bool chainVerifiesForHost(const QList<QSslCertificate>& chain, const QString& host,
                          const QList<QSslCertificate>& trustedCas) {
  if (chain.isEmpty() || trustedCas.isEmpty() || host.isEmpty()) return false;
  std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), &X509_STORE_free);
  std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> untrusted(
      sk_X509_new_null(), [](STACK_OF(X509)* s) { sk_X509_pop_free(s, X509_free); });
  std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), &X509_STORE_CTX_free);
  if (!store || !untrusted || !ctx) return false;
  for (const QSslCertificate& ca : trustedCas) {
    X509Ptr x = toX509(ca);
    if (!x || X509_STORE_add_cert(store.get(), x.get()) != 1) return false;
  }
  X509Ptr leaf = toX509(chain.first());
  if (!leaf) return false;
  for (qsizetype i = 1; i < chain.size(); ++i) {
    X509Ptr x = toX509(chain[i]);
    if (!x || sk_X509_push(untrusted.get(), x.get()) == 0) return false;
    (void)x.release();  // owned by the stack now
  }
  if (X509_STORE_CTX_init(ctx.get(), store.get(), leaf.get(), untrusted.get()) != 1) return false;
  X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx.get());
  X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
  // "host." names the same host as "host" (one trailing dot, as the white list reads it).
  QByteArray name = host.toLower().toUtf8();
  if (name.size() > 1 && name.endsWith('.')) name.chop(1);
  if (QHostAddress(host).isNull()) {
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (X509_VERIFY_PARAM_set1_host(param, name.constData(), size_t(name.size())) != 1) return false;
  } else if (X509_VERIFY_PARAM_set1_ip_asc(param, name.constData()) != 1) {
    return false;
  }
  return X509_verify_cert(ctx.get()) == 1;
}

}  // namespace qorvi::launcher
