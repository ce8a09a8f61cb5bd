/*
 * Gives each clip a compile-time name for its relative address, with forward slashes and the
 * extension included. Assets::LoadAudioClip, given one of these, tries the .mp3 first and then the
 * same name as .ogg and .wav, so a clip can change to one of those formats without an edit here.
 */
#pragma once

// Addresses of the audio clips the sound manager plays.
struct SoundEffectPath {
    static constexpr const char* cut = "SoundEffects/hit_0.mp3";
    static constexpr const char* tap = "SoundEffects/hit_1.mp3";
    static constexpr const char* whip = "SoundEffects/hit_2.mp3";
    static constexpr const char* arrow = "SoundEffects/arrow.mp3";
    static constexpr const char* dig = "SoundEffects/dig.mp3";
    static constexpr const char* poison = "SoundEffects/poison.mp3";
    static constexpr const char* pjt_1 = "SoundEffects/pjt_1.mp3";
    static constexpr const char* thunder = "SoundEffects/thunder.mp3";
    static constexpr const char* summon = "SoundEffects/summon.mp3";
    static constexpr const char* openChest = "SoundEffects/openChest.mp3";
    static constexpr const char* rSMHP = "SoundEffects/resumeHP.mp3";
    static constexpr const char* click = "SoundEffects/click.mp3";
    static constexpr const char* buff = "SoundEffects/buff.mp3";
    static constexpr const char* gameOver = "SoundEffects/gameOver.mp3";
    static constexpr const char* move = "SoundEffects/move.mp3";
    static constexpr const char* mouseMove = "SoundEffects/mouseMove.mp3";
    // These two have no folder part, unlike the SoundEffects entries.
    static constexpr const char* BGM = "BGM.mp3";
    static constexpr const char* BGM2 = "song18.mp3";
};
