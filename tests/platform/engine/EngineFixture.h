#pragma once
// A headless engine per test (dummy video, no audio device unless asked) plus helpers to record
// lifecycle calls and to make plain coloured sprites.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"

namespace bramblewick::test {

inline EngineConfig HeadlessConfig() {
    EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.width = 540;
    config.height = 960;
    return config;
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(HeadlessConfig()) {}
    Engine engine;

    void Frames(int n) { engine.RunFrames(n); }
};

// A sprite of one colour.
inline SpritePtr SolidSprite(int width, int height, Color color, float pixelsPerUnit = 100.0f) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = ToByte(color.r);
        rgba[i + 1] = ToByte(color.g);
        rgba[i + 2] = ToByte(color.b);
        rgba[i + 3] = ToByte(color.a);
    }
    return Sprite::Create(Texture::FromRgba("solid", width, height, rgba.data()), {0.5f, 0.5f}, pixelsPerUnit);
}

// Colours compared at byte precision, with a little room for blending and scaling.
inline bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace bramblewick::test
