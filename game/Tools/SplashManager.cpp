/*
 * Serves each flight from a stack of idle sprites and builds a new one only when the stack yields
 * none. A sprite comes back through Return when its flight ends.
 */
#include "game/Tools/SplashManager.h"

#include <string>

void SplashManager::Start() {
    if (auto* d = dummyStart.Get()) d->SetActive(false);
    if (auto* d = dummyEnd.Get()) d->SetActive(false);
}

SplashSolo& SplashManager::CreatSplash(engine::GameObject& point_start, engine::GameObject& point_end) {
    SplashSolo* solo = nullptr;
    // A sprite destroyed while idle reads null and is dropped, so the loop ends with a live one or
    // an empty stack.
    while (!solo && !splash_stack.empty()) {
        solo = splash_stack.back().Get();
        splash_stack.pop_back();
    }
    if (!solo) {
        auto& copy = splashSolo ? engine::Instantiate(splashSolo, &transform())
                                : gameObject().scene().CreateObject("splash", &transform());
        copy.SetName("choice_" + std::to_string(transform().childCount()));
        copy.transform().SetLocalScale(engine::Vec3(1.0f));
        copy.SetActive(false);
        solo = copy.GetComponent<SplashSolo>();
        if (!solo) solo = &copy.AddComponent<SplashSolo>();
    }
    solo->SetData(*this, point_start, point_end);
    return *solo;
}
