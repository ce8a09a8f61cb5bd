#pragma once

#include "../ui/UiSceneFixture.h"
#include "FakeTransport.h"
#include "core/DeploymentSettings.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/ui/Text.h"
#include "online/CloudFunctionCaller.h"
#include "online/NetworkReminder.h"
#include "ui/RemindBoard.h"

#include <memory>

// The game's screen with a cloud client whose requests go to a fake transport, answered by the test.
class OnlineTest : public UiSceneTest {
  protected:
    static constexpr const char* kBase = "http://127.0.0.1:9/";

    void SetUp() override {
        UiSceneTest::SetUp();
        NetworkReminder::Reset();
        auto owned = std::make_unique<FakeTransport>();
        transport = owned.get();
        engine::Http::UseTransport(std::move(owned));
        cloud = parts.game->gameObject->AddComponent<CloudFunctionCaller>();
        cloud->SetFunctionUrl(kBase);
        parts.game->cloudFunction = cloud;
    }
    void TearDown() override {
        if (transport) transport->FailAll();
        engine::Http::UseTransport(nullptr);
        DeploymentSettings::Reset();
        UiSceneTest::TearDown();
    }
    // One frame: answers reach the main thread.
    static void Frame() { engine::Loop::Tick(1 / 60.f); }
    // The reminder on screen, or "" when none shows.
    static std::string Reminder() {
        auto* board = engine::Scene::Current().FindObjectOfType<RemindBoard>();
        if (!board) return "";
        auto* text = board->gameObject->GetComponentInChildren<engine::Text>(true);
        return text ? text->text : "";
    }

    // Null once a test has gone back to libcurl.
    FakeTransport* transport = nullptr;
    CloudFunctionCaller* cloud = nullptr;
};
