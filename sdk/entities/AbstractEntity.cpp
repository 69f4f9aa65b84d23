/*
 * Keeps the owned and activated flags of an entity in the default preference store, under keys
 * built from its id. The two flags are independent: activating does not check ownership, and DeOwn
 * leaves the activated key in place.
 */
#include "sdk/entities/AbstractEntity.h"

#include "engine/prefs/PreferenceStore.h"

namespace sdk {

engine::PreferenceStore& AbstractEntity::Store() { return engine::PreferenceStore::Default(); }

std::string AbstractEntity::OwnedKeyOf(std::int32_t id) { return OWNED_KEY + std::to_string(id); }
std::string AbstractEntity::ActivatedKeyOf(std::int32_t id) { return ACTIVATED_KEY + std::to_string(id); }

// Only the presence of the key counts, so a stored 0 would still read as owned; clearing a flag
// means deleting its key.
bool AbstractEntity::IsOwned() const { return Store().HasKey(OwnedKey()); }
bool AbstractEntity::IsActivated() const { return Store().HasKey(ActivatedKey()); }
void AbstractEntity::Own() { Store().SetInt(OwnedKey(), 1); }
void AbstractEntity::DeOwn() { Store().DeleteKey(OwnedKey()); }
void AbstractEntity::Activate() { Store().SetInt(ActivatedKey(), 1); }
void AbstractEntity::DeActivate() { Store().DeleteKey(ActivatedKey()); }
bool AbstractEntity::IsActivatedId(std::int32_t id) { return Store().HasKey(ActivatedKeyOf(id)); }

}  // namespace sdk
