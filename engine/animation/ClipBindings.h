#pragma once
// Setters for clip tracks that hold their target by a handle: once the target is
// destroyed the track writes nothing.
//
//   clip.AddFloatTrack(ClipBind::Alpha(group), {{0, 0}, {0.25f, 1}});
//   clip.AddVec3Track(ClipBind::LocalScale(title), {{0, Vec3{0}}, {0.25f, Vec3{1}}});
//   clip.AddBoolTrack(ClipBind::Active(coinsContainer), {{0, true}});
#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace Engine {

class CanvasGroup;
class Component;
class Image;
class SceneObject;
class TextLabel;
class Widget;

namespace ClipBind {

/// A canvas group's alpha.
std::function<void(float)> Alpha(CanvasGroup& group);
/// An image's tint / fill amount.
std::function<void(Rgba)> Color(Image& image);
std::function<void(float)> FillAmount(Image& image);
/// A label's text.
std::function<void(const std::string&)> Text(TextLabel& label);
/// A transform's local position / scale / rotation (Euler degrees).
std::function<void(Vec3)> LocalPosition(SceneObject& object);
std::function<void(Vec3)> LocalScale(SceneObject& object);
std::function<void(Vec3)> LocalEulerAngles(SceneObject& object);
/// The same scale on all three axes.
std::function<void(float)> UniformScale(SceneObject& object);
/// A widget's anchored position (x and y of the track).
std::function<void(Vec3)> AnchoredPosition(Widget& widget);
/// An object's active flag / a component's enabled flag.
std::function<void(bool)> Active(SceneObject& object);
std::function<void(bool)> Enabled(Component& component);

} // namespace ClipBind
} // namespace Engine
