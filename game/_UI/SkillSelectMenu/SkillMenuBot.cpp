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
    const SkillData* skill = card.GetSkillData();
    if (skill->type != SkillType::Weapon) return 2;
    const auto& learned = menu.skillDataHolder ? menu.skillDataHolder->LearnedSkills(SkillType::Weapon)
                                               : std::vector<SkillData*>{};
    const bool known = std::find(learned.begin(), learned.end(), skill) != learned.end();
    return known ? 1 : 0;
}

// While a screen is up the whole scene is searched every frame, so the components are asked what they
// are through the UI's cached casts, and only the objects that carry one are asked whether they are
// active.
template <class T>
T* FindIn(engine::Scene& scene) {
    for (const auto& object : scene.objects()) {
        T* c = engine::ui::UiComponent<T>(*object);
        if (c && !object->IsDestroyRequested() && object->activeInHierarchy()) return c;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> SkillMenuBot::Choose(const SkillMenu& menu) {
    if (!menu.IsTouchable()) return std::nullopt;
    const SkillDataUI* best = nullptr;
    int bestScore = 0;
    for (const auto& ref : menu.skillDataUis) {
        const SkillDataUI* card = ref.Get();
        if (!card || !card->HasOffer() || !card->gameObject().activeInHierarchy()) continue;
        const int score = Preference(menu, *card);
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
    if (_cooldown > 0) {
        --_cooldown;
        return false;
    }
    // Nothing open for a press: the scene search below would find nothing.
    if (AwaitingTouch::Raised() == 0) return false;
    std::optional<std::string> target;
    if (MiniTutorialPanel* tutorial = FindIn<MiniTutorialPanel>(scene);
        tutorial && tutorial->IsTouchActive()) {
        target = kMiniTutorialContinueName;
    } else {
        for (const auto& object : scene.objects()) {
            if (!engine::ui::UiComponent<SkillMenu>(*object)) continue;
            if (object->IsDestroyRequested() || !object->activeInHierarchy()) continue;
            for (const auto& c : object->components()) {
                SkillMenu* menu = engine::ui::UiCast<SkillMenu>(c.get());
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
