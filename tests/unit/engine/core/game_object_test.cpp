// A game object's own fields: its tag (a number of a shared name), its layer, and the transform and
// components that find it from where they sit.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Probe : public Component {};

class GameObjectTest : public ::testing::Test, public testing_support::EngineFixture {};

TEST_F(GameObjectTest, TagsNameKindsOfObjectsAndReadBackAsSet) {
    GameObject& plain = scene().CreateObject("plain");
    EXPECT_EQ(plain.tag(), "Untagged");
    EXPECT_TRUE(plain.CompareTag("Untagged"));

    // Objects given the same tag share it; a new tag is told apart from every earlier one.
    const std::vector<std::string> tags = {"Damageable", "Player", "Damageable", "", "Untagged", "Station"};
    std::vector<GameObject*> objects;
    for (const std::string& tag : tags) {
        GameObject& go = scene().CreateObject("tagged");
        go.SetTag(tag);
        objects.push_back(&go);
    }
    for (size_t i = 0; i < tags.size(); ++i) {
        SCOPED_TRACE(tags[i]);
        EXPECT_EQ(objects[i]->tag(), tags[i]);
        for (const std::string& other : tags) EXPECT_EQ(objects[i]->CompareTag(other), other == tags[i]);
    }
    EXPECT_EQ(&objects[0]->tag(), &objects[2]->tag()) << "one copy of a tag's name";
    objects[1]->SetTag("Untagged");
    EXPECT_TRUE(objects[1]->CompareTag("Untagged"));
}

TEST_F(GameObjectTest, LayersOutsideTheMasksAreRefusedByName) {
    GameObject& go = scene().CreateObject("Walker");
    for (const int layer : {0, 7, 31}) {
        go.SetLayer(layer);
        EXPECT_EQ(go.layer(), layer);
    }
    for (const int layer : {-1, 32, 300}) {
        SCOPED_TRACE(layer);
        try {
            go.SetLayer(layer);
            ADD_FAILURE() << "accepted";
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("'Walker'"), std::string::npos) << e.what();
        }
        EXPECT_EQ(go.layer(), 31) << "the layer it had is kept";
    }
}

// Neither a transform nor a component holds a pointer back to its object: both work it out from where
// they sit, through any depth of parents and after reparenting.
TEST_F(GameObjectTest, TransformsAndComponentsFindTheirObject) {
    GameObject& root = scene().CreateObject("root");
    GameObject& child = scene().CreateObject("child", &root.transform());
    GameObject& grandchild = scene().CreateObject("grandchild", &child.transform());
    for (GameObject* go : {&root, &child, &grandchild}) {
        SCOPED_TRACE(go->name());
        EXPECT_EQ(&go->transform().gameObject(), go);
        Probe& probe = go->AddComponent<Probe>();
        EXPECT_EQ(&probe.transform(), &go->transform());
        EXPECT_EQ(&probe.gameObject(), go);
    }
    EXPECT_EQ(&grandchild.transform().root().gameObject(), &root);
    grandchild.transform().SetParent(nullptr);
    EXPECT_EQ(root.transform().Find("child"), &child.transform());
    EXPECT_EQ(&grandchild.transform().root().gameObject(), &grandchild);
}

}  // namespace
