#pragma once
// The pieces every screen builder lays its widgets out with: places (anchors, pivot,
// offset, size), labels, drawn panels, buttons, full-screen panels bound to a state, and
// listener bindings from data assets to operations. Shared by the screen builders so
// that each screen can have its own file.
#include "content/GameAssets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "engine/ui/draw/SpriteShapes.h"
#include "foundation/databank/DataListeners.h"
#include "foundation/databank/EventListener.h"
#include "foundation/i18n/LocalizedText.h"
#include "ui/framework/GameStateScreen.h"
#include "ui/framework/UIBehaviour.h"
#include "ui/framework/UITransitionAlpha.h"

#include <string>
#include <string_view>

namespace Content::Widgets {

using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;
namespace UI = Tumbledome::UI;
namespace UIM = Kestrelworks::Internal::UIManager;
using Tumbledome::I18n::Tx;

// The palette: dark rounded panels under light text, yellow buttons under dark text.
inline constexpr Engine::Rgba kPanelColour{0.07f, 0.08f, 0.13f, 0.78f};
inline constexpr Engine::Rgba kButtonColour{0.98f, 0.74f, 0.16f, 1.0f};
inline constexpr Engine::Rgba kButtonTextColour{0.12f, 0.09f, 0.05f, 1.0f};
inline constexpr Engine::Rgba kGold{1.0f, 0.84f, 0.28f, 1.0f};
inline constexpr Engine::Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// --- widgets -------------------------------------------------------------------------

/// Where a widget sits in its parent: anchors, pivot, offset from the anchor and size.
struct Place {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};
    Vec2 size{100.0f};
};

inline Place Stretched() { return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}, .size = {0, 0}}; }
inline Place At(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    return {.anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .position = position, .size = size};
}
inline Place TopCentre(float fromTop, Vec2 size) { return At({0.5f, 1}, {0.5f, 1}, {0, -fromTop}, size); }
inline Place BottomCentre(float fromBottom, Vec2 size) { return At({0.5f, 0}, {0.5f, 0}, {0, fromBottom}, size); }

inline SceneObject& WidgetObject(SceneObject& parent, const char* name, const Place& place) {
    SceneObject& object = parent.GetWorld().CreateObject(name, &parent.transform());
    auto& widget = object.AddComponent<Engine::Widget>();
    widget.Anchors(place.anchorMin, place.anchorMax);
    widget.Pivot(place.pivot);
    widget.SizeDelta(place.size);
    widget.AnchoredPosition(place.position);
    return object;
}

/// Where the round's 3-2-1 counts are drawn: under the banner and the knock-out messages;
/// StepAbovePlayer lifts them over the player's bubble when the camera frames it there.
inline Place CountPlace() { return TopCentre(280, {400, 140}); }

/// A place that follows the parent's rectangle inset by `inset` on every side.
inline Place Inset(float inset) { return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-2 * inset, -2 * inset}}; }

inline Engine::TextLabel& Label(SceneObject& parent, const char* name, const Place& place, std::string text = {},
                                Engine::Rgba colour = kWhite) {
    auto& label = WidgetObject(parent, name, place).AddComponent<Engine::TextLabel>();
    label.Text(std::move(text));
    label.Color(colour);
    return label;
}

/// A label showing the message `key` in the language of the moment.
inline Engine::TextLabel& Label(SceneObject& parent, const char* name, const Place& place, Tumbledome::I18n::Key key,
                                Engine::Rgba colour = kWhite) {
    auto& label = Label(parent, name, place, std::string{}, colour);
    Tumbledome::I18n::Show(label, key);
    return label;
}

/// An image of a drawn sprite ("": the plain rectangle) on `object`.
inline Engine::Image& Panel(SceneObject& object, Engine::Rgba colour, bool catchesPointers,
                            std::string_view sprite = {}) {
    auto& image = object.AddComponent<Engine::Image>();
    image.Sprite(std::string(sprite));
    image.Color(colour);
    image.RaycastTarget(catchesPointers);
    return image;
}

/// A button with a caption: a fixed one ("II"), or a message (Tx) in the language of the moment.
template <class Caption>
Engine::Button& MakeButton(SceneObject& parent, const char* name, const Place& place, Caption caption) {
    SceneObject& object = WidgetObject(parent, name, place);
    Panel(object, kButtonColour, true, Engine::kSpriteRounded);
    auto& button = object.AddComponent<Engine::Button>();
    Label(object, "Label", Inset(10), std::move(caption), kButtonTextColour);
    return button;
}

// --- bindings ------------------------------------------------------------------------

template <class R>
void OnEvent(SceneObject& host, DB::Event* event, R* receiver, void (R::*op)()) {
    auto& listener = host.AddComponent<DB::BasicTypes::EventListener>();
    listener.m_event = event;
    listener.OnInvoked.AddListener(receiver, op);
}

template <class R>
void OnIntChanged(SceneObject& host, DB::BasicTypes::IntData* data, R* receiver, void (R::*op)(int)) {
    auto& listener = host.AddComponent<DB::BasicTypes::IntDataListener>();
    listener.m_data = data;
    listener.OnChanged.AddListener(receiver, op);
}

/// A full-screen panel for one state: shown on `enter`, hidden on `exit`, with the
/// game's alpha transition for both (one shared transition, so hiding never falls back
/// to a basic one that would switch the screen's object off). Returns the screen; its
/// widgets go under `content`.
template <class S>
S& MakeScreen(SceneObject& canvas, const char* name, DB::Event* enter, DB::Event* exit, SceneObject*& content) {
    SceneObject& root = WidgetObject(canvas, name, Stretched());
    root.AddComponent<Engine::CanvasGroup>();
    content = &WidgetObject(root, "Content", Stretched());
    auto& transition = root.AddComponent<UI::UITransitionAlpha>();
    transition.content = Engine::Ref<SceneObject>(*content);
    auto& panel = root.AddComponent<UIM::UIBehaviour>();
    panel.showTransition = &transition;
    panel.hideTransition = &transition;
    panel.showAtStart = false;
    S& screen = root.AddComponent<S>();
    OnEvent<UI::GameStateScreen>(root, enter, &screen, &UI::GameStateScreen::ShowScreen);
    OnEvent<UI::GameStateScreen>(root, exit, &screen, &UI::GameStateScreen::HideScreen);
    return screen;
}

} // namespace Content::Widgets
