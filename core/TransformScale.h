#pragma once

namespace bramblewick {

class TransformScale {
public:
    // Maps xValue linearly from [xMin, xMax] onto [yMin, yMax], in single precision.
    static float Transform(float xValue, float xMin, float xMax, float yMin, float yMax) {
        return (xValue - xMin) * ((yMax - yMin) / (xMax - xMin)) + yMin;
    }
};

}  // namespace bramblewick
