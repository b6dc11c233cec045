#pragma once
// Ready-made property bindings for tracks: any float or colour member of a component, and the UI
// properties panels fade and tint.
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"

namespace engine::bind {

/// The float member `member` of the first T on the target.
template <class T>
PropertyBinding Float(std::string name, float T::*member) {
    return {std::move(name),
            [member](GameObject& target, Vec4 v) {
                T* c = target.GetComponent<T>();
                if (c) c->*member = v.x;
                return c != nullptr;
            },
            [member](const GameObject& target) {
                T* c = target.GetComponent<T>();
                return Vec4(c ? c->*member : 0.0f, 0.0f, 0.0f, 0.0f);
            }};
}

/// ui::CanvasGroup::alpha on the target (the usual fade of a panel).
PropertyBinding CanvasGroupAlpha();
/// ui::Graphic::color on the target (images and labels).
PropertyBinding GraphicColor();

}  // namespace engine::bind
