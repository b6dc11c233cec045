/*
 * Finds the scene's manager on first use and, as it is destroyed, zeroes the kill and rescue
 * counts, skipping unassigned counters.
 */
#include "game/Qorv/QDataCollector/QDataManager.h"

namespace {
engine::Ref<QDataManager> g_instance;
}

QDataManager* QDataManager::Instance() {
    if (!g_instance) g_instance = engine::FindFirstObjectByType<QDataManager>(true);
    return g_instance.Get();
}

void QDataManager::OnDestroy() {
    if (killCounter) killCounter->SetLocalValue(0.0f);
    if (hostageRescuedCounter) hostageRescuedCounter->SetLocalValue(0.0f);
}
