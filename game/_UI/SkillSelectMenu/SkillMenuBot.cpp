/*
 * Works the level-up screens without a finger, one press at a time. Step counts a cooldown down,
 * leaves early while no screen waits for a touch, refreshes the cached screen list and settles on
 * a control by name: the tutorial's continue control first, otherwise what Choose returns for a
 * menu. The name then goes through the UI's own touch check and press. Only a press that succeeded
 * starts the cooldown, so a refused one is tried again on the next call.
 */
#include "game/_UI/SkillSelectMenu/SkillMenuBot.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiDriver.h"
#include "game/Skills/SkillData.h"
#include "game/Skills/SkillDataHolder.h"
#include "game/_UI/MiniTutorial/MiniTutorialPanel.h"
#include "game/_UI/SkillSelectMenu/AwaitingTouch.h"
#include "game/_UI/SkillSelectMenu/SkillMenu.h"

namespace {

// Lower is better.
int Preference(const SkillMenu& menu, const SkillDataUI& card) {
    // Scores 0 for a weapon not learned yet, 1 for a learned one and 2 for every other skill. The
    // card must carry a skill; Choose calls this only for cards with an offer.
    const SkillData* skill = card.GetSkillData();
    if (skill->type != SkillType::Weapon) return 2;
    const auto& learned = menu.skillDataHolder ? menu.skillDataHolder->LearnedSkills(SkillType::Weapon)
                                               : std::vector<SkillData*>{};
    const bool known = std::find(learned.begin(), learned.end(), skill) != learned.end();
    return known ? 1 : 0;
}

// The first active T among `objects` (in their order), through the UI's cached casts.
template <class T>
T* FirstIn(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const auto& ref : objects) {
        engine::GameObject* object = ref.Get();
        if (!object || object->IsDestroyRequested() || !object->activeInHierarchy()) continue;
        if (T* c = engine::ui::UiComponent<T>(*object)) return c;
    }
    return nullptr;
}

}  // namespace

void SkillMenuBot::FindScreens(engine::Scene& scene) {
    // Looked for again whenever a screen raises or lowers its flag: the screens up now exist by then,
    // and between those moments the scene's thousands of zombies need not be walked every frame.
    const int raised = AwaitingTouch::Raised();
    // An empty list never counts as current, so the scan repeats until it finds a screen.
    bool current = raised == _screensRaised && &scene == _screensScene && !_screens.empty();
    for (const auto& ref : _screens) current = current && ref.Get() && !ref.Get()->IsDestroyRequested();
    if (current) return;
    _screens.clear();
    _screensScene = &scene;
    _screensRaised = raised;
    for (const auto& object : scene.objects()) {
        if (engine::ui::UiComponent<MiniTutorialPanel>(*object) ||
            engine::ui::UiComponent<SkillMenu>(*object))
            _screens.emplace_back(*object);
    }
}

std::optional<std::string> SkillMenuBot::Choose(const SkillMenu& menu) {
    if (!menu.IsTouchable()) return std::nullopt;
    const SkillDataUI* best = nullptr;
    int bestScore = 0;
    for (const auto& ref : menu.skillDataUis) {
        const SkillDataUI* card = ref.Get();
        if (!card || !card->HasOffer() || !card->gameObject().activeInHierarchy()) continue;
        const int score = Preference(menu, *card);
        // Strictly less, so among equal scores the earliest card wins: scores 2, 1, 1 pick the
        // second card.
        if (!best || score < bestScore) {
            best = card;
            bestScore = score;
        }
    }
    if (best) return best->gameObject().name();
    if (menu.skipButton && menu.skipButton->activeInHierarchy()) return std::string(kSkipButtonName);
    return std::nullopt;
}

bool SkillMenuBot::Step(engine::Scene& scene) {
    // After a press the counter is 3, so the next three calls only count down and the fourth may
    // press again.
    if (_cooldown > 0) {
        --_cooldown;
        return false;
    }
    // Nothing open for a press: the scene search below would find nothing.
    if (AwaitingTouch::Raised() == 0) return false;
    FindScreens(scene);
    std::optional<std::string> target;
    // A tutorial that does not accept taps yet does not block: the menus are then examined
    // instead.
    if (MiniTutorialPanel* tutorial = FirstIn<MiniTutorialPanel>(_screens);
        tutorial && tutorial->IsTouchActive()) {
        target = kMiniTutorialContinueName;
    } else {
        for (const auto& ref : _screens) {
            engine::GameObject* object = ref.Get();
            if (!object || !engine::ui::UiComponent<SkillMenu>(*object)) continue;
            if (object->IsDestroyRequested() || !object->activeInHierarchy()) continue;
            for (const auto& c : object->components()) {
                SkillMenu* menu = engine::ui::UiCast<SkillMenu>(c.get());
                // The first menu that yields a name wins; later ones are not asked.
                if (menu && !c->IsDestroyRequested() && !target) target = Choose(*menu);
            }
            if (target) break;
        }
    }
    if (!target || !engine::ui::IsTouchable(scene, *target)) return false;
    if (auto pressed = engine::ui::Press(scene, *target); !pressed) {
        engine::Log::Warn("SkillMenuBot: {}", pressed.error());
        return false;
    }
    _lastPressed = *target;
    _cooldown = kFramesPerPress;
    return true;
}
