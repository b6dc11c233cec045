/*
 * Finds the scene's manager on demand and, as it is destroyed, empties the listener lists, because
 * the currency assets outlive the scene.
 */
#include "game/Qorv/QResource/QResourceManager.h"

namespace {
engine::Ref<QResourceManager> g_instance;
}

QResourceManager* QResourceManager::Instance() {
    if (!g_instance) g_instance = engine::FindFirstObjectByType<QResourceManager>(true);
    return g_instance.Get();
}

void QResourceManager::OnDestroy() {
    if (coinQResource) coinQResource->ResetEvents();
    if (starQResource) starQResource->ResetEvents();
}
