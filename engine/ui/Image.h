#pragma once
// A picture on a widget: a sprite (by name) tinted by a colour, drawn whole, nine-sliced,
// tiled or partly filled. The sprites are shapes drawn in code ("circle", "ring",
// "rounded", "speaker": engine/ui/draw/SpriteShapes.h); a Filled image shows the part of
// its shape that its fill reaches. An enabled image with RaycastTarget catches pointers
// over its widget's whole rectangle.
//
//   image.Sprite("circle");  image.Color({1, 1, 1, 0.5f});
//   image.Type(ImageType::Filled);  image.FillMethod(ImageFillMethod::Radial360);
//   Tweens::Fill(image, 0.0f, 3.0f);
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// A sprite name resolved once: the same id for the same name for the whole run, so the
/// drawer compares ids, not names, every frame. 0 is the empty name (no sprite).
using SpriteId = std::int32_t;
SpriteId SpriteIdOf(std::string_view name);
/// The name an id was given for.
const std::string& SpriteNameOf(SpriteId id);

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class ImageFillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Component {
public:
    /// Name of the sprite; empty draws a plain rectangle of the tint.
    const std::string& Sprite() const { return sprite_; }
    void Sprite(std::string sprite) {
        sprite_ = std::move(sprite);
        spriteId_ = SpriteIdOf(sprite_);
    }
    /// The id of the sprite's name, resolved when it is set.
    SpriteId SpriteIdentity() const { return spriteId_; }
    /// Tint multiplied into the sprite (and by the canvas groups' alpha when drawn).
    Rgba Color() const { return color_; }
    void Color(Rgba color) { color_ = color; }
    ImageType Type() const { return type_; }
    void Type(ImageType type) { type_ = type; }
    /// Part shown by a Filled image, 0..1 (values outside are clamped).
    float FillAmount() const { return fillAmount_; }
    void FillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }
    ImageFillMethod FillMethod() const { return fillMethod_; }
    void FillMethod(ImageFillMethod method) { fillMethod_ = method; }
    /// Where filling starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial90, around a corner: 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right.
    /// Radial180, around the middle of an edge, and Radial360, around the middle from an
    /// edge: 0 bottom, 1 left, 2 top, 3 right.
    int FillOrigin() const { return fillOrigin_; }
    void FillOrigin(int origin) { fillOrigin_ = origin; }
    /// Radial fills sweep clockwise on screen (otherwise counter-clockwise).
    bool FillClockwise() const { return fillClockwise_; }
    void FillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool PreserveAspect() const { return preserveAspect_; }
    void PreserveAspect(bool preserve) { preserveAspect_ = preserve; }
    /// Catches pointers over the widget (on by default).
    bool RaycastTarget() const { return raycastTarget_; }
    void RaycastTarget(bool value) { raycastTarget_ = value; }

private:
    std::string sprite_;
    SpriteId spriteId_ = 0;
    Rgba color_{1.0f, 1.0f, 1.0f, 1.0f};
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1.0f;
    ImageFillMethod fillMethod_ = ImageFillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool raycastTarget_ = true;
};

} // namespace Engine
