#pragma once
// A named clip of key frames over time. Each track drives one property of the animated object or
// of a descendant (by a path of names, "" for the object itself): position, scale, rotation,
// colour channels, alpha, the displayed sprite, or the active flag. Numeric tracks interpolate
// linearly or hold each key (stepped); sprite and active tracks always hold. Events at marked
// times call OnAnimationEvent(name) on the animated object's components.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Sprite.h"

namespace bramblewick {

class GameObject;

enum class AnimatedProperty {
    PositionX, PositionY, ScaleX, ScaleY, Scale, Rotation,
    ColorR, ColorG, ColorB, Alpha,
    Sprite, Active
};

enum class KeyInterpolation { Linear, Stepped };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

struct SpriteKeyframe {
    float time = 0.0f;
    SpritePtr sprite;
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<Keyframe> keys;              // sorted by time
    std::vector<SpriteKeyframe> spriteKeys;  // for the sprite property
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop);

    const std::string& GetName() const { return _name; }
    float GetLength() const { return _length; }
    bool IsLooping() const { return _loop; }
    const std::vector<AnimationEvent>& GetEvents() const { return _events; }

    AnimationClip& AddTrack(std::string path, AnimatedProperty property, std::vector<Keyframe> keys,
                            KeyInterpolation interpolation = KeyInterpolation::Linear);
    AnimationClip& AddSpriteTrack(std::string path, std::vector<SpriteKeyframe> keys);
    AnimationClip& AddEvent(float time, std::string functionName);

    // Applies every track at time t (seconds, clamped to the clip) to the object.
    void Sample(GameObject& root, float t) const;
    // Names of the events passed when the playhead moves from `from` to `to` (within one pass
    // through the clip, from <= to): events with from <= time < to, and at the very end of a
    // clip that does not loop, those at its length.
    void EventsBetween(float from, float to, std::vector<const AnimationEvent*>& out) const;

private:
    static float Evaluate(const AnimationTrack& track, float t);

    std::string _name;
    float _length;
    bool _loop;
    std::vector<AnimationTrack> _tracks;
    std::vector<AnimationEvent> _events;  // sorted by time
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace bramblewick
