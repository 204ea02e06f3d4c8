#pragma once
// The body of every contestant: a ball-shaped rigid body in a bubble that rolls, climbs
// ramps, falls, swims once knocked out, surfs waves, grows with every bomb it receives
// and carries the bomb. Controllers (Player, Enemy) steer it through Move and Stop.
//
// Sections: state flags and setters, locomotion (per-frame update, Move, Stop), size,
// and the contact rules (push, bomb hand-over, slam, knock-out), the last in
// CharacterContacts.cpp.
#include "arena/hazards/Rider.h"
#include "engine/animation/AnimatorNeeds.h"
#include "engine/core/Object.h"
#include "engine/core/WorldEvent.h"
#include "engine/physics/components/Collider.h"
#include "engine/physics/components/Rigidbody.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/lifecycle/GameEventsBehaviour.h"
#include "match/config/Tuning.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class Material;
class OffScreenIndicator;
class ParticleSystem;
class Renderer;
class TextLabel;
class TrailRenderer;
} // namespace Engine

namespace Kestrelworks::Internal::DataBank {
class Event;
}

namespace Tumbledome {

class Character : public Rider {
public:
    /// The states and parameters a character's animator controller must have.
    static const Engine::AnimatorNeeds& AnimatorNeeds();

    Character();

    // --- authored references -------------------------------------------------------
    Tuning tuning; ///< the match's tuning, handed by content/ when it builds the scene
    Engine::Ref<Engine::TextLabel>
        characterName; ///< the name tag, which also holds the name until CharacterName sets it
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::SphereCollider> col;
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    Engine::Ref<Engine::OffScreenIndicator> target;
    Engine::Ref<Engine::TrailRenderer> trail;
    Engine::Ref<Engine::TrailRenderer> fastTrail;
    Engine::Ref<Engine::ParticleSystem> superFastTrail;
    Engine::Ref<Engine::SceneObject> stunEffect;
    Engine::Ref<Engine::SceneObject> bubbleBurstEffect;
    Engine::Ref<Engine::SceneObject> bombEffect;
    Engine::Ref<Engine::ParticleSystem> surfEffect;
    Engine::Ref<Engine::SceneObject> slamEffect;
    Engine::Ref<Engine::SceneObject> center;
    Engine::Ref<Engine::SceneObject> forward;
    Engine::Ref<Engine::SceneObject> groundPosition;
    Engine::Ref<Engine::SceneObject> topPosition;
    Engine::Ref<Engine::SceneObject> bubble;
    Engine::Ref<Engine::SceneObject> aboveCharacterRoot;
    Engine::Ref<Engine::SceneObject> crown; ///< optional
    Engine::Ref<Engine::SceneObject> squishTransform;
    int aliveCollisionLayer = 0;
    int deadCollisionLayer = 0;
    /// The player's own character: set once by the template that makes it, and read by
    /// the rules every frame (the object's "Player" tag is only its label).
    bool isPlayer = false;
    Engine::Ref<Engine::Collider> slamAttackCollider;
    Engine::Ref<Engine::BoxCollider> slamHitBox;
    std::shared_ptr<Engine::Material> deadMaterial;
    Engine::Ref<Engine::Renderer> bodyRenderer;
    Kestrelworks::Internal::DataBank::Event* characterSizeUp = nullptr; ///< optional
    Kestrelworks::Internal::DataBank::Event* characterPushed = nullptr; ///< optional

    // --- class-wide events (compare-and-swap subscription) ---------------------------
    static inline Engine::WorldAtomicEvent<Character*> Killed;
    static inline Engine::WorldAtomicEvent<Character*> BombOwnerChanged;
    /// Raised with the victim when a character lands on another and knocks it out, before
    /// the victim's Killed (the look's slam feedback listens).
    static inline Engine::WorldAtomicEvent<Character*> Slammed;

    // --- properties ------------------------------------------------------------------
    bool IsPlayer() const override { return isPlayer; }
    std::string CharacterName() const override;
    void CharacterName(const std::string& name);
    /// The name set by CharacterName as an id of the characters' name table (equal ids,
    /// equal names), so that code meeting the name every frame compares ids; -1 until a
    /// name is set.
    int NameId() const { return _nameId; }
    /// The name tag shows the name as a word of the player's language (the player's
    /// "You"); CharacterName stays the name itself, as reports and records keep it.
    void ShowNameInLanguage();
    Engine::Transform& Center() const override { return center->transform(); }
    Engine::Vec3 Position() const;
    Engine::Transform& Forward() const override { return forward->transform(); }
    Engine::Vec3 GroundPosition() const { return groundPosition->transform().Position(); }
    /// The collider's radius times the length of its object's world scale vector
    /// (s·√3 for a uniform scale s).
    float Radius() const;
    Engine::Vec3 Velocity() const override;
    bool IsCharging() const override;
    bool HasNormalTrail() const;
    bool HasFastTrail() const;
    bool HasSuperFastTrail() const;

