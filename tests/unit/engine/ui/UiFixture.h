#pragma once
// A live engine with input and one root canvas, for UI tests that need the frame and the hit test.
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

#include "tests/support/EngineFixture.h"

namespace ui_test {

using namespace engine;
using namespace engine::ui;

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        env.engine.AddHooks(input);
        input.SetScreenSize(1080, 1920);
        canvasObject = &CreateUiObject(scene(), "Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    ~UiFixture() override { env.engine.RemoveHooks(input); }

    Scene& scene() { return env.scene(); }
    void Frames(int n) { env.Frames(n); }

    /// A child rect placed by anchors (defaults: centred, 100x100).
    GameObject& Child(GameObject& parent, const std::string& name, Vec2 anchorMin = Vec2(0.5f),
                      Vec2 anchorMax = Vec2(0.5f), Vec2 size = Vec2(100.0f), Vec2 position = Vec2(0.0f)) {
        GameObject& o = CreateUiObject(scene(), name, &parent);
        RectTransform& rt = *o.GetComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.sizeDelta = size;
        rt.anchoredPosition = position;
        return o;
    }
    /// A child with an Image covering `size` at `position` from the canvas centre.
    GameObject& Box(GameObject& parent, const std::string& name, Vec2 size = Vec2(200.0f),
                    Vec2 position = Vec2(0.0f)) {
        GameObject& o = Child(parent, name, Vec2(0.5f), Vec2(0.5f), size, position);
        o.AddComponent<Image>();
        return o;
    }
    Button& MakeButton(GameObject& parent, const std::string& name, Vec2 size = Vec2(200.0f),
                       Vec2 position = Vec2(0.0f)) {
        return Box(parent, name, size, position).AddComponent<Button>();
    }
    /// The screen point at canvas-centre offset `offset` (canvas units).
    Vec2 ScreenAt(Vec2 offset = Vec2(0.0f)) const {
        const Vec2 screen(static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight()));
        return screen * 0.5f + offset * canvas->scaleFactor();
    }
    std::string TopName(Vec2 screen) {
        GameObject* hit = EventSystem::Of(scene()).RaycastTop(screen);
        return hit ? hit->name() : "";
    }

    InputSystem input;
    testing_support::EngineFixture env;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace ui_test
