/*
 * Builds clips through chained Add calls and reads them back for playback. Keys and events are
 * sorted by time as they are added, and the binary searches in sampling rely on that order. A clip
 * keeps no playhead: the caller passes the time, Sample writes the pose for it, and EventsBetween
 * separately reports the events that a move of the playhead passes.
 */
#include "platform/engine/AnimationClip.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteRenderer.h"

namespace bramblewick {
namespace {

// The sprite renderer wins over a Graphic, and white stands in when there is neither. Channel
// tracks read this colour, replace one component and write the result to every holder through
// SetColorOf.
Color ColorOf(GameObject& o) {
    if (auto* s = o.GetComponent<SpriteRenderer>()) return s->GetColor();
    if (auto* g = o.GetComponent<Graphic>()) return g->GetColor();
    return Color::White();
}

void SetColorOf(GameObject& o, Color c) {
    if (auto* s = o.GetComponent<SpriteRenderer>()) s->SetColor(c);
    for (Graphic* g : o.GetComponents<Graphic>()) g->SetColor(c);
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(std::max(0.0f, length)), _loop(loop) {}

AnimationClip& AnimationClip::AddTrack(std::string path, AnimatedProperty property, std::vector<Keyframe> keys,
                                       KeyInterpolation interpolation) {
    // The sort is stable so that keys sharing a time keep the order given. Two keys at one time
    // make a jump: with (0, 1), (1, 2), (1, 5), (2, 5), time 1 yields 5.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Active is a flag, so its keys hold whatever interpolation was asked for. Blending from 0 to
    // 1 would flip the object halfway between the keys.
    const bool holds = property == AnimatedProperty::Active;
    _tracks.push_back({std::move(path), property, holds ? KeyInterpolation::Stepped : interpolation, std::move(keys), {}});
    return *this;
}

AnimationClip& AnimationClip::AddSpriteTrack(std::string path, std::vector<SpriteKeyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const SpriteKeyframe& a, const SpriteKeyframe& b) { return a.time < b.time; });
    _tracks.push_back({std::move(path), AnimatedProperty::Sprite, KeyInterpolation::Stepped, {}, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    // EventsBetween hands out pointers into this vector, so adding an event invalidates any still
    // held.
    _events.push_back({time, std::move(functionName)});
    std::stable_sort(_events.begin(), _events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return *this;
}

// Times outside the keys take the nearest end value. Between them, linear keys (0, 10) and (2, 20)
// at 0.5 give 10 + 10 * 0.5 / 2 = 12.5.
float AnimationClip::Evaluate(const AnimationTrack& track, float t) {
    const auto& keys = track.keys;
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two returns above leave t strictly between the first and last key, so next has a key
    // before it and is not the end.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (track.interpolation == KeyInterpolation::Stepped || b.time <= a.time) return a.value;
    return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
}

void AnimationClip::Sample(GameObject& root, float t) const {
    // The constructor keeps the length at zero or more, which std::clamp needs for its bounds.
    t = std::clamp(t, 0.0f, _length);
    for (const AnimationTrack& track : _tracks) {
        GameObject* target = track.path.empty() ? &root : root.Find(track.path);
        if (!target) continue;
        GameObject& o = *target;
        if (track.property == AnimatedProperty::Sprite) {
            if (track.spriteKeys.empty()) continue;
            auto next = std::upper_bound(track.spriteKeys.begin(), track.spriteKeys.end(), t,
                                         [](float time, const SpriteKeyframe& k) { return time < k.time; });
            // Before the first key the first sprite already shows. With keys at 0.2 and 0.5, time
            // 0.1 picks the first and 0.5 the second.
            const SpritePtr& sprite = next == track.spriteKeys.begin() ? next->sprite : (next - 1)->sprite;
            if (auto* s = o.GetComponent<SpriteRenderer>()) s->SetSprite(sprite);
            if (auto* image = o.GetComponent<Image>()) image->SetSprite(sprite);
            continue;
        }
        // Evaluate returns 0 for no keys, so without this check an empty track would overwrite the
        // property with 0.
        if (track.keys.empty()) continue;
        const float v = Evaluate(track, t);
        // Read again for each track, so that an X track and a Y track on one object combine
        // instead of undoing each other.
        Vector3 p = o.GetLocalPosition();
        Vector3 s = o.GetLocalScale();
        switch (track.property) {
            case AnimatedProperty::PositionX: o.SetLocalPosition({v, p.y, p.z}); break;
            case AnimatedProperty::PositionY: o.SetLocalPosition({p.x, v, p.z}); break;
            case AnimatedProperty::ScaleX: o.SetLocalScale({v, s.y, s.z}); break;
            case AnimatedProperty::ScaleY: o.SetLocalScale({s.x, v, s.z}); break;
            case AnimatedProperty::Scale: o.SetLocalScale({v, v, s.z}); break;
            case AnimatedProperty::Rotation: o.SetLocalRotation(v); break;
            case AnimatedProperty::ColorR: { Color c = ColorOf(o); c.r = v; SetColorOf(o, c); break; }
            case AnimatedProperty::ColorG: { Color c = ColorOf(o); c.g = v; SetColorOf(o, c); break; }
            case AnimatedProperty::ColorB: { Color c = ColorOf(o); c.b = v; SetColorOf(o, c); break; }
            case AnimatedProperty::Alpha: { Color c = ColorOf(o); c.a = v; SetColorOf(o, c); break; }
            case AnimatedProperty::Active: o.SetActive(v >= 0.5f); break;
            case AnimatedProperty::Sprite: break;
        }
    }
}

// The range is half open so that back-to-back steps report an event once: one at 0.6 is left out
// of 0.4 to 0.6 and found in 0.6 to 0.8.
void AnimationClip::EventsBetween(float from, float to, std::vector<const AnimationEvent*>& out) const {
    if (!_loop) {
        if (from >= _length) return;  // played out: its events are behind it
        to = std::min(to, _length);
    }
    // An event at the length itself fails the e.time < to test once to is capped. For length 1 and
    // a step from 0.9 to 1.2, this flag lets the event at 1.0 through.
    const bool reachesEnd = !_loop && to >= _length;
    for (const AnimationEvent& e : _events) {
        if (e.time >= from && (e.time < to || (reachesEnd && e.time >= _length))) out.push_back(&e);
    }
}

}  // namespace bramblewick
