#include "response_cache/generate_key_interceptor.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::response_cache;

namespace {

RequestOptions request(const char* method, const char* path, std::optional<Json> body = std::nullopt,
                       QByteArray identity = {}) {
  RequestOptions o;
  o.baseUrl = QUrl(QStringLiteral("https://api.example.test/app"));
  o.path = QString::fromLatin1(path);
  o.method = QString::fromLatin1(method);
  if (body) {
    o.bodyBytes = json::toBytes(*body);
    o.body = std::move(body);
  }
  o.internals.identity = std::move(identity);
  return o;
}

QString keyOf(const RequestOptions& o) { return GenerateKeyInterceptor::keyFor(o); }

TEST(GenerateKey, WhatMakesTwoRequestsIdentical) {
  const Json ab = Json{{"a", 1}, {"b", 2}};
  const Json ba = Json{{"b", 2}, {"a", 1}};
  struct Row {
    const char* what;
    RequestOptions first;
    RequestOptions second;
    bool same;
  };
  RequestOptions query1 = request("GET", "/q");
  query1.queryParameters = Json{{"id", 1}};
  RequestOptions query2 = request("GET", "/q");
  query2.queryParameters = Json{{"id", 2}};
  const std::vector<Row> rows = {
      {"GET ignores the body", request("GET", "/q", Json{{"x", 1}}), request("GET", "/q", Json{{"x", 2}}), true},
      {"method case", request("get", "/q"), request("GET", "/q"), true},
      {"same POST body", request("POST", "/p", ab), request("POST", "/p", ab), true},
      {"POST key order", request("POST", "/p", ab), request("POST", "/p", ba), false},
      {"POST body", request("POST", "/p", Json{{"a", 1}}), request("POST", "/p", Json{{"a", 2}}), false},
      {"method", request("GET", "/p"), request("POST", "/p"), false},
      {"path", request("GET", "/p"), request("GET", "/q"), false},
      {"query", query1, query2, false},
      {"user or account", request("GET", "/q", std::nullopt, "uid1|acc1"), request("GET", "/q", std::nullopt, "uid1|acc2"),
       false},
      {"identity against URL",
       request("POST", "/p", Json("x"), "a"), request("POST", "/p", Json("x"), ""), false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(keyOf(row.first) == keyOf(row.second), row.same) << row.what;
  }
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(keyOf(request("GET", "/q"))).hasMatch());
}

TEST(GenerateKey, IdentityAndBodyCannotBeShiftedIntoEachOther) {
  RequestOptions first = request("POST", "/p", std::nullopt, "a");
  first.bodyBytes = "bx";
  RequestOptions second = request("POST", "/p", std::nullopt, "ab");
  second.bodyBytes = "x";
  EXPECT_NE(keyOf(first), keyOf(second));
}

}  // namespace
