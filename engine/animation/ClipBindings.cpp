/*
 * Turns live engine objects into callables that clip tracks feed with sampled values. Each
 * function passes a small typed lambda to Held, which pairs it with a Ref to the object. Nothing
 * is written while a binding is made; the object changes when the returned callable runs, and the
 * object is looked up again at each call.
 */
#include "engine/animation/ClipBindings.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"

namespace Engine::ClipBind {

namespace {

// A setter that calls `apply` on the target while it exists.
template <class T, class V, class F>
std::function<void(V)> Held(T& target, F apply) {
    // The lambda captures the handle, since a plain reference would dangle if a sample arrived
    // after the target's destruction.
    return [ref = Ref<T>(target), apply](V value) {
        if (T* t = ref.Get()) apply(*t, value);
    };
}

} // namespace

std::function<void(float)> Alpha(CanvasGroup& group) {
    return Held<CanvasGroup, float>(group, [](CanvasGroup& g, float v) { g.Alpha(v); });
}

std::function<void(Rgba)> Color(Image& image) {
    return Held<Image, Rgba>(image, [](Image& i, Rgba v) { i.Color(v); });
}

std::function<void(float)> FillAmount(Image& image) {
    return Held<Image, float>(image, [](Image& i, float v) { i.FillAmount(v); });
}

std::function<void(const std::string&)> Text(TextLabel& label) {
    return Held<TextLabel, const std::string&>(label, [](TextLabel& l, const std::string& v) { l.Text(v); });
}

std::function<void(Vec3)> LocalPosition(SceneObject& object) {
    return Held<SceneObject, Vec3>(object, [](SceneObject& o, Vec3 v) { o.transform().LocalPosition(v); });
}

std::function<void(Vec3)> LocalScale(SceneObject& object) {
    return Held<SceneObject, Vec3>(object, [](SceneObject& o, Vec3 v) { o.transform().LocalScale(v); });
}

std::function<void(Vec3)> LocalEulerAngles(SceneObject& object) {
    return Held<SceneObject, Vec3>(object, [](SceneObject& o, Vec3 v) { o.transform().LocalEulerAngles(v); });
}

std::function<void(float)> UniformScale(SceneObject& object) {
    // Writes the same local scale as LocalScale, so with both bound to one object the last one
    // sampled wins.
    return Held<SceneObject, float>(object, [](SceneObject& o, float v) { o.transform().LocalScale(Vec3{v}); });
}

std::function<void(Vec3)> AnchoredPosition(Widget& widget) {
    // The track's z is dropped: a sample of (10, 20, 5) writes (10, 20).
    return Held<Widget, Vec3>(widget, [](Widget& w, Vec3 v) { w.AnchoredPosition({v.x, v.y}); });
}

std::function<void(bool)> Active(SceneObject& object) {
    return Held<SceneObject, bool>(object, [](SceneObject& o, bool v) {
        // A track holding one value for many frames calls SetActive only when the object's flag
        // differs.
        if (o.ActiveSelf() != v) o.SetActive(v);
    });
}

std::function<void(bool)> Enabled(Component& component) {
    return Held<Component, bool>(component, [](Component& c, bool v) { c.Enabled(v); });
}

} // namespace Engine::ClipBind
