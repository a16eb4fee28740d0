/*
 * Passes the registry the type descriptions that AdsManager and UmpManager each supply for
 * themselves.
 */
#include "ads/AdsComponents.h"

#include "ads/AdsManager.h"
#include "ads/UmpManager.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void registerAdsComponents(engine::ComponentRegistry& registry) {
  registry.add(AdsManager::componentType());
  registry.add(UmpManager::componentType());
}

}  // namespace game
