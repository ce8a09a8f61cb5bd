#pragma once

#include "engine/Sprite.h"
#include "engine/SpriteAddress.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"


namespace engine {

// A sprite (or a plain colour when it has none) stretched over the widget's rectangle. Setting
// `address` loads that picture (asynchronously; the old one stays until the new one arrives).
// A filled image shows only `fillAmount` of itself, from the fill origin; a sliced image keeps its
// corners of `border` pixels unscaled, for panels of any size.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    enum class FillOrigin { Start, End };  // left/bottom or right/top

    const Sprite* sprite = nullptr;
    SpriteAddress address{this, sprite};
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1;
    float border = 0;           // slice border in sprite pixels
    float borderScale = 1;      // canvas units per border pixel
    bool preserveAspect = false;
    const Material* material = nullptr;

    bool grey() const { return material && material->grey; }
    void SetFill(float amount);
    void OnEnable() override { address.Shown(); }
    bool Animating() const override { return address.Pending(); }
    // Starts loading `address` at once (also while hidden).
    void Load(const std::string& address);
};

} // namespace engine
