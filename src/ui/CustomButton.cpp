/*
 * Plays the click and then runs the base press; a button that is disabled or not interactable does
 * neither.
 */
#include "ui/CustomButton.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/SoundEffectPath.h"

void CustomButton::Press() {
    if (!interactable || !isActiveAndEnabled()) return;
    GameManager* gm = GameManager::instance();
    if (gm && gm->soundManager) gm->soundManager->PlayEffect(SoundEffectPath::click, 1.0f);
    Button::Press();
}
