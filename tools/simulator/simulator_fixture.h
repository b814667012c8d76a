// GoogleTest fixture: a simulator started on free loopback ports before each
// test and stopped after it. Tests that need the push broker set withMqtt()
// in their constructor. Header-only so the library does not depend on gtest.
#pragma once

#include "json/json.h"
#include "simulator/simulator.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::sim {

class SimulatorFixture : public ::testing::Test {
protected:
  void SetUp() override {
    sim = std::make_unique<Simulator>(options);
    ASSERT_TRUE(sim->start()) << sim->errorString().toStdString();
  }
  void TearDown() override { sim.reset(); }

  void withMqtt() { options.mqtt = true; }

  // A JSON request to `path` whose TLS trusts only the simulator's test CA.
  [[nodiscard]] QNetworkRequest request(Service service, const QString& path) const {
    QUrl url = sim->baseUrl(service);
    url.setPath(path);
    QNetworkRequest r(url);
    r.setSslConfiguration(sim->clientSslConfiguration());
    r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json;charset=UTF-8"));
    r.setTransferTimeout(10000);
    return r;
  }

  // Posts `body` and waits for the answer, read as JSON (null when it is not).
  [[nodiscard]] static Json postJson(const QNetworkRequest& r, const Json& body) {
    QNetworkAccessManager nam;
    QNetworkReply* reply = nam.post(r, json::toBytes(body));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const Json envelope = json::parse(reply->readAll()).value_or(Json());
    reply->deleteLater();
    return envelope;
  }

  Simulator::Options options;
  std::unique_ptr<Simulator> sim;
};

}  // namespace qorvi::sim
