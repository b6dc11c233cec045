#pragma once
// The authored home scene (content/home.json): the pages in bar order with their buttons, the bar's
// sizes, the texts and colours of the home page, and the palettes of the chapter pictures.
#include <string>
#include <vector>

#include "engine/content/ContentRoot.h"
#include "engine/core/Result.h"
#include "engine/ui/Color.h"
#include "game/_UI/Home/ChapterPicture.h"
#include "game/_UI/MiniBar/ImageLook.h"

inline constexpr const char* kHomeFile = "home.json";

enum class HomePageKind { Shop, Upgrades, Home, TalentTree, MilitaryBase };
/// Which rule opens a page's bar button.
enum class BarButtonKind { Plain, Lockable, TalentTree };

struct HomePageSetup {
    /// Names the page's objects ("Page_<name>", "BarButton_<name>").
    std::string name;
    std::string title;
    HomePageKind kind = HomePageKind::Home;
    BarButtonKind button = BarButtonKind::Plain;
    /// Lockable buttons: the chapter progress that opens them (1000 or more: not built yet).
    int unlockRound = 0;
    /// Atlas sprite of the bar icon.
    std::string icon = "circle";
};

struct HomeTexts {
    std::string title = "HORDEWAY";
    std::string chapterName = "CHAPTER {0}";
    std::string reward = "{0}";
    std::string lockedReward = "???";
    std::string play = "PLAY";
    std::string notReached = "Not <color=red>Reached</color>";
    std::string unlockAt = "Unlock at <color=red>Chapter {0}</color>";
    std::string comingSoon = "Coming SOON!";
    std::string talentLocked = "Unlock After <color=red>losing Game</color>";
    std::string progress = "CLEARED {0}";
    std::string pageSoon = "Coming soon";
};

struct HomeLooks {
    ImageLook buttonActive{"roundedRect", {1.0f, 0.72f, 0.25f, 1.0f}};
    ImageLook buttonInactive{"roundedRect", {0.2f, 0.23f, 0.3f, 1.0f}};
    ImageLook buttonLocked{"roundedRect", {0.13f, 0.14f, 0.17f, 1.0f}};
    ImageLook lockedIcon{"lock", {0.5f, 0.52f, 0.56f, 1.0f}};
    engine::ui::Color icon{0.96f, 0.97f, 1.0f, 1.0f};
    ImageLook playActive{"roundedRect", {0.98f, 0.62f, 0.12f, 1.0f}};
    ImageLook playInactive{"roundedRect", {0.35f, 0.35f, 0.38f, 1.0f}};
    engine::ui::Color text{0.96f, 0.97f, 1.0f, 1.0f};
    engine::ui::Color titleText{1.0f, 0.72f, 0.25f, 1.0f};
    engine::ui::Color playText{0.12f, 0.1f, 0.08f, 1.0f};
    engine::ui::Color pageBackground{0.09f, 0.11f, 0.15f, 1.0f};
    engine::ui::Color barBackground{0.06f, 0.07f, 0.1f, 0.92f};
    engine::ui::Color frame{0.06f, 0.07f, 0.1f, 0.85f};
    engine::ui::Color arrow{1.0f, 1.0f, 1.0f, 1.0f};
    engine::ui::Color coin{1.0f, 0.8f, 0.2f, 1.0f};
    engine::ui::Color star{0.55f, 0.8f, 1.0f, 1.0f};
    engine::ui::Color lockedTint{0.2f, 0.2f, 0.2f, 1.0f};
};

struct HomeSetup {
    std::vector<HomePageSetup> pages;
    /// Index into pages of the page the bar starts on.
    int startPage = 0;
    /// The bar's preferred width when it starts (shared among the buttons), its height, and the width it
    /// takes afterwards: the canvas width less screenMargin, at most maxWidth (canvas units).
    float barStartWidth = 1000.0f;
    float barHeight = 170.0f;
    float barScreenMargin = 100.0f;
    float barMaxWidth = 1200.0f;
    float buttonSizeMultiplier = 1.4f;
    float buttonWidthSeconds = 0.35f;
    HomeTexts texts;
    HomeLooks looks;
    std::vector<PicturePalette> pictures;

    /// Index of the page named `name`, or -1.
    int PageIndex(const std::string& name) const;
};

/// Reads "home.json". The error names the file, the JSON pointer and what was expected (also: no page,
/// two pages with one name, a start page that is not listed).
engine::Result<HomeSetup> LoadHomeSetup(engine::content::ContentRoot& content);
