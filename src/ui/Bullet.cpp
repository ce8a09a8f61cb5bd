/*
 * Gives the projectile its picture and sound by the kind of attack. Awake starts loading the
 * pictures and Init sets the kind for a flight; because a picture may arrive after Init, the load
 * callback sets the sprite again from the stored kind.
 */
#include "ui/Bullet.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/SoundEffectPath.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/world/SpriteRenderer.h"

void Bullet::Awake() {
    spriteRenderer = gameObject->GetComponent<engine::SpriteRenderer>();
    const struct {
        const char* address;
        const engine::Sprite* Bullet::*field;
    } pictures[] = {{"Effects/arrow.png", &Bullet::arrow},
                    {"Effects/bolt_poison.png", &Bullet::poison},
                    {"Effects/bolt_purple.png", &Bullet::purple},
                    {"Effects/bolt_golden.png", &Bullet::golden}};
    for (const auto& p : pictures) {
        // The callback may run after this component is gone. The weak pointer expires when _alive
        // is destroyed, so it has to be checked before any member is touched.
        std::weak_ptr<int> alive = _alive;
        const auto field = p.field;
        engine::Assets::LoadSprite(p.address, [this, alive, field](engine::Sprite* s) {
            if (alive.expired()) return;
            this->*field = s;
            // The first projectile flies before its pictures have arrived.
            if (_kind >= 0 && spriteRenderer) spriteRenderer->sprite = Picture(_kind);
        });
    }
}

const engine::Sprite* Bullet::Picture(int AEType) const {
    if (AEType == 3) return arrow;
    if (AEType == 4) return poison;
    if (AEType == 5) return purple;
    return golden;
}

void Bullet::Init(int AEType) {
    _kind = AEType;
    // Kind 5 and the unlisted kinds share one sound, though Picture gives 5 its own sprite.
    const char* sound = AEType == 3 ? SoundEffectPath::arrow : AEType == 4 ? SoundEffectPath::poison : SoundEffectPath::pjt_1;
    if (spriteRenderer) spriteRenderer->sprite = Picture(AEType);
    GameManager* gm = GameManager::instance();
    if (gm && gm->soundManager) gm->soundManager->PlayEffect(sound, 1.0f);
}
