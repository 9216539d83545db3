#pragma once
#include "core/Data.h"

namespace bramblewick {

// One booster running on an element. The record belongs to the booster table and is never changed.
class ActiveBooster {
public:
    ActiveBooster(BoostersType::BoosterType boosterType, const Booster* booster)
        : _boosterType(boosterType), _booster(booster), _timeInMiliSeconds(booster->_timeInSeconds * 1000.0f) {}

    void Update(float dt) { _timeInMiliSeconds -= dt; }
    bool IsExpired() const { return _timeInMiliSeconds <= 0.0f; }

    BoostersType::BoosterType _boosterType;
    const Booster* _booster;
    float _timeInMiliSeconds;  // remaining
};

}  // namespace bramblewick
