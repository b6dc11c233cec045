#include "game/Scenes/MainMenuScene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Ui.h"
#include "game/ChapterData/LevelLook.h"
#include "game/Fernwick/GameResources/Cash.h"
#include "game/_UI/Transitions/LoadingPanel.h"
#include "game/_UI/Transitions/TransitionPanels.h"

namespace {
namespace ui = engine::ui;

// Shows the chapter reached once the saved resources are up (they wake before any scene object).
class ChapterLabel : public engine::Component {
  public:
    engine::Ref<ui::Text> text;
    int chapterCount = 1;

  protected:
    void Start() override {
        if (ui::Text* label = text.Get()) {
            label->text = engine::Format("CHAPTER {0}", ReachedChapter(chapterCount) + 1);
        }
    }
};

ui::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                         engine::Vec2 size) {
    auto& rect = ui::RectTransform::Of(object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

ui::Text& AddLabel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                   const std::string& content, int fontSize) {
    engine::GameObject& object = ui::CreateUiObject(scene, name, &parent);
    auto& rect = ui::RectTransform::Of(object);
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    auto& text = object.AddComponent<ui::Text>();
    text.text = content;
    text.fontSize = fontSize;
    text.fontStyle = ui::Text::FontStyle::Bold;
    text.alignment = ui::TextAnchor::MiddleCenter;
    text.horizontalOverflow = ui::Text::HorizontalWrapMode::Overflow;
    text.color = ui::Color(0.96f, 0.97f, 1.0f, 1.0f);
    return text;
}

// A dusk street seen from the kerb: the car parked under the title, a few blocks behind it.
void BuildBackdrop(engine::Scene& scene, const MainMenuSceneRefs& refs) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>().fieldOfView = 50.0f;
    cameraObject.transform().SetLocalPosition({6.0f, 5.0f, -9.0f});
    cameraObject.transform().SetLocalRotation(engine::Euler(22.0f, -32.0f, 0.0f));

    engine::GameObject& sun = scene.CreateObject("Directional Light");
    sun.transform().SetLocalRotation(engine::Euler(45.0f, -40.0f, 0.0f));
    sun.AddComponent<engine::Light>().intensity = 0.85f;
    auto& settings = scene.Service<engine::RenderSettings>();
    settings.fog = true;
    settings.fogColor = {0.30f, 0.34f, 0.44f, 1.0f};
    settings.fogStartDistance = 15.0f;
    settings.fogEndDistance = 70.0f;

    engine::GameObject& ground = scene.CreateObject("Ground");
    ground.transform().SetLocalPosition({0.0f, -0.05f, 0.0f});
    AddBoxLook(ground, {120.0f, 0.1f, 120.0f}, FlatMaterial("Ground", {0.22f, 0.23f, 0.27f, 1.0f}));

    engine::GameObject& car = scene.CreateObject("Car");
    car.transform().SetLocalRotation(engine::Euler(0.0f, 30.0f, 0.0f));
    car.AddComponent<engine::MeshRenderer>(CarMesh(refs.carSize, refs.carColor),
                                           FlatMaterial("Car", engine::Vec4(1.0f)));

    auto windows = GlowMaterial("Windows", engine::Vec4(1.0f));
    const engine::Vec3 blocks[] = {{-8.0f, 14.0f, 14.0f},
                                   {4.0f, 9.0f, 18.0f},
                                   {15.0f, 20.0f, 12.0f},
                                   {-18.0f, 11.0f, 4.0f},
                                   {24.0f, 12.0f, 26.0f}};
    for (size_t i = 0; i < std::size(blocks); ++i) {
        const engine::Vec3 size{9.0f, blocks[i].y, 9.0f};
        engine::GameObject& block = scene.CreateObject("Block " + std::to_string(i));
        block.transform().SetLocalPosition({blocks[i].x, size.y * 0.5f, blocks[i].z});
        AddBoxLook(block, size, FlatMaterial("Block", BuildingColor(i)));
        scene.CreateObject("Windows", &block.transform())
            .AddComponent<engine::MeshRenderer>(BuildingWindows(size, i), windows);
    }
}
}  // namespace

int ReachedChapter(int chapterCount) {
    return std::clamp(Fernwick::Cash::Value(), 0, std::max(chapterCount, 1) - 1);
}

void BuildMainMenuScene(engine::Scene& scene, const MainMenuSceneRefs& refs) {
    assert(refs.panels && refs.selectChapter &&
           "BuildMainMenuScene: set MainMenuSceneRefs.panels and selectChapter");
    BuildBackdrop(scene, refs);

    ui::EventSystem::Of(scene);
    engine::GameObject& canvas = ui::CreateUiObject(scene, "Canvas");
    canvas.AddComponent<ui::Canvas>();

    engine::GameObject& title = ui::CreateUiObject(scene, "Title", &canvas);
    Place(title, {0.5f, 1.0f}, {0.0f, -330.0f}, {1000.0f, 200.0f});
    AddLabel(scene, title, "Text", "HORDEWAY", 150).color = ui::Color(1.0f, 0.72f, 0.25f, 1.0f);

    engine::GameObject& chapter = ui::CreateUiObject(scene, kChapterLabelName, &canvas);
    Place(chapter, {0.5f, 0.0f}, {0.0f, 640.0f}, {900.0f, 110.0f});
    auto& label = chapter.AddComponent<ChapterLabel>();
    label.chapterCount = refs.chapterCount;
    label.text = engine::Ref<ui::Text>(AddLabel(scene, chapter, "Text", "CHAPTER 1", 72));

    engine::GameObject& play = ui::CreateUiObject(scene, kPlayButtonName, &canvas);
    Place(play, {0.5f, 0.0f}, {0.0f, 400.0f}, {640.0f, 220.0f});
    play.AddComponent<ui::Image>().color = ui::Color(0.98f, 0.62f, 0.12f, 1.0f);
    auto& button = play.AddComponent<ui::Button>();
    AddLabel(scene, play, "Text", "PLAY", 110).color = ui::Color(0.12f, 0.10f, 0.08f, 1.0f);

    if (refs.addToCanvas) refs.addToCanvas(scene, canvas);
    BuildLoadingPanel(scene, canvas, *refs.panels);

    button.onClick.Add([select = refs.selectChapter, count = refs.chapterCount, next = refs.gameplayScene] {
        const int chapterIndex = ReachedChapter(count);
        if (!select(chapterIndex)) {
            engine::Log::Error("Play: there is no chapter {} to start", chapterIndex);
            return;
        }
        if (LoadingPanel* loading = LoadingPanel::Instance()) loading->LoadScene(next);
    });
}
