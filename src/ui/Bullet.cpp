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
        std::weak_ptr<int> alive = _alive;
        const auto field = p.field;
        engine::Assets::LoadSprite(p.address, [this, alive, field](engine::Sprite* s) {
            if (!alive.expired()) this->*field = s;
        });
    }
}

void Bullet::Init(int AEType) {
    const engine::Sprite* picture = golden;
    const char* sound = SoundEffectPath::pjt_1;
    if (AEType == 3) picture = arrow, sound = SoundEffectPath::arrow;
    else if (AEType == 4) picture = poison, sound = SoundEffectPath::poison;
    else if (AEType == 5) picture = purple;
    if (spriteRenderer) spriteRenderer->sprite = picture;
    GameManager* gm = GameManager::instance();
    if (gm && gm->soundManager) gm->soundManager->PlayEffect(sound, 1.0f);
}
