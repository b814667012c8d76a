// Whether a server's certificate chain is good for a host when only the
// deployment's own CAs are trusted (the system's are not consulted: this is
// asked only for chains the browser already found no authority for).
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

namespace qorvi::launcher {

// The leaf first, then the intermediates the server sent. False when the
// chain does not lead to one of `trustedCas`, is outside its validity, or is
// not for `host` (a name or an IP address).
[[nodiscard]] bool chainVerifiesForHost(const QList<QSslCertificate>& chain, const QString& host,
                                        const QList<QSslCertificate>& trustedCas);

}  // namespace qorvi::launcher
