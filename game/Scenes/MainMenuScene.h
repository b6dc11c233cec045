#pragma once
// The home scene ("MainMenu"): a quiet street behind a title, the chapter reached and a big Play
// button that starts that chapter behind the loading panel. Everything referenced must outlive the scene.
#include <functional>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/core/Scene.h"

struct PanelSettings;

inline constexpr const char* kPlayButtonName = "PlayButton";
inline constexpr const char* kChapterLabelName = "ChapterLabel";

struct MainMenuSceneRefs {
    const PanelSettings* panels = nullptr;
    /// Makes the chapter with this index the one the next run plays; false when there is none.
    std::function<bool(int chapterIndex)> selectChapter;
    /// How many chapters there are; the chapter reached is kept inside [0, chapterCount).
    int chapterCount = 1;
    /// The car parked in the backdrop.
    engine::Vec3 carSize{2.2f, 1.6f, 4.2f};
    engine::Vec4 carColor{0.95f, 0.55f, 0.1f, 1.0f};
    /// The scene Play loads.
    std::string gameplayScene = "Gameplay";
    /// Adds more controls (the settings drawer) to the home canvas, under the loading panel (optional).
    std::function<void(engine::Scene&, engine::GameObject& canvas)> addToCanvas;
};

/// The chapter the home screen offers: the one the profile reached (Cash), kept in range.
int ReachedChapter(int chapterCount);

/// Adds the UI (canvas, event system, title, chapter label, Play, loading panel) and the backdrop to
/// `scene`; the scene's managers must already be there (Cash is read when the label starts). Asserts
/// that panels and selectChapter are set.
void BuildMainMenuScene(engine::Scene& scene, const MainMenuSceneRefs& refs);
