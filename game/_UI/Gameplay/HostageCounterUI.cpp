/*
 * Shows the rescue statistic against the chapter's total, and builds the widgets for it. Start
 * subscribes to the statistic and OnDestroy unsubscribes; in between, each change event rewrites
 * the label. The builder wires the component before returning it, so the collector and the text
 * are in place when Start runs.
 */
#include "game/_UI/Gameplay/HostageCounterUI.h"

#include "engine/core/TextFormat.h"
#include "game/ChapterData/ChapterData.h"
#include "game/ChapterData/CurrentChapterData.h"
#include "game/Hostages/HostageAssets.h"
#include "game/Qorv/QDataCollector/QDataCollector.h"
#include "game/_UI/Gameplay/RunScreensSettings.h"
#include "game/_UI/MilitaryPanel/HostageUiParts.h"

// Asked again on each refresh rather than stored, so the total follows the chapter data; without a
// chapter it is 0.
int HostageCounterUI::MaxValue() const {
    return currentChapterData && currentChapterData->chapterData
               ? currentChapterData->chapterData->TotalHostage()
               : 0;
}

void HostageCounterUI::Start() {
    if (!dataCollector) return;
    dataCollector->LocalValueChangedEvent.Add(this, &HostageCounterUI::OnValueChanged);
    // Remembers the very collector subscribed to. The public field can be reassigned later, and
    // OnDestroy must unsubscribe from the old one.
    _registered = dataCollector;
    // The event reports changes alone, so the value already reached is pulled once here.
    OnValueChanged(dataCollector->LocalValue());
}

void HostageCounterUI::OnDestroy() {
    // The statistic outlives the scene.
    if (_registered) _registered->LocalValueChangedEvent.Remove(this, &HostageCounterUI::OnValueChanged);
    _registered = nullptr;
}

void HostageCounterUI::OnValueChanged(float value) {
    if (engine::ui::Text* text = txtValue.Get()) text->text = engine::Format(valueFormat, value, MaxValue());
}

HostageCounterUI& BuildHostageCounter(engine::Scene& scene, engine::GameObject& hud,
                                      const RunScreensSettings& look, const HostageCounterSettings& settings,
                                      QDataCollector* rescued, const CurrentChapterData* currentChapterData) {
    namespace ui = engine::ui;
    engine::GameObject& object =
        hostage_ui::Placed(scene, hud, "HostageCounter", settings.anchor, settings.position, settings.size);
    hostage_ui::Picture(object, "roundedRect", look.colors.hudBackdrop);
    const float iconSize = settings.size.y * 0.6f;
    engine::GameObject& icon = hostage_ui::Placed(scene, object, "Icon", {0.0f, 0.5f},
                                                  {iconSize * 0.4f, 0.0f}, engine::Vec2(iconSize));
    const IconLook iconLook = look.Icon("icon_hostages");
    hostage_ui::Picture(icon, iconLook.sprite, iconLook.color).preserveAspect = true;
    engine::GameObject& valueObject = ui::CreateUiObject(scene, "TxtValue", &object);
    auto& valueRect = ui::RectTransform::Of(valueObject);
    valueRect.Stretch();
    valueRect.SetOffsetMin({iconSize * 1.6f, 0.0f});
    valueRect.SetOffsetMax({-iconSize * 0.4f, 0.0f});
    // The text starts with two zeros in the same format the counter uses later, so the label has
    // its final shape before Start fills it.
    auto& value = hostage_ui::Label(valueObject, engine::Format(settings.format, 0, 0), look.fonts.body,
                                    look.colors.text, ui::TextAnchor::MiddleRight);

    auto& counter = object.AddComponent<HostageCounterUI>();
    counter.dataCollector = rescued;
    counter.txtValue = engine::Ref<ui::Text>(value);
    counter.currentChapterData = currentChapterData;
    counter.valueFormat = settings.format;
    return counter;
}
