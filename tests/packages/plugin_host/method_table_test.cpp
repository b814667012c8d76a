#include "plugin_host/method_table.h"

#include <gtest/gtest.h>

using namespace qorvi::host;

namespace {

struct Owner {
  QStringList seen;

  void byArguments(const json& arguments, const MethodResult& result) {
    seen << QStringLiteral("args:%1").arg(QString::fromStdString(arguments.dump()));
    result.success();
  }
  void byCall(const MethodCall& call, const MethodResult& result) {
    seen << QStringLiteral("%1:%2").arg(call.method, QString::fromUtf8(call.payload));
    result.success();
  }
};

MethodReply dispatch(const MethodTable<Owner>& table, Owner& owner, MethodCall call) {
  MethodReply reply;
  table.dispatch(owner, call, MethodResult::forwardingTo([&](MethodReply r) { reply = std::move(r); }));
  return reply;
}

}  // namespace

TEST(MethodTableTest, DispatchesEitherFormOfHandlerByName) {
  const MethodTable<Owner> table{
      {"a", &Owner::byArguments},
      {"b", &Owner::byCall},
      {"c", [](Owner& o, const json&, const MethodResult& r) { o.seen << QStringLiteral("lambda"); r.success(); }},
  };
  Owner owner;
  EXPECT_TRUE(dispatch(table, owner, {QStringLiteral("a"), json(1), {}}).isSuccess());
  EXPECT_TRUE(dispatch(table, owner, {QStringLiteral("b"), json(), "attached"}).isSuccess());
  EXPECT_TRUE(dispatch(table, owner, {QStringLiteral("c"), json(), {}}).isSuccess());
  EXPECT_EQ(dispatch(table, owner, {QStringLiteral("d"), json(), {}}).kind, MethodReply::Kind::NotImplemented);
  EXPECT_EQ(owner.seen, (QStringList{"args:1", "b:attached", "lambda"}));
  EXPECT_TRUE(table.contains(QStringLiteral("b")));
  EXPECT_FALSE(table.contains(QStringLiteral("d")));
}
