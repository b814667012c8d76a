// The simulator's side of signed headers: verify on arrival, refuse in strict mode.
#include "simulator/simulator_p.h"

namespace qorvi::sim {

std::optional<HttpReply> SimulatorPrivate::checkSignatures(RecordedRequest& r) {
  if (!secrets) {
    return std::nullopt;
  }
  VerifyKeys keys;
  keys.userKeyDer = secrets->userVerifyKeyDer;
  keys.tradeKeyDer = secrets->tradeVerifyKeyDer;
  keys.tradeKeyBySession = tradeVerifyKeys;
  r.signature = sim::checkSignatures(r, *secrets, keys);
  if (!strictSignatures) {
    return std::nullopt;
  }
  const auto problem = signatureProblem(r);
  if (!problem) {
    return std::nullopt;
  }
  HttpReply reply = HttpReply::failure(QStringLiteral("401"), *problem);
  reply.status = 401;
  return reply;
}

void Simulator::setStrictSignatures(bool strict) { d->strictSignatures = strict; }

void Simulator::setTradeVerifyKey(const QString& tradeSession, const QByteArray& publicKeyDer) {
  d->tradeVerifyKeys.insert(tradeSession, publicKeyDer);
}

}  // namespace qorvi::sim