    bool IsPushed() const override { return _isPushed; }
    void IsPushed(bool value);
    bool IsBumped() const override { return _isBumped; }
    void IsBumped(bool value);
    bool IsAlive() const override { return _isAlive; }
    void IsAlive(bool value);
    bool IsSurfing() const override { return _isSurfing; }
    void IsSurfing(bool value) override;
    bool HasBomb() const override { return _hasBomb; }
    void HasBomb(bool value) override;
    /// Whether the character held the bomb when it was last knocked out (the bomb went
    /// off in its hands); false while alive. Killed's listeners read it.
    bool HeldBombWhenKnockedOut() const override { return _heldBombWhenKnockedOut; }
    bool HasCrown() const;
    void HasCrown(bool value);
    bool IsSwimming() const override;
    bool IsFalling() const;
    bool IsGrounded() const;
    bool IsInWater() const;
    Character* Attacker() const { return _attacker.Get(); }
    int Size() const { return _size; }
    void Size(int value);
    float ScaleFactor() const { return GetScaleFactor(_size); }
    Engine::Rigidbody& Body() const { return *_rb.Get(); }

    // --- locomotion and size -----------------------------------------------------------
    /// `characterSizeUpStep` ^ (size - 1).
    float GetScaleFactor(int size) const;
    void SetSize(int size) override;
    void IncreaseSize();
    /// Zero input on a grounded living character stops it dead; otherwise a velocity
    /// change of moveVector × scale factor × frame time.
    void Move(Engine::Vec3 moveVector);
    /// Slows velocity and spin to zero over 0.25 s (cancelled by a push or bump).
    void Stop();
    void PlaceTo(Engine::Vec3 position, Engine::Quat rotation) override;
    void SetSwimSpeed(float speed);
    void Dance();
    void Surf() override;
    void ResetState() override;
    void Revive();

    // --- contact rules -------------------------------------------------------------------
    void CollideWithCharacter(Character& other, const Engine::Collision& contact);
    void HandleCharacterPush(Character& other, const Engine::Collision& contact);
    void HandleBombTag(Character& other);
    void Impulse(Engine::Vec3 impulseForce, bool resetVelocity) override;
    void Push(Engine::Vec3 pushForce, Character* attacker);
    void Bump(Engine::Vec3 force) override;
    void Jump(Engine::Vec3 jumpForce) override;
    /// Bound to the slam attack trigger's enter notification.
    void ColliderEnteredSlamAttack(Engine::Collider& other);
    void HandleCharacterSlam(Character& victim);
    void Squish();
    void Kill() override;
    /// Entry point for scene bindings: a pushed opponent that crashes into a third one.
    void HandleExplosionCheck(Character& other);

    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

protected:
    void OnAwake() override;
    void OnLoadLevel() override;
    void OnPlayStart() override;
    void OnRoundOver() override;

private:
    std::optional<std::string> _name; ///< set by CharacterName; until then the tag's text is the name
    int _nameId = -1;                 ///< _name's id in the name table
    Engine::Routine ResetPushed();
    Engine::Routine ResetBump();
    void FadeTrail(Engine::TrailRenderer& trailRenderer, Engine::TweenHandle& slot);
    void UpdateTrails();
    void RecordAction(const Character* subject, int action);
    static bool IsPlaying();

    Engine::Ref<Engine::Rigidbody> _rb;
    std::shared_ptr<Engine::Material> _defaultBodyMaterial;
    Engine::Vec3 _lastVelocity{0.0f};
    Engine::TweenHandle _scaleTween;
    bool _isPushed = false;
    bool _isBumped = false;
    bool _hasBomb = false;
    bool _isAlive = true;
    bool _heldBombWhenKnockedOut = false;
    bool _isSurfing = false;
    int _size = 1;
    bool _forceSwimSpeed = false;
    float _normalTrailTime = 0.0f;
    float _fastTrailTime = 0.0f;
    Engine::TweenHandle _trailTimeTween;
    Engine::TweenHandle _fastTrailTimeTween;
    Engine::Ref<Character> _attacker;
};

} // namespace Tumbledome
