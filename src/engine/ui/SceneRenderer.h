#pragma once

#include "engine/ui/DrawList.h"

#include <vector>

namespace engine {

class GameObject;
class Camera;
class Image;
class Text;
class RectTransform;

// Turns the scene into a draw list: first the world through the main camera (tile maps, sprites and
// particle bursts by sorting order, then hierarchy order), then each canvas by its sorting order in
// hierarchy order, clipped by masks. Headless: the backend only replays the list.
class SceneRenderer {
public:
    void Build(DrawList& out);

private:
    struct WorldItem {
        int order;
        int sequence;
        const void* component;
        int kind;
    };
    void CollectWorld(GameObject* g);
    void DrawWorld(DrawList& out, const Camera& cam);
    void DrawCanvasTree(DrawList& out, GameObject* g, int clip);
    void DrawImage(DrawList& out, Image& img, const RectTransform& rt, int clip);
    void DrawText(DrawList& out, Text& text, const RectTransform& rt, int clip);
    std::vector<WorldItem> _world;
};

} // namespace engine
