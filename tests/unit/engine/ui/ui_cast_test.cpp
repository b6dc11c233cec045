// The UI's cached casts answer as dynamic_cast and GetComponent do, for every kind of component the walks
// ask about, whether the concrete type is new to the cache or already learned, and also for bases that
// sit at an offset inside the object (a component that is also an interface).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiCast.h"

#include "tests/unit/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

// A component whose interfaces come after data, so each interface lives at its own offset.
class Padded : public Component {
  public:
    double padding[3] = {1, 2, 3};
};
class PaddedLayout : public Padded, public ILayoutElement, public ILayoutController {
  public:
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
};
class ControllerOnly : public Padded, public ILayoutController {
  public:
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
};

template <class T>
void ExpectSameAsDynamicCast(Component* c, const std::string& what) {
    // Twice: the first answer is learned, the second looked up.
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(UiCast<T>(c), dynamic_cast<T*>(c))
            << what << " as " << typeid(T).name() << ", round " << round;
}

using UiCastTest = UiFixture;

TEST_F(UiCastTest, AnswersAsDynamicCastForEveryKindTheWalksAskAbout) {
    GameObject& root = *canvasObject;
    GameObject& box = CreateUiObject(scene(), "box", &root);
    box.AddComponent<Image>();
    box.AddComponent<CanvasGroup>();
    box.AddComponent<PaddedLayout>();
    box.AddComponent<ControllerOnly>();
    GameObject& masked = CreateUiObject(scene(), "masked", &box);
    masked.AddComponent<Mask>();
    masked.AddComponent<RectMask2D>();

    for (GameObject* object : {&root, &box, &masked}) {
        for (const auto& c : object->components()) {
            const std::string what = object->name() + "/" + typeid(*c).name();
            ExpectSameAsDynamicCast<Canvas>(c.get(), what);
            ExpectSameAsDynamicCast<RectTransform>(c.get(), what);
            ExpectSameAsDynamicCast<CanvasGroup>(c.get(), what);
            ExpectSameAsDynamicCast<Graphic>(c.get(), what);
            ExpectSameAsDynamicCast<Mask>(c.get(), what);
            ExpectSameAsDynamicCast<RectMask2D>(c.get(), what);
            ExpectSameAsDynamicCast<ILayoutElement>(c.get(), what);
            ExpectSameAsDynamicCast<ILayoutController>(c.get(), what);
            // All kinds in one question, as the walks ask, and in an order no single cast shares.
            for (int round = 0; round < 2; ++round) {
                const auto [controller, graphic, rect, element] =
                    UiCasts<ILayoutController, Graphic, RectTransform, ILayoutElement>(c.get());
                EXPECT_EQ(controller, dynamic_cast<ILayoutController*>(c.get())) << what;
                EXPECT_EQ(graphic, dynamic_cast<Graphic*>(c.get())) << what;
                EXPECT_EQ(rect, dynamic_cast<RectTransform*>(c.get())) << what;
                EXPECT_EQ(element, dynamic_cast<ILayoutElement*>(c.get())) << what;
            }
        }
    }
    EXPECT_EQ(UiCast<Graphic>(nullptr), nullptr);
}

TEST_F(UiCastTest, FindsTheFirstComponentThatIsNotBeingDestroyed) {
    GameObject& box = CreateUiObject(scene(), "box", canvasObject);
    EXPECT_EQ(UiComponent<Graphic>(box), nullptr);
    Image& first = box.AddComponent<Image>();
    Image& second = box.AddComponent<Image>();
    EXPECT_EQ(UiComponent<Graphic>(box), box.GetComponent<Graphic>());
    EXPECT_EQ(UiComponent<Graphic>(box), &first);
    engine::Destroy(first);
    EXPECT_EQ(UiComponent<Graphic>(box), &second) << "a component on its way out is passed over";
    EXPECT_EQ(UiComponent<Graphic>(box), box.GetComponent<Graphic>());
    EXPECT_EQ(UiComponent<RectTransform>(box), box.GetComponent<RectTransform>());
}

}  // namespace
}  // namespace ui_test
