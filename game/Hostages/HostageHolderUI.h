#pragma once
// The holder's calls: the survivor's "HELP!" bubble pops up each time the cage comes into the camera's
// view, and goes when the rescue starts; the rescue bar pops up with the timer and down when it is full.
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class HostageHolder;

class HostageHolderUI : public engine::Component {
  public:
    static constexpr const char* kPopUp = "HelpPopUp";
    static constexpr const char* kPopDown = "HelpPopDown";

    engine::Ref<HostageHolder> hostageHolder;
    engine::Ref<engine::Animation> rescueAnim;
    engine::Ref<engine::Animation> helpAnim;

    /// What the camera's coming into view does (called from the visibility watch).
    void OnBecameVisible();
    void OnHostage(bool isActive);
    bool isHelpActive() const { return _isHelpAcitve; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static void Play(engine::Animation* anim, const char* clip);

    bool _isHelpAcitve = false;
    bool _visible = false;
};
