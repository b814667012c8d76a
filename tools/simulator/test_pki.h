// Test certificates made at set-up: a throw-away CA and a server certificate
// for the loopback addresses and the page tests' host names, signed by it. Nothing here is ever committed;
// every simulator run makes its own.
#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <optional>

namespace qorvi::sim {

struct TestPki {
  QByteArray caCertPem;
  QByteArray caKeyPem;
  QByteArray serverCertPem;  // for 127.0.0.1, ::1, localhost and the test host names (test_pki.cpp)
  QByteArray serverKeyPem;

  // A fresh CA and server certificate (EC P-256, valid for 30 days).
  [[nodiscard]] static std::optional<TestPki> generate(QString* error);

  [[nodiscard]] QSslCertificate caCertificate() const;
  // Server side: the server certificate and its chain, no client certificates asked.
  [[nodiscard]] QSslConfiguration serverConfiguration() const;
};

struct RsaKeyPair {
  QByteArray privateKeyPem;  // PKCS#8
  QByteArray publicKeyDer;   // SubjectPublicKeyInfo
};

[[nodiscard]] std::optional<RsaKeyPair> generateRsaKeyPair(int bits, QString* error);

// The `slot`-th key pair of `bits` bits drawn for this process. Generating an
// RSA key dominates a simulator's start, and tests start one per case: the
// simulators of one process share their keys slot by slot (each slot is a
// distinct key), while every other secret stays fresh per start.
[[nodiscard]] std::optional<RsaKeyPair> processRsaKeyPair(int bits, int slot, QString* error);

// Cryptographically random bytes.
[[nodiscard]] QByteArray randomBytes(int count);

}  // namespace qorvi::sim
