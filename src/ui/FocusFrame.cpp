/*
 * Each frame, finds the control with the key focus under the root given by KeyControl and lays the
 * frame over it. With the pointer in use, or no focused control, the frame is hidden.
 */
#include "ui/FocusFrame.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/KeyControl.h"

void FocusFrame::Update() {
    if (!frame || !keys) return;
    engine::Selectable* target = nullptr;
    if (engine::Input::lastDevice() != engine::InputDevice::Pointer)
        target = engine::KeyFocus::Current(keys->FocusRoot());
    const engine::RectTransform* rt = target ? engine::RectTransform::Of(target->gameObject) : nullptr;
    engine::GameObject* obj = frame->gameObject;
    if (!rt) {
        if (obj->activeSelf()) obj->SetActive(false);
        return;
    }
    if (!obj->activeSelf()) obj->SetActive(true);
    const engine::RectTransform* layer = engine::RectTransform::Of(obj->parent());
    const engine::Rect r = rt->CanvasRect();
    const engine::Vec2 scale = layer ? layer->LossyScale() : engine::Vec2{1, 1};
    const engine::Vec2 at = layer ? layer->CanvasToLocal(r.center()) : r.center();
    auto* own = engine::RectTransform::Of(obj);
    // The control's size is in canvas units, so it is divided by the parent layer's scale: a width
    // of 100 at scale 2 gives (100 + 20) / 2 = 60.
    own->sizeDelta = {(r.w + 2 * margin) / scale.x, (r.h + 2 * margin) / scale.y};
    obj->transform.localPosition = {at.x, at.y, 0};
}
