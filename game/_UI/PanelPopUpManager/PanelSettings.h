#pragma once
// The authored looks and timings of the shared panels (content/panels.json): the pop-up queue's start
// delay, the cover colour, every panel animation's length, and the palette the panels draw with.
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Result.h"
#include "engine/ui/Color.h"

/// One picture the wave-changing panel may show: an atlas sprite tinted with a colour.
struct PanelPicture {
    std::string sprite;
    engine::ui::Color color;
};

struct PanelPalette {
    engine::ui::Color backdrop{0.09f, 0.11f, 0.15f, 1.0f};
    engine::ui::Color surface{0.17f, 0.2f, 0.26f, 0.95f};
    engine::ui::Color text{0.95f, 0.95f, 0.92f, 1.0f};
    engine::ui::Color accent{1.0f, 0.72f, 0.2f, 1.0f};
    engine::ui::Color damage{1.0f, 0.35f, 0.3f, 1.0f};
    engine::ui::Color heal{0.45f, 0.9f, 0.55f, 1.0f};
};

struct PanelSettings {
    float popUpStartDelay = 0.2f;
    engine::ui::Color baseScreenCoverColor{0.02f, 0.03f, 0.06f, 0.72f};
    /// Generic "ShowPanel" / "HidePanel" clip lengths.
    float showPanelSeconds = 0.25f;
    float hidePanelSeconds = 0.25f;
    float loadingOpenSeconds = 0.3f;
    float loadingCloseSeconds = 0.3f;
    /// Seconds the loading panel stays up after a scene starts.
    float mianSceneDelay = 0.5f;
    float avgDuration = 2.0f;
    std::vector<PanelPicture> loadingScreens{{"white", {0.14f, 0.18f, 0.25f, 1.0f}}};
    float toastSeconds = 1.6f;
    float counterSeconds = 0.25f;
    /// Mini toast clips: appearing, bumping on an update, fading out.
    float miniToastShowSeconds = 0.2f;
    float miniToastUpdateSeconds = 0.15f;
    float miniToastHideSeconds = 0.2f;
    /// How far a floating number drifts up while it fades out, in world units.
    float miniToastRise = 0.6f;
    int titleFontSize = 64;
    int bodyFontSize = 44;
    PanelPalette palette;
};

/// Reads "panels.json". The error names the file, the JSON pointer and what was expected.
engine::Result<PanelSettings> LoadPanelSettings(engine::content::ContentRoot& content);
