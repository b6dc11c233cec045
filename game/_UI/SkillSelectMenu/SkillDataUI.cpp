/*
 * Takes one offer card through its life: Load fills it from a pack, Show brings it up, a press
 * raises the slot and reports to the menu, and Hide takes it away. The skill and slot pointers are
 * borrowed from the pack and used again on the press, so both must stay alive until Clear or the
 * next Load. The stars are the card's own copies, and those same two calls destroy them.
 */
#include "game/_UI/SkillSelectMenu/SkillDataUI.h"

#include "engine/core/Log.h"
#include "game/Skills/SkillData.h"
#include "game/Skills/SkillRarityManager.h"
#include "game/Skills/UpgradePackSlot.h"

void SkillDataUI::Start() {
    // Fields are set after AddComponent, so the button is wired on the first run, not on waking.
    if (!button) return;
    _onButton = engine::Action<>::Bind(this, &SkillDataUI::OnClicked);
    button->onClick.Add(_onButton);
    _wired = true;
}

void SkillDataUI::OnDestroy() {
    // Only a listener added by Start is removed, and only while the button still exists.
    if (_wired && button) button->onClick.Remove(_onButton);
}

void SkillDataUI::DestroyStars() {
    for (auto& star : _loadedStars) {
        if (star) engine::Destroy(star->gameObject());
    }
    _loadedStars.clear();
}

// Both pointers in `pack` must be set. A widget that isn't assigned is skipped, and without a
// rarity look the card keeps its former colours and badge while the texts still change.
void SkillDataUI::Load(const SkillPack& pack, ClickedCallback callback, SkillType type) {
    DestroyStars();
    _skillData = pack.skillData;
    _upgradePackSlot = pack.skillUpgrade;
    _clickedEvent = std::move(callback);

    const SkillRarityManager* rarities = SkillRarityManager::Instance();
    if (const SkillRarityData* rarity = rarities ? rarities->GetRarity(type) : nullptr) {
        if (rarityBackground) rarityBackground->sprite = rarity->weaponBackground;
        if (rarityShadow) rarityShadow->color = rarity->rarityColor;
        if (txtRarityName) txtRarityName->text = rarity->rarityName;
        if (headerBackground) headerBackground->color = rarity->rarityColor;
        if (rarityBadge) rarityBadge->sprite = rarity->rarityBadge;
    } else {
        engine::Log::Error("Card '{}': no rarity look for skill type {}; author one per skill type",
                           gameObject().name(), ToString(type));
    }

    const SkillData& skill = *_skillData;
    const UpgradePackSlot& slot = *_upgradePackSlot;
    if (txtName) txtName->text = skill.skillName;
    // `level` is the index of the last step taken, so the text is that of the step on offer: at
    // level 1 it asks for level 2.
    if (txtInformation)
        txtInformation->text =
            slot.upgrades.empty() ? "" : slot.GetUpgradeValueByLevel(slot.level + 1).upgradeInfo;
    if (txtExtraInformation) txtExtraInformation->text = slot.information;
    if (icon) icon->sprite = slot.icon;

    if (!starTemplate.build || !starParent) return;
    const int steps = static_cast<int>(slot.upgrades.size());
    for (int i = 0; i < steps; ++i) {
        engine::GameObject& star = engine::Instantiate(starTemplate, &starParent->transform());
        auto* ui = star.GetComponent<SkillStartUI>();
        if (!ui) continue;
        if (auto* rect = star.GetComponent<engine::ui::RectTransform>()) {
            // Centres the row on its parent: 4 steps at a spacing of 52 stand at x = -78, -26, 26
            // and 78.
            rect->anchoredPosition = {
                (static_cast<float>(i) - static_cast<float>(steps - 1) * 0.5f) * starSpacing, 0.0f};
        }
        // At level 1 stars 0 and 1 are filled; at level -1 none is.
        ui->SetFilled(i <= slot.level);
        _loadedStars.emplace_back(*ui);
    }
}

void SkillDataUI::Clear() {
    DestroyStars();
    _clickedEvent = nullptr;
    _skillData = nullptr;
    _upgradePackSlot = nullptr;
}

void SkillDataUI::Show(bool hideGraphics) {
    gameObject().SetActive(true);
    if (hideGraphics) PlayState(kHideIdleState);
}

// A forced hide also cancels a waiting HideLater, so a card dealt again at once isn't switched off
// by its earlier exit. A repeated animated hide starts the wait afresh.
void SkillDataUI::Hide(bool force) {
    if (force || !gameObject().activeInHierarchy()) {
        StopAllCoroutines();
        gameObject().SetActive(false);
        return;
    }
    PlayState(kHideState);
    StopAllCoroutines();
    _hideRoutine = StartCoroutine(HideLater());
}

engine::Routine SkillDataUI::HideLater() {
    co_await engine::WaitForSecondsRealtime(hideSeconds);
    gameObject().SetActive(false);
}

void SkillDataUI::OnClicked() {
    if (!HasOffer() || !_clickedEvent) return;
    if (upgradeParticle) {
        upgradeParticle->Rewind(kBurstClip);
        upgradeParticle->Play(kBurstClip);
    }
    // Raised before the callback, so the menu learns the skill with the slot already on its new
    // level.
    _upgradePackSlot->SetLevel(_upgradePackSlot->Level() + 1);
    // The menu may clear the card's callback while it runs; keep our own copy for the call.
    const ClickedCallback callback = _clickedEvent;
    callback(*this, *_skillData);
    PlayState(kSelectState);
    // Read after the callback, which may have cleared the card; the missing slot then gives -1 and
    // no star is touched. A pick that takes the slot from 1 to 2 fills star 2, the third in the
    // row.
    const int filled = _upgradePackSlot ? _upgradePackSlot->Level() : -1;
    if (filled >= 0 && filled < static_cast<int>(_loadedStars.size()) && _loadedStars[filled])
        _loadedStars[filled]->SetFilled(true);
}

void SkillDataUI::HideCanvas() {
    if (canvasGroup) canvasGroup->alpha = 0.0f;
}

void SkillDataUI::PlayState(const char* state) {
    if (anim && anim->gameObject().activeInHierarchy()) anim->Play(state, -1, 0.0f);
}

int SkillDataUI::FilledStars() const {
    int filled = 0;
    for (const auto& star : _loadedStars) {
        if (star && star->IsFilled()) ++filled;
    }
    return filled;
}
