// Values handed down the component tree: the nearest one wins, each kind
// under its own tag, and nothing is carried for no value.
#include "app/module/env_types/asset_detail_scene.h"
#include "app/module/env_types/environment_data.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::env_types;

struct Group {
  int groupId = 0;
  QString name;
  friend bool operator==(const Group&, const Group&) = default;
};

enum class Scene { watchList, search };

struct Tree {
  QWidget root;
  QWidget* page = new QWidget(&root);
  QWidget* card = new QWidget(page);
  QWidget* sibling = new QWidget(&root);
};

TEST(EnvironmentDataTest, NearestCarriedValueWins) {
  Tree t;
  EXPECT_EQ(assetList(t.card), std::nullopt);

  QStringList outer = {QStringLiteral("00700.hk"), QStringLiteral("AAPL.us")};
  EXPECT_EQ(withAssetList(&t.root, outer), &t.root);
  EXPECT_EQ(withAssetList(t.page, QStringList{QStringLiteral("600519.sh")}), t.page);
  outer.append(QStringLiteral("later.hk"));  // the carried list is a copy

  EXPECT_EQ(assetList(t.card), QStringList{QStringLiteral("600519.sh")});
  EXPECT_EQ(assetList(t.page), QStringList{QStringLiteral("600519.sh")});
  EXPECT_EQ(assetList(t.sibling), (QStringList{QStringLiteral("00700.hk"), QStringLiteral("AAPL.us")}));

  // A component moved elsewhere reads from its new ancestors.
  t.card->setParent(t.sibling);
  EXPECT_EQ(assetList(t.card), (QStringList{QStringLiteral("00700.hk"), QStringLiteral("AAPL.us")}));
}

TEST(EnvironmentDataTest, NoValueLeavesTheComponentAsItIs) {
  Tree t;
  EXPECT_EQ(withAssetList(t.page, std::nullopt), t.page);
  EXPECT_EQ(withWatchGroup<Group>(t.page, std::optional<Group>()), t.page);
  EXPECT_EQ(withAssetDetailScene<Scene>(t.page, std::nullopt), t.page);
  EXPECT_EQ(assetList(t.card), std::nullopt);
  EXPECT_EQ(watchGroup<Group>(t.card), std::nullopt);
  EXPECT_EQ(assetDetailScene<Scene>(t.card), std::nullopt);
  EXPECT_EQ(state::ProviderScope::attachedTo(t.page), nullptr);
}

TEST(EnvironmentDataTest, RouteArgumentCarriesOnlyAWatchGroup) {
  Tree t;
  withWatchGroup<Group>(t.page, std::any(42));
  withWatchGroup<Group>(t.page, std::any());
  EXPECT_EQ(watchGroup<Group>(t.card), std::nullopt);

  withWatchGroup<Group>(t.page, std::any(Group{3, QStringLiteral("美股")}));
  EXPECT_EQ(watchGroup<Group>(t.card), (Group{3, QStringLiteral("美股")}));
}

TEST(EnvironmentDataTest, KindsOfOnePlainTypeStayApart) {
  Tree t;
  // A "watch group" that is itself a list of texts must not read as the asset list.
  withWatchGroup<QStringList>(&t.root, std::optional<QStringList>(QStringList{QStringLiteral("group")}));
  EXPECT_EQ(assetList(t.card), std::nullopt);
  withAssetList(t.page, QStringList{QStringLiteral("asset")});
  EXPECT_EQ(watchGroup<QStringList>(t.card), QStringList{QStringLiteral("group")});
  EXPECT_EQ(assetList(t.card), QStringList{QStringLiteral("asset")});

  withAssetDetailScene(t.page, std::optional<Scene>(Scene::watchList));
  EXPECT_EQ(assetDetailScene<Scene>(t.card), Scene::watchList);
  EXPECT_EQ(assetDetailScene<Scene>(t.sibling), std::nullopt);
}

TEST(AssetDetailSceneTest, RouteArgumentAndPrintedForm) {
  EXPECT_EQ(assetDetailSceneFrom(std::any(AssetDetailScene::watchList)), AssetDetailScene::watchList);
  EXPECT_EQ(assetDetailSceneFrom(std::any(QStringLiteral("watchList"))), AssetDetailScene::watchList);
  EXPECT_EQ(assetDetailSceneFrom(std::any(QStringLiteral("search"))), std::nullopt);
  EXPECT_EQ(assetDetailSceneFrom(std::any(1)), std::nullopt);
  EXPECT_EQ(assetDetailSceneFrom(std::any()), std::nullopt);
  EXPECT_EQ(assetDetailSceneFrom(QVariant::fromValue(AssetDetailScene::watchList)), AssetDetailScene::watchList);
  EXPECT_EQ(assetDetailSceneFrom(QVariant(QStringLiteral("watchList"))), AssetDetailScene::watchList);
  EXPECT_EQ(assetDetailSceneFrom(QVariant(3)), std::nullopt);
  EXPECT_EQ(assetDetailSceneFrom(QVariant()), std::nullopt);
  EXPECT_EQ(toString(AssetDetailScene::watchList), QStringLiteral("AssetDetailScene.watchList"));

  Tree t;
  withAssetDetailScene(t.page, assetDetailSceneFrom(std::any(QStringLiteral("watchList"))));
  EXPECT_EQ(assetDetailScene<AssetDetailScene>(t.card), AssetDetailScene::watchList);
}

struct TagA {};
struct TagB {};

TEST(NewTypeTest, EqualByValueWhateverTheTag) {
  EXPECT_TRUE((core::NewType<TagA, int>{1} == core::NewType<TagB, int>{1}));
  EXPECT_FALSE((core::NewType<TagA, int>{1} == core::NewType<TagA, int>{2}));
  EXPECT_TRUE((AssetList{QStringList{QStringLiteral("a")}} == WatchGroup<QStringList>{QStringList{QStringLiteral("a")}}));
}

}  // namespace
