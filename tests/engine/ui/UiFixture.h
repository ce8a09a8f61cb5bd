#pragma once

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

// A fresh scene with one full-screen canvas at the reference size (canvas units = pixels).
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::Reset();
        engine::Input::SetTextInputHooks(nullptr, nullptr);
        engine::Input::Reset();
        engine::Screen::Reset();
        canvasObj = engine::Scene::Current().Create("Canvas");
        canvasObj->AddComponent<engine::Canvas>();
        canvasObj->AddComponent<engine::RectTransform>()->Stretch();
    }
    // The text-input hooks go first: a test's hooks reach its own locals, gone by now, and Reset would
    // call them for a field still focused (a later test in the same process would too).
    void TearDown() override {
        engine::Input::SetTextInputHooks(nullptr, nullptr);
        engine::Input::Reset();
        engine::Loop::Reset();
        engine::Screen::Reset();
    }
    // A widget of `size` centred at `offset` from the centre of `parent`.
    engine::GameObject* Widget(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                               engine::Vec2 offset = {}, bool image = true) {
        auto* g = engine::Scene::Current().Create(name, parent);
        g->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, size, offset);
        if (image) g->AddComponent<engine::Image>();
        return g;
    }
    engine::GameObject* canvasObj = nullptr;
};
