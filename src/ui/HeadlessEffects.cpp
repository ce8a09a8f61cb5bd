/*
 * Gives a projectile its drawn flight time without making one.
 */
#include "ui/HeadlessEffects.h"

#include "ui/EffectManager.h"

float HeadlessEffects::CreateBullet(engine::Vec3 pos, engine::Vec3 tPos, int) {
    return EffectManager::FlightTime(pos, tPos);
}
