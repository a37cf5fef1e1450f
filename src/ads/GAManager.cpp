/*
 * Awake publishes the newest instance and keeps its object across scene loads; Start then
 * initialises analytics through SdkAdapters.
 */
#include "src/ads/GAManager.h"

#include "engine/core/Instantiate.h"
#include "engine/core/TypeBuilder.h"
#include "src/ads/adapters/SdkAdapters.h"

thread_local engine::Ref<GAManager> GAManager::Instance;

void GAManager::Awake() {
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void GAManager::Start() { SdkAdapters::Analytics().Initialize(); }

LD_COMPONENT(GAManager) {}
