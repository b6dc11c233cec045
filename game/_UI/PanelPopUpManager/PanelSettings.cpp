/*
 * Reads panels.json into a PanelSettings, section by section. Single reads are not checked where
 * they happen: problems gather in the reader and root.Finish() turns them into a failed result, so
 * the caller gets either the filled settings or an error. A document that cannot be loaded fails
 * earlier, before a reader is made.
 */
#include "game/_UI/PanelPopUpManager/PanelSettings.h"

#include "engine/content/Reader.h"
#include "game/Fernwick/Utilities/ContentReads.h"

namespace {

constexpr const char* kPanelsFile = "panels.json";

}  // namespace

engine::Result<PanelSettings> LoadPanelSettings(engine::content::ContentRoot& content) {
    auto document = content.LoadDocument(kPanelsFile);
    if (!document) return engine::Fail(document.error());
    const engine::content::Reader root(kPanelsFile, document.value());

    PanelSettings s;
    const auto popUp = root.Child("popUpQueue");
    s.popUpStartDelay = popUp.Require<float>("startDelay");

    const auto screen = root.Child("screen");
    s.baseScreenCoverColor = Fernwick::ReadHexColor(screen, "baseScreenCoverColor");

    // The keys are clip names while the fields say what each length is for, so ToastMessage fills
    // toastSeconds and ToastAnimation fills miniToastShowSeconds.
    const auto clips = root.Child("clips");
    s.showPanelSeconds = clips.Require<float>("ShowPanel");
    s.hidePanelSeconds = clips.Require<float>("HidePanel");
    s.loadingOpenSeconds = clips.Require<float>("LoadingOpen");
    s.loadingCloseSeconds = clips.Require<float>("LoadingClose");
    s.toastSeconds = clips.Require<float>("ToastMessage");
    s.counterSeconds = clips.Require<float>("CounterPopUp");
    s.miniToastShowSeconds = clips.Require<float>("ToastAnimation");
    s.miniToastUpdateSeconds = clips.Require<float>("ToastUpdateAnimation");
    s.miniToastHideSeconds = clips.Require<float>("ToastHideAnimation");

    const auto loading = root.Child("loadingPanel");
    s.mianSceneDelay = loading.Require<float>("mianSceneDelay");
    s.avgDuration = loading.Require<float>("avgDuration");

    // PanelSettings starts with one built-in picture; without the clear it would stay in front of
    // the authored ones, and the empty check below could not fire.
    s.loadingScreens.clear();
    for (const auto& picture : root.Child("waveChangingPanel").Child("loadingScreens").Items()) {
        s.loadingScreens.push_back(
            {picture.Require<std::string>("sprite"), Fernwick::ReadHexColor(picture, "color")});
    }
    // Checked only when the reads so far succeeded, so an earlier error is not followed by a
    // misleading one about an empty list. Fail's return value is dropped because Finish reports
    // the failure.
    if (root.Ok() && s.loadingScreens.empty())
        (void)root.Child("waveChangingPanel").Child("loadingScreens").Fail("at least one picture");

    s.miniToastRise = root.Child("miniToast").Require<float>("rise");

    const auto text = root.Child("text");
    s.titleFontSize = text.Require<int>("titleFontSize");
    s.bodyFontSize = text.Require<int>("bodyFontSize");

    const auto palette = root.Child("palette");
    s.palette.backdrop = Fernwick::ReadHexColor(palette, "backdrop");
    s.palette.surface = Fernwick::ReadHexColor(palette, "surface");
    s.palette.text = Fernwick::ReadHexColor(palette, "text");
    s.palette.accent = Fernwick::ReadHexColor(palette, "accent");
    s.palette.damage = Fernwick::ReadHexColor(palette, "damage");
    s.palette.heal = Fernwick::ReadHexColor(palette, "heal");

    if (auto finished = root.Finish(); !finished) return engine::Fail(finished.error());
    return s;
}
